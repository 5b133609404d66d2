// Cycle stats: named timers in stat groups, summed per frame.
//
// A stat declared at namespace scope (DECLARE_CYCLE_STAT) registers when its library loads and
// unregisters when it unloads, so it is listed - reading zero - before anything times it. A stat
// declared inside a function (DECLARE_SCOPE_CYCLE_COUNTER, QUICK_SCOPE_CYCLE_COUNTER) registers on
// first use, as the engine's do. Stats are enabled by default; the sums are cleared each frame by
// the host's frame loop. Timing may run on many threads at once.
#pragma once

#include "CoreTypes.h"
#include "HAL/PlatformTime.h"

#include <atomic>

#ifndef STATS
#define STATS 1
#endif

enum class EStatFlags : uint8
{
	None = 0,
	ClearEveryFrame = 1 << 0,
	CycleStat = 1 << 1,
	Verbose = 1 << 2,
};

inline constexpr EStatFlags operator|(EStatFlags A, EStatFlags B)
{
	return (EStatFlags)((uint8)A | (uint8)B);
}

inline constexpr EStatFlags operator&(EStatFlags A, EStatFlags B)
{
	return (EStatFlags)((uint8)A & (uint8)B);
}

namespace UE::Core::HostStats
{
	/** What a stat is, and its sums for the frame being timed. */
	struct FStatDescription
	{
		const ANSICHAR* StatName = nullptr;
		const TCHAR* DisplayName = nullptr;
		const TCHAR* GroupName = nullptr;
		const TCHAR* GroupDescription = nullptr;
		const TCHAR* GroupCategory = nullptr;
		EStatFlags Flags = EStatFlags::None;
		/** Cycles64 ticks and calls in the current frame. */
		mutable std::atomic<uint64> FrameCycles{0};
		mutable std::atomic<uint32> FrameCalls{0};
		/** The sums of the frame before, kept when the host advances the frame. */
		mutable std::atomic<uint64> LastFrameCycles{0};
		mutable std::atomic<uint32> LastFrameCalls{0};
	};

	CORE_API void Register(FStatDescription* Stat);
	CORE_API void Unregister(FStatDescription* Stat);
}

/** Identifies a registered stat (or none). */
struct TStatId
{
	TStatId() = default;

	explicit TStatId(const UE::Core::HostStats::FStatDescription* InStat)
		: Stat(InStat)
	{
	}

	FORCEINLINE bool IsValidStat() const
	{
		return Stat != nullptr;
	}

	FORCEINLINE const void* GetRawPointer() const
	{
		return Stat;
	}

	/** The stat's id name ("STAT_Name"), or nullptr for no stat. */
	FORCEINLINE const ANSICHAR* GetStatDescriptionANSI() const
	{
		return Stat ? Stat->StatName : nullptr;
	}

	/** The stat's display name, or nullptr for no stat. */
	FORCEINLINE const TCHAR* GetStatDescriptionWIDE() const
	{
		return Stat ? Stat->DisplayName : nullptr;
	}

	FORCEINLINE const UE::Core::HostStats::FStatDescription* GetHostDescription() const
	{
		return Stat;
	}

	FORCEINLINE bool operator==(TStatId Other) const
	{
		return Stat == Other.Stat;
	}

	FORCEINLINE bool operator!=(TStatId Other) const
	{
		return Stat != Other.Stat;
	}

private:
	const UE::Core::HostStats::FStatDescription* Stat = nullptr;
};

/** The static object behind a declared stat: registers it for as long as it lives. */
template <class TStatData>
class FThreadSafeStaticStat
{
public:
	FThreadSafeStaticStat()
	{
		Description.StatName = TStatData::GetStatName();
		Description.DisplayName = TStatData::GetDescription();
		Description.GroupName = TStatData::TGroup::GetGroupName();
		Description.GroupDescription = TStatData::TGroup::GetDescription();
		Description.GroupCategory = TStatData::TGroup::GetGroupCategory();
		Description.Flags = TStatData::GetFlags();
		UE::Core::HostStats::Register(&Description);
	}

	~FThreadSafeStaticStat()
	{
		UE::Core::HostStats::Unregister(&Description);
	}

	FThreadSafeStaticStat(const FThreadSafeStaticStat&) = delete;
	FThreadSafeStaticStat& operator=(const FThreadSafeStaticStat&) = delete;

	FORCEINLINE TStatId GetStatId() const
	{
		return TStatId(&Description);
	}

private:
	UE::Core::HostStats::FStatDescription Description;
};

/** Times its scope into a cycle stat (nothing for an invalid stat id). */
class FScopeCycleCounter
{
public:
	FORCEINLINE FScopeCycleCounter(TStatId StatId, bool bAlways = false)
		: Stat(StatId.GetHostDescription())
		, StartCycles(Stat ? FPlatformTime::Cycles64() : 0)
	{
	}

	FORCEINLINE FScopeCycleCounter(TStatId StatId, EStatFlags StatFlags, bool bAlways = false)
		: FScopeCycleCounter(StatId, bAlways)
	{
	}

	FORCEINLINE ~FScopeCycleCounter()
	{
		if (Stat)
		{
			Stat->FrameCycles.fetch_add(FPlatformTime::Cycles64() - StartCycles, std::memory_order_relaxed);
			Stat->FrameCalls.fetch_add(1, std::memory_order_relaxed);
		}
	}

