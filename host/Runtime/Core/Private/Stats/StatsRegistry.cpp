#include "HostOnly/StatsRegistry.h"
#include "HAL/PlatformTime.h"
#include "Stats/Stats.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace
{
	class FStatsRegistry
	{
	public:
		static FStatsRegistry& Get()
		{
			// Never destroyed: stats of other libraries unregister during their static destruction.
			static FStatsRegistry* Registry = new FStatsRegistry();
			return *Registry;
		}

		void Register(UE::Core::HostStats::FStatDescription* Stat)
		{
			std::lock_guard<std::mutex> Lock(Mutex);
			Stats.push_back(Stat);
		}

		void Unregister(UE::Core::HostStats::FStatDescription* Stat)
		{
			std::lock_guard<std::mutex> Lock(Mutex);
			Stats.erase(std::remove(Stats.begin(), Stats.end(), Stat), Stats.end());
		}

		TArray<UE::Host::FStatInfo> List()
		{
			TArray<UE::Host::FStatInfo> Result;
			std::lock_guard<std::mutex> Lock(Mutex);
			for (const UE::Core::HostStats::FStatDescription* Stat : Stats)
			{
				Result.Add(Describe(*Stat));
			}
			return Result;
		}

		void AdvanceFrame()
		{
			std::lock_guard<std::mutex> Lock(Mutex);
			for (UE::Core::HostStats::FStatDescription* Stat : Stats)
			{
				if ((Stat->Flags & EStatFlags::ClearEveryFrame) != EStatFlags::None)
				{
					Stat->LastFrameCycles.store(Stat->FrameCycles.exchange(0, std::memory_order_relaxed), std::memory_order_relaxed);
					Stat->LastFrameCalls.store(Stat->FrameCalls.exchange(0, std::memory_order_relaxed), std::memory_order_relaxed);
				}
			}
		}

	private:
		static UE::Host::FStatInfo Describe(const UE::Core::HostStats::FStatDescription& Stat)
		{
			UE::Host::FStatInfo Info;
			Info.DisplayName = Stat.DisplayName ? Stat.DisplayName : TEXT("");
			Info.StatName = Stat.StatName ? FString(Stat.StatName) : FString();
			Info.GroupName = Stat.GroupName ? Stat.GroupName : TEXT("");
			Info.GroupDescription = Stat.GroupDescription ? Stat.GroupDescription : TEXT("");
			Info.GroupCategory = Stat.GroupCategory ? Stat.GroupCategory : TEXT("");
			Info.bCycleStat = (Stat.Flags & EStatFlags::CycleStat) != EStatFlags::None;
			Info.bClearEveryFrame = (Stat.Flags & EStatFlags::ClearEveryFrame) != EStatFlags::None;
			Info.Cycles = Stat.FrameCycles.load(std::memory_order_relaxed);
			Info.Seconds = FPlatformTime::ToSeconds64(Info.Cycles);
			Info.CallCount = (int32)Stat.FrameCalls.load(std::memory_order_relaxed);
			Info.LastFrameCycles = Stat.LastFrameCycles.load(std::memory_order_relaxed);
			Info.LastFrameSeconds = FPlatformTime::ToSeconds64(Info.LastFrameCycles);
			Info.LastFrameCallCount = (int32)Stat.LastFrameCalls.load(std::memory_order_relaxed);
			return Info;
		}

		std::mutex Mutex;
		std::vector<UE::Core::HostStats::FStatDescription*> Stats;
	};
}

namespace UE::Core::HostStats
{
	void Register(FStatDescription* Stat)
	{
		FStatsRegistry::Get().Register(Stat);
	}

	void Unregister(FStatDescription* Stat)
	{
		FStatsRegistry::Get().Unregister(Stat);
	}
}

namespace UE::Host
{
	TArray<FStatInfo> GetRegisteredStats()
	{
		return FStatsRegistry::Get().List();
	}

	bool FindStat(const TCHAR* StatOrDisplayName, FStatInfo& OutInfo)
	{
		for (FStatInfo& Info : GetRegisteredStats())
		{
			if (Info.StatName == StatOrDisplayName || Info.DisplayName == StatOrDisplayName)
			{
				OutInfo = Info;
				return true;
			}
		}
		return false;
	}

	void AdvanceStatsFrame()
	{
		FStatsRegistry::Get().AdvanceFrame();
	}
}
