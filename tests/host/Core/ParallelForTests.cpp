// ParallelFor: every index once on a worker, batches kept together, inline runs where the caller must
// not wait (no workers, forced, nested).
#include "CoreMinimal.h"
#include "Async/ParallelFor.h"
#include "HostOnly/WorkerPool.h"
#include "Testing/ScopedWorkerCount.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

TEST(ParallelFor, EachIndexRunsOnceOnAWorker)
{
	const int32 WorkerCounts[] = { 0, 1, 3, 8 };
	const int32 Nums[] = { 0, 1, 5, 100 };
	for (const int32 Workers : WorkerCounts)
	{
		FScopedWorkerCount Scoped(Workers);
		for (const int32 Num : Nums)
		{
			SCOPED_TRACE(testing::Message() << Workers << " workers, " << Num << " items");
			std::vector<std::atomic<int32>> Visits(Num);
			std::vector<int32> RanOn(Num, -2);
			ParallelFor(Num, [&](int32 Index)
			{
				++Visits[Index];
				RanOn[Index] = UE::Host::GetCurrentWorkerIndex();
			});
			for (int32 Index = 0; Index < Num; ++Index)
			{
				EXPECT_EQ(Visits[Index].load(), 1);
				if (Workers == 0)
				{
					EXPECT_EQ(RanOn[Index], INDEX_NONE);
				}
				else
				{
					EXPECT_GE(RanOn[Index], 0);
					EXPECT_LT(RanOn[Index], Workers);
				}
			}
		}
	}
}

TEST(ParallelFor, ForcedAndNestedLoopsRunInlineInOrder)
{
	FScopedWorkerCount Scoped(4);
	std::vector<int32> Order;
	ParallelFor(6, [&](int32 Index) { Order.push_back(Index); }, EParallelForFlags::ForceSingleThread);
	EXPECT_EQ(Order, (std::vector<int32>{ 0, 1, 2, 3, 4, 5 }));
	Order.clear();
	ParallelFor(3, [&](int32 Index) { Order.push_back(Index); }, true);
	EXPECT_EQ(Order, (std::vector<int32>{ 0, 1, 2 }));

	std::vector<std::vector<int32>> Inner(4);
	std::vector<int32> InnerWorker(4, -2);
	ParallelFor(4, [&](int32 Outer)
	{
		const int32 Worker = UE::Host::GetCurrentWorkerIndex();
		ParallelFor(3, [&](int32 Index)
		{
			Inner[Outer].push_back(Index);
			if (UE::Host::GetCurrentWorkerIndex() != Worker)
			{
				InnerWorker[Outer] = -1;
			}
		});
		if (InnerWorker[Outer] == -2)
		{
			InnerWorker[Outer] = Worker;
		}
	});
	for (int32 Outer = 0; Outer < 4; ++Outer)
	{
		EXPECT_EQ(Inner[Outer], (std::vector<int32>{ 0, 1, 2 }));
		EXPECT_GE(InnerWorker[Outer], 0);
	}
}

TEST(ParallelFor, MinBatchSizeKeepsEachBatchOnOneWorker)
{
	FScopedWorkerCount Scoped(8);
	std::vector<int32> RanOn(10, -2);
	ParallelFor(TEXT("QVTest"), 10, 5, [&](int32 Index) { RanOn[Index] = UE::Host::GetCurrentWorkerIndex(); });
	for (int32 Index = 0; Index < 10; ++Index)
	{
		EXPECT_GE(RanOn[Index], 0);
		EXPECT_EQ(RanOn[Index], RanOn[Index < 5 ? 0 : 5]) << Index;
	}
}

// Workers idle for longer than they watch for a job park, and so does a caller whose job outlasts its watch: each
// must still be woken (a lost wake-up hangs here), for job after job.
TEST(ParallelFor, ParkedWorkersAndCallerAreWoken)
{
	FScopedWorkerCount Scoped(3);
	for (int32 Round = 0; Round < 4; ++Round)
	{
		std::this_thread::sleep_for(std::chrono::milliseconds(5));
		std::atomic<int32> Ran{0};
		ParallelFor(3, [&](int32 Index)
		{
			if (Index == 0 && Round % 2 == 1)
			{
				std::this_thread::sleep_for(std::chrono::milliseconds(5));
			}
			++Ran;
		});
		EXPECT_EQ(Ran.load(), 3) << Round;
	}
}
