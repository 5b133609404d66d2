// The portal client: the three outcomes for every way the portal answers or fails, the address
// and time-out rules, and the refusals that keep the token safe.
#include <gtest/gtest.h>

#include "HostOnly/HttpHost.h"
#include "HostOnly/StringConversion.h"
#include "Interfaces/IHttpResponse.h"
#include "Portal/QVPortalClient.h"
#include "Testing/LocalPortal.h"

namespace
{
	// Holds the last outcome and a count of calls; the count is what exposes a callback that never
	// ran or ran twice.
	struct FResult
	{
		int32 Calls = 0;
		bool bOk = false;
		int64 BodyBytes = 0;
		FString Error;
	};

	FPortalCallback Record(FResult& Result)
	{
		// The callback keeps a reference, so the FResult must stay alive and in place until the
		// request has ended.
		return [&Result](bool bOk, const TArray<uint8>& Body, const FString& Error)
		{
			++Result.Calls;
			Result.bOk = bOk;
			Result.BodyBytes = Body.Num();
			Result.Error = Error;
		};
	}

	void RunToEnd()
	{
		ASSERT_TRUE(UE::HostHttp::TickUntil([] { return UE::HostHttp::NumActiveRequests() == 0; }, 60.0));
		// The further ticks give a callback that is still waiting, such as one for a refused
		// request, its turn, and would let an unwanted second call show up in Calls.
		for (int32 Tick = 0; Tick < 5; ++Tick)
		{
			UE::HostHttp::Tick();
		}
	}

	/** A response as the HTTP module would hand it over, for status codes a server cannot send. */
	class FFakeResponse final : public IHttpResponse
	{
	public:
		FFakeResponse(int32 InCode, const FString& InBody) : Code(InCode)
		{
			// The body is stored as UTF-8 bytes, the form in which an answer arrives, so its
			// length counts bytes and not characters.
			const std::string Utf8 = UE::HostOnly::ToStdString(InBody);
			Body.Append(reinterpret_cast<const uint8*>(Utf8.data()), (int32)Utf8.size());
		}
		FString GetURL() const override { return FString(); }
		FString GetHeader(const FString&) const override { return FString(); }
		TArray<FString> GetAllHeaders() const override { return {}; }
		FString GetContentType() const override { return FString(); }
		uint64 GetContentLength() const override { return (uint64)Body.Num(); }
		const TArray<uint8>& GetContent() const override { return Body; }
		int32 GetResponseCode() const override { return Code; }
		FString GetContentAsString() const override { return UE::HostOnly::FromStdString(std::string((const char*)Body.GetData(), Body.Num())); }

	private:
		int32 Code;
		TArray<uint8> Body;
	};
}