	FScopeCycleCounter(const FScopeCycleCounter&) = delete;
	FScopeCycleCounter& operator=(const FScopeCycleCounter&) = delete;

private:
	const UE::Core::HostStats::FStatDescription* Stat;
	uint64 StartCycles;
};

/** Declares a stat group. GroupCat is a category token such as STATCAT_Advanced. */
#define DECLARE_STATS_GROUP(GroupDesc, GroupId, GroupCat) \
	struct FStatGroup_##GroupId \
	{ \
		static const TCHAR* GetGroupName() \
		{ \
			return TEXT(#GroupId); \
		} \
		static const TCHAR* GetGroupCategory() \
		{ \
			return TEXT(#GroupCat); \
		} \
		static const TCHAR* GetDescription() \
		{ \
			return GroupDesc; \
		} \
		static bool IsDefaultEnabled() \
		{ \
			return true; \
		} \
		static bool IsCompileTimeEnable() \
		{ \
			return true; \
		} \
		static bool SortByName() \
		{ \
			return false; \
		} \
	};

#define DECLARE_STATS_GROUP_VERBOSE(GroupDesc, GroupId, GroupCat) DECLARE_STATS_GROUP(GroupDesc, GroupId, GroupCat)
#define DECLARE_STATS_GROUP_SORTBYNAME(GroupDesc, GroupId, GroupCat) DECLARE_STATS_GROUP(GroupDesc, GroupId, GroupCat)

#define UE_HOST_DECLARE_STAT(StatDesc, StatName, GroupId, StatFlags) \
	struct FStat_##StatName \
	{ \
		typedef FStatGroup_##GroupId TGroup; \
		static const TCHAR* GetGroupName() \
		{ \
			return TGroup::GetGroupName(); \
		} \
		static const ANSICHAR* GetStatName() \
		{ \
			return #StatName; \
		} \
		static const TCHAR* GetDescription() \
		{ \
			return StatDesc; \
		} \
		static EStatFlags GetFlags() \
		{ \
			return StatFlags; \
		} \
	};

/** Defines the static object of a stat declared with a *_EXTERN macro. */
#define DEFINE_STAT(Stat) FThreadSafeStaticStat<FStat_##Stat> StatPtr_##Stat;

#define GET_STATID(Stat) (StatPtr_##Stat.GetStatId())
#define GET_STATFLAGS(Stat) (FStat_##Stat::GetFlags())
#define GET_STATDESCRIPTION(Stat) (FStat_##Stat::GetDescription())

/** Declares and defines a cycle stat private to one source file. */
#define DECLARE_CYCLE_STAT(CounterName, StatId, GroupId) \
	UE_HOST_DECLARE_STAT(CounterName, StatId, GroupId, EStatFlags::ClearEveryFrame | EStatFlags::CycleStat) \
	static DEFINE_STAT(StatId)

#define DECLARE_CYCLE_STAT_WITH_FLAGS(CounterName, StatId, GroupId, StatFlags) \
	UE_HOST_DECLARE_STAT(CounterName, StatId, GroupId, EStatFlags::ClearEveryFrame | EStatFlags::CycleStat | StatFlags) \
	static DEFINE_STAT(StatId)

/** Declares a cycle stat defined elsewhere with DEFINE_STAT (APIX exports it from a module). */
#define DECLARE_CYCLE_STAT_EXTERN(CounterName, StatId, GroupId, APIX) \
	UE_HOST_DECLARE_STAT(CounterName, StatId, GroupId, EStatFlags::ClearEveryFrame | EStatFlags::CycleStat) \
	extern APIX DEFINE_STAT(StatId)

#define SCOPE_CYCLE_COUNTER(Stat) FScopeCycleCounter CycleCount_##Stat(GET_STATID(Stat))

#define CONDITIONAL_SCOPE_CYCLE_COUNTER(Stat, bCondition) FScopeCycleCounter CycleCount_##Stat((bCondition) ? GET_STATID(Stat) : TStatId())

/** Declares a stat inside a function (registered on first use) and times the rest of the scope. */
#define DECLARE_SCOPE_CYCLE_COUNTER(CounterName, Stat, GroupId) \
	UE_HOST_DECLARE_STAT(CounterName, Stat, GroupId, EStatFlags::ClearEveryFrame | EStatFlags::CycleStat) \
	static DEFINE_STAT(Stat) \
	FScopeCycleCounter CycleCount_##Stat(GET_STATID(Stat))

#define QUICK_SCOPE_CYCLE_COUNTER(Stat) DECLARE_SCOPE_CYCLE_COUNTER(TEXT(#Stat), Stat, STATGROUP_Quick)

#define RETURN_QUICK_DECLARE_CYCLE_STAT(StatId, GroupId) \
	DECLARE_CYCLE_STAT(TEXT(#StatId), StatId, GroupId) \
	return GET_STATID(StatId);

/** A TStatId for a stat declared on the spot (registered on first use). */
#define QUICK_USE_CYCLE_STAT(StatId, GroupId) \
	[]() -> TStatId \
	{ \
		RETURN_QUICK_DECLARE_CYCLE_STAT(StatId, GroupId); \
	}()

DECLARE_STATS_GROUP(TEXT("Quick"), STATGROUP_Quick, STATCAT_Advanced);
DECLARE_STATS_GROUP(TEXT("Anim"), STATGROUP_Anim, STATCAT_Advanced);
