#include "CurlHttpRequest.h"

#include "CurlHttpResponse.h"
#include "HttpManager.h"
#include "HttpModule.h"
#include "HostOnly/HttpHost.h"
#include "HostOnly/StringConversion.h"

#include <algorithm>
#include <limits>

#include <curl/curl.h>

FCurlHttpRequest::FCurlHttpRequest(FHttpManager& InManager)
	: Manager(InManager)
{
}

FString FCurlHttpRequest::GetHeader(const FString& HeaderName) const
{
	for (const TPair<FString, FString>& Header : Headers)
	{
		if (Header.Key == HeaderName)
		{
			return Header.Value;
		}
	}
	return FString();
}

TArray<FString> FCurlHttpRequest::GetAllHeaders() const
{
	TArray<FString> Lines;
	for (const TPair<FString, FString>& Header : Headers)
	{
		Lines.Add(Header.Key + TEXT(": ") + Header.Value);
	}
	return Lines;
}

void FCurlHttpRequest::SetContentAsString(const FString& ContentString)
{
	const std::string Utf8 = UE::HostOnly::ToStdString(ContentString);
	Payload.Reset();
	Payload.Append(reinterpret_cast<const uint8*>(Utf8.data()), (int32)Utf8.size());
}

void FCurlHttpRequest::SetHeader(const FString& HeaderName, const FString& HeaderValue)
{
	for (TPair<FString, FString>& Header : Headers)
	{
		if (Header.Key == HeaderName)
		{
			Header.Value = HeaderValue;
			return;
		}
	}
	Headers.Add(TPair<FString, FString>(HeaderName, HeaderValue));
}

void FCurlHttpRequest::AppendToHeader(const FString& HeaderName, const FString& AdditionalHeaderValue)
{
	const FString Existing = GetHeader(HeaderName);
	SetHeader(HeaderName, Existing.IsEmpty() ? AdditionalHeaderValue : Existing + TEXT(", ") + AdditionalHeaderValue);
}

namespace
{
	bool HasSupportedScheme(const FString& Url)
	{
		return Url.StartsWith(TEXT("http://")) || Url.StartsWith(TEXT("https://"));
	}

	bool IsParsableUrl(const std::string& Url)
	{
		CURLU* Parsed = curl_url();
		const CURLUcode Code = curl_url_set(Parsed, CURLUPART_URL, Url.c_str(), 0);
		curl_url_cleanup(Parsed);
		return Code == CURLUE_OK;
	}

	bool IsSendableHeaderText(const FString& Text)
	{
		for (const TCHAR Char : Text)
		{
			// A line break would end the header early and start another one.
			if (Char == TEXT('\r') || Char == TEXT('\n') || Char == 0)
			{
				return false;
			}
		}
		return true;
	}
}

bool FCurlHttpRequest::ProcessRequest()
{
	if (Status == EHttpRequestStatus::Processing)
	{
		return false;
	}
	Status = EHttpRequestStatus::Processing;
	Response.Reset();
	bCancelled = false;
	bRefusedToStart = false;
	ReportedBytes = 0;
	StartTime = std::chrono::steady_clock::now();

	Transfer = std::make_shared<FCurlTransfer>();
	Transfer->Url = UE::HostOnly::ToStdString(Url);
	Transfer->Verb = UE::HostOnly::ToStdString(Verb);
	Transfer->Payload.assign(Payload.GetData(), Payload.GetData() + Payload.Num());
	Transfer->MaxBodyBytes = FHttpModule::Get().GetMaxReadBufferSize();
	Transfer->ExtraCaFile = UE::HostOnly::ToStdString(UE::HostHttp::GetExtraTrustedCertificates());

	bool bHeadersOk = true;
	for (const TPair<FString, FString>& Header : Headers)
	{
		if (!IsSendableHeaderText(Header.Key) || !IsSendableHeaderText(Header.Value) || Header.Key.IsEmpty())
		{
			bHeadersOk = false;
			break;
		}
		// "Name;" is curl's way of sending a header whose value is empty.
		const std::string Line = UE::HostOnly::ToStdString(Header.Key)
			+ (Header.Value.IsEmpty() ? std::string(";") : ": " + UE::HostOnly::ToStdString(Header.Value));
		Transfer->Headers = curl_slist_append(Transfer->Headers, Line.c_str());
	}

	bRefusedToStart = Transfer->Easy == nullptr || !bHeadersOk || !HasSupportedScheme(Url) || !IsParsableUrl(Transfer->Url);
	if (!bRefusedToStart)
	{
		const double Seconds = Timeout.IsSet() ? (double)Timeout.GetValue() * UE::HostHttp::GetTimeoutScale() : 0.0;
		ConfigureCurlTransfer(*Transfer, Seconds);
	}
	// Both paths complete through the manager's tick: a refused request as not connected.
	Manager.AddRequest(AsShared());
	return !bRefusedToStart;
}

void FCurlHttpRequest::CancelRequest()
{
	if (Status != EHttpRequestStatus::Processing || bCancelled)
	{
		return;
	}
	bCancelled = true;
	if (!bRefusedToStart && Transfer)
	{
		Manager.CancelTransfer(Transfer);
	}
}

bool FCurlHttpRequest::IsReadyToComplete() const
{
	return bRefusedToStart || (Transfer && Transfer->bDone.load(std::memory_order_acquire));
}

void FCurlHttpRequest::ReportProgress()
{
	if (!Transfer || bRefusedToStart)
	{
		return;
	}
	const int64 Bytes = Transfer->BytesReceived.load(std::memory_order_relaxed);
	if (Bytes != ReportedBytes)
	{
		ReportedBytes = Bytes;
		ProgressDelegate.ExecuteIfBound(AsShared(), (int32)Payload.Num(), (int32)std::min<int64>(Bytes, std::numeric_limits<int32>::max()));
	}
}

void FCurlHttpRequest::Complete()
{
	EndTime = std::chrono::steady_clock::now();
	const bool bConnected = !bRefusedToStart && !bCancelled && Transfer && Transfer->Result == CURLE_OK;
	if (bConnected)
	{
		Response = MakeShared<FCurlHttpResponse>(Url, (int32)Transfer->ResponseCode,
			MoveTemp(Transfer->ResponseHeaders), MoveTemp(Transfer->Body));
		Status = EHttpRequestStatus::Succeeded;
	}
	else
	{
		Response.Reset();
		Status = EHttpRequestStatus::Failed_ConnectionError;
	}
	// The transfer's handle and memory go now; the request itself lives on while anyone holds it.
	Transfer.reset();
	CompleteDelegate.ExecuteIfBound(AsShared(), Response, bConnected);
}

float FCurlHttpRequest::GetElapsedTime() const
{
	if (Status == EHttpRequestStatus::NotStarted)
	{
		return 0.0f;
	}
	const auto End = Status == EHttpRequestStatus::Processing ? std::chrono::steady_clock::now() : EndTime;
	return std::chrono::duration<float>(End - StartTime).count();
}
