// Host-only: the worker pool behind ParallelFor. Plugin code never includes this header.
#pragma once

#include "CoreTypes.h"

namespace UE::Host
{
	/**
	 * Sets how many worker threads run ParallelFor blocks (0 = everything inline on the caller).
	 * Waits for a running ParallelFor to finish first. The default is the QV_WORKER_THREADS
	 * environment variable, else the machine's hardware threads minus one, between 1 and 8.
	 */
	CORE_API void SetWorkerThreadCount(int32 Count);
	CORE_API int32 GetWorkerThreadCount();

	/** True on a pool worker thread. */
	CORE_API bool IsInWorkerThread();
	/** Index of the calling pool worker (0-based), or INDEX_NONE off the pool. */
	CORE_API int32 GetCurrentWorkerIndex();
}
