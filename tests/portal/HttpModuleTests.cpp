// The host HTTP module against the local portal: one completion per request on the tick that
// follows its end, the outcome of each way a transfer can end, TLS verification, time-outs,
// redirects and the size backstop.
#include <gtest/gtest.h>

#include "HostOnly/HttpHost.h"
#include "HostOnly/StringConversion.h"
#include "HttpManager.h"
#include "HttpModule.h"
#include "Interfaces/IHttpRequest.h"
#include "Interfaces/IHttpResponse.h"
#include "Testing/LocalPortal.h"

namespace
{
	struct FOutcome
	{
		int32 Calls = 0;
		bool bConnected = false;
		int32 Code = 0;
		int64 BodyBytes = 0;
		bool bResponse = false;
	};

	FHttpRequestRef MakeGet(const FString& Url, const FString& Token, FOutcome& Outcome)
	{
		const FHttpRequestRef Request = FHttpModule::Get().CreateRequest();
		Request->SetURL(Url);
		Request->SetVerb(TEXT("GET"));
		if (!Token.IsEmpty())
		{
			Request->SetHeader(TEXT("Authorization"), TEXT("Bearer ") + Token);
		}
		Request->SetTimeout(30.0f);
		Request->OnProcessRequestComplete().BindLambda(
			[&Outcome](FHttpRequestPtr, FHttpResponsePtr Response, bool bConnected)
			{
				++Outcome.Calls;
				Outcome.bConnected = bConnected;
				Outcome.bResponse = Response.IsValid();
				Outcome.Code = Response.IsValid() ? Response->GetResponseCode() : 0;
				Outcome.BodyBytes = Response.IsValid() ? (int64)Response->GetContentLength() : -1;
			});
		return Request;
	}

	/** Ticks until every request completed, then a few more ticks to catch a second completion. */
	void RunToEnd()
	{
		ASSERT_TRUE(UE::HostHttp::TickUntil([] { return UE::HostHttp::NumActiveRequests() == 0; }, 60.0));
		for (int32 Tick = 0; Tick < 5; ++Tick)
		{
			UE::HostHttp::Tick();
		}
	}
}

TEST(HostHttp, EveryWayATransferEndsCompletesExactlyOnceWithItsOutcome)
{
	FLocalPortal Portal;
	ASSERT_TRUE(Portal.IsRunning());
	const FString List = TEXT("/api/plugin/body/characters?animals=1");
	struct FCase
	{
		const TCHAR* Label;
		FString Url;
		FString Token;
		bool bConnected;
		int32 Code;
	};
	const FCase Cases[] = {
		{TEXT("list"), Portal.GetBaseUrl() + List, Portal.GetToken(), true, 200},
		{TEXT("fbx, binary body"), Portal.GetBaseUrl() + TEXT("/api/plugin/body/characters/hero/fbx"), Portal.GetToken(), true, 200},
		{TEXT("wrong token"), Portal.GetBaseUrl() + List, TEXT("nope"), true, 401},
		{TEXT("404"), Portal.GetFaultUrl(TEXT("404")) + List, Portal.GetToken(), true, 404},
		{TEXT("204"), Portal.GetFaultUrl(TEXT("204")) + List, Portal.GetToken(), true, 204},
		{TEXT("500 html"), Portal.GetFaultUrl(TEXT("500-html")) + List, Portal.GetToken(), true, 500},
		{TEXT("redirect handed back, not followed"), Portal.GetFaultUrl(TEXT("redirect")) + List, Portal.GetToken(), true, 302},
		{TEXT("dropped mid-body"), Portal.GetFaultUrl(TEXT("drop")) + List, Portal.GetToken(), false, 0},
		{TEXT("refused port"), TEXT("https://127.0.0.1:1") + List, Portal.GetToken(), false, 0},
		{TEXT("empty address"), FString(), Portal.GetToken(), false, 0},
		{TEXT("other scheme"), TEXT("ftp://127.0.0.1/x"), Portal.GetToken(), false, 0},
		{TEXT("header with a line break"), Portal.GetBaseUrl() + List, TEXT("a\r\nX-Evil: 1"), false, 0},
	};
	TArray<FOutcome> Outcomes;
	Outcomes.SetNum(UE_ARRAY_COUNT(Cases));
	for (int32 Index = 0; Index < (int32)UE_ARRAY_COUNT(Cases); ++Index)
	{
		const FHttpRequestRef Request = MakeGet(Cases[Index].Url, Cases[Index].Token, Outcomes[Index]);
		Request->ProcessRequest();
		// Never inside ProcessRequest, whatever happens to the request.
		EXPECT_EQ(Outcomes[Index].Calls, 0) << FString(Cases[Index].Label);
	}
	RunToEnd();
	for (int32 Index = 0; Index < (int32)UE_ARRAY_COUNT(Cases); ++Index)
	{
		SCOPED_TRACE(UE::HostOnly::ToStdString(Cases[Index].Label));
		EXPECT_EQ(Outcomes[Index].Calls, 1);
		EXPECT_EQ(Outcomes[Index].bConnected, Cases[Index].bConnected);
		EXPECT_EQ(Outcomes[Index].bResponse, Cases[Index].bConnected);
		EXPECT_EQ(Outcomes[Index].Code, Cases[Index].Code);
	}
	EXPECT_EQ(Outcomes[1].BodyBytes, 426028) << "the FBX arrives whole, byte for byte in size";
	EXPECT_EQ(Outcomes[4].BodyBytes, 0);
}

