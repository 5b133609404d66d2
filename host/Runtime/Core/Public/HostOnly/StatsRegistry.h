// Host-only: reading the registered stats and ending a stats frame. Plugin code never includes
// this header.
#pragma once

#include "CoreTypes.h"
#include "Containers/Array.h"
#include "Containers/UnrealString.h"

namespace UE::Host
{
	struct FStatInfo
	{
		/** The counter name given at declaration, e.g. "QV Physics Evaluate". */
		FString DisplayName;
		/** The stat id, e.g. "STAT_QVPhysicsEvaluate". */
		FString StatName;
		/** The group id, e.g. "STATGROUP_Anim". */
		FString GroupName;
		/** The group's description, e.g. "Anim". */
		FString GroupDescription;
		/** The group's category token, e.g. "STATCAT_Advanced". */
		FString GroupCategory;
		bool bCycleStat = false;
		bool bClearEveryFrame = false;

		/** Sums of the current frame: FPlatformTime::Cycles64 ticks, their seconds, and scopes timed. */
		uint64 Cycles = 0;
		double Seconds = 0.0;
		int32 CallCount = 0;
		/** Sums of the frame before the last AdvanceStatsFrame. */
		uint64 LastFrameCycles = 0;
		double LastFrameSeconds = 0.0;
		int32 LastFrameCallCount = 0;
	};

	/** Every registered stat, in registration order. */
	CORE_API TArray<FStatInfo> GetRegisteredStats();

	/** Finds a stat by its id name or its display name (any case). */
	CORE_API bool FindStat(const TCHAR* StatOrDisplayName, FStatInfo& OutInfo);

	/** Ends the stats frame: the current sums become the last frame's, and the current ones restart at zero. */
	CORE_API void AdvanceStatsFrame();
}
