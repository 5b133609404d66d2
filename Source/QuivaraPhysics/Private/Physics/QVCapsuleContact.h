// The point tests of the capsule collision: whether a point lies inside a capsule's allowed distance and where it is
// pushed to, with or without skipping the capsules that cannot reach it; the velocity rule of a hard contact; the
// length restore of a joint.
//
// The allowed distance of a point from a capsule is the capsule's radius at the closest point of its axis plus the
// chain's margin, times the world scale, but never more than the point's rest clearance.
#pragma once

#include "CoreMinimal.h"
#include "Physics/QVCapsuleReach.h"
#include "Physics/QVPassCapsules.h"
#include "Physics/QVPhysicsConstants.h"
#include "Physics/QVRestClearance.h"
#include "Physics/QVSegmentMath.h"
#include "Physics/QVSimContext.h"

#include <bit>

namespace QVPhysics
{
	/** Point types of PushOutOfCapsules. */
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
	template <typename ChainT, typename CapsuleT>
	bool AnimatedPoseFloor(const ChainT& Chain, int32 Row, const CapsuleT& Capsule, float& OutFloor)
	{
		if (Row < 0 || Row >= Chain.AnimTargetPositions.Num())
		{
			return false;
		}
		OutFloor = DistanceToSegment(Chain.AnimTargetPositions[Row], Capsule.AxisA, Capsule.AxisB) - ClearanceSlackCm;
		return true;
	}

	/**
	 * Whether P lies inside its allowed distance from a capsule (radius plus Margin, times the world scale, at most
	 * Floor); if so, OutPush is the push out along the axis normal, limited to the per-step push. The push resolves a deep
	 * contact over several steps.
	 */
	template <typename CtxT>
	bool Penetration(const CtxT& Ctx, const FVector& P, const typename CtxT::FCapsuleType& Capsule, FVector& OutPush, float Floor, float Margin,
		bool bHair)
	{
		const float T = AxisParameter(P, Capsule.AxisA, Capsule.AxisB);
		const FVector Q = PointOnAxis(Capsule.AxisA, Capsule.AxisB, T);
		const float Distance = static_cast<float>((P - Q).Size());
		const float WorldScale = Ctx.Settings.WorldScale;
		const float Allowed = FMath::Min((Ctx.CapRadius(Capsule, T, bHair) + Margin) * WorldScale, Floor);
		if (Distance >= Allowed)
		{
			return false;
		}
		FVector Direction;
		if (Distance >= MinLengthCm)
		{
			Direction = (P - Q) / Distance;
		}
		else
		{
			// On the axis: a fixed sideways direction, never a division by zero.
			Direction = Q.X > P.X ? FVector(-1.0, 0.0, 0.0) : FVector(1.0, 0.0, 0.0);
		}
		OutPush = Direction * FMath::Min(WorldScale * Ctx.Settings.MaxPushPerStepCm, Allowed - Distance);
		return true;
	}

	/**
	 * Calls Push(CapsuleIndex) for every capsule of the group, in capsule order, that can reach X, where Push may move X
	 * and returns whether it did. Reach, when given, holds the capsules' reach boxes for the current axes; Candidates, when
	 * given with Reach, the capsules that matter inside a region: while X is inside that region only they are visited, and
	 * once a push takes X out the remaining capsules are visited one by one. Returns whether any push moved X.
	 */
	template <typename CtxT, typename PushFnT>
	bool ForEachCapsuleInReach(const CtxT& Ctx, const FCapsuleReach* Reach, const FCapsuleCandidates* Candidates, const FVector& X, bool bHair,
		PushFnT&& Push)
	{
		const int32 NumCapsules = Ctx.NumCapsules();
		bool bMoved = false;
		int32 FirstUnvisited = 0;
		if (Reach != nullptr && Candidates != nullptr && !IsBeyondReach(Candidates->Region, X))
		{
			FirstUnvisited = NumCapsules;
			for (const int32 CapsuleIndex : Candidates->Indices)
			{
				if (IsBeyondReach(Reach[CapsuleIndex], X) || !Push(CapsuleIndex))
				{
					continue;
				}
				bMoved = true;
				if (IsBeyondReach(Candidates->Region, X))
				{
					FirstUnvisited = CapsuleIndex + 1;
					break;
				}
			}
		}
		for (int32 CapsuleIndex = FirstUnvisited; CapsuleIndex < NumCapsules; ++CapsuleIndex)
		{
			if (!Ctx.CollidesWith(Ctx.Capsules[CapsuleIndex], bHair) || (Reach != nullptr && IsBeyondReach(Reach[CapsuleIndex], X)))
			{
				continue;
			}
			bMoved = Push(CapsuleIndex) || bMoved;
		}
		return bMoved;
	}

