// The portal client: one authorised GET per exchange, every answer sorted into one of three
// outcomes for the caller's callback (no connection, a failure status, success with the body).
#pragma once

#include "CoreMinimal.h"
#include "Interfaces/IHttpRequest.h"
#include "Interfaces/IHttpResponse.h"
#include "Portal/QVPortalTypes.h"
#include "Templates/Function.h"


namespace QVPortalClient
{
	extern const TCHAR* const ListPath;
	extern const TCHAR* const CharactersPath;

	extern const TCHAR* const NotConnectedMessage;
	extern const TCHAR* const InsecureAddressMessage;
	extern const TCHAR* const BadAddressMessage;
	extern const TCHAR* const BadTokenMessage;
	extern const TCHAR* const TooLargeMessage;

	/** Time-outs in seconds: the FBX may take long on a slow connection. */
	constexpr float FbxTimeoutSeconds = 900.0f;
	constexpr float DefaultTimeoutSeconds = 120.0f;
	/** Largest answers accepted, in bytes: JSON answers and the FBX file. */
	constexpr int32 JsonAnswerCapBytes = 16 << 20;
	constexpr int32 FbxAnswerCapBytes = 512 << 20;

	/** The base address from the server field: trimmed, every trailing "/" removed. */
	FString TrimServerUrl(const FString& FieldText);

	/** 900 s for a path ending in "/fbx" (any case), else 120 s. */
	float TimeoutForPath(const FString& Path);
	int32 AnswerCapForPath(const FString& Path);

	/**
	 * Why a request to this base address with this token must not be sent, or empty when it may:
	 * the bearer token goes only over https, or plain http to this machine's loopback; neither
	 * the address nor the token may hold control characters. An empty address is left to the
	 * HTTP module (it completes as not connected).
	 */
	FString RefusalReason(const FString& BaseUrl, const FString& Token);

	/** Percent-encodes everything but unreserved characters, so the text stays one path segment. */
	FString EncodePathSegment(const FString& Segment);

	/**
	 * Builds and starts GET BaseUrl + Path with the bearer token (both already trimmed); the
	 * callback runs once, from the HTTP module's tick, refusals included.
	 */
	void Send(const FString& BaseUrl, const FString& Token, const FString& Path, FPortalCallback Callback);

	/** Sorts a completed request into its outcome and calls the callback. */
	void HandlePortalResponse(const FHttpResponsePtr& Response, bool bConnectedSuccessfully, const FPortalCallback& Callback);
}
