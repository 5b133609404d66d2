/*
 * Pushes simulated chain points out of capsules and pulls them back to their lengths and ring
 * spacing, using plain nested loops that try the capsules one after another. The solver passes
 * change the chains of the FSimContext in place, so each push starts from the result of the one
 * before and the order of chains, joints and capsules affects the outcome. Most of the work
 * alternates between pushing and restoring lengths, because each disturbs the other.
 * ProjectOutputPlain stands apart: it reads the chain as const and corrects only the output array.
 * Point 0 is the root and point BoneIndices.Num() the last one, so position arrays need one entry
 * more than there are bones.
 */
#include "physics/support/QVPlainPasses.h"

#include "Physics/QVChainNeighbours.h"
#include "Physics/QVClothConstraints.h"
#include "Physics/QVHardCollision.h"
#include "Physics/QVPhysicsConstants.h"
#include "Physics/QVRestClearance.h"
#include "Physics/QVSegmentMath.h"

using namespace QVPhysics;

namespace QVPhysicsTest
{
	namespace
	{
		// Finds the nearest point Q on the capsule axis and compares the distance with the radius
		// at that place plus a margin. Only a point that is too close goes on to
		// PushOntoAllowedDistance, which gets the contact's chain, row and type and decides
		// whether X moves.
		bool PushOutOfCapsulePlain(const FCapsuleView& Ctx, int32 CapsuleIndex, FVector& X, bool bHair, const FQVPhysicsChain* Chain, int32 Row,
			EContactPoint Type, const FQVPhysicsChain* ChainB, float Fraction)
		{
			const float WorldScale = Ctx.Settings.WorldScale;
			const FQVRuntimeCapsule& Capsule = Ctx.Capsules[CapsuleIndex];
			const float T = AxisParameter(X, Capsule.AxisA, Capsule.AxisB);
			const FVector Q = PointOnAxis(Capsule.AxisA, Capsule.AxisB, T);
			const float Distance = static_cast<float>((X - Q).Size());

			float Margin = bHair ? Ctx.Settings.Margins.MarginCm : Ctx.Settings.Margins.ClothMarginCm;
			if (!bHair && Chain != nullptr)
			{
				// MarginFor needs a chain, so cloth without one keeps the general cloth margin.
				// Hair keeps MarginCm with or without a chain.
				Margin = Ctx.MarginFor(false, Capsule, *Chain);
			}
			// Radius and margin are unscaled while positions are in world units. Radius 3 and
			// margin 0.5 at scale 2 allow 7.
			const float Allowed = (Ctx.CapRadius(Capsule, T, bHair) + Margin) * WorldScale;
			if (Distance >= Allowed)
			{
				// The rest clearances only ever lower the allowed distance.
				return false;
			}
			return PushOntoAllowedDistance(Ctx, CapsuleIndex, X, Q, Distance, Allowed, bHair, Chain, Row, Type, ChainB, Fraction);
		}

