// Reading cycle stats in tests, and ending a stats frame.
#pragma once

#include "CoreMinimal.h"
#include "HostOnly/StatsRegistry.h"

namespace UE::Testing
{
	/** The stat with this id or display name; check bFound before using the rest. */
	struct FStatReading
	{
		bool bFound = false;
		UE::Host::FStatInfo Info;
	};

	HOSTTESTING_API FStatReading ReadStat(const TCHAR* StatOrDisplayName);

	/** Every registered stat of a group ("STATGROUP_Anim"). */
	HOSTTESTING_API TArray<UE::Host::FStatInfo> GetStatsInGroup(const TCHAR* GroupName);

	/** Ends the stats frame: current sums restart at zero (the old ones become the last frame's). */
	HOSTTESTING_API void EndStatsFrame();
}
