// The bounds the demo's summary holds each phase's figures to, and how it says whether they are kept.
#pragma once

#include "CoreMinimal.h"

namespace DemoBounds
{
	/** Largest change of a segment's length on hair and jiggle chains, and on cloth chains (shares of the rest length). */
	inline constexpr double RigidStretch = 0.05;
	inline constexpr double ClothStretch = 0.20;

	/** Deepest a chain joint may lie inside the distance it keeps from a capsule, cm. */
	inline constexpr double CapsuleDepthCm = 0.5;

	/** Farthest a foot may slide while down and deepest it may go below the ground, as shares of the hip height. */
	inline constexpr double SlideShare = 0.01;
	inline constexpr double DepthShare = 0.01;

	/** "stretch 3.2% (bound 5%) inside" or "... OUTSIDE"; Value and Bound in the unit given, printed with Format. */
	FString Judge(const TCHAR* Name, double Value, double Bound, const TCHAR* Unit, int32 Decimals = 2);

	/** "inside every bound" or "OUTSIDE: <names>" for the judgements of one phase. */
	FString Verdict(const TArray<FString>& Judgements);
}
