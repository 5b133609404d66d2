// ParallelFor: calls Body(0) .. Body(Num - 1), spread over the host's worker pool.
//
// With W worker threads the indices are cut into at most W contiguous blocks of near-equal size.
// Worker k starts on block k, in ascending order; a worker done with its own block helps with the
// others a batch at a time, so uneven items balance out. The calling thread waits for all blocks. With no workers, with ForceSingleThread, or when
// called from a worker thread (nested), the loop runs inline on the calling thread in index order.
// The worker count is set by the host (UE::Host::SetWorkerThreadCount).
#pragma once

#include "CoreTypes.h"

#include <type_traits>

enum class EParallelForFlags
{
	None = 0,
	/** Run on the calling thread only. */
	ForceSingleThread = 1,
	/** Work items differ in cost; accepted, the split stays the same. */
	Unbalanced = 2,
	/** Accepted; the host has no rendering thread to pump. */
	PumpRenderingThread = 4,
	/** Accepted; the host's workers have one priority. */
	BackgroundPriority = 8,
};

inline constexpr EParallelForFlags operator|(EParallelForFlags A, EParallelForFlags B)
{
	return (EParallelForFlags)((int32)A | (int32)B);
}

inline constexpr EParallelForFlags operator&(EParallelForFlags A, EParallelForFlags B)
{
	return (EParallelForFlags)((int32)A & (int32)B);
}

inline constexpr EParallelForFlags operator~(EParallelForFlags A)
{
	return (EParallelForFlags)(~(int32)A);
}

inline EParallelForFlags& operator|=(EParallelForFlags& A, EParallelForFlags B)
{
	return A = A | B;
}

inline EParallelForFlags& operator&=(EParallelForFlags& A, EParallelForFlags B)
{
	return A = A & B;
}

namespace UE::Core::HostParallelFor
{
	/** Runs the indices [Begin, End) of one block. */
	using FBlockBody = void (*)(void* Context, int32 Begin, int32 End);

	CORE_API void Run(int32 Num, int32 MinBatchSize, FBlockBody Body, void* Context, EParallelForFlags Flags);

	template <typename FunctionType>
	void RunBlock(void* Context, int32 Begin, int32 End)
	{
		const FunctionType& Body = *static_cast<const FunctionType*>(Context);
		for (int32 Index = Begin; Index < End; ++Index)
		{
			Body(Index);
		}
	}

	template <typename FunctionType>
	void Dispatch(int32 Num, int32 MinBatchSize, const FunctionType& Body, EParallelForFlags Flags)
	{
		static_assert(std::is_invocable_v<const FunctionType&, int32>, "ParallelFor body must be callable as Body(int32 Index).");
		Run(Num, MinBatchSize, &RunBlock<FunctionType>, const_cast<void*>(static_cast<const void*>(&Body)), Flags);
	}
}

template <typename FunctionType>
inline void ParallelFor(int32 Num, const FunctionType& Body, EParallelForFlags Flags = EParallelForFlags::None)
{
	UE::Core::HostParallelFor::Dispatch(Num, 1, Body, Flags);
}

template <typename FunctionType>
inline void ParallelFor(int32 Num, const FunctionType& Body, bool bForceSingleThread, bool bPumpRenderingThread = false)
{
	EParallelForFlags Flags = bForceSingleThread ? EParallelForFlags::ForceSingleThread : EParallelForFlags::None;
	if (bPumpRenderingThread)
	{
		Flags |= EParallelForFlags::PumpRenderingThread;
	}
	UE::Core::HostParallelFor::Dispatch(Num, 1, Body, Flags);
}

/** MinBatchSize caps the number of blocks at Num / MinBatchSize (at least one). */
template <typename FunctionType>
inline void ParallelFor(const TCHAR* DebugName, int32 Num, int32 MinBatchSize, const FunctionType& Body, EParallelForFlags Flags = EParallelForFlags::None)
{
	UE::Core::HostParallelFor::Dispatch(Num, MinBatchSize, Body, Flags);
}

template <typename FunctionType>
inline void ParallelForTemplate(int32 Num, const FunctionType& Body, EParallelForFlags Flags = EParallelForFlags::None)
{
	UE::Core::HostParallelFor::Dispatch(Num, 1, Body, Flags);
}

/** Runs PreWork on the calling thread while the workers start on the loop, then waits for both. */
template <typename FunctionType, typename PreWorkType>
inline void ParallelForWithPreWork(int32 Num, const FunctionType& Body, const PreWorkType& CurrentThreadWorkToDoBeforeHelping, EParallelForFlags Flags = EParallelForFlags::None)
{
	CurrentThreadWorkToDoBeforeHelping();
	UE::Core::HostParallelFor::Dispatch(Num, 1, Body, Flags);
}
