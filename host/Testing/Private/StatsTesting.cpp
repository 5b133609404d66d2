#include "Testing/StatsTesting.h"

namespace UE::Testing
{
	FStatReading ReadStat(const TCHAR* StatOrDisplayName)
	{
		FStatReading Reading;
		Reading.bFound = UE::Host::FindStat(StatOrDisplayName, Reading.Info);
		return Reading;
	}

	TArray<UE::Host::FStatInfo> GetStatsInGroup(const TCHAR* GroupName)
	{
		TArray<UE::Host::FStatInfo> InGroup;
		for (const UE::Host::FStatInfo& Info : UE::Host::GetRegisteredStats())
		{
			if (Info.GroupName == GroupName)
			{
				InGroup.Add(Info);
			}
		}
		return InGroup;
	}

	void EndStatsFrame()
	{
		UE::Host::AdvanceStatsFrame();
	}
}
