#include "Physics/QVOutputProjection.h"

#include "Physics/QVCapsuleContact.h"
#include "Physics/QVPhysicsConstants.h"
#include "Physics/QVRestClearance.h"

namespace QVPhysics
{
	namespace
	{
		/** How far around a chain's output its region of candidate capsules extends, cm before world scale. */
		constexpr float OutputRegionGrowCm = 2.0f;

		/**
		 * One capsule's part of the projection of joint Joint at Point, from the capsule's entry of the pass table. The rest
		 * clearances are looked up only for a point inside the capsule's radius plus margin, as they only ever lower it.
		 * Returns whether Point moved.
		 */
		FORCEINLINE bool ProjectOntoPassCapsule(const FCapsuleView& View, const FPassCapsule& Pass, int32 CapsuleIndex, FVector& Point, bool bHair,
			EReachKind Kind, const FQVPhysicsChain& Chain, int32 Joint)
		{
			const float WorldScale = View.Settings.WorldScale;
			float T = 0.0f;
			FVector Q;
			float Distance = 0.0f;
			if (!ClosestOnPassAxis(Pass, static_cast<int32>(Kind), Point, T, Q, Distance))
			{
				return false;
			}
			float Allowed = 0.0f;
			if (bHair)
			{
				Allowed = (Pass.Radius + View.Settings.Margins.MarginCm) * WorldScale;
				if (Distance >= Allowed)
				{
					return false;
				}
				const FQVRuntimeCapsule& Capsule = View.Capsules[CapsuleIndex];
				if (Capsule.bHairPoseFloor)
				{
					float PoseFloor = 0.0f;
					if (AnimatedPoseFloor(Chain, Joint, Capsule, PoseFloor))
					{
						Allowed = FMath::Min(Allowed, PoseFloor);
					}
					else if (IsClearanceListValid(Chain.InitClearance, Joint, View.NumCapsules()))
					{
						Allowed = FMath::Min(Allowed, Chain.InitClearance[Joint][CapsuleIndex]);
					}
				}
			}
			else
			{
				const float Radius = Pass.bProfiled ? CapsuleRadiusAt(Pass.Radius, *Pass.Profile, T, false) : Pass.Radius;
				Allowed = (Radius + (Chain.bIsCape ? Pass.CapeMargin : Pass.ClothMargin)) * WorldScale;
				if (Distance >= Allowed)
				{
					return false;
				}
				Allowed = FMath::Min(Allowed, RestFloor(View, Chain, Joint, CapsuleIndex, ESegmentSample::Joint));
			}
			if (Distance < Allowed)
			{
				const FVector Direction = Distance <= MinLengthCm ? FVector(0.0, 0.0, 1.0) : (Point - Q) / Distance;
				Point = Q + Direction * Allowed;
				return true;
			}
			return false;
		}

		/**
		 * IsBeyondReach as a chain of tests that stops at the first coordinate beyond the box: the same answer (the tests
		 * have no side effects) in fewer instructions, whether a point passes every test (as in its own region) or fails
		 * one early (as for most candidates of a region). Height first: the points of hanging chains most often lie above
		 * or below a nearby capsule's reach.
		 */
		FORCEINLINE bool IsBeyondBox(const FVector& Min, const FVector& Max, const FVector& P)
		{
			return P.Z > Max.Z || P.Z < Min.Z || P.Y < Min.Y || P.Y > Max.Y || P.X < Min.X || P.X > Max.X;
		}

		/**
		 * Where a projection of X starts among the candidates in Mask: from the first one whose reach box (IsBeyondBox)
		 * holds X and whose reach from its axis's line does too, the two tests a projection starts with. A candidate before
		 * it would have let X go unmoved. Zero when none passes both.
		 */
		FORCEINLINE uint64 FirstWithinReachOf(const FPassCapsuleList& Capsules, uint64 Mask, const FVector& X, int32 K)
		{
			const FPassCapsule* Data = Capsules.GetData();
			for (uint64 Left = Mask; Left != 0; Left &= Left - 1)
			{
				const FPassCapsule& Capsule = Data[FMath::CountTrailingZeros64(Left)];
				if (IsBeyondBox(Capsule.ReachMin[K], Capsule.ReachMax[K], X))
				{
					continue;
				}
				const FVector FromA = X - Capsule.AxisA;
				if (!IsBeyondLineReach(Capsule, K, FromA, FVector::DotProduct(FromA, Capsule.Axis)))
				{
					return Left;
				}
			}
			return 0;
		}

		/** Puts output point Joint back at the chain's rest length from its parent along the current direction. */
		FORCEINLINE void RestoreOutputLength(const float* RestLengths, FVector* Out, int32 Joint)
		{
			const FVector Edge = Out[Joint] - Out[Joint - 1];
			const float Length = static_cast<float>(Edge.Size());
			if (Length > MinLengthCm)
			{
				Out[Joint] = Out[Joint - 1] + Edge * RestLengths[Joint - 1] / Length;
			}
		}

