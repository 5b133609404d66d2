// How far a body capsule reaches: a box around its axis, grown by the largest allowed distance any chain point may keep
// from it. A point or an edge outside the box cannot lie inside the capsule's allowed distance, so the collision passes
// skip that capsule for it; the test never skips a capsule that would have moved the point, so results do not change.
#pragma once

#include "CoreMinimal.h"
#include "Physics/QVCapsuleShape.h"
#include "Physics/QVPhysicsConstants.h"
#include "Physics/QVSimContext.h"

namespace QVPhysics
{
	/** World-space box of one capsule's reach for the current axes (Min and Max; the valid flag is not read). */
	using FCapsuleReach = FBox;

	/** One box per runtime capsule; held on the stack for the common capsule counts. */
	using FCapsuleReachList = TArray<FCapsuleReach, TInlineAllocator<32>>;

	/**
	 * Upper bound of the allowed distance of any point from a capsule, cm after world scale, with headroom for rounding:
	 * the largest radius along the axis (plain or profiled) plus the largest margin of any chain (hair, cloth, cape).
	 * Infinite when any input is not finite, so that such a capsule is never skipped.
	 */
	float CapsuleReachDistance(float Radius, const TArray<float>& Profile, bool bFixedRadius, const FMarginSettings& Margins, float WorldScale);

	/** The chains whose margins a reach covers: hair, cloth other than capes, capes. */
	enum class EReachKind : uint8
	{
		Hair,
		Cloth,
		Cape,
	};
	inline constexpr int32 NumReachKinds = 3;

	/** As above for the points of one kind of chain only, which see only their own radius and margin. */
	float CapsuleReachDistance(float Radius, const TArray<float>& Profile, bool bFixedRadius, const FMarginSettings& Margins, float WorldScale,
		EReachKind Kind);

	/** The reach distance for every kind of chain at once (indexed by EReachKind). */
	void CapsuleReachDistances(float Radius, const TArray<float>& Profile, bool bFixedRadius, const FMarginSettings& Margins, float WorldScale,
		float OutDistances[NumReachKinds]);

	/** The reach boxes of one capsule axis for every kind of chain, as MakeCapsuleReach with each distance. */
	void MakeCapsuleReaches(const FVector& AxisA, const FVector& AxisB, const float Distances[NumReachKinds], FVector OutMin[NumReachKinds],
		FVector OutMax[NumReachKinds]);

	/** The reach kind of a chain's points. */
	inline EReachKind ReachKindOf(bool bHair, bool bIsCape)
	{
		return bHair ? EReachKind::Hair : (bIsCape ? EReachKind::Cape : EReachKind::Cloth);
	}

	/** The box of a capsule axis A..B grown by Distance on every side. */
	FCapsuleReach MakeCapsuleReach(const FVector& AxisA, const FVector& AxisB, float Distance);

	/** Reach boxes of every runtime capsule of a context for its current axes and settings. */
	template <typename CtxT, typename AllocatorT>
	void BuildCapsuleReach(const CtxT& Ctx, TArray<FCapsuleReach, AllocatorT>& OutReach)
	{
		const int32 NumCapsules = Ctx.NumCapsules();
		OutReach.SetNum(NumCapsules);
		for (int32 CapsuleIndex = 0; CapsuleIndex < NumCapsules; ++CapsuleIndex)
		{
			const typename CtxT::FCapsuleType& Capsule = Ctx.Capsules[CapsuleIndex];
			const float Distance =
				CapsuleReachDistance(Capsule.Radius, Capsule.RadiusProfile, Capsule.bFixedRadius, Ctx.Settings.Margins, Ctx.Settings.WorldScale);
			OutReach[CapsuleIndex] = MakeCapsuleReach(Capsule.AxisA, Capsule.AxisB, Distance);
		}
	}

