#include "Async/ParallelFor.h"
#include "HostOnly/WorkerPool.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <mutex>
#include <pthread.h>
#include <string>
#include <thread>
#include <vector>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace
{
	thread_local int32 GWorkerIndex = INDEX_NONE;
	constexpr int32 MaxWorkers = 64;

	// How long a thread that waits for the pool (a worker for its next job, the caller for the end of its job)
	// watches for it before it parks (std::atomic wait). Jobs posted back to back, as an animation frame posts
	// its evaluations, then start and end without a sleep and a wake-up between them. A worker whose block ends early
	// waits for the slowest block and the caller's serial work (tens to hundreds of microseconds for a crowd), so the
	// watch lasts a millisecond; a pool with nothing to do parks after that and costs nothing.
	constexpr std::chrono::microseconds SpinBeforeParking{1000};

	FORCEINLINE void CpuRelax()
	{
#if defined(__x86_64__) || defined(__i386__)
		_mm_pause();
#endif
	}

	/** Watches Done() for up to SpinBeforeParking; true as soon as it holds. */
	template <typename DoneType>
	bool SpinUntil(DoneType Done)
	{
		const auto Deadline = std::chrono::steady_clock::now() + SpinBeforeParking;
		for (;;)
		{
			for (int32 Spin = 0; Spin < 64; ++Spin)
			{
				if (Done())
				{
					return true;
				}
				CpuRelax();
			}
			if (std::chrono::steady_clock::now() >= Deadline)
			{
				return Done();
			}
		}
	}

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
	// batches until none are left. The job is published by a new generation number (release) after its description
	// is written; the caller writes the next description only after every worker has counted itself done. A thread
	// that waits watches the number it waits on for a while, then parks on that atomic until it changes.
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
			JobNum = Num;
			JobBlocks = std::min({NumThreads, Num, MaxBlocks});
			JobBatch = std::max(1, MinBatchSize);
			for (int32 Block = 0; Block < JobBlocks; ++Block)
			{
				BlockNext[Block].store((int32)((int64)Num * Block / JobBlocks), std::memory_order_relaxed);
			}
			JobBody = Body;
			JobContext = Context;
			Pending.store(NumThreads, std::memory_order_relaxed);
			Generation.fetch_add(1, std::memory_order_release);
			Generation.notify_all();
			if (!SpinUntil([this] { return Pending.load(std::memory_order_acquire) == 0; }))
			{
				for (int32 Left; (Left = Pending.load(std::memory_order_acquire)) != 0;)
				{
					Pending.wait(Left, std::memory_order_acquire);
				}
			}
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
			bStop.store(false, std::memory_order_relaxed);
			// Workers start from the current generation, taken now: a worker that is slow to start
			// must still see the first job posted after this returns.
			const uint32 StartGeneration = Generation.load(std::memory_order_acquire);
			for (int32 Index = 0; Index < Count; ++Index)
			{
				Threads.emplace_back([this, Index, StartGeneration] { WorkerMain(Index, StartGeneration); });
				const std::string Name = "QVWorker" + std::to_string(Index);
				pthread_setname_np(Threads.back().native_handle(), Name.c_str());
			}
		}

		void StopThreads()
		{
			// A new generation wakes the workers to the stop.
			bStop.store(true, std::memory_order_relaxed);
			Generation.fetch_add(1, std::memory_order_release);
			Generation.notify_all();
			for (std::thread& Thread : Threads)
			{
				Thread.join();
			}
			Threads.clear();
		}

		void WorkerMain(int32 Index, uint32 SeenGeneration)
		{
			GWorkerIndex = Index;
			for (;;)
			{
				if (!SpinUntil([&] { return Generation.load(std::memory_order_acquire) != SeenGeneration; }))
				{
					Generation.wait(SeenGeneration, std::memory_order_acquire);
				}
				SeenGeneration = Generation.load(std::memory_order_acquire);
				if (bStop.load(std::memory_order_relaxed))
				{
					return;
				}
				const int32 Num = JobNum;
				const int32 Blocks = JobBlocks;
				const int32 Batch = JobBatch;
				const UE::Core::HostParallelFor::FBlockBody Body = JobBody;
				void* const Context = JobContext;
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
				if (Pending.fetch_sub(1, std::memory_order_acq_rel) == 1)
				{
					Pending.notify_one();
				}
			}
		}

		// Serialises jobs and changes of the thread count.
		std::mutex JobMutex;
		std::vector<std::thread> Threads;
		bool bStarted = false;
		// Set, then published by a new generation, to end the workers.
		std::atomic<bool> bStop{false};
		// Bumped for each job (and for the stop); the job description below is written before it (release) and read
		// after it (acquire). A worker tells a new job by its number differing from the last it took, so wrapping is
		// harmless: no worker is more than one job behind.
		std::atomic<uint32> Generation{0};
		// Workers that have not yet finished the current job.
		std::atomic<int32> Pending{0};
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
