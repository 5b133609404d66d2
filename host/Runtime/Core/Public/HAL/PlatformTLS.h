// Thread identity, as the engine's FPlatformTLS provides it.
#pragma once

#include "CoreTypes.h"

struct CORE_API FPlatformTLS
{
	/** The kernel id of the calling thread (stable for the thread's life, unique among live threads). */
	static uint32 GetCurrentThreadId();
};
