// The point tests of the capsule collision: whether a point lies inside a capsule's allowed distance and where it is
// pushed to; the velocity rule of a hard contact; the length restore of a joint.
//
// The allowed distance of a point from a capsule is the capsule's radius at the closest point of its axis plus the
// chain's margin, times the world scale, but never more than the point's rest clearance.
#pragma once

#include "CoreMinimal.h"
#include "Physics/QVPhysicsConstants.h"
#include "Physics/QVSimContext.h"

#include <bit>

namespace QVPhysics
{
	/** Which point of a chain a hard-collision push is for. */
	enum class EContactPoint : int32
	{
		// Joint Row of the chain.
		Joint = 0,
		// Midpoint of the segment from joint Row - 1 to joint Row.
		SegmentMidpoint = 1,
		// A point between row Row of the chain and of a neighbouring chain, at a fraction from the first.
		BetweenChains = 2,
	};

	/**
	 * Hair held by a pose-floor capsule (head, neck) may come no closer than its animated pose, less the slack: the
	 * distance of the chain's animated point Row from the capsule axis, minus the slack (not floored at 0). Returns false
	 * when the chain has no animated point Row; OutFloor is then unchanged.
	 */
	bool AnimatedPoseFloor(const FQVPhysicsChain& Chain, int32 Row, const FQVRuntimeCapsule& Capsule, float& OutFloor);

	/**
	 * Whether P lies inside its allowed distance from a capsule (radius plus Margin, times the world scale, at most
	 * Floor); if so, OutPush is the push out along the axis normal, limited to the per-step push. The push resolves a deep
	 * contact over several steps.
	 */
	bool Penetration(const FCapsuleView& View, const FVector& P, const FQVRuntimeCapsule& Capsule, FVector& OutPush, float Floor, float Margin,
		bool bHair);

	/**
	 * The rest of one capsule's part of a hard-collision push once X (at Distance from its closest axis point Q) is known
	 * to lie inside the capsule's radius plus margin, Allowed: lowers Allowed to the point's rest clearance (Chain, when
	 * given, with Row and Type saying which point it is; ChainB and Fraction for points between two chains) and moves X
	 * exactly onto it when X lies inside that too. Returns whether X moved.
	 */
	bool PushOntoAllowedDistance(const FCapsuleView& View, int32 CapsuleIndex, FVector& X, const FVector& Q, float Distance, float Allowed, bool bHair,
		const FQVPhysicsChain* Chain, int32 Row, EContactPoint Type, const FQVPhysicsChain* ChainB, float Fraction);

	/**
	 * Moves joint Joint of a chain to Corrected and removes the part of its Verlet velocity that runs into the correction;
	 * sliding along the surface is kept.
	 */
	FORCEINLINE void ApplyHardContact(FQVPhysicsChain& Chain, int32 Joint, const FVector& Corrected)
	{
		checkSlow(Chain.Positions.IsValidIndex(Joint) && Chain.PrevPositions.IsValidIndex(Joint));
		FVector* Positions = Chain.Positions.GetData();
		FVector* PrevPositions = Chain.PrevPositions.GetData();
		FVector Velocity = Positions[Joint] - PrevPositions[Joint];
		const FVector Correction = Corrected - Positions[Joint];
		const float CorrectionLength = static_cast<float>(Correction.Size());
		if (CorrectionLength > MinContactCorrectionCm)
		{
			const FVector Normal = Correction / CorrectionLength;
			const float Into = static_cast<float>(FVector::DotProduct(Velocity, Normal));
			if (Into < 0.0f)
			{
				Velocity -= Normal * Into;
			}
		}
		Positions[Joint] = Corrected;
		PrevPositions[Joint] = Corrected - Velocity;
	}

	/** Puts joint Joint back at its rest length from its parent along the current direction; previous positions stay. */
	FORCEINLINE void RestoreLength(FQVPhysicsChain& Chain, int32 Joint)
	{
		checkSlow(Joint >= 1 && Joint < Chain.Positions.Num() && Joint - 1 < Chain.RestLengths.Num());
		FVector* Positions = Chain.Positions.GetData();
		const FVector Edge = Positions[Joint] - Positions[Joint - 1];
		const float Length = static_cast<float>(Edge.Size());
		if (Length > MinLengthCm)
		{
			Positions[Joint] = Positions[Joint - 1] + Edge * Chain.RestLengths.GetData()[Joint - 1] / Length;
		}
	}

	/**
	 * Puts joint Joint back at its rest length from its parent, as RestoreLength does; returns whether that changed any bit
	 * of the joint's position.
	 */
	FORCEINLINE bool RestoreLengthChanges(FQVPhysicsChain& Chain, int32 Joint)
	{
		const FVector Before = Chain.Positions.GetData()[Joint];
		RestoreLength(Chain, Joint);
		const FVector& After = Chain.Positions.GetData()[Joint];
		return ((std::bit_cast<uint64>(Before.X) ^ std::bit_cast<uint64>(After.X)) | (std::bit_cast<uint64>(Before.Y) ^ std::bit_cast<uint64>(After.Y))
				   | (std::bit_cast<uint64>(Before.Z) ^ std::bit_cast<uint64>(After.Z)))
			!= 0;
	}
}
