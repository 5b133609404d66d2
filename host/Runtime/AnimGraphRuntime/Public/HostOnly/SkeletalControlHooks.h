// Host-only: lets a benchmark or a test see when a skeletal control's own evaluation runs on the calling thread (the
// base's pose building around it excluded). Plugin code never includes this header.
#pragma once

#include "CoreTypes.h"

namespace UE::Host
{
	/** Called on the evaluating thread with true right before and false right after each EvaluateSkeletalControl_AnyThread. */
	using FSkeletalControlEvaluateHook = void (*)(bool bEntering);

	/** Installs the hook (null removes it); process-wide. */
	ANIMGRAPHRUNTIME_API void SetSkeletalControlEvaluateHook(FSkeletalControlEvaluateHook Hook);
}