		// Pushes the edge from point RowA of A to point RowB of B out of the cloth capsules. A and
		// B may be the same chain. Lengths are not restored here; the caller does that after its
		// pushes.
		void EdgePushPlain(FSimContext& Ctx, FQVPhysicsChain& A, int32 RowA, FQVPhysicsChain& B, int32 RowB)
		{
			const FChainKind KindA = Ctx.Kind(A);
			const FChainKind KindB = Ctx.Kind(B);
			if (!KindA.bValid || !KindB.bValid)
			{
				return;
			}
			// The root and the points up to the pin take no share of a push. With a pin of 1, rows
			// 0 and 1 stay put and row 2 moves. The test for rows below 1 holds the root whatever
			// the pin is.
			const float WeightA = (RowA < 1 || RowA <= KindA.Pin()) ? 0.0f : 1.0f;
			const float WeightB = (RowB < 1 || RowB <= KindB.Pin()) ? 0.0f : 1.0f;
			if (WeightA + WeightB <= 0.0f)
			{
				return;
			}
			const float Keep = 1.0f - Ctx.Settings.CollisionBounce;
			const float WorldScale = Ctx.Settings.WorldScale;
			const float MaxPush = WorldScale * Ctx.Settings.MaxPushPerStepCm;
			for (int32 CapsuleIndex = 0; CapsuleIndex < Ctx.NumCapsules(); ++CapsuleIndex)
			{
				const FQVRuntimeCapsule& Capsule = Ctx.Capsules[CapsuleIndex];
				if (!Capsule.bCollidesCloth)
				{
					continue;
				}
				float S = 0.0f;
				float T = 0.0f;
				FVector OnEdge;
				FVector OnAxis;
				const float Distance = ClosestPointsOnSegments(A.Positions[RowA], B.Positions[RowB], Capsule.AxisA, Capsule.AxisB, S, T, OnEdge, OnAxis);
				// The rest clearance can lower the distance but not raise it: radius 3 plus margin
				// 1 at scale 1 gives 4, and a rest floor of 2.5 makes it 2.5. The margin comes
				// from A alone, so swapping the chains can change the result.
				const float Allowed = FMath::Min((Ctx.CapRadius(Capsule, T, false) + Ctx.MarginFor(false, Capsule, A)) * WorldScale,
					EdgeRestFloor(Ctx, A, RowA, B, RowB, CapsuleIndex));
				if (Distance >= Allowed)
				{
					continue;
				}
				// An edge through the axis has no normal: push it sideways.
				const FVector Direction = Distance > MinLengthCm ? (OnEdge - OnAxis) / Distance : FVector(0.0, 1.0, 0.0);
				// A deep overlap is resolved in parts: 5 deep with a limit of 2 gives 2 now, and
				// the rest is left to later iterations.
				const float Depth = FMath::Min(Allowed - Distance, MaxPush);
				FVector MoveA;
				FVector MoveB;
				if (!EdgeContactShares(Direction, S, WeightA, WeightB, Depth, MaxPush, MoveA, MoveB))
				{
					continue;
				}
				A.Positions[RowA] += MoveA;
				B.Positions[RowB] += MoveB;
				// The previous position follows by 1 - bounce, so the push adds little speed. At
				// bounce 0 it follows fully; at 0.25 a quarter of the move remains as a difference
				// between the two positions.
				A.PrevPositions[RowA] += MoveA * Keep;
				B.PrevPositions[RowB] += MoveB * Keep;
			}
		}

		void RestoreClothLengthsPlain(FSimContext& Ctx)
		{
			for (FQVPhysicsChain& Chain : Ctx.Chains)
			{
				const FChainKind Kind = Ctx.Kind(Chain);
				if (!Kind.bValid || !Kind.IsCloth())
				{
					continue;
				}
				// Goes from root to tip, so a joint is measured against a parent that has already
				// been handled. Joint 0 has no segment above it.
				for (int32 Joint = 1; Joint <= Chain.BoneIndices.Num(); ++Joint)
				{
					RestoreLength(Chain, Joint);
				}
			}
		}
	}

	// X is updated in place, so where capsules overlap the later index has the last word. Returns
	// whether at least one capsule moved the point.
	bool PushOutOfCapsulesPlain(const FCapsuleView& View, FVector& X, bool bHair, const FQVPhysicsChain* Chain, int32 Row, EContactPoint Type,
		const FQVPhysicsChain* ChainB, float Fraction)
	{
		bool bMoved = false;
		for (int32 CapsuleIndex = 0; CapsuleIndex < View.NumCapsules(); ++CapsuleIndex)
		{
			if (FCapsuleView::CollidesWith(View.Capsules[CapsuleIndex], bHair))
			{
				// The push must stand left of the ||. The other way round, the first move would
				// short-circuit the remaining capsules.
				bMoved = PushOutOfCapsulePlain(View, CapsuleIndex, X, bHair, Chain, Row, Type, ChainB, Fraction) || bMoved;
			}
		}
		return bMoved;
	}