TEST(HostHttp, RequestThatCannotStartReturnsFalseAndCompletesOnTheNextTick)
{
	FOutcome Outcome;
	const FHttpRequestRef Request = MakeGet(FString(), FString(), Outcome);
	EXPECT_FALSE(Request->ProcessRequest());
	EXPECT_EQ(Outcome.Calls, 0);
	UE::HostHttp::Tick();
	EXPECT_EQ(Outcome.Calls, 1);
	EXPECT_FALSE(Outcome.bConnected);
	EXPECT_EQ(Request->GetStatus(), EHttpRequestStatus::Failed_ConnectionError);
	UE::HostHttp::Tick();
	EXPECT_EQ(Outcome.Calls, 1);
}

TEST(HostHttp, PeerIsVerifiedAgainstTrustedCertificatesOnly)
{
	FLocalPortal Portal;
	ASSERT_TRUE(Portal.IsRunning());
	const FString Url = Portal.GetBaseUrl() + TEXT("/api/plugin/body/characters?animals=1");
	FOutcome Untrusted;
	FOutcome Trusted;
	{
		// Without the portal's certificate the TLS handshake fails: no answer at all.
		UE::HostHttp::SetExtraTrustedCertificates(FString());
		MakeGet(Url, Portal.GetToken(), Untrusted)->ProcessRequest();
		RunToEnd();
		UE::HostHttp::SetExtraTrustedCertificates(Portal.GetCertificateFile());
	}
	MakeGet(Url, Portal.GetToken(), Trusted)->ProcessRequest();
	RunToEnd();
	EXPECT_EQ(Untrusted.Calls, 1);
	EXPECT_FALSE(Untrusted.bConnected);
	EXPECT_EQ(Trusted.Calls, 1);
	EXPECT_TRUE(Trusted.bConnected);
	EXPECT_EQ(Trusted.Code, 200);
}

TEST(HostHttp, TimeOutCoversTheWholeRequestAndEndsItAsNotConnected)
{
	FLocalPortal Portal(TEXT("qv-test-token"), {TEXT("--slow-ms"), TEXT("1500")});
	ASSERT_TRUE(Portal.IsRunning());
	const FString Url = Portal.GetFaultUrl(TEXT("slow")) + TEXT("/api/plugin/body/characters?animals=1");
	FOutcome Short;
	FOutcome Long;
	const FHttpRequestRef ShortRequest = MakeGet(Url, Portal.GetToken(), Short);
	ShortRequest->SetTimeout(0.3f);
	const FHttpRequestRef LongRequest = MakeGet(Url, Portal.GetToken(), Long);
	LongRequest->SetTimeout(20.0f);
	ShortRequest->ProcessRequest();
	LongRequest->ProcessRequest();
	RunToEnd();
	EXPECT_EQ(Short.Calls, 1);
	EXPECT_FALSE(Short.bConnected);
	EXPECT_EQ(Long.Calls, 1);
	EXPECT_TRUE(Long.bConnected);
	EXPECT_EQ(Long.Code, 200);
}

TEST(HostHttp, CancelAndSizeBackstopEndAsNotConnectedOnce)
{
	FLocalPortal Portal(TEXT("qv-test-token"), {TEXT("--slow-ms"), TEXT("2000")});
	ASSERT_TRUE(Portal.IsRunning());
	FOutcome Cancelled;
	const FHttpRequestRef Slow = MakeGet(Portal.GetFaultUrl(TEXT("slow")) + TEXT("/api/plugin/body/characters?animals=1"), Portal.GetToken(), Cancelled);
	Slow->ProcessRequest();
	UE::HostHttp::Tick();
	Slow->CancelRequest();
	Slow->CancelRequest();

	FOutcome Huge;
	const int64 Previous = FHttpModule::Get().GetMaxReadBufferSize();
	FHttpModule::Get().SetMaxReadBufferSize(1 << 20);
	MakeGet(Portal.GetFaultUrl(TEXT("huge")) + TEXT("/api/plugin/body/characters?animals=1"), Portal.GetToken(), Huge)->ProcessRequest();
	RunToEnd();
	FHttpModule::Get().SetMaxReadBufferSize(Previous);

	EXPECT_EQ(Cancelled.Calls, 1);
	EXPECT_FALSE(Cancelled.bConnected);
	EXPECT_EQ(Huge.Calls, 1);
	EXPECT_FALSE(Huge.bConnected);
}

TEST(HostHttp, ProgressIsReportedOnTheTickWhileBytesArrive)
{
	FLocalPortal Portal;
	ASSERT_TRUE(Portal.IsRunning());
	FOutcome Outcome;
	TArray<int32> Received;
	const FHttpRequestRef Request = MakeGet(Portal.GetBaseUrl() + TEXT("/api/plugin/body/characters/hero/fbx"), Portal.GetToken(), Outcome);
	Request->OnRequestProgress().BindLambda([&](FHttpRequestPtr, int32 BytesSent, int32 BytesReceived)
		{
			EXPECT_EQ(BytesSent, 0);
			EXPECT_EQ(Outcome.Calls, 0) << "progress comes before the completion";
			Received.Add(BytesReceived);
		});
	Request->ProcessRequest();
	RunToEnd();
	EXPECT_EQ(Outcome.Calls, 1);
	ASSERT_GT(Received.Num(), 0);
	for (int32 Index = 1; Index < Received.Num(); ++Index)
	{
		EXPECT_GT(Received[Index], Received[Index - 1]);
	}
	EXPECT_LE(Received.Last(), 426028);
}
