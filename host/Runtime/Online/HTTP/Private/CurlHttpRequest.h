// IHttpRequest over one libcurl transfer.
#pragma once

#include "Interfaces/IHttpRequest.h"
#include "Interfaces/IHttpResponse.h"
#include "CurlTransfer.h"
#include "Templates/Tuple.h"

#include <chrono>
#include <memory>

class FHttpManager;

class FCurlHttpRequest final : public IHttpRequest
{
public:
	explicit FCurlHttpRequest(FHttpManager& InManager);

	FString GetURL() const override { return Url; }
	FString GetHeader(const FString& HeaderName) const override;
	TArray<FString> GetAllHeaders() const override;
	FString GetContentType() const override { return GetHeader(TEXT("Content-Type")); }
	uint64 GetContentLength() const override { return (uint64)Payload.Num(); }
	const TArray<uint8>& GetContent() const override { return Payload; }

	FString GetVerb() const override { return Verb; }
	void SetVerb(const FString& InVerb) override { Verb = InVerb.ToUpper(); }
	void SetURL(const FString& InUrl) override { Url = InUrl; }
	void SetContent(const TArray<uint8>& ContentPayload) override { Payload = ContentPayload; }
	void SetContentAsString(const FString& ContentString) override;
	void SetHeader(const FString& HeaderName, const FString& HeaderValue) override;
	void AppendToHeader(const FString& HeaderName, const FString& AdditionalHeaderValue) override;
	void SetTimeout(float InTimeoutSecs) override { Timeout = InTimeoutSecs; }
	void ClearTimeout() override { Timeout.Reset(); }
	TOptional<float> GetTimeout() const override { return Timeout; }

	bool ProcessRequest() override;
	void CancelRequest() override;

	EHttpRequestStatus::Type GetStatus() const override { return Status; }
	const FHttpResponsePtr GetResponse() const override { return Response; }
	float GetElapsedTime() const override;

	FHttpRequestCompleteDelegate& OnProcessRequestComplete() override { return CompleteDelegate; }
	FHttpRequestProgressDelegate& OnRequestProgress() override { return ProgressDelegate; }

	// Manager side, game thread.
	/** True once the transfer ended (or never started); the completion may run. */
	bool IsReadyToComplete() const;
	/** Reports received bytes when they changed since the last report. */
	void ReportProgress();
	/** Builds the response, sets the status and runs the completion delegate. */
	void Complete();
	const std::shared_ptr<FCurlTransfer>& GetTransfer() const { return Transfer; }

private:
	FHttpManager& Manager;
	FString Verb = TEXT("GET");
	FString Url;
	TArray<TPair<FString, FString>> Headers;
	TArray<uint8> Payload;
	TOptional<float> Timeout;
	EHttpRequestStatus::Type Status = EHttpRequestStatus::NotStarted;
	FHttpResponsePtr Response;
	FHttpRequestCompleteDelegate CompleteDelegate;
	FHttpRequestProgressDelegate ProgressDelegate;
	std::shared_ptr<FCurlTransfer> Transfer;
	bool bRefusedToStart = false;
	bool bCancelled = false;
	int64 ReportedBytes = 0;
	std::chrono::steady_clock::time_point StartTime;
	std::chrono::steady_clock::time_point EndTime;
};