	// Each round first pushes every colliding chain by itself, joints and cloth midpoints, and
	// then the samples between a chain and its partner.
	void HardCollidePlain(FSimContext& Ctx)
	{
		if (!Ctx.Settings.bCollide || Ctx.NumCapsules() == 0)
		{
			return;
		}
		FHardCollideChainList Infos;
		// Filled once and indexed like Ctx.Chains, so the chain array must not be reordered or
		// resized during the rounds.
		PrepareHardCollide(Ctx, Infos);
		// The last parameter is unnamed and has no effect on the push.
		const auto PushPoint = [&Ctx](FVector& X, bool bHair, FQVPhysicsChain& Chain, int32 Row, EContactPoint Type, const FQVPhysicsChain* ChainB,
								   float Fraction, int32) { return PushOutOfCapsulesPlain(Ctx, X, bHair, &Chain, Row, Type, ChainB, Fraction); };
		const int32 NumChains = Ctx.Chains.Num();
		for (int32 Round = 0; Round < HardCollisionRounds; ++Round)
		{
			for (int32 ChainIndex = 0; ChainIndex < NumChains; ++ChainIndex)
			{
				const FHardCollideChain& Info = Infos[ChainIndex];
				if (!Info.bCollides)
				{
					continue;
				}
				FQVPhysicsChain& Chain = Ctx.Chains[ChainIndex];
				const int32 Pin = Info.Pin;
				const int32 NumJoints = Info.NumJoints;
				const bool bHair = Info.bHair;
				for (int32 Joint = Pin + 1; Joint <= NumJoints; ++Joint)
				{
					// The push works on a copy, so the chain still holds the old position when
					// ApplyHardContact is called.
					FVector Point = Chain.Positions[Joint];
					if (PushPoint(Point, bHair, Chain, Joint, EContactPoint::Joint, nullptr, 0.0f, ChainIndex))
					{
						ApplyHardContact(Chain, Joint, Point);
					}
					if (!bHair)
					{
						// Catches a capsule lying between two joints that are both clear of it: on
						// a segment 10 long, a capsule of radius 2 at the middle is 5 away from
						// either end.
						const FVector Mid = (Chain.Positions[Joint - 1] + Chain.Positions[Joint]) / 2.0;
						FVector Moved = Mid;
						if (PushPoint(Moved, false, Chain, Joint, EContactPoint::SegmentMidpoint, nullptr, 0.0f, ChainIndex))
						{
							const FVector Delta = Moved - Mid;
							const int32 Parent = Joint - 1;
							if (Parent >= 1 && Parent > Pin)
							{
								// Moving both ends by Delta moves the midpoint by Delta. If the
								// parent is the root or pinned, the joint alone moves by 2 ×
								// Delta, and the midpoint again by (0 + 2) / 2 = 1 Delta.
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
					for (int32 Joint = Pin + 1; Joint <= NumJoints; ++Joint)
					{
						RestoreLength(Chain, Joint);
					}
				}
			}

			for (int32 ChainIndex = 0; ChainIndex < NumChains; ++ChainIndex)
			{
				const FHardCollideChain& Info = Infos[ChainIndex];
				// Partner alone decides here; bCollides is not tested again. The partner is read
				// at the same joint numbers, so it needs at least as many points as this chain.
				const int32 OtherIndex = Info.Partner;
				if (OtherIndex == INDEX_NONE)
				{
					continue;
				}
				FQVPhysicsChain& Chain = Ctx.Chains[ChainIndex];
				FQVPhysicsChain& Other = Ctx.Chains[OtherIndex];
				bool bMoved = false;
				for (int32 Joint = Info.Pin + 1; Joint <= Info.NumJoints; ++Joint)
				{
					for (const float Fraction : BetweenChainFractions)
					{
						// Taken from the current positions for each fraction, so it includes the
						// push of the fraction before.
						const FVector Sample = Chain.Positions[Joint] + (Other.Positions[Joint] - Chain.Positions[Joint]) * Fraction;
						FVector Moved = Sample;
						if (PushPoint(Moved, false, Chain, Joint, EContactPoint::BetweenChains, &Other, Fraction, NumChains + ChainIndex))
						{
							// Shared so that the sample point moves by exactly the push.
							const FVector Delta = Moved - Sample;
							// For a fraction of 0.25 the weight is 0.5625 + 0.0625 = 0.625. The
							// joints move by 1.2 and 0.4 Delta, and the sample by 0.75 × 1.2 +
							// 0.25 × 0.4 = 1 Delta.
							const float Weight = (1.0f - Fraction) * (1.0f - Fraction) + Fraction * Fraction;
							ApplyHardContact(Chain, Joint, Chain.Positions[Joint] + Delta * (1.0f - Fraction) / Weight);
							ApplyHardContact(Other, Joint, Other.Positions[Joint] + Delta * Fraction / Weight);
							bMoved = true;
						}
					}
				}
				// Unlike the restore in the first half of the round, this one also runs in the
				// last round. Both chains were pushed at the same rows, so both are restored over
				// this chain's range.
				if (bMoved)
				{
					for (int32 Joint = Info.Pin + 1; Joint <= Info.NumJoints; ++Joint)
					{
						RestoreLength(Chain, Joint);
					}
					for (int32 Joint = Info.Pin + 1; Joint <= Info.NumJoints; ++Joint)
					{
						RestoreLength(Other, Joint);
					}
				}
			}
		}
	}

	void SolveRingsPlain(FSimContext& Ctx)
	{
		const FSolverSettings& Settings = Ctx.Settings;
		// Written as a negated comparison so that a NaN stiffness also ends the pass.
		if (!Settings.bRingConstraint || !(Settings.RingStiffness > 0.0f))
		{
			return;
		}
		const float WorldScale = Settings.WorldScale;
		const float Keep = 1.0f - Settings.CollisionBounce;
		for (int32 Iteration = 0; Iteration < RingIterations; ++Iteration)
		{
			for (int32 ChainIndex = 0; ChainIndex < Ctx.Chains.Num(); ++ChainIndex)
			{
				FQVPhysicsChain& Chain = Ctx.Chains[ChainIndex];
				const FChainKind Kind = Ctx.Kind(Chain);
				if (!Kind.bValid || !Kind.IsCloth())
				{
					continue;
				}
				// The neighbour search is given the animated target positions here, whereas the
				// edge passes give it AnimPositions.
				const int32 OtherIndex = JoinableNeighbour(Ctx.Chains, ChainIndex, RingMaxRootDistanceCm * WorldScale,
					&FQVPhysicsChain::AnimTargetPositions);
				if (OtherIndex == INDEX_NONE)
				{
					continue;
				}
				FQVPhysicsChain& Other = Ctx.Chains[OtherIndex];
				for (int32 Joint = Kind.Pin() + 1; Joint <= Chain.BoneIndices.Num(); ++Joint)
				{
					SolveRingRow(Chain, Other, Joint, Settings, Keep);
				}
			}
			// Lengths wait until all pairs are solved, because a chain can be in two of them: with
			// its own neighbour and as the neighbour of another.
			for (FQVPhysicsChain& Chain : Ctx.Chains)
			{
				const FChainKind Kind = Ctx.Kind(Chain);
				if (!Kind.bValid || !Kind.IsCloth())
				{
					continue;
				}
				for (int32 Joint = Kind.Pin() + 1; Joint <= Chain.BoneIndices.Num(); ++Joint)
				{
					RestoreLength(Chain, Joint);
				}
			}
		}
	}

	void SolveEdgesPlain(FSimContext& Ctx)
	{
		const float MaxRootDistance = EdgeMaxRootDistanceCm * Ctx.Settings.WorldScale;
		for (int32 Iteration = 0; Iteration < EdgeIterations; ++Iteration)
		{
			for (int32 ChainIndex = 0; ChainIndex < Ctx.Chains.Num(); ++ChainIndex)
			{
				FQVPhysicsChain& Chain = Ctx.Chains[ChainIndex];
				const FChainKind Kind = Ctx.Kind(Chain);
				if (!Kind.bValid || !Kind.IsCloth())
				{
					continue;
				}
				const int32 NumJoints = Chain.BoneIndices.Num();
				// The chain's own segments, starting with the one from the root. Pinned rows can
				// be passed as they are, since EdgePushPlain gives them weight 0.
				for (int32 Joint = 1; Joint <= NumJoints; ++Joint)
				{
					EdgePushPlain(Ctx, Chain, Joint - 1, Chain, Joint);
				}
				const int32 OtherIndex = JoinableNeighbour(Ctx.Chains, ChainIndex, MaxRootDistance, &FQVPhysicsChain::AnimPositions);
				if (OtherIndex == INDEX_NONE)
				{
					continue;
				}
				FQVPhysicsChain& Other = Ctx.Chains[OtherIndex];
				for (int32 Joint = 1; Joint <= NumJoints; ++Joint)
				{
					// Straight edge and both diagonals to the neighbour. Two joints give the edges
					// 1-1, 1-2, 2-2 and 2-1; the two conditions keep the diagonals within rows 1
					// to NumJoints.
					EdgePushPlain(Ctx, Chain, Joint, Other, Joint);
					if (Joint < NumJoints)
					{
						EdgePushPlain(Ctx, Chain, Joint, Other, Joint + 1);
					}
					if (Joint > 1)
					{
						EdgePushPlain(Ctx, Chain, Joint, Other, Joint - 1);
					}
				}
			}
			for (FQVPhysicsChain& Chain : Ctx.Chains)
			{
				const FChainKind Kind = Ctx.Kind(Chain);
				if (!Kind.bValid || !Kind.IsCloth())
				{
					continue;
				}
				// The Max keeps Joint - 1 from falling below the root if the pin is negative.
				for (int32 Joint = FMath::Max(1, Kind.Pin() + 1); Joint <= Chain.BoneIndices.Num(); ++Joint)
				{
					RestoreLength(Chain, Joint);
				}
			}
		}
	}

	// Tests fixed sample points on the straight edges between neighbouring chains, not the closest
	// point of the edge, and leaves out diagonals and the chain's own segments.
	void SolvePointSampledEdgesPlain(FSimContext& Ctx)
	{
		const float MaxRootDistance = EdgeMaxRootDistanceCm * Ctx.Settings.WorldScale;
		const float Keep = 1.0f - Ctx.Settings.CollisionBounce;
		for (int32 Iteration = 0; Iteration < EdgeIterations; ++Iteration)
		{
			for (int32 ChainIndex = 0; ChainIndex < Ctx.Chains.Num(); ++ChainIndex)
			{
				FQVPhysicsChain& Chain = Ctx.Chains[ChainIndex];
				const FChainKind Kind = Ctx.Kind(Chain);
				if (!Kind.bValid || !Kind.IsCloth())
				{
					continue;
				}
				const int32 OtherIndex = JoinableNeighbour(Ctx.Chains, ChainIndex, MaxRootDistance, &FQVPhysicsChain::AnimPositions);
				if (OtherIndex == INDEX_NONE)
				{
					continue;
				}
				FQVPhysicsChain& Other = Ctx.Chains[OtherIndex];
				for (int32 Joint = 1; Joint <= Chain.BoneIndices.Num(); ++Joint)
				{
					for (const float Fraction : EdgeSampleFractions)
					{
						for (int32 CapsuleIndex = 0; CapsuleIndex < Ctx.NumCapsules(); ++CapsuleIndex)
						{
							const FQVRuntimeCapsule& Capsule = Ctx.Capsules[CapsuleIndex];
							if (!Capsule.bCollidesCloth)
							{
								continue;
							}
							// Recomputed for each capsule, because a hit on the previous one has
							// moved both joints and restored their lengths.
							const FVector Sample = Chain.Positions[Joint] + (Other.Positions[Joint] - Chain.Positions[Joint]) * Fraction;
														FVector Push;
							if (Penetration(Ctx, Sample, Capsule, Push, EdgeRestFloor(Ctx, Chain, Joint, Other, Joint, CapsuleIndex),
									Ctx.MarginFor(false, Capsule, Chain), false))
							{
								// The joint nearer to the sample takes more: at 0.5 both move by
								// the full Push, at 0.25 they move by 1.5 and 0.5 of it.
								const FVector MoveA = Push * (2.0f * (1.0f - Fraction));
								const FVector MoveB = Push * (2.0f * Fraction);
								Chain.Positions[Joint] += MoveA;
								Other.Positions[Joint] += MoveB;
								Chain.PrevPositions[Joint] += MoveA * Keep;
								Other.PrevPositions[Joint] += MoveB * Keep;
								RestoreLength(Chain, Joint);
								RestoreLength(Other, Joint);
							}
						}
					}
				}
				// The restores after a push handle only the pushed row. This walk also covers the
				// rows below it before the next chain is sampled.
				RestoreClothLengthsPlain(Ctx);
			}
		}
	}

	// Out must already hold the points 0 to NumJoints and is corrected in place. Points up to the
	// pin are read but not moved.
	void ProjectOutputPlain(const FCapsuleView& Ctx, const FQVPhysicsChain& Chain, const FChainKind& Kind, TArray<FVector>& Out)
	{
		const bool bHair = Kind.IsHair();
		const int32 NumCapsules = Ctx.NumCapsules();
		const int32 NumJoints = Chain.BoneIndices.Num();
		const float WorldScale = Ctx.Settings.WorldScale;
		for (int32 Round = 0; Round < OutputProjectionRounds; ++Round)
		{
			bool bMoved = false;
			for (int32 Joint = Kind.Pin() + 1; Joint <= NumJoints; ++Joint)
			{
				FVector& Point = Out[Joint];
				auto Project = [&](int32 CapsuleIndex) -> bool
				{
					const FQVRuntimeCapsule& Capsule = Ctx.Capsules[CapsuleIndex];
					const float T = AxisParameter(Out[Joint], Capsule.AxisA, Capsule.AxisB);
					const FVector Q = PointOnAxis(Capsule.AxisA, Capsule.AxisB, T);
					float Allowed = 0.0f;
					if (bHair)
					{
						Allowed = (Ctx.CapRadius(Capsule, T, true) + Ctx.Settings.Margins.MarginCm) * WorldScale;
						if (Capsule.bHairPoseFloor)
						{
							float PoseFloor = 0.0f;
							// A flagged capsule may not push hair further out than its pose had
							// it. The animated floor comes first, then the clearance measured at
							// initialisation. That list is sample-major, so the bare capsule index
							// reads sample 0, the joint itself.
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
							Allowed = FMath::Min(Allowed, RestFloor(Ctx, Chain, Joint, CapsuleIndex, ESegmentSample::Joint));
						}
					}
					if (Distance < Allowed)
					{
						// A point on the axis has no direction of its own and goes up along Z. The
						// push is not limited per step: the point lands exactly Allowed from Q.
						const FVector Direction = Distance <= MinLengthCm ? FVector(0.0, 0.0, 1.0) : (Out[Joint] - Q) / Distance;
						Point = Q + Direction * Allowed;
						return true;
					}
					return false;
				};
				for (int32 CapsuleIndex = 0; CapsuleIndex < NumCapsules; ++CapsuleIndex)
				{
					if (FCapsuleView::CollidesWith(Ctx.Capsules[CapsuleIndex], bHair))
					{
						bMoved = Project(CapsuleIndex) || bMoved;
					}
				}
			}
			// If nothing moved, every point already meets its distances and further rounds would
			// change nothing.
			if (!bMoved)
			{
				break;
			}
			// The last round ends on the collision result, so segments may keep a changed length
			// but are not drawn back into a capsule.
			if (Round < OutputProjectionRounds - 1)
			{
				for (int32 Joint = Kind.Pin() + 1; Joint <= NumJoints; ++Joint)
				{
					const FVector Edge = Out[Joint] - Out[Joint - 1];
					const float Length = static_cast<float>(Edge.Size());
					// A segment this short has no usable direction and is left alone. Otherwise
					// the edge is rescaled from its parent: (0,0,-8) with rest length 10 becomes
					// (0,0,-10).
					if (Length > MinLengthCm)
					{
						Out[Joint] = Out[Joint - 1] + Edge * Chain.RestLengths[Joint - 1] / Length;
					}
				}
			}
		}
	}
}
