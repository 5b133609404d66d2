// Chain initialisation and the rest clearances: how far every simulated point sat from every capsule axis in the
// reference pose and in the pose the chain was set up in. Collision never demands more clearance than that, less a
// little slack, so cloth that hugs the hips and hair that rests on the scalp are not blown off the body.
#pragma once

#include "CoreMinimal.h"
#include "Physics/QVPhysicsConstants.h"
#include "Physics/QVSimContext.h"

namespace QVPhysics
{
	/** The sample of a segment a clearance belongs to: the joint itself, or the inner points 2/3 and 1/3 of the way to it. */
	enum class ESegmentSample : int32
	{
		Joint = 0,
		TwoThirds = 1,
		OneThird = 2,
	};

	/**
	 * Measures a clearance table: for every point j = 1..n of Points (n + 1 entries, the tip included), for every sample
	 * fraction and, within that, for every capsule c (axis AxisA[c]..AxisB[c]), the distance of the sample from the axis.
	 * List j then holds the value for sample m and capsule c at m * NumCapsules + c; list 0 stays empty.
	 */
	void MeasureClearances(const TArray<FVector>& Points, TConstArrayView<FVector> AxisA, TConstArrayView<FVector> AxisB,
		TArray<TArray<float>>& OutTable);

	/** As above against the current axes of runtime capsules. */
	void MeasureClearances(const TArray<FVector>& Points, TConstArrayView<FQVRuntimeCapsule> Capsules, TArray<TArray<float>>& OutTable);

	/** True when list Joint of Table is a clearance list for NumCapsules capsules. */
	inline bool IsClearanceListValid(const TArray<TArray<float>>& Table, int32 Joint, int32 NumCapsules)
	{
		return Joint >= 0 && Joint < Table.Num() && Table[Joint].Num() == NumSegmentSamples * NumCapsules;
	}

	/**
	 * Places a chain at rest on its AnimPositions (n joints plus the tip), measures its segment lengths and, the first
	 * time only, its clearance table against the capsules' current axes. The table is kept across re-initialisations.
	 */
	void InitChain(const FCapsuleView& View, FQVPhysicsChain& Chain);

	/**
	 * The stored clearance of one sample of a chain point from a capsule, less the slack and not below 0: the reference
	 * pose scaled to the world when its table is valid, else the initialisation pose; NoLimit when neither is.
	 * Inline: the collision passes ask it for every contact.
	 */
	inline float RestFloor(const FCapsuleView& View, const FQVPhysicsChain& Chain, int32 Joint, int32 Capsule, ESegmentSample Sample)
	{
		const int32 NumCapsules = View.NumCapsules();
		const int32 Mode = static_cast<int32>(Sample);
		if (Capsule < 0 || Capsule >= NumCapsules || Mode < 0 || Mode >= NumSegmentSamples)
		{
			return NoLimit;
		}
		const int32 Index = Mode * NumCapsules + Capsule;
		if (IsClearanceListValid(Chain.RefClearance, Joint, NumCapsules))
		{
			return FMath::Max(Chain.RefClearance[Joint][Index] * View.Settings.WorldScale - ClearanceSlackCm, 0.0f);
		}
		if (IsClearanceListValid(Chain.InitClearance, Joint, NumCapsules))
		{
			return FMath::Max(Chain.InitClearance[Joint][Index] - ClearanceSlackCm, 0.0f);
		}
		return NoLimit;
	}

	/**
	 * Reference-pose clearance of the chord from point RowA of A to point RowB of B from a capsule's reference axis,
	 * scaled to the world, less the slack and not below 0; NoLimit when an index is out of range.
	 */
	float RefChordFloor(const FCapsuleView& View, const FQVPhysicsChain& A, int32 RowA, const FQVPhysicsChain& B, int32 RowB, int32 Capsule);

	/**
	 * Clearance allowed for the edge between two chain points: the reference chord when available, else the nearer of the
	 * two joints' clearances; an edge along one chain also counts the inner samples of its segment.
	 */
	float EdgeRestFloor(const FCapsuleView& View, const FQVPhysicsChain& A, int32 RowA, const FQVPhysicsChain& B, int32 RowB, int32 Capsule);
}
