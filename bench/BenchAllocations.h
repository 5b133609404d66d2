// A process-wide count of heap allocations (operator new and, where the build allows it, the C
// allocator behind the engine containers), for allocations-per-evaluation counters.
#pragma once

#include <cstdint>

namespace BenchAllocations
{
	/** Allocations made so far by every thread. */
	uint64_t Count();

	/** True when C allocator calls (malloc, calloc, realloc) are counted as well as operator new. */
	bool CountsMalloc();
}
