// Cycle stats: declared stats are listed from load with their names, time their scopes from any
// thread, and restart at zero each frame; function-local stats register on first use.
#include "CoreMinimal.h"
#include "Async/ParallelFor.h"
#include "HAL/PlatformProcess.h"
#include "Stats/Stats.h"
#include "Testing/ScopedWorkerCount.h"
#include "Testing/StatsTesting.h"

#include <gtest/gtest.h>

DECLARE_CYCLE_STAT(TEXT("QV Test Timed"), STAT_QVTestTimed, STATGROUP_Anim);
DECLARE_CYCLE_STAT(TEXT("QV Test Untouched"), STAT_QVTestUntouched, STATGROUP_Anim);

namespace
{
	TStatId QuickStatId()
	{
		return QUICK_USE_CYCLE_STAT(STAT_QVTestQuickUse, STATGROUP_Quick);
	}

	void QuickScope()
	{
		QUICK_SCOPE_CYCLE_COUNTER(STAT_QVTestQuickScope);
	}
}

TEST(Stats, DeclaredStatsAreListedUnderTheirGroupBeforeUse)
{
	const UE::Testing::FStatReading Untouched = UE::Testing::ReadStat(TEXT("QV Test Untouched"));
	ASSERT_TRUE(Untouched.bFound);
	EXPECT_EQ(Untouched.Info.StatName, TEXT("STAT_QVTestUntouched"));
	EXPECT_EQ(Untouched.Info.GroupName, TEXT("STATGROUP_Anim"));
	EXPECT_EQ(Untouched.Info.GroupDescription, TEXT("Anim"));
	EXPECT_EQ(Untouched.Info.GroupCategory, TEXT("STATCAT_Advanced"));
	EXPECT_TRUE(Untouched.Info.bCycleStat);
	EXPECT_TRUE(Untouched.Info.bClearEveryFrame);
	EXPECT_EQ(Untouched.Info.Cycles, 0u);
	EXPECT_EQ(Untouched.Info.CallCount, 0);

	bool bListed = false;
	for (const UE::Host::FStatInfo& Info : UE::Testing::GetStatsInGroup(TEXT("STATGROUP_Anim")))
	{
		bListed |= Info.StatName == TEXT("STAT_QVTestTimed");
	}
	EXPECT_TRUE(bListed);
	EXPECT_TRUE(GET_STATID(STAT_QVTestTimed).IsValidStat());
	EXPECT_STREQ(GET_STATID(STAT_QVTestTimed).GetStatDescriptionANSI(), "STAT_QVTestTimed");
}

TEST(Stats, ScopesFromManyThreadsAddUpAndTheFrameRestartsThem)
{
	UE::Testing::EndStatsFrame();
	FScopedWorkerCount Workers(4);
	ParallelFor(64, [](int32)
	{
		SCOPE_CYCLE_COUNTER(STAT_QVTestTimed);
	});
	{
		SCOPE_CYCLE_COUNTER(STAT_QVTestTimed);
		FPlatformProcess::Sleep(0.002f);
	}
	const UE::Testing::FStatReading Timed = UE::Testing::ReadStat(TEXT("STAT_QVTestTimed"));
	ASSERT_TRUE(Timed.bFound);
	EXPECT_EQ(Timed.Info.CallCount, 65);
	EXPECT_GE(Timed.Info.Seconds, 0.002);
	EXPECT_LT(Timed.Info.Seconds, 10.0);

	UE::Testing::EndStatsFrame();
	const UE::Testing::FStatReading Next = UE::Testing::ReadStat(TEXT("STAT_QVTestTimed"));
	EXPECT_EQ(Next.Info.CallCount, 0);
	EXPECT_EQ(Next.Info.Cycles, 0u);
	EXPECT_EQ(Next.Info.LastFrameCallCount, 65);
	EXPECT_EQ(Next.Info.LastFrameCycles, Timed.Info.Cycles);

	// An invalid id times nothing.
	{
		FScopeCycleCounter Nothing{TStatId()};
	}
}

TEST(Stats, FunctionLocalStatsRegisterOnFirstUse)
{
	EXPECT_FALSE(UE::Testing::ReadStat(TEXT("STAT_QVTestQuickScope")).bFound);
	QuickScope();
	const UE::Testing::FStatReading Quick = UE::Testing::ReadStat(TEXT("STAT_QVTestQuickScope"));
	ASSERT_TRUE(Quick.bFound);
	EXPECT_EQ(Quick.Info.GroupName, TEXT("STATGROUP_Quick"));
	EXPECT_GE(Quick.Info.CallCount, 1);

	const TStatId First = QuickStatId();
	EXPECT_TRUE(First.IsValidStat());
	EXPECT_EQ(First, QuickStatId());
	EXPECT_TRUE(UE::Testing::ReadStat(TEXT("STAT_QVTestQuickUse")).bFound);
}