		/**
		 * The projection of one joint over a pass table and a region of candidates: every capsule one by one when the point
		 * lies outside the region, else the candidates from those in Left on (see ForEachPassCapsuleAmong).
		 */
		FORCENOINLINE bool ProjectOntoPassCapsules(const FCapsuleView& View, const FPassCapsuleList& Capsules, const FRegionCandidates& Region,
			uint64 Left, FVector& Point, bool bHair, EReachKind Kind, const FQVPhysicsChain& Chain, int32 Joint)
		{
			const FPassCapsule* PassCapsules = Capsules.GetData();
			if (!IsBeyondBox(Region.Min, Region.Max, Point))
			{
				return ForEachPassCapsuleAmong(Capsules, Region, Left, Point, bHair, Kind,
					[&](int32 CapsuleIndex)
					{ return ProjectOntoPassCapsule(View, PassCapsules[CapsuleIndex], CapsuleIndex, Point, bHair, Kind, Chain, Joint); });
			}
			return ForEachPassCapsule(Capsules, Region, Point, bHair, Kind,
				[&](int32 CapsuleIndex) { return ProjectOntoPassCapsule(View, PassCapsules[CapsuleIndex], CapsuleIndex, Point, bHair, Kind, Chain, Joint); });
		}
	}

	void ProjectOutput(const FCapsuleView& View, const FPassCapsuleList& Capsules, const FQVPhysicsChain& Chain, const FChainKind& Kind,
		TArray<FVector>& Out)
	{
		ProjectOutput(View, Capsules, GroupMask(Capsules, Kind.IsHair()), Chain, Kind, Out);
	}

	void ProjectOutput(const FCapsuleView& View, const FPassCapsuleList& Capsules, uint64 Group, const FQVPhysicsChain& Chain, const FChainKind& Kind,
		TArray<FVector>& Out)
	{
		const bool bHair = Kind.IsHair();
		const int32 NumJoints = Chain.BoneIndices.Num();
		const int32 FirstJoint = Kind.Pin() + 1;
		if (FirstJoint > NumJoints)
		{
			return;
		}
		const EReachKind ReachKind = ReachKindOf(bHair, Chain.bIsCape);
		// The output holds the chain's NumJoints + 1 points: read and written through its data.
		check(Out.Num() > NumJoints && Chain.RestLengths.Num() >= NumJoints);
		FVector* Points = Out.GetData();
		const float* RestLengths = Chain.RestLengths.GetData();
		const double Grow = OutputRegionGrowCm * View.Settings.WorldScale;
		const FRegionCandidates Region = GatherRegionCandidates(Capsules, Group, ReachKind, Out, FirstJoint, NumJoints, Grow);
		if (Region.Mask == 0 && Capsules.Num() <= MaskedCapsules && Grow >= 0.0)
		{
			// No capsule can reach a point of the region, and the region (the points' box, grown) holds every point: no
			// point would move.
			return;
		}
		for (int32 Round = 0; Round < OutputProjectionRounds; ++Round)
		{
			bool bMoved = false;
			// In the first round every point is still where the region was boxed, so inside it when not shrunk.
			const bool bInsideRegion = Round == 0 && Grow >= 0.0;
			for (int32 Joint = FirstJoint; Joint <= NumJoints; ++Joint)
			{
				FVector& Point = Points[Joint];
				// Most points lie beyond every candidate's reach: let them go without setting up the projection. The
				// candidates are scanned once: the projection starts at the first one that may reach the point.
				if (!bInsideRegion && IsBeyondBox(Region.Min, Region.Max, Point))
				{
					bMoved = ProjectOntoPassCapsules(View, Capsules, Region, Region.Mask, Point, bHair, ReachKind, Chain, Joint) || bMoved;
					continue;
				}
				const uint64 Left = FirstWithinReachOf(Capsules, Region.Mask, Point, static_cast<int32>(ReachKind));
				if (Left != 0 || Capsules.Num() > MaskedCapsules)
				{
					bMoved = ProjectOntoPassCapsules(View, Capsules, Region, Left, Point, bHair, ReachKind, Chain, Joint) || bMoved;
				}
			}
			if (!bMoved)
			{
				break;
			}
			// The pushes move single points by up to a capsule's radius: put the chain back at its bone lengths before the
			// next round looks again, except after the last round, whose pushes stand.
			if (Round < OutputProjectionRounds - 1)
			{
				for (int32 Joint = FirstJoint; Joint <= NumJoints; ++Joint)
				{
					RestoreOutputLength(RestLengths, Points, Joint);
				}
			}
		}
	}

	void ProjectOutput(const FCapsuleView& View, const FQVPhysicsChain& Chain, const FChainKind& Kind, TArray<FVector>& Out)
	{
		FPassCapsuleList Capsules;
		BuildPassCapsules(View, Capsules);
		ProjectOutput(View, Capsules, Chain, Kind, Out);
	}
}