	/** True when P lies outside the box; a point that is not a number is never outside. */
	inline bool IsBeyondReach(const FCapsuleReach& Reach, const FVector& P)
	{
		// Bitwise on purpose: six compares without branches are cheaper than six hard-to-predict ones.
		return (P.X < Reach.Min.X) | (P.X > Reach.Max.X) | (P.Y < Reach.Min.Y) | (P.Y > Reach.Max.Y) | (P.Z < Reach.Min.Z) | (P.Z > Reach.Max.Z);
	}

	/** Coordinates beyond this size may overflow the segment-segment arithmetic into a distance that is not a number. */
	inline constexpr double LargestSegmentCoordinateCm = 1.0e15;

	/** True when every coordinate of P is finite and below LargestSegmentCoordinateCm in size. */
	inline bool IsSegmentPointBounded(const FVector& P)
	{
		return FMath::Abs(P.X) < LargestSegmentCoordinateCm && FMath::Abs(P.Y) < LargestSegmentCoordinateCm && FMath::Abs(P.Z) < LargestSegmentCoordinateCm;
	}

	/**
	 * True when the whole segment P0..P1 lies outside the box on one side. A segment with an end that is not a number, is
	 * infinite or is huge never does: its distance to an axis may come out as not a number, which the edge push acts on.
	 */
	inline bool IsBeyondReach(const FCapsuleReach& Reach, const FVector& P0, const FVector& P1)
	{
		if (!IsSegmentPointBounded(P0) || !IsSegmentPointBounded(P1))
		{
			return false;
		}
		return (P0.X < Reach.Min.X && P1.X < Reach.Min.X) || (P0.X > Reach.Max.X && P1.X > Reach.Max.X)
			|| (P0.Y < Reach.Min.Y && P1.Y < Reach.Min.Y) || (P0.Y > Reach.Max.Y && P1.Y > Reach.Max.Y)
			|| (P0.Z < Reach.Min.Z && P1.Z < Reach.Min.Z) || (P0.Z > Reach.Max.Z && P1.Z > Reach.Max.Z);
	}

	/** True when two boxes do not overlap; a box that is not a number overlaps everything. */
	inline bool AreApart(const FCapsuleReach& A, const FCapsuleReach& B)
	{
		return A.Max.X < B.Min.X || A.Min.X > B.Max.X || A.Max.Y < B.Min.Y || A.Min.Y > B.Max.Y || A.Max.Z < B.Min.Z || A.Min.Z > B.Max.Z;
	}

	/** The box of Points grown by Grow on every side. */
	FCapsuleReach RegionAround(const TArray<FVector>& Points, float Grow);

	/** The smallest box holding both. */
	FCapsuleReach RegionUnion(const FCapsuleReach& A, const FCapsuleReach& B);

	/**
	 * The capsules that can matter for points inside one region, in capsule order: those of the group whose reach meets
	 * the region. A point inside the region is beyond the reach of every other capsule of the group.
	 */
	struct FCapsuleCandidates
	{
		FCapsuleReach Region;
		TArray<int32, TInlineAllocator<32>> Indices;
	};

	/** How far around a chain its region of candidate capsules extends, cm before world scale. */
	inline constexpr float CandidateRegionGrowCm = 5.0f;

	/** Reach holds one box per runtime capsule of the context. */
	template <typename CtxT>
	void GatherCandidates(const CtxT& Ctx, const FCapsuleReach* Reach, bool bHair, const FCapsuleReach& Region, FCapsuleCandidates& Out)
	{
		Out.Region = Region;
		Out.Indices.Reset();
		for (int32 CapsuleIndex = 0; CapsuleIndex < Ctx.NumCapsules(); ++CapsuleIndex)
		{
			if (Ctx.CollidesWith(Ctx.Capsules[CapsuleIndex], bHair) && !AreApart(Reach[CapsuleIndex], Region))
			{
				Out.Indices.Add(CapsuleIndex);
			}
		}
	}
}
