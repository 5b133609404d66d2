// Host-only: lets tests observe failed ensures. Plugin code never includes this header.
#pragma once

#include "HAL/Platform.h"

namespace UE::HostOnly
{
	/** How many ensures have failed (been reported) in this process so far. */
	CORE_API int32 GetEnsureFailureCount();
}
