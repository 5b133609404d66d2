// Chain initialisation and the rest clearances: how far every simulated point sat from every capsule axis in the
// reference pose and in the pose the chain was set up in. Collision never demands more clearance than that, less a
// little slack, so cloth that hugs the hips and hair that rests on the scalp are not blown off the body.
#pragma once

#include "CoreMinimal.h"
#include "Physics/QVPhysicsConstants.h"
#include "Physics/QVSegmentMath.h"
#include "Physics/QVSimContext.h"

namespace QVPhysics
{
	/**
	 * Measures a clearance table: for every point j = 1..n of Points (n + 1 entries, the tip included), for every sample
	 * fraction and, within that, for every capsule c (GetAxis(c, A, B) yields its axis), the distance of the sample from
	 * the axis. List j then holds the value for sample m and capsule c at m * NumCapsules + c; list 0 stays empty.
	 */
	template <typename AxisFnT>
	void MeasureClearances(const TArray<FVector>& Points, int32 NumCapsules, AxisFnT GetAxis, TArray<TArray<float>>& OutTable)
	{
		OutTable.Reset();
		OutTable.SetNum(Points.Num());
		for (int32 Joint = 1; Joint < Points.Num(); ++Joint)
		{
			TArray<float>& List = OutTable[Joint];
			List.Reserve(NumSegmentSamples * NumCapsules);
			for (const float Fraction : SegmentPointFractions)
			{
				const FVector Sample = Points[Joint - 1] + (Points[Joint] - Points[Joint - 1]) * Fraction;
				for (int32 Capsule = 0; Capsule < NumCapsules; ++Capsule)
				{
					FVector AxisA;
					FVector AxisB;
					GetAxis(Capsule, AxisA, AxisB);
					List.Add(DistanceToSegment(Sample, AxisA, AxisB));
				}
			}
		}
	}

	/** True when List is a clearance list for NumCapsules capsules. */
	inline bool IsClearanceListValid(const TArray<TArray<float>>& Table, int32 Joint, int32 NumCapsules)
	{
		return Joint >= 0 && Joint < Table.Num() && Table[Joint].Num() == NumSegmentSamples * NumCapsules;
	}

	/**
	 * Places a chain at rest on its AnimPositions (n joints plus the tip), measures its segment lengths and, the first
	 * time only, its clearance table against the capsules' current axes. The table is kept across re-initialisations.
	 */
	template <typename CtxT>
	void InitChain(const CtxT& Ctx, typename CtxT::FChainType& Chain)
	{
		const int32 NumJoints = Chain.BoneIndices.Num();
		Chain.bHasRootHistory = false;
		Chain.Positions.SetNum(NumJoints + 1);
		Chain.PrevPositions.SetNum(NumJoints + 1);
		Chain.StepStartPositions.SetNum(NumJoints + 1);
		Chain.RestLengths.SetNum(NumJoints);
		for (int32 Joint = 0; Joint <= NumJoints; ++Joint)
		{
			Chain.Positions[Joint] = Chain.AnimPositions[Joint];
			Chain.PrevPositions[Joint] = Chain.AnimPositions[Joint];
			Chain.StepStartPositions[Joint] = Chain.AnimPositions[Joint];
		}
		for (int32 Joint = 0; Joint < NumJoints; ++Joint)
		{
			Chain.RestLengths[Joint] = static_cast<float>((Chain.AnimPositions[Joint + 1] - Chain.AnimPositions[Joint]).Size());
		}
		if (Chain.InitClearance.Num() == 0)
		{
			MeasureClearances(Chain.AnimPositions, Ctx.NumCapsules(),
				[&Ctx](int32 Capsule, FVector& OutA, FVector& OutB)
				{
					OutA = Ctx.Capsules[Capsule].AxisA;
					OutB = Ctx.Capsules[Capsule].AxisB;
				},
				Chain.InitClearance);
		}
		Chain.bInitialized = true;
	}

	/**
	 * The stored clearance of one sample (Mode 0 the joint, 1 the 2/3 point, 2 the 1/3 point) of a chain point from a
	 * capsule, less the slack and not below 0: the reference pose scaled to the world when its table is valid, else the
	 * initialisation pose; NoLimit when neither is.
	 */
	template <typename CtxT>
	float RestFloor(const CtxT& Ctx, const typename CtxT::FChainType& Chain, int32 Joint, int32 Capsule, int32 Mode)
	{
		const int32 NumCapsules = Ctx.NumCapsules();
		if (Capsule < 0 || Capsule >= NumCapsules || Mode < 0 || Mode >= NumSegmentSamples)
		{
			return NoLimit;
		}
		const int32 Index = Mode * NumCapsules + Capsule;
		if (IsClearanceListValid(Chain.RefClearance, Joint, NumCapsules))
		{
			return FMath::Max(Chain.RefClearance[Joint][Index] * Ctx.Settings.WorldScale - ClearanceSlackCm, 0.0f);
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
	template <typename CtxT>
	float RefChordFloor(const CtxT& Ctx, const typename CtxT::FChainType& A, int32 RowA, const typename CtxT::FChainType& B, int32 RowB,
		int32 Capsule)
	{
		if (RowA < 0 || RowA >= A.RefPositions.Num() || RowB < 0 || RowB >= B.RefPositions.Num() || Capsule < 0
			|| Capsule >= Ctx.RefCapsuleA.Num() || Capsule >= Ctx.RefCapsuleB.Num())
		{
			return NoLimit;
		}
		float S = 0.0f;
		float T = 0.0f;
		FVector C1;
		FVector C2;
		const float Distance = ClosestPointsOnSegments(A.RefPositions[RowA], B.RefPositions[RowB], Ctx.RefCapsuleA[Capsule],
			Ctx.RefCapsuleB[Capsule], S, T, C1, C2);
		return FMath::Max(Distance * Ctx.Settings.WorldScale - ClearanceSlackCm, 0.0f);
	}

	/**
	 * Clearance allowed for the edge between two chain points: the reference chord when available, else the nearer of the
	 * two joints' clearances; an edge along one chain also counts the inner samples of its segment.
	 */
	template <typename CtxT>
	float EdgeRestFloor(const CtxT& Ctx, const typename CtxT::FChainType& A, int32 RowA, const typename CtxT::FChainType& B, int32 RowB,
		int32 Capsule)
	{
		const float Chord = RefChordFloor(Ctx, A, RowA, B, RowB, Capsule);
		if (Chord < MissingFloor)
		{
			return Chord;
		}
		float Floor = FMath::Min(RestFloor(Ctx, A, RowA, Capsule, 0), RestFloor(Ctx, B, RowB, Capsule, 0));
		if (&A == &B && FMath::Abs(RowA - RowB) == 1)
		{
			const int32 Row = FMath::Max(RowA, RowB);
			Floor = FMath::Min(Floor, FMath::Min(RestFloor(Ctx, A, Row, Capsule, 1), RestFloor(Ctx, A, Row, Capsule, 2)));
		}
		return Floor;
	}
}
