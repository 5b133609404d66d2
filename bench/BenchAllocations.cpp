// Replaces the global allocation functions of the whole process (the executable's definitions
// win over the C++ runtime's and, for the C allocator, over the C library's for every loaded
// library) with counting forwarders.
#include "BenchAllocations.h"
#include "HostOnly/SkeletalControlHooks.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace
{
	std::atomic<uint64_t> GAllocations{ 0 };
	std::atomic<uint64_t> GSkeletalControlAllocations{ 0 };
	// Depth of skeletal-control evaluations on this thread (the executable's own thread-local: no allocation to reach).
	thread_local int32 GSkeletalControlDepth = 0;

	void CountAllocation()
	{
		GAllocations.fetch_add(1, std::memory_order_relaxed);
		if (GSkeletalControlDepth > 0)
		{
			GSkeletalControlAllocations.fetch_add(1, std::memory_order_relaxed);
		}
	}

	void OnSkeletalControlEvaluate(bool bEntering)
	{
		GSkeletalControlDepth += bEntering ? 1 : -1;
	}

	const bool GHookInstalled = []
	{
		UE::Host::SetSkeletalControlEvaluateHook(&OnSkeletalControlEvaluate);
		return true;
	}();

#if !QV_BENCH_COUNT_MALLOC
	void* CountedNew(std::size_t Size)
	{
		CountAllocation();
		if (void* Memory = std::malloc(Size ? Size : 1))
		{
			return Memory;
		}
		throw std::bad_alloc();
	}
#endif

	void* CountedAlignedNew(std::size_t Size, std::align_val_t Alignment)
	{
		CountAllocation();
		const std::size_t Align = (std::size_t)Alignment;
		const std::size_t Rounded = ((Size ? Size : 1) + Align - 1) / Align * Align;
		if (void* Memory = std::aligned_alloc(Align, Rounded))
		{
			return Memory;
		}
		throw std::bad_alloc();
	}
}

namespace BenchAllocations
{
	uint64_t Count()
	{
		return GAllocations.load(std::memory_order_relaxed);
	}

	uint64_t SkeletalControlCount()
	{
		return GSkeletalControlAllocations.load(std::memory_order_relaxed);
	}

	bool CountsMalloc()
	{
#if QV_BENCH_COUNT_MALLOC
		return true;
#else
		return false;
#endif
	}
}

#if QV_BENCH_COUNT_MALLOC
// glibc's own entry points; malloc below forwards to them. New counts itself and calls these
// directly, so one operator new is one allocation.
extern "C" void* __libc_malloc(std::size_t Size);
extern "C" void* __libc_calloc(std::size_t Count, std::size_t Size);
extern "C" void* __libc_realloc(void* Memory, std::size_t Size);

extern "C" void* malloc(std::size_t Size)
{
	CountAllocation();
	return __libc_malloc(Size);
}

extern "C" void* calloc(std::size_t Count, std::size_t Size)
{
	CountAllocation();
	return __libc_calloc(Count, Size);
}

extern "C" void* realloc(void* Memory, std::size_t Size)
{
	// Growing or shrinking a block counts; freeing through realloc(p, 0) and in-place cases alike.
	CountAllocation();
	return __libc_realloc(Memory, Size);
}
#endif

void* operator new(std::size_t Size)
{
#if QV_BENCH_COUNT_MALLOC
	// malloc counts it.
	if (void* Memory = malloc(Size ? Size : 1))
	{
		return Memory;
	}
	throw std::bad_alloc();
#else
	return CountedNew(Size);
#endif
}

void* operator new[](std::size_t Size)
{
	return operator new(Size);
}

void* operator new(std::size_t Size, const std::nothrow_t&) noexcept
{
	try
	{
		return operator new(Size);
	}
	catch (...)
	{
		return nullptr;
	}
}

void* operator new[](std::size_t Size, const std::nothrow_t&) noexcept
{
	return operator new(Size, std::nothrow);
}

void* operator new(std::size_t Size, std::align_val_t Alignment)
{
	return CountedAlignedNew(Size, Alignment);
}

void* operator new[](std::size_t Size, std::align_val_t Alignment)
{
	return CountedAlignedNew(Size, Alignment);
}

void operator delete(void* Memory) noexcept
{
	std::free(Memory);
}

void operator delete[](void* Memory) noexcept
{
	std::free(Memory);
}

void operator delete(void* Memory, std::size_t) noexcept
{
	std::free(Memory);
}

void operator delete[](void* Memory, std::size_t) noexcept
{
	std::free(Memory);
}

void operator delete(void* Memory, std::align_val_t) noexcept
{
	std::free(Memory);
}

void operator delete[](void* Memory, std::align_val_t) noexcept
{
	std::free(Memory);
}

void operator delete(void* Memory, std::size_t, std::align_val_t) noexcept
{
	std::free(Memory);
}

void operator delete[](void* Memory, std::size_t, std::align_val_t) noexcept
{
	std::free(Memory);
}
