#include "Portal/QVPortalClient.h"

#include "Dom/JsonObject.h"
#include "HttpModule.h"
#include "Serialization/JsonReader.h"
#include "Serialization/JsonSerializer.h"

namespace QVPortalClient
{
	const TCHAR* const ListPath = TEXT("/api/plugin/body/characters?animals=1");
	const TCHAR* const CharactersPath = TEXT("/api/plugin/body/characters/");

	const TCHAR* const NotConnectedMessage = TEXT("Could not reach the server. Is the portal running and the address right?");
	const TCHAR* const InsecureAddressMessage = TEXT("The portal address must start with https://.");
	const TCHAR* const BadAddressMessage = TEXT("The portal address contains characters that cannot be sent.");
	const TCHAR* const BadTokenMessage = TEXT("The API token contains characters that cannot be sent.");
	const TCHAR* const TooLargeMessage = TEXT("The server's answer was too large.");

	namespace
	{
		bool HasControlCharacter(const FString& Text)
		{
			for (const TCHAR Char : Text)
			{
				if (Char < 0x20 || Char == 0x7F)
				{
					return true;
				}
			}
			return false;
		}

		/** The host part of an address after its scheme ("127.0.0.1", "[::1]", "localhost"), lower case. */
		FString HostOf(const FString& AfterScheme)
		{
			int32 End = AfterScheme.Len();
			for (int32 Index = 0; Index < AfterScheme.Len(); ++Index)
			{
				const TCHAR Char = AfterScheme[Index];
				if (Char == TEXT('/') || Char == TEXT('?') || Char == TEXT('#') || Char == TEXT('\\'))
				{
					End = Index;
					break;
				}
			}
			FString Authority = AfterScheme.Left(End);
			int32 At = INDEX_NONE;
			if (Authority.FindLastChar(TEXT('@'), At))
			{
				Authority.RightChopInline(At + 1);
			}
			if (Authority.StartsWith(TEXT("[")))
			{
				int32 Close = INDEX_NONE;
				return Authority.FindChar(TEXT(']'), Close) ? Authority.Left(Close + 1).ToLower() : FString();
			}
			int32 Colon = INDEX_NONE;
			if (Authority.FindChar(TEXT(':'), Colon))
			{
				Authority.LeftInline(Colon);
			}
			return Authority.ToLower();
		}

		bool IsLoopbackHost(const FString& Host)
		{
			if (Host == TEXT("localhost") || Host == TEXT("[::1]"))
			{
				return true;
			}
			// 127.0.0.0/8, written as four decimal parts.
			TArray<FString> Parts;
			if (Host.ParseIntoArray(Parts, TEXT("."), false) != 4 || Parts[0] != TEXT("127"))
			{
				return false;
			}
			for (const FString& Part : Parts)
			{
				if (Part.IsEmpty() || Part.Len() > 3)
				{
					return false;
				}
				for (const TCHAR Char : Part)
				{
					if (Char < TEXT('0') || Char > TEXT('9'))
					{
						return false;
					}
				}
				if (FCString::Atoi(*Part) > 255)
				{
					return false;
				}
			}
			return true;
		}
	}

	FString TrimServerUrl(const FString& FieldText)
	{
		FString Url = FieldText.TrimStartAndEnd();
		while (Url.EndsWith(TEXT("/")))
		{
			Url.LeftChopInline(1);
		}
		return Url;
	}

	float TimeoutForPath(const FString& Path)
	{
		return Path.EndsWith(TEXT("/fbx"), ESearchCase::IgnoreCase) ? FbxTimeoutSeconds : DefaultTimeoutSeconds;
	}

	int32 AnswerCapForPath(const FString& Path)
	{
		return Path.EndsWith(TEXT("/fbx"), ESearchCase::IgnoreCase) ? FbxAnswerCapBytes : JsonAnswerCapBytes;
	}

	FString RefusalReason(const FString& BaseUrl, const FString& Token)
	{
		if (HasControlCharacter(BaseUrl))
		{
			return BadAddressMessage;
		}
		if (HasControlCharacter(Token))
		{
			return BadTokenMessage;
		}
		if (BaseUrl.IsEmpty())
		{
			return FString();
		}
		if (BaseUrl.StartsWith(TEXT("https://"), ESearchCase::IgnoreCase))
		{
			return FString();
		}
		if (BaseUrl.StartsWith(TEXT("http://"), ESearchCase::IgnoreCase) && IsLoopbackHost(HostOf(BaseUrl.RightChop(7))))
		{
			return FString();
		}
		return InsecureAddressMessage;
	}