	/**
	 * The rest of one capsule's part of PushOutOfCapsules once X (at Distance from its closest axis point Q) is known to
	 * lie inside the capsule's radius plus margin, Allowed: lowers Allowed to the point's rest clearance and moves X onto
	 * it when X lies inside that too. Returns whether X moved.
	 */
	template <typename CtxT>
	bool PushOntoAllowedDistance(const CtxT& Ctx, int32 CapsuleIndex, FVector& X, const FVector& Q, float Distance, float Allowed, bool bHair,
		const typename CtxT::FChainType* Chain, int32 Row, EContactPoint Type, const typename CtxT::FChainType* ChainB, float Fraction)
	{
		const int32 NumCapsules = Ctx.NumCapsules();
		const typename CtxT::FCapsuleType& Capsule = Ctx.Capsules[CapsuleIndex];
		if (Chain != nullptr)
		{
			if (bHair)
			{
				if (Capsule.bHairPoseFloor && Row >= 0)
				{
					float PoseFloor = 0.0f;
					if (AnimatedPoseFloor(*Chain, Row, Capsule, PoseFloor))
					{
						Allowed = FMath::Min(Allowed, PoseFloor);
					}
					else if (IsClearanceListValid(Chain->InitClearance, Row, NumCapsules))
					{
						Allowed = FMath::Min(Allowed, Chain->InitClearance[Row][CapsuleIndex]);
					}
				}
			}
			else if (Type == EContactPoint::Joint)
			{
				Allowed = FMath::Min(Allowed, RestFloor(Ctx, *Chain, Row, CapsuleIndex, 0));
			}
			else if (Type == EContactPoint::SegmentMidpoint)
			{
				float Floor = RefChordFloor(Ctx, *Chain, Row - 1, *Chain, Row, CapsuleIndex);
				if (Floor > MissingFloor)
				{
					Floor = FMath::Min(RestFloor(Ctx, *Chain, Row, CapsuleIndex, 2), RestFloor(Ctx, *Chain, Row, CapsuleIndex, 1));
				}
				Allowed = FMath::Min(Allowed, Floor);
			}
			else if (Type == EContactPoint::BetweenChains && ChainB != nullptr)
			{
				float Floor = RefChordFloor(Ctx, *Chain, Row, *ChainB, Row, CapsuleIndex);
				if (Floor > MissingFloor)
				{
					const float FloorA = RestFloor(Ctx, *Chain, Row, CapsuleIndex, 0);
					const float FloorB = RestFloor(Ctx, *ChainB, Row, CapsuleIndex, 0);
					if (FloorA < MissingFloor && FloorB < MissingFloor)
					{
						// The joints' clearances interpolated across, with a further slack.
						Floor = FMath::Max(FloorA + (FloorB - FloorA) * Fraction - ClearanceSlackCm, 0.0f);
					}
				}
				Allowed = FMath::Min(Allowed, Floor);
			}
		}

		if (Distance < Allowed)
		{
			FVector Direction;
			if (Distance > MinLengthCm)
			{
				Direction = (X - Q) / Distance;
			}
			else
			{
				Direction = X.X < Capsule.AxisA.X ? FVector(-1.0, 0.0, 0.0) : FVector(1.0, 0.0, 0.0);
			}
			X = Q + Direction * Allowed;
			return true;
		}
		return false;
	}

	/**
	 * One capsule's part of PushOutOfCapsules: moves X exactly onto the capsule's allowed distance when it lies inside it.
	 * Returns whether X moved.
	 */
	template <typename CtxT>
	bool PushOutOfCapsule(const CtxT& Ctx, int32 CapsuleIndex, FVector& X, bool bHair, const typename CtxT::FChainType* Chain, int32 Row,
		EContactPoint Type, const typename CtxT::FChainType* ChainB, float Fraction)
	{
		const float WorldScale = Ctx.Settings.WorldScale;
		const typename CtxT::FCapsuleType& Capsule = Ctx.Capsules[CapsuleIndex];
		const float T = AxisParameter(X, Capsule.AxisA, Capsule.AxisB);
		const FVector Q = PointOnAxis(Capsule.AxisA, Capsule.AxisB, T);
		const float Distance = static_cast<float>((X - Q).Size());

		float Margin = bHair ? Ctx.Settings.Margins.MarginCm : Ctx.Settings.Margins.ClothMarginCm;
		if (!bHair && Chain != nullptr)
		{
			Margin = Ctx.MarginFor(false, Capsule, *Chain);
		}
		const float Allowed = (Ctx.CapRadius(Capsule, T, bHair) + Margin) * WorldScale;
		if (Distance >= Allowed)
		{
			// The rest clearances only ever lower the allowed distance.
			return false;
		}
		return PushOntoAllowedDistance(Ctx, CapsuleIndex, X, Q, Distance, Allowed, bHair, Chain, Row, Type, ChainB, Fraction);
	}

