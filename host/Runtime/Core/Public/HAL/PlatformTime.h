// Monotonic clock and cycle counters, with the units the engine uses on Linux: Cycles() counts
// microseconds (wrapping 32-bit), Cycles64() counts 100-nanosecond ticks.
#pragma once

#include "CoreTypes.h"

#include <time.h>

struct FPlatformTime
{
	/** Nothing to calibrate on this platform; returns the current time like the engine. */
	static double InitTiming()
	{
		return Seconds();
	}

	/** Seconds since an arbitrary fixed point (CLOCK_MONOTONIC), never going backwards. */
	static FORCEINLINE double Seconds()
	{
		struct timespec Ts;
		clock_gettime(CLOCK_MONOTONIC, &Ts);
		return static_cast<double>(Ts.tv_sec) + static_cast<double>(Ts.tv_nsec) / 1e9;
	}

	/** Microsecond ticks, truncated to 32 bits (wraps about every 71 minutes). */
	static FORCEINLINE uint32 Cycles()
	{
		struct timespec Ts;
		clock_gettime(CLOCK_MONOTONIC, &Ts);
		return static_cast<uint32>(static_cast<uint64>(Ts.tv_sec) * 1000000ULL + static_cast<uint64>(Ts.tv_nsec) / 1000ULL);
	}

	/** 100-nanosecond ticks. */
	static FORCEINLINE uint64 Cycles64()
	{
		struct timespec Ts;
		clock_gettime(CLOCK_MONOTONIC, &Ts);
		return static_cast<uint64>(Ts.tv_sec) * 10000000ULL + static_cast<uint64>(Ts.tv_nsec) / 100ULL;
	}

	static FORCEINLINE double GetSecondsPerCycle()
	{
		return 1e-6;
	}

	static FORCEINLINE double GetSecondsPerCycle64()
	{
		return 1e-7;
	}

	static FORCEINLINE float ToMilliseconds(const uint32 InCycles)
	{
		return static_cast<float>(static_cast<double>(InCycles) * GetSecondsPerCycle() * 1000.0);
	}

	static FORCEINLINE float ToSeconds(const uint32 InCycles)
	{
		return static_cast<float>(static_cast<double>(InCycles) * GetSecondsPerCycle());
	}

	static FORCEINLINE double ToMilliseconds64(const uint64 InCycles)
	{
		return static_cast<double>(InCycles) * GetSecondsPerCycle64() * 1000.0;
	}

	static FORCEINLINE double ToSeconds64(const uint64 InCycles)
	{
		return static_cast<double>(InCycles) * GetSecondsPerCycle64();
	}
};
