#include "Async/ParallelFor.h"
#include "HostOnly/WorkerPool.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <pthread.h>
#include <string>
#include <thread>
#include <vector>

namespace
{
	thread_local int32 GWorkerIndex = INDEX_NONE;
	constexpr int32 MaxWorkers = 64;

	int32 DefaultWorkerCount()
	{
		if (const char* Env = std::getenv("QV_WORKER_THREADS"))
		{
			char* End = nullptr;
			const long Value = std::strtol(Env, &End, 10);
			if (End != Env && Value >= 0)
			{
				return (int32)std::min<long>(Value, MaxWorkers);
			}
		}
		const int32 Hardware = (int32)std::thread::hardware_concurrency();
		return std::clamp(Hardware - 1, 1, 8);
	}

	// A fixed set of threads that all wake for each job; as many of them as the job has blocks take its items in
	// batches until none are left.
	class FWorkerPool
	{
	public:
		static FWorkerPool& Get()
		{
			// Never destroyed: workers may still be parked at process exit, and static destruction
			// order across libraries must not matter.
			static FWorkerPool* Pool = new FWorkerPool();
			return *Pool;
		}

		void SetCount(int32 Count)
		{
			std::lock_guard<std::mutex> JobLock(JobMutex);
			StopThreads();
			StartThreads(std::clamp(Count, 0, MaxWorkers));
		}

		int32 GetCount()
		{
			std::lock_guard<std::mutex> JobLock(JobMutex);
			EnsureStarted();
			return (int32)Threads.size();
		}

		void Run(int32 Num, int32 MinBatchSize, UE::Core::HostParallelFor::FBlockBody Body, void* Context)
		{
			std::lock_guard<std::mutex> JobLock(JobMutex);
			EnsureStarted();
			const int32 NumThreads = (int32)Threads.size();
			if (NumThreads == 0)
			{
				Body(Context, 0, Num);
				return;
			}
			const int32 MaxBlocks = std::max(1, Num / std::max(1, MinBatchSize));
			std::unique_lock<std::mutex> Lock(StateMutex);
			JobNum = Num;
			JobBlocks = std::min({NumThreads, Num, MaxBlocks});
			JobBatch = std::max(1, MinBatchSize);
			for (int32 Block = 0; Block < JobBlocks; ++Block)
			{
				BlockNext[Block].store((int32)((int64)Num * Block / JobBlocks), std::memory_order_relaxed);
			}
			JobBody = Body;
			JobContext = Context;
			Pending = NumThreads;
			++Generation;
			WakeCondition.notify_all();
			DoneCondition.wait(Lock, [this] { return Pending == 0; });
			JobBody = nullptr;
			JobContext = nullptr;
		}

	private:
		FWorkerPool() = default;

		void EnsureStarted()
		{
			if (!bStarted)
			{
				StartThreads(DefaultWorkerCount());
			}
		}

		void StartThreads(int32 Count)
		{
			bStarted = true;
			{
				std::lock_guard<std::mutex> Lock(StateMutex);
				bStop = false;
			}
			// Workers start from the current generation, taken now: a worker that is slow to start
			// must still see the first job posted after this returns.
			uint64 StartGeneration;
			{
				std::lock_guard<std::mutex> Lock(StateMutex);
				StartGeneration = Generation;
			}
			for (int32 Index = 0; Index < Count; ++Index)
			{
				Threads.emplace_back([this, Index, StartGeneration] { WorkerMain(Index, StartGeneration); });
				const std::string Name = "QVWorker" + std::to_string(Index);
				pthread_setname_np(Threads.back().native_handle(), Name.c_str());
			}
		}

		void StopThreads()
		{
			{
				std::lock_guard<std::mutex> Lock(StateMutex);
				bStop = true;
				WakeCondition.notify_all();
			}
			for (std::thread& Thread : Threads)
			{
				Thread.join();
			}
			Threads.clear();
		}

		void WorkerMain(int32 Index, uint64 SeenGeneration)
		{
			GWorkerIndex = Index;
			for (;;)
			{
				int32 Num;
				int32 Blocks;
				int32 Batch;
				UE::Core::HostParallelFor::FBlockBody Body;
				void* Context;
				{
					std::unique_lock<std::mutex> Lock(StateMutex);
					WakeCondition.wait(Lock, [&] { return bStop || Generation != SeenGeneration; });
					if (bStop)
					{
						return;
					}
					SeenGeneration = Generation;
					Num = JobNum;
					Blocks = JobBlocks;
					Batch = JobBatch;
					Body = JobBody;
					Context = JobContext;
				}
				if (Index < Blocks)
				{
					// Worker k works through block k first (the same items as last time, still in its caches), then
					// helps with the other blocks, a batch at a time, so uneven items balance out.
					for (int32 Offset = 0; Offset < Blocks; ++Offset)
					{
						const int32 Block = (Index + Offset) % Blocks;
						const int32 End = (int32)((int64)Num * (Block + 1) / Blocks);
						for (;;)
						{
							const int32 Begin = BlockNext[Block].fetch_add(Batch, std::memory_order_relaxed);
							if (Begin >= End)
							{
								break;
							}
							Body(Context, Begin, std::min(End, Begin + Batch));
						}
					}
				}
				std::lock_guard<std::mutex> Lock(StateMutex);
				if (--Pending == 0)
				{
					DoneCondition.notify_all();
				}
			}
		}

		// Serialises jobs and changes of the thread count.
		std::mutex JobMutex;
		// Guards the job description below and the wake/done hand-over.
		std::mutex StateMutex;
		std::condition_variable WakeCondition;
		std::condition_variable DoneCondition;
		std::vector<std::thread> Threads;
		bool bStarted = false;
		bool bStop = false;
		uint64 Generation = 0;
		int32 Pending = 0;
		int32 JobNum = 0;
		int32 JobBlocks = 0;
		int32 JobBatch = 1;
		// Per block, the first item no worker has taken yet (blocks are at most one per thread).
		std::atomic<int32> BlockNext[MaxWorkers] = {};
		UE::Core::HostParallelFor::FBlockBody JobBody = nullptr;
		void* JobContext = nullptr;
	};
}

namespace UE::Core::HostParallelFor
{
	void Run(int32 Num, int32 MinBatchSize, FBlockBody Body, void* Context, EParallelForFlags Flags)
	{
		if (Num <= 0)
		{
			return;
		}
		// Nested loops run inline: a worker waiting for its own pool would never finish.
		if ((Flags & EParallelForFlags::ForceSingleThread) != EParallelForFlags::None || GWorkerIndex != INDEX_NONE)
		{
			Body(Context, 0, Num);
			return;
		}
		FWorkerPool::Get().Run(Num, MinBatchSize, Body, Context);
	}
}

namespace UE::Host
{
	void SetWorkerThreadCount(int32 Count)
	{
		FWorkerPool::Get().SetCount(Count);
	}

	int32 GetWorkerThreadCount()
	{
		return FWorkerPool::Get().GetCount();
	}

	bool IsInWorkerThread()
	{
		return GWorkerIndex != INDEX_NONE;
	}

	int32 GetCurrentWorkerIndex()
	{
		return GWorkerIndex;
	}
}