TEST(QVPortalClient, EachPortalAnswerGivesOneOutcomeWithItsText)
{
	FLocalPortal Portal;
	ASSERT_TRUE(Portal.IsRunning());
	const FString Token = Portal.GetToken();
	const FString List = QVPortalClient::ListPath;
	const FString NotConnected = QVPortalClient::NotConnectedMessage;
	struct FCase
	{
		FString Base;
		FString Token;
		FString Path;
		bool bOk;
		FString Error;
	};
	// Only a 2xx status is a success: 299 passes, 300 does not, and a redirect is reported as 302
	// and not followed. The portal's own words follow the code when its error is a usable string;
	// a number, bool, object, array or null leaves just the code. An empty token is still sent and
	// earns a 401, while one with a line break is refused before sending.
	const FCase Cases[] = {
		{Portal.GetBaseUrl(), Token, List, true, FString()},
		{Portal.GetBaseUrl(), Token, TEXT("/api/plugin/body/characters/hero/fbx"), true, FString()},
		{Portal.GetBaseUrl(), Token, TEXT("/api/plugin/body/characters/hero/colliders"), true, FString()},
		{Portal.GetBaseUrl(), TEXT("wrong"), List, false, TEXT("Server answered 401: Invalid token")},
		{Portal.GetBaseUrl(), FString(), List, false, TEXT("Server answered 401: Invalid token")},
		{Portal.GetBaseUrl(), Token, TEXT("/api/plugin/body/characters/nobody/fbx"), false, TEXT("Server answered 404: Not found")},
		{Portal.GetFaultUrl(TEXT("404")), Token, List, false, TEXT("Server answered 404: Not found")},
		{Portal.GetFaultUrl(TEXT("500-html")), Token, List, false, TEXT("Server answered 500")},
		{Portal.GetFaultUrl(TEXT("204")), Token, List, true, FString()},
		{Portal.GetFaultUrl(TEXT("redirect")), Token, List, false, TEXT("Server answered 302: Moved")},
		{Portal.GetFaultUrl(TEXT("status-299")), Token, List, true, FString()},
		{Portal.GetFaultUrl(TEXT("status-300")), Token, List, false, TEXT("Server answered 300: Portal status 300")},
		{Portal.GetFaultUrl(TEXT("error-string")), Token, List, false, TEXT("Server answered 403: Token expired")},
		{Portal.GetFaultUrl(TEXT("error-case")), Token, List, false, TEXT("Server answered 403: Token expired")},
		{Portal.GetFaultUrl(TEXT("error-number")), Token, List, false, TEXT("Server answered 403")},
		{Portal.GetFaultUrl(TEXT("error-bool")), Token, List, false, TEXT("Server answered 403")},
		{Portal.GetFaultUrl(TEXT("error-object")), Token, List, false, TEXT("Server answered 403")},
		{Portal.GetFaultUrl(TEXT("error-array")), Token, List, false, TEXT("Server answered 403")},
		{Portal.GetFaultUrl(TEXT("error-null")), Token, List, false, TEXT("Server answered 403")},
		{Portal.GetFaultUrl(TEXT("error-array-body")), Token, List, false, TEXT("Server answered 403")},
		{Portal.GetFaultUrl(TEXT("error-text")), Token, List, false, TEXT("Server answered 403")},
		{Portal.GetFaultUrl(TEXT("error-empty")), Token, List, false, TEXT("Server answered 403")},
		{Portal.GetFaultUrl(TEXT("drop")), Token, TEXT("/api/plugin/body/characters/hero/fbx"), false, NotConnected},
		{Portal.GetFaultUrl(TEXT("huge")), Token, List, false, QVPortalClient::TooLargeMessage},
		{TEXT("https://127.0.0.1:1"), Token, List, false, NotConnected},
		{FString(), Token, List, false, NotConnected},
		{TEXT("http://portal.example.com"), Token, List, false, QVPortalClient::InsecureAddressMessage},
		{Portal.GetBaseUrl(), TEXT("tok\nen"), List, false, QVPortalClient::BadTokenMessage},
	};
	TArray<FResult> Results;
	// Sized before the first Send: the callbacks refer to elements, and a later growth of the
	// array could move them.
	Results.SetNum(UE_ARRAY_COUNT(Cases));
	for (int32 Index = 0; Index < (int32)UE_ARRAY_COUNT(Cases); ++Index)
	{
		QVPortalClient::Send(Cases[Index].Base, Cases[Index].Token, Cases[Index].Path, Record(Results[Index]));
		EXPECT_EQ(Results[Index].Calls, 0) << "case " << Index << ": the callback never runs inside Send";
	}
	RunToEnd();
	for (int32 Index = 0; Index < (int32)UE_ARRAY_COUNT(Cases); ++Index)
	{
		SCOPED_TRACE(UE::HostOnly::ToStdString(Cases[Index].Base + Cases[Index].Path));
		EXPECT_EQ(Results[Index].Calls, 1);
		EXPECT_EQ(Results[Index].bOk, Cases[Index].bOk);
		EXPECT_EQ(Results[Index].Error, Cases[Index].Error);
		if (!Cases[Index].bOk)
		{
			EXPECT_EQ(Results[Index].BodyBytes, 0) << "a failure never carries the portal's body";
		}
	}
	// These indices follow the order of the table: 1 is the FBX, 2 the collider preset, 8 the 204
	// answer. A row inserted above them shifts them.
	EXPECT_EQ(Results[1].BodyBytes, 426028);
	EXPECT_GT(Results[2].BodyBytes, 0);
	EXPECT_EQ(Results[8].BodyBytes, 0);
	// The refused requests were never sent; the portal saw neither of them.
	for (const FString& Line : Portal.GetRequestLog())
	{
		EXPECT_FALSE(Line.Contains(TEXT("example.com")));
	}
}

