// Host-only controls of the HTTP module for tests, tools and the headless editor's main loop.
// Plugin code never includes this header.
#pragma once

#include "CoreTypes.h"
#include "Containers/UnrealString.h"
#include "Templates/Function.h"

namespace UE::HostHttp
{
	/** One game-thread tick of the HTTP manager (what the editor's main loop calls every frame). */
	HTTP_API void Tick(float DeltaSeconds = 0.0f);

	/** Requests whose completion has not run yet. */
	HTTP_API int32 NumActiveRequests();

	/**
	 * Ticks (sleeping a little between ticks) until Done returns true or the wall-clock limit
	 * passes; returns Done's last answer.
	 */
	HTTP_API bool TickUntil(TFunctionRef<bool()> Done, double MaxSeconds);

	/** PEM file of certificates trusted in addition to the system's (a test portal's own CA). Empty removes it. */
	HTTP_API void SetExtraTrustedCertificates(const FString& PemFile);
	HTTP_API FString GetExtraTrustedCertificates();

	/**
	 * Scales every request's time-out (1 = real time), so tests can reach a 120 s or 900 s limit
	 * in a fraction of it while the relation between the two stays as set.
	 */
	HTTP_API void SetTimeoutScale(double Scale);
	HTTP_API double GetTimeoutScale();

	/** Environment read at module start: QV_HTTP_EXTRA_CA (a PEM file), QV_HTTP_TIMEOUT_SCALE. */
}
