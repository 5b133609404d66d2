// A process-wide count of heap allocations (operator new and, where the build allows it, the C
// allocator behind the engine containers), for allocations-per-evaluation counters.
#pragma once

#include <cstdint>

namespace BenchAllocations
{
	/** Allocations made so far by every thread. */
	uint64_t Count();

	/**
	 * Allocations made so far inside skeletal controls' own evaluations (EvaluateSkeletalControl_AnyThread, on any
	 * thread), without the host's pose building around them.
	 */
	uint64_t SkeletalControlCount();

	/** True when C allocator calls (malloc, calloc, realloc) are counted as well as operator new. */
	bool CountsMalloc();
}
