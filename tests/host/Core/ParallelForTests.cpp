// ParallelFor: every index once, a split that depends only on the count and the worker count,
// inline runs where the caller must not wait (no workers, forced, nested).
#include "CoreMinimal.h"
#include "Async/ParallelFor.h"
#include "HostOnly/WorkerPool.h"
#include "Testing/ScopedWorkerCount.h"

#include <algorithm>
#include <atomic>
#include <gtest/gtest.h>
#include <vector>

TEST(ParallelFor, EachIndexRunsOnceOnTheWorkerItsBlockBelongsTo)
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
			const int32 Blocks = std::min(Workers, Num);
			for (int32 Index = 0; Index < Num; ++Index)
			{
				EXPECT_EQ(Visits[Index].load(), 1);
				if (Blocks == 0)
				{
					EXPECT_EQ(RanOn[Index], INDEX_NONE);
					continue;
				}
				// Block k = [Num * k / Blocks, Num * (k + 1) / Blocks) runs on worker k.
				int32 Expected = 0;
				while ((int64)Num * (Expected + 1) / Blocks <= Index)
				{
					++Expected;
				}
				EXPECT_EQ(RanOn[Index], Expected);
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
		EXPECT_EQ(InnerWorker[Outer], Outer);
	}
}

TEST(ParallelFor, MinBatchSizeLimitsTheBlocks)
{
	FScopedWorkerCount Scoped(8);
	std::vector<int32> RanOn(10, -2);
	ParallelFor(TEXT("QVTest"), 10, 5, [&](int32 Index) { RanOn[Index] = UE::Host::GetCurrentWorkerIndex(); });
	EXPECT_EQ(RanOn, (std::vector<int32>{ 0, 0, 0, 0, 0, 1, 1, 1, 1, 1 }));
}