TEST(QVPortalClient, StatusCodesOutsideTheSuccessRangeFail)
{
	struct FCase
	{
		int32 Code;
		FString Body;
		bool bOk;
		FString Error;
	};
	// 199 and 200, then 299 and 300, sit on either side of the two limits. An empty error string
	// still gives the colon and blank after 401, whereas status 0 without a body gives the bare
	// code.
	const FCase Cases[] = {
		{199, TEXT("{\"error\": \"early\"}"), false, TEXT("Server answered 199: early")},
		{200, TEXT("{}"), true, FString()},
		{299, TEXT("x"), true, FString()},
		{300, TEXT("{\"error\": \"moved\"}"), false, TEXT("Server answered 300: moved")},
		{401, TEXT("{\"error\": \"\"}"), false, TEXT("Server answered 401: ")},
		{0, FString(), false, TEXT("Server answered 0")},
	};
	for (const FCase& Case : Cases)
	{
		FResult Result;
		QVPortalClient::HandlePortalResponse(MakeShared<FFakeResponse>(Case.Code, Case.Body), true, Record(Result));
		EXPECT_EQ(Result.Calls, 1);
		EXPECT_EQ(Result.bOk, Case.bOk) << Case.Code;
		EXPECT_EQ(Result.Error, Case.Error) << Case.Code;
		// Len counts characters, which equals the byte count here because the bodies are plain
		// ASCII.
		EXPECT_EQ(Result.BodyBytes, Case.bOk ? Case.Body.Len() : 0) << Case.Code;
	}
	FResult NoResponse;
	// Either sign of a lost connection is enough: a null response despite a true flag here, and
	// below a false flag despite a response with status 200.
	QVPortalClient::HandlePortalResponse(nullptr, true, Record(NoResponse));
	EXPECT_EQ(NoResponse.Error, QVPortalClient::NotConnectedMessage);
	FResult NotConnected;
	QVPortalClient::HandlePortalResponse(MakeShared<FFakeResponse>(200, TEXT("{}")), false, Record(NotConnected));
	EXPECT_FALSE(NotConnected.bOk);
	EXPECT_EQ(NotConnected.Error, QVPortalClient::NotConnectedMessage);
}

TEST(QVPortalClient, AddressAndTimeOutRules)
{
	// In the first row a last blank follows the three slashes, so blanks must go before slashes
	// can be cut. Slashes inside the address stay, and an address made only of slashes becomes
	// empty.
	const TPair<FString, FString> Addresses[] = {
		{TEXT("  https://portal.example.com/// "), TEXT("https://portal.example.com")},
		{TEXT("\thttp://127.0.0.1:8080/\n"), TEXT("http://127.0.0.1:8080")},
		{TEXT("///"), FString()},
		{FString(), FString()},
		{TEXT("https://a/b/"), TEXT("https://a/b")},
	};
	for (const TPair<FString, FString>& Address : Addresses)
	{
		EXPECT_EQ(QVPortalClient::TrimServerUrl(Address.Key), Address.Value) << Address.Key;
	}

	// The long limit belongs to a path whose last segment is fbx, in either case. A character
	// whose id is fbx does not earn it: its path ends in colliders and gets 120 s.
	const TPair<FString, float> Paths[] = {
		{TEXT("/api/plugin/body/characters/hero/fbx"), 900.0f},
		{TEXT("/api/plugin/body/characters/hero/FBX"), 900.0f},
		{TEXT("/api/plugin/body/characters/hero/colliders"), 120.0f},
		{TEXT("/api/plugin/body/characters?animals=1"), 120.0f},
		{TEXT("/api/plugin/body/characters/fbx/colliders"), 120.0f},
	};
	for (const TPair<FString, float>& Path : Paths)
	{
		EXPECT_EQ(QVPortalClient::TimeoutForPath(Path.Key), Path.Value) << Path.Key;
	}
}