	FString EncodePathSegment(const FString& Segment)
	{
		static const char* const Hex = "0123456789ABCDEF";
		const FTCHARToUTF8 Utf8(*Segment, Segment.Len());
		FString Encoded;
		for (int32 Index = 0; Index < Utf8.Length(); ++Index)
		{
			const uint8 Byte = (uint8)Utf8.Get()[Index];
			const bool bUnreserved = (Byte >= 'A' && Byte <= 'Z') || (Byte >= 'a' && Byte <= 'z') || (Byte >= '0' && Byte <= '9')
				|| Byte == '-' || Byte == '_' || Byte == '.' || Byte == '~';
			if (bUnreserved)
			{
				Encoded.AppendChar((TCHAR)Byte);
			}
			else
			{
				Encoded.AppendChar(TEXT('%'));
				Encoded.AppendChar((TCHAR)Hex[Byte >> 4]);
				Encoded.AppendChar((TCHAR)Hex[Byte & 15]);
			}
		}
		return Encoded;
	}

	void HandlePortalResponse(const FHttpResponsePtr& Response, bool bConnectedSuccessfully, const FPortalCallback& Callback)
	{
		static const TArray<uint8> NoBody;
		if (!bConnectedSuccessfully || !Response.IsValid())
		{
			Callback(false, NoBody, NotConnectedMessage);
			return;
		}
		const int32 Code = Response->GetResponseCode();
		if (Code < 200 || Code > 299)
		{
			FString Message = FString::Printf(TEXT("Server answered %d"), Code);
			TSharedPtr<FJsonObject> Object;
			const TSharedRef<TJsonReader<TCHAR>> Reader = TJsonReaderFactory<TCHAR>::Create(Response->GetContentAsString());
			// Only a string reason is shown; numbers, booleans, objects and null add nothing.
			if (FJsonSerializer::Deserialize(Reader, Object) && Object.IsValid() && Object->HasTypedField<EJson::String>(TEXT("error")))
			{
				Message += TEXT(": ") + Object->GetStringField(TEXT("error"));
			}
			Callback(false, NoBody, Message);
			return;
		}
		Callback(true, Response->GetContent(), FString());
	}

	void Send(const FString& BaseUrl, const FString& Token, const FString& Path, FPortalCallback Callback)
	{
		const FHttpRequestRef Request = FHttpModule::Get().CreateRequest();
		const FString Refusal = RefusalReason(BaseUrl, Token);
		if (!Refusal.IsEmpty())
		{
			// Not sent: a request without an address completes on the next tick, and its
			// completion reports why, so the caller sees one outcome as for every request.
			Request->OnProcessRequestComplete().BindLambda(
				[Callback = MoveTemp(Callback), Refusal](FHttpRequestPtr, FHttpResponsePtr, bool)
				{
					Callback(false, TArray<uint8>(), Refusal);
				});
			Request->ProcessRequest();
			return;
		}

		Request->SetURL(BaseUrl + Path);
		Request->SetVerb(TEXT("GET"));
		Request->SetHeader(TEXT("Authorization"), TEXT("Bearer ") + Token);
		Request->SetTimeout(TimeoutForPath(Path));

		// Answers past their cap are stopped while they arrive; the completion checks again.
		const int32 Cap = AnswerCapForPath(Path);
		const TSharedRef<bool> bTooLarge = MakeShared<bool>(false);
		Request->OnRequestProgress().BindLambda(
			[Cap, bTooLarge](FHttpRequestPtr Progressing, int32, int32 BytesReceived)
			{
				if (BytesReceived > Cap && !*bTooLarge)
				{
					*bTooLarge = true;
					Progressing->CancelRequest();
				}
			});
		Request->OnProcessRequestComplete().BindLambda(
			[Callback = MoveTemp(Callback), Cap, bTooLarge](FHttpRequestPtr, FHttpResponsePtr Response, bool bConnectedSuccessfully)
			{
				if (*bTooLarge || (Response.IsValid() && Response->GetContentLength() > (uint64)Cap))
				{
					Callback(false, TArray<uint8>(), TooLargeMessage);
					return;
				}
				HandlePortalResponse(Response, bConnectedSuccessfully, Callback);
			});
		Request->ProcessRequest();
	}
}
