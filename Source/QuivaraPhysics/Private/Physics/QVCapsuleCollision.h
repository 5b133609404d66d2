// Capsule collision of hair and cloth chains: the point tests, the velocity rule of a hard contact, the hard collision
// at the end of every step, the soft in-loop collision of one joint, and the projection of the blended output.
//
// The allowed distance of a point from a capsule is the capsule's radius at the closest point of its axis plus the
// chain's margin, times the world scale, but never more than the point's rest clearance.
#pragma once

#include "CoreMinimal.h"
#include "Physics/QVCapsuleReach.h"
#include "Physics/QVChainNeighbours.h"
#include "Physics/QVPhysicsConstants.h"
#include "Physics/QVRestClearance.h"
#include "Physics/QVSegmentMath.h"
#include "Physics/QVSimContext.h"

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
	 * One capsule's part of PushOutOfCapsules: moves X exactly onto the capsule's allowed distance when it lies inside it.
	 * Returns whether X moved.
	 */
	template <typename CtxT>
	bool PushOutOfCapsule(const CtxT& Ctx, int32 CapsuleIndex, FVector& X, bool bHair, const typename CtxT::FChainType* Chain, int32 Row,
		EContactPoint Type, const typename CtxT::FChainType* ChainB, float Fraction)
	{
		const int32 NumCapsules = Ctx.NumCapsules();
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
		float Allowed = (Ctx.CapRadius(Capsule, T, bHair) + Margin) * WorldScale;
		if (Distance >= Allowed)
		{
			// The rest clearances below only ever lower the allowed distance.
			return false;
		}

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
	 * The end-of-step collision: four rounds of pushing every free joint and (cloth) every segment midpoint out of the
	 * capsules with the velocity rule, restoring rest lengths after the first three rounds, then pushing the points
	 * between neighbouring cloth strips out. Runs only when collision is on and capsules exist.
	 */
	template <typename CtxT>
	void HardCollide(CtxT& Ctx, const FCapsuleReach* Reach);

	template <typename CtxT>
	void HardCollide(CtxT& Ctx)
	{
		FCapsuleReachList Reach;
		BuildCapsuleReach(Ctx, Reach);
		HardCollide(Ctx, Reach.GetData());
	}

	/** As above; Reach, when given, holds the capsules' reach boxes for the current axes and lets far capsules be skipped. */
	template <typename CtxT>
	void HardCollide(CtxT& Ctx, const FCapsuleReach* Reach)
	{
		using FChainType = typename CtxT::FChainType;
		if (!Ctx.Settings.bCollide || Ctx.NumCapsules() == 0)
		{
			return;
		}
		const float MaxRootDistance = EdgeMaxRootDistanceCm * Ctx.Settings.WorldScale;
		// Candidate capsules per chain and per neighbouring pair, from where the chains are when the collision starts; a
		// point that a push takes out of its region falls back to testing every capsule.
		const float RegionGrow = CandidateRegionGrowCm * Ctx.Settings.WorldScale;
		const int32 NumChains = Ctx.Chains.Num();
		TArray<FCapsuleCandidates, TInlineAllocator<64>> ChainCandidates;
		TArray<FCapsuleCandidates, TInlineAllocator<64>> PairCandidates;
		if (Reach != nullptr)
		{
			ChainCandidates.SetNum(NumChains);
			PairCandidates.SetNum(NumChains);
			for (int32 ChainIndex = 0; ChainIndex < NumChains; ++ChainIndex)
			{
				const FChainType& Chain = Ctx.Chains[ChainIndex];
				const FChainKind Kind = Ctx.Kind(Chain);
				if (Kind.bValid && !Kind.IsBody())
				{
					GatherCandidates(Ctx, Reach, Kind.IsHair(), RegionAround(Chain.Positions, RegionGrow), ChainCandidates[ChainIndex]);
				}
			}
			for (int32 ChainIndex = 0; ChainIndex < NumChains; ++ChainIndex)
			{
				const FChainKind Kind = Ctx.Kind(Ctx.Chains[ChainIndex]);
				const int32 OtherIndex = RingNeighbour(Ctx.Chains, ChainIndex);
				if (Kind.bValid && Kind.IsCloth() && OtherIndex != ChainIndex)
				{
					const FCapsuleReach Region = RegionUnion(ChainCandidates[ChainIndex].Region, ChainCandidates[OtherIndex].Region);
					GatherCandidates(Ctx, Reach, false, Region, PairCandidates[ChainIndex]);
				}
			}
		}
		for (int32 Round = 0; Round < HardCollisionRounds; ++Round)
		{
			for (int32 ChainIndex = 0; ChainIndex < NumChains; ++ChainIndex)
			{
				FChainType& Chain = Ctx.Chains[ChainIndex];
				const FChainKind Kind = Ctx.Kind(Chain);
				if (!Kind.bValid || Kind.IsBody())
				{
					continue;
				}
				const int32 Pin = Kind.Pin();
				const int32 NumJoints = Chain.BoneIndices.Num();
				const bool bHair = Kind.IsHair();
				const FCapsuleCandidates* UseCandidates = Reach != nullptr ? &ChainCandidates[ChainIndex] : nullptr;
				for (int32 Joint = FMath::Max(1, Pin + 1); Joint <= NumJoints; ++Joint)
				{
					FVector Point = Chain.Positions[Joint];
					if (PushOutOfCapsules(Ctx, Reach, UseCandidates, Point, bHair, &Chain, Joint, EContactPoint::Joint, nullptr, 0.0f))
					{
						ApplyHardContact(Chain, Joint, Point);
					}
					if (!bHair)
					{
						const FVector Mid = (Chain.Positions[Joint - 1] + Chain.Positions[Joint]) / 2.0;
						FVector Moved = Mid;
						if (PushOutOfCapsules(Ctx, Reach, UseCandidates, Moved, false, &Chain, Joint, EContactPoint::SegmentMidpoint, nullptr, 0.0f))
						{
							const FVector Delta = Moved - Mid;
							const int32 Parent = Joint - 1;
							if (Parent >= 1 && Parent > Pin)
							{
								ApplyHardContact(Chain, Joint, Chain.Positions[Joint] + Delta);
								ApplyHardContact(Chain, Parent, Chain.Positions[Parent] + Delta);
							}
							else
							{
								ApplyHardContact(Chain, Joint, Chain.Positions[Joint] + Delta * 2.0);
							}
						}
					}
				}
				if (Round < HardCollisionRounds - 1)
				{
					// The last round leaves the lengths as the collision made them.
					for (int32 Joint = FMath::Max(1, Pin + 1); Joint <= NumJoints; ++Joint)
					{
						RestoreLength(Chain, Joint);
					}
				}
			}

			for (int32 ChainIndex = 0; ChainIndex < Ctx.Chains.Num(); ++ChainIndex)
			{
				FChainType& Chain = Ctx.Chains[ChainIndex];
				const FChainKind Kind = Ctx.Kind(Chain);
				if (!Kind.bValid || !Kind.IsCloth())
				{
					continue;
				}
				const int32 OtherIndex = RingNeighbour(Ctx.Chains, ChainIndex);
				if (OtherIndex == ChainIndex)
				{
					continue;
				}
				FChainType& Other = Ctx.Chains[OtherIndex];
				const int32 NumJoints = Chain.BoneIndices.Num();
				if (Other.BoneIndices.Num() != NumJoints
					|| static_cast<float>((Chain.AnimPositions[0] - Other.AnimPositions[0]).Size()) > MaxRootDistance)
				{
					continue;
				}
				const FCapsuleCandidates* UseCandidates = Reach != nullptr ? &PairCandidates[ChainIndex] : nullptr;
				for (int32 Joint = Kind.Pin() + 1; Joint <= NumJoints; ++Joint)
				{
					for (const float Fraction : BetweenChainFractions)
					{
						const FVector Sample = Chain.Positions[Joint] + (Other.Positions[Joint] - Chain.Positions[Joint]) * Fraction;
						FVector Moved = Sample;
						if (PushOutOfCapsules(Ctx, Reach, UseCandidates, Moved, false, &Chain, Joint, EContactPoint::BetweenChains, &Other, Fraction))
						{
							// Shared so that the sample point moves by exactly the push.
							const FVector Delta = Moved - Sample;
							const float Weight = (1.0f - Fraction) * (1.0f - Fraction) + Fraction * Fraction;
							ApplyHardContact(Chain, Joint, Chain.Positions[Joint] + Delta * (1.0f - Fraction) / Weight);
							ApplyHardContact(Other, Joint, Other.Positions[Joint] + Delta * Fraction / Weight);
						}
					}
				}
			}
		}
	}

	/**
	 * The older in-loop collision of one free joint with its new position P: up to six rounds of limited pushes of the
	 * joint and the two inner samples of its segment, restoring the rest length after each round that pushed. Returns the
	 * sum of the pushes, which the step takes back out of the joint's velocity.
	 */
	template <typename CtxT>
	FVector SoftCollideJoint(const CtxT& Ctx, const typename CtxT::FChainType& Chain, int32 Joint, FVector& P, bool bHair)
	{
		const int32 NumCapsules = Ctx.NumCapsules();
		const bool bHasClearances = IsClearanceListValid(Chain.InitClearance, Joint, NumCapsules);
		auto FloorFor = [&](int32 Mode, int32 CapsuleIndex) -> float
		{
			if (!bHasClearances)
			{
				return NoLimit;
			}
			if (bHair)
			{
				return Ctx.Capsules[CapsuleIndex].bHairPoseFloor ? Chain.InitClearance[Joint][Mode * NumCapsules + CapsuleIndex] : NoLimit;
			}
			return RestFloor(Ctx, Chain, Joint, CapsuleIndex, Mode);
		};

		const FVector& Parent = Chain.Positions[Joint - 1];
		FVector PushSum = FVector::ZeroVector;
		for (int32 Round = 0; Round < SoftCollisionRounds; ++Round)
		{
			bool bPushed = false;
			for (int32 CapsuleIndex = 0; CapsuleIndex < NumCapsules; ++CapsuleIndex)
			{
				const typename CtxT::FCapsuleType& Capsule = Ctx.Capsules[CapsuleIndex];
				if (!Ctx.CollidesWith(Capsule, bHair))
				{
					continue;
				}
				const float Margin = Ctx.MarginFor(bHair, Capsule, Chain);
				FVector Push;
				if (Penetration(Ctx, P, Capsule, Push, FloorFor(0, CapsuleIndex), Margin, bHair))
				{
					P += Push;
					PushSum += Push;
					bPushed = true;
				}
				// The inner samples move less than the joint that carries them, so they are pushed harder.
				if (Penetration(Ctx, Parent + (P - Parent) * SegmentPointFractions[1], Capsule, Push, FloorFor(1, CapsuleIndex), Margin, bHair))
				{
					P += Push * SoftPushInner1;
					PushSum += Push * SoftPushInner1;
					bPushed = true;
				}
				if (Penetration(Ctx, Parent + (P - Parent) * SegmentPointFractions[2], Capsule, Push, FloorFor(2, CapsuleIndex), Margin, bHair))
				{
					P += Push * SoftPushInner2;
					PushSum += Push * SoftPushInner2;
					bPushed = true;
				}
			}
			if (!bPushed)
			{
				break;
			}
			const FVector Edge = P - Parent;
			const float Length = static_cast<float>(Edge.Size());
			if (Length > MinLengthCm)
			{
				P = Parent + Edge * Chain.RestLengths[Joint - 1] / Length;
			}
		}
		return PushSum;
	}

	/**
	 * Keeps the blended output of one hair or cloth chain out of the capsules: up to 16 rounds, each moving every free
	 * point that lies inside its allowed distance onto it (a point on an axis goes straight up); a round that moves
	 * nothing ends it.
	 */
	template <typename CtxT>
	void ProjectOutput(const CtxT& Ctx, const typename CtxT::FChainType& Chain, const FChainKind& Kind, TArray<FVector>& Out)
	{
		FCapsuleReachList Reach;
		BuildCapsuleReach(Ctx, Reach);
		ProjectOutput(Ctx, Reach.GetData(), Chain, Kind, Out);
	}

	/** As above; Reach, when given, holds the capsules' reach boxes for the current axes and lets far capsules be skipped. */
	template <typename CtxT>
	void ProjectOutput(const CtxT& Ctx, const FCapsuleReach* Reach, const typename CtxT::FChainType& Chain, const FChainKind& Kind,
		TArray<FVector>& Out)
	{
		const bool bHair = Kind.IsHair();
		const int32 NumCapsules = Ctx.NumCapsules();
		const int32 NumJoints = Chain.BoneIndices.Num();
		const float WorldScale = Ctx.Settings.WorldScale;
		FCapsuleCandidates Candidates;
		if (Reach != nullptr)
		{
			GatherCandidates(Ctx, Reach, bHair, RegionAround(Out, CandidateRegionGrowCm * WorldScale), Candidates);
		}
		for (int32 Round = 0; Round < OutputProjectionRounds; ++Round)
		{
			bool bMoved = false;
			for (int32 Joint = Kind.Pin() + 1; Joint <= NumJoints; ++Joint)
			{
				FVector& Point = Out[Joint];
				auto Project = [&](int32 CapsuleIndex) -> bool
				{
					const typename CtxT::FCapsuleType& Capsule = Ctx.Capsules[CapsuleIndex];
					const float T = AxisParameter(Out[Joint], Capsule.AxisA, Capsule.AxisB);
					const FVector Q = PointOnAxis(Capsule.AxisA, Capsule.AxisB, T);
					float Allowed = 0.0f;
					if (bHair)
					{
						Allowed = (Ctx.CapRadius(Capsule, T, true) + Ctx.Settings.Margins.MarginCm) * WorldScale;
						if (Capsule.bHairPoseFloor)
						{
							float PoseFloor = 0.0f;
							if (AnimatedPoseFloor(Chain, Joint, Capsule, PoseFloor))
							{
								Allowed = FMath::Min(Allowed, PoseFloor);
							}
							else if (IsClearanceListValid(Chain.InitClearance, Joint, NumCapsules))
							{
								Allowed = FMath::Min(Allowed, Chain.InitClearance[Joint][CapsuleIndex]);
							}
						}
					}
					const float Distance = static_cast<float>((Out[Joint] - Q).Size());
					if (!bHair)
					{
						Allowed = (Ctx.CapRadius(Capsule, T, false) + Ctx.MarginFor(false, Capsule, Chain)) * WorldScale;
						if (!(Distance >= Allowed))
						{
							// The rest clearance only ever lowers the allowed distance.
							Allowed = FMath::Min(Allowed, RestFloor(Ctx, Chain, Joint, CapsuleIndex, 0));
						}
					}
					if (Distance < Allowed)
					{
						const FVector Direction = Distance <= MinLengthCm ? FVector(0.0, 0.0, 1.0) : (Out[Joint] - Q) / Distance;
						Point = Q + Direction * Allowed;
						return true;
					}
					return false;
				};
				bMoved = ForEachCapsuleInReach(Ctx, Reach, Reach != nullptr ? &Candidates : nullptr, Point, bHair, Project) || bMoved;
			}
			if (!bMoved)
			{
				break;
			}
		}
	}
}
