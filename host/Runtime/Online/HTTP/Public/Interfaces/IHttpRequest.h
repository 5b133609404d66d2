// One HTTP request: built on the game thread, run by the HTTP manager's worker, completed on the
// game thread's tick.
#pragma once

#include "Interfaces/IHttpBase.h"
#include "Delegates/Delegate.h"
#include "Misc/Optional.h"

namespace EHttpRequestStatus
{
	enum Type
	{
		NotStarted,
		Processing,
		Failed,
		Failed_ConnectionError,
		Succeeded
	};

	inline const TCHAR* ToString(Type Status)
	{
		switch (Status)
		{
		case NotStarted: return TEXT("NotStarted");
		case Processing: return TEXT("Processing");
		case Failed: return TEXT("Failed");
		case Failed_ConnectionError: return TEXT("ConnectionError");
		case Succeeded: return TEXT("Succeeded");
		}
		return TEXT("Unknown");
	}
}

/** Completion: the request, its response (null when none came) and whether a connection carried an answer. */
DECLARE_DELEGATE_ThreeParams(FHttpRequestCompleteDelegate, FHttpRequestPtr /*Request*/, FHttpResponsePtr /*Response*/, bool /*bConnectedSuccessfully*/);
/** Progress, per tick while the request runs: bytes sent, bytes received so far. */
DECLARE_DELEGATE_ThreeParams(FHttpRequestProgressDelegate, FHttpRequestPtr /*Request*/, int32 /*BytesSent*/, int32 /*BytesReceived*/);

class IHttpRequest : public IHttpBase, public TSharedFromThis<IHttpRequest, ESPMode::ThreadSafe>
{
public:
	virtual FString GetVerb() const = 0;
	virtual void SetVerb(const FString& Verb) = 0;
	virtual void SetURL(const FString& URL) = 0;
	virtual void SetContent(const TArray<uint8>& ContentPayload) = 0;
	virtual void SetContentAsString(const FString& ContentString) = 0;
	virtual void SetHeader(const FString& HeaderName, const FString& HeaderValue) = 0;
	virtual void AppendToHeader(const FString& HeaderName, const FString& AdditionalHeaderValue) = 0;

	/** Limits the whole request, from connecting to the last byte, in seconds. */
	virtual void SetTimeout(float InTimeoutSecs) = 0;
	virtual void ClearTimeout() = 0;
	virtual TOptional<float> GetTimeout() const = 0;

	/**
	 * Starts the request. False when it cannot start (no or unsupported address); its completion
	 * then still comes, on the next tick, as not connected. Every started request completes exactly once.
	 */
	virtual bool ProcessRequest() = 0;
	/** Stops a running request; it completes, on the next tick, as not connected. */
	virtual void CancelRequest() = 0;

	virtual EHttpRequestStatus::Type GetStatus() const = 0;
	virtual const FHttpResponsePtr GetResponse() const = 0;
	virtual float GetElapsedTime() const = 0;

	virtual FHttpRequestCompleteDelegate& OnProcessRequestComplete() = 0;
	virtual FHttpRequestProgressDelegate& OnRequestProgress() = 0;
};
