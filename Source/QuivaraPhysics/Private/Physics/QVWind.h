// The wind model: a steady push with slow gusts, the same for every character of the scene or per node.
#pragma once

#include "CoreMinimal.h"

namespace QVPhysics
{
	/** Where one step's wind comes from: strength, world-space direction, gustiness and gusts per second. */
	struct FWindSource
	{
		float Strength = 0.0f;
		FVector Direction = FVector::ZeroVector;
		float Gustiness = 0.0f;
		float GustSpeed = 0.0f;
	};

	/** One step's wind: the base vector Wb (cm/s^2 at the tip), the force F on the pull targets, the gust phase and gustiness. */
	struct FWindForce
	{
		FVector Base = FVector::ZeroVector;
		FVector Force = FVector::ZeroVector;
		float Phase = 0.0f;
		float Gustiness = 0.0f;
	};

	/** Gust factor at phase A: 1 plus the gustiness times three superposed slow waves (between 1 - G and 1 + G). */
	FORCEINLINE float WindGustFactor(float Gustiness, float Phase)
	{
		return 1.0f
			+ Gustiness
				* (0.3f * FMath::Sin(2.3f * Phase + 1.7f) + 0.6f * FMath::Sin(Phase) + 0.1f * FMath::Sin(5.1f * Phase + 0.4f));
	}

	/**
	 * The wind of one step at wind time WindTime, s. No strength, or a direction with no component above 0.0001, gives no
	 * wind and no gusts; otherwise the direction is normalised and the strength grows slightly faster than linearly
	 * (40 gives 46.4), scaled by the world scale.
	 */
	FWindForce ComputeWindForce(const FWindSource& Source, float WindTime, float WorldScale);
}
