// The process-wide random streams behind FMath::Rand, FRand and SRand.

#include "GenericPlatform/GenericPlatformMath.h"

#include <atomic>

namespace
{
// The fixed start seed makes every run draw the same sequence until RandInit is called.
constexpr uint32 DefaultRandSeed = 0x2545F491u;

std::atomic<uint32> GRandState{DefaultRandSeed};
std::atomic<int32> GSRandSeed{0};

// One step of a 32-bit linear congruential generator (Numerical Recipes constants), then a
// xorshift-multiply finaliser so the low bits are usable.
uint32 NextRandState(uint32 State)
{
	return State * 1664525u + 1013904223u;
}

uint32 Finalise(uint32 Value)
{
	Value ^= Value >> 16;
	Value *= 0x7feb352du;
	Value ^= Value >> 15;
	Value *= 0x846ca68bu;
	Value ^= Value >> 16;
	return Value;
}
} // namespace

void FGenericPlatformMath::RandInit(int32 Seed)
{
	GRandState.store((uint32)Seed, std::memory_order_relaxed);
}

int32 FGenericPlatformMath::Rand()
{
	uint32 Old = GRandState.load(std::memory_order_relaxed);
	uint32 New = NextRandState(Old);
	while (!GRandState.compare_exchange_weak(Old, New, std::memory_order_relaxed))
	{
		New = NextRandState(Old);
	}
	return (int32)(Finalise(New) & 0x7fffffffu);
}

float FGenericPlatformMath::FRand()
{
	// A float holds 24 bits exactly.
	constexpr int32 RandMax = 0x00ffffff;
	return (float)(Rand() & RandMax) / (float)RandMax;
}

void FGenericPlatformMath::SRandInit(int32 Seed)
{
	GSRandSeed.store(Seed, std::memory_order_relaxed);
}

int32 FGenericPlatformMath::GetRandSeed()
{
	return GSRandSeed.load(std::memory_order_relaxed);
}

float FGenericPlatformMath::SRand()
{
	int32 Old = GSRandSeed.load(std::memory_order_relaxed);
	int32 New = (int32)((uint32)Old * 196314165u + 907633515u);
	while (!GSRandSeed.compare_exchange_weak(Old, New, std::memory_order_relaxed))
	{
		New = (int32)((uint32)Old * 196314165u + 907633515u);
	}
	// 23 mantissa bits of the seed under the exponent of 1.0: a float in [1, 2), minus 1.
	const uint32 Bits = 0x3f800000u | ((uint32)New & 0x007fffffu);
	float Result;
	static_assert(sizeof(Result) == sizeof(Bits));
	__builtin_memcpy(&Result, &Bits, sizeof(Result));
	return Result - 1.0f;
}