TEST(QVPortalClient, TimeOutsFollowThePathOnARealSlowAnswer)
{
	// Time-outs scaled to a hundredth: the list's 120 s become 1.2 s, the FBX's 900 s 9 s; the
	// portal answers after 3 s.
	FLocalPortal Portal(TEXT("qv-test-token"), {TEXT("--slow-ms"), TEXT("3000")});
	ASSERT_TRUE(Portal.IsRunning());
	// The scale belongs to the HTTP host and outlives this test, so it is kept and put back. The
	// ASSERT in RunToEnd returns only from RunToEnd, so the restore below is reached even after a
	// stall.
	const double PreviousScale = UE::HostHttp::GetTimeoutScale();
	UE::HostHttp::SetTimeoutScale(0.01);
	FResult List;
	FResult Fbx;
	QVPortalClient::Send(Portal.GetFaultUrl(TEXT("slow")), Portal.GetToken(), QVPortalClient::ListPath, Record(List));
	QVPortalClient::Send(Portal.GetFaultUrl(TEXT("slow")), Portal.GetToken(), TEXT("/api/plugin/body/characters/hero/fbx"), Record(Fbx));
	RunToEnd();
	UE::HostHttp::SetTimeoutScale(PreviousScale);
	EXPECT_EQ(List.Calls, 1);
	EXPECT_FALSE(List.bOk);
	// A time-out has no text of its own; callers see the same message as for a portal that cannot
	// be reached.
	EXPECT_EQ(List.Error, QVPortalClient::NotConnectedMessage);
	EXPECT_EQ(Fbx.Calls, 1);
	EXPECT_TRUE(Fbx.bOk);
	EXPECT_EQ(Fbx.BodyBytes, 426028);
}

TEST(QVPortalClient, TokenGoesOnlyOverHttpsOrToThisMachine)
{
	struct FCase
	{
		FString Base;
		FString Token;
		FString Refusal;
	};
	const FString Insecure = QVPortalClient::InsecureAddressMessage;
	const FCase Cases[] = {
		{TEXT("https://portal.example.com"), TEXT("t"), FString()},
		{TEXT("HTTPS://portal.example.com"), TEXT("t"), FString()},
		{TEXT("http://127.0.0.1:8080"), TEXT("t"), FString()},
		{TEXT("http://127.200.3.4"), TEXT("t"), FString()},
		{TEXT("http://localhost:3000/base"), TEXT("t"), FString()},
		{TEXT("http://[::1]:3000"), TEXT("t"), FString()},
		{FString(), TEXT("t"), FString()},
		{TEXT("http://portal.example.com"), TEXT("t"), Insecure},
		{TEXT("http://127.0.0.1.example.com"), TEXT("t"), Insecure},
		{TEXT("http://localhost.example.com"), TEXT("t"), Insecure},
		{TEXT("http://127.0.0.1@portal.example.com"), TEXT("t"), Insecure},
		{TEXT("http://128.0.0.1"), TEXT("t"), Insecure},
		{TEXT("http://127.0.0.256"), TEXT("t"), Insecure},
		{TEXT("ftp://portal.example.com"), TEXT("t"), Insecure},
		{TEXT("portal.example.com"), TEXT("t"), Insecure},
		{TEXT("https://portal.example.com"), TEXT("to\x7Fken"), QVPortalClient::BadTokenMessage},
		{TEXT("https://portal.example.com"), TEXT("to\tken"), QVPortalClient::BadTokenMessage},
		{TEXT("https://portal.example.com\r\nX: y"), TEXT("t"), QVPortalClient::BadAddressMessage},
		{TEXT("https://portal.example.com"), TEXT("tok en"), FString()},
	};
	for (const FCase& Case : Cases)
	{
		EXPECT_EQ(QVPortalClient::RefusalReason(Case.Base, Case.Token), Case.Refusal) << Case.Base;
	}
	EXPECT_EQ(QVPortalClient::EncodePathSegment(TEXT("hero-01_x")), TEXT("hero-01_x"));
	// The slash becomes %2F, so dots in an id cannot form a path segment of their own here. The
	// accented letter is two bytes in UTF-8, C3 and A9, and each is escaped separately.
	EXPECT_EQ(QVPortalClient::EncodePathSegment(TEXT("../a b?c#d/\u00e9")), TEXT("..%2Fa%20b%3Fc%23d%2F%C3%A9"));
}
