// Small animation types shared by poses and nodes.
#pragma once

#include "CoreMinimal.h"

/** Weights at or below this are irrelevant: a node or blend with such a weight is skipped. */
#define ZERO_ANIMWEIGHT_THRESH (0.00001f)

/** Tests on blend weights. */
struct FAnimWeight
{
	/** A weight that contributes: strictly above the threshold. */
	static FORCEINLINE bool IsRelevant(float InWeight) { return InWeight > ZERO_ANIMWEIGHT_THRESH; }

	/** A weight treated as one. */
	static FORCEINLINE bool IsFullWeight(float InWeight) { return InWeight >= (1.f - ZERO_ANIMWEIGHT_THRESH); }

	static FORCEINLINE float GetSmallestRelevantWeight() { return 2.f * ZERO_ANIMWEIGHT_THRESH; }
};