	/**
	 * PushOutOfCapsule for a point of Chain (of reach kind Kind), reading the capsule's axis, radius and margins from a
	 * culled pass's table (Pass is the entry of capsule CapsuleIndex): the same arithmetic on the same values, so the same
	 * result. A point beyond the capsule's reach from the axis line is let go before the division and the root.
	 */
	template <typename CtxT>
	FORCEINLINE bool PushOutOfPassCapsule(const CtxT& Ctx, const FPassCapsule& Pass, int32 CapsuleIndex, FVector& X, bool bHair, EReachKind Kind,
		const typename CtxT::FChainType& Chain, int32 Row, EContactPoint Type, const typename CtxT::FChainType* ChainB, float Fraction)
	{
		float T = 0.0f;
		FVector Q;
		float Distance = 0.0f;
		if (!ClosestOnPassAxis(Pass, static_cast<int32>(Kind), X, T, Q, Distance))
		{
			return false;
		}
		const float Margin = bHair ? Ctx.Settings.Margins.MarginCm : (Chain.bIsCape ? Pass.CapeMargin : Pass.ClothMargin);
		const float Radius = bHair || !Pass.bProfiled ? Pass.Radius : CapsuleRadiusAt(Pass.Radius, *Pass.Profile, T, false);
		const float Allowed = (Radius + Margin) * Ctx.Settings.WorldScale;
		if (Distance >= Allowed)
		{
			return false;
		}
		return PushOntoAllowedDistance(Ctx, CapsuleIndex, X, Q, Distance, Allowed, bHair, &Chain, Row, Type, ChainB, Fraction);
	}

	/**
	 * Moves X exactly onto the allowed distance of every capsule of its group that it lies inside, in capsule order (later
	 * capsules see the moved point). Chain, when given, supplies the cape margin and the rest clearances of the point
	 * (Row and Type say which point it is; ChainB and Fraction for points between two chains). Returns whether X moved.
	 */
	template <typename CtxT>
	bool PushOutOfCapsules(const CtxT& Ctx, FVector& X, bool bHair, const typename CtxT::FChainType* Chain, int32 Row, EContactPoint Type,
		const typename CtxT::FChainType* ChainB, float Fraction)
	{
		return PushOutOfCapsules(Ctx, nullptr, nullptr, X, bHair, Chain, Row, Type, ChainB, Fraction);
	}

	/**
	 * As above, skipping capsules that cannot reach X: Reach, when given, holds the capsules' reach boxes for the current
	 * axes; Candidates, when given with Reach, the capsules that matter inside a region. While X is inside that region
	 * only the candidates are tested; once a push takes it out, the remaining capsules are tested one by one.
	 */
	template <typename CtxT>
	bool PushOutOfCapsules(const CtxT& Ctx, const FCapsuleReach* Reach, const FCapsuleCandidates* Candidates, FVector& X, bool bHair,
		const typename CtxT::FChainType* Chain, int32 Row, EContactPoint Type, const typename CtxT::FChainType* ChainB, float Fraction)
	{
		return ForEachCapsuleInReach(Ctx, Reach, Candidates, X, bHair,
			[&](int32 CapsuleIndex) { return PushOutOfCapsule(Ctx, CapsuleIndex, X, bHair, Chain, Row, Type, ChainB, Fraction); });
	}

	/**
	 * Moves joint Joint of a chain to Corrected and removes the part of its Verlet velocity that runs into the correction;
	 * sliding along the surface is kept.
	 */
	template <typename ChainT>
	void ApplyHardContact(ChainT& Chain, int32 Joint, const FVector& Corrected)
	{
		FVector Velocity = Chain.Positions[Joint] - Chain.PrevPositions[Joint];
		const FVector Correction = Corrected - Chain.Positions[Joint];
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
		Chain.Positions[Joint] = Corrected;
		Chain.PrevPositions[Joint] = Corrected - Velocity;
	}

	/** Puts joint Joint back at its rest length from its parent along the current direction; previous positions stay. */
	template <typename ChainT>
	void RestoreLength(ChainT& Chain, int32 Joint)
	{
		const FVector Edge = Chain.Positions[Joint] - Chain.Positions[Joint - 1];
		const float Length = static_cast<float>(Edge.Size());
		if (Length > MinLengthCm)
		{
			Chain.Positions[Joint] = Chain.Positions[Joint - 1] + Edge * Chain.RestLengths[Joint - 1] / Length;
		}
	}

	/**
	 * Puts joint Joint back at its rest length from its parent, as RestoreLength does; returns whether that changed any bit
	 * of the joint's position.
	 */
	template <typename ChainT>
	bool RestoreLengthChanges(ChainT& Chain, int32 Joint)
	{
		const FVector Before = Chain.Positions[Joint];
		RestoreLength(Chain, Joint);
		const FVector& After = Chain.Positions[Joint];
		return ((std::bit_cast<uint64>(Before.X) ^ std::bit_cast<uint64>(After.X)) | (std::bit_cast<uint64>(Before.Y) ^ std::bit_cast<uint64>(After.Y))
				   | (std::bit_cast<uint64>(Before.Z) ^ std::bit_cast<uint64>(After.Z)))
			!= 0;
	}
}
