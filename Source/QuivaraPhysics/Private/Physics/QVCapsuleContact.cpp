/*
 * Decides whether a point is too close to a capsule and where it goes. Penetration measures the
 * distance itself and returns a capped push for the caller to apply, whereas
 * PushOntoAllowedDistance takes a distance already measured and puts the point exactly on its
 * limit. In both, a floor can only lower the allowed distance, so a point that rests inside the
 * radius is not driven out to it.
 */
#include "Physics/QVCapsuleContact.h"

#include "Physics/QVRestClearance.h"
#include "Physics/QVSegmentMath.h"

namespace QVPhysics
{
	bool AnimatedPoseFloor(const FQVPhysicsChain& Chain, int32 Row, const FQVRuntimeCapsule& Capsule, float& OutFloor)
	{
		if (Row < 0 || Row >= Chain.AnimTargetPositions.Num())
		{
			return false;
		}
		OutFloor = DistanceToSegment(Chain.AnimTargetPositions[Row], Capsule.AxisA, Capsule.AxisB) - ClearanceSlackCm;
		return true;
	}

	bool Penetration(const FCapsuleView& View, const FVector& P, const FQVRuntimeCapsule& Capsule, FVector& OutPush, float Floor, float Margin,
		bool bHair)
	{
		const float T = AxisParameter(P, Capsule.AxisA, Capsule.AxisB);
		const FVector Q = PointOnAxis(Capsule.AxisA, Capsule.AxisB, T);
		const float Distance = static_cast<float>((P - Q).Size());
		const float WorldScale = View.Settings.WorldScale;
		// The floor is compared after scaling. With radius 5, margin 1, scale 1 and a floor of 4
		// the limit is 4, so a point at 4.5 is left alone.
		const float Allowed = FMath::Min((FCapsuleView::CapRadius(Capsule, T, bHair) + Margin) * WorldScale, Floor);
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
		// At scale 1 with a cap of 2, a point 5 deep gets a push of 2 and one 0.5 deep gets 0.5.
		OutPush = Direction * FMath::Min(WorldScale * View.Settings.MaxPushPerStepCm, Allowed - Distance);
		return true;
	}

	bool PushOntoAllowedDistance(const FCapsuleView& View, int32 CapsuleIndex, FVector& X, const FVector& Q, float Distance, float Allowed, bool bHair,
		const FQVPhysicsChain* Chain, int32 Row, EContactPoint Type, const FQVPhysicsChain* ChainB, float Fraction)
	{
		const int32 NumCapsules = View.NumCapsules();
		const FQVRuntimeCapsule& Capsule = View.Capsules[CapsuleIndex];
		if (Chain != nullptr)
		{
			if (bHair)
			{
				if (Capsule.bHairPoseFloor && Row >= 0)
				{
					float PoseFloor = 0.0f;
					// The stored clearance serves only rows without an animated point; hair
					// against capsules without bHairPoseFloor keeps the full radius plus margin.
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
				Allowed = FMath::Min(Allowed, RestFloor(View, *Chain, Row, CapsuleIndex, ESegmentSample::Joint));
			}
			else if (Type == EContactPoint::SegmentMidpoint)
			{
				float Floor = RefChordFloor(View, *Chain, Row - 1, *Chain, Row, CapsuleIndex);
				// A chord floor above MissingFloor counts as absent, and the nearer of the two
				// third-point clearances replaces it.
				if (Floor > MissingFloor)
				{
					Floor = FMath::Min(RestFloor(View, *Chain, Row, CapsuleIndex, ESegmentSample::OneThird),
						RestFloor(View, *Chain, Row, CapsuleIndex, ESegmentSample::TwoThirds));
				}
				Allowed = FMath::Min(Allowed, Floor);
			}
			else if (Type == EContactPoint::BetweenChains && ChainB != nullptr)
			{
				float Floor = RefChordFloor(View, *Chain, Row, *ChainB, Row, CapsuleIndex);
				if (Floor > MissingFloor)
				{
					const float FloorA = RestFloor(View, *Chain, Row, CapsuleIndex, ESegmentSample::Joint);
					const float FloorB = RestFloor(View, *ChainB, Row, CapsuleIndex, ESegmentSample::Joint);
					// Both ends need a clearance to interpolate. FloorA 2, FloorB 4 and Fraction
					// 0.25 give 2.5, less the slack.
					if (FloorA < MissingFloor && FloorB < MissingFloor)
					{
						// The joints' clearances interpolated across, with a further slack.
						Floor = FMath::Max(FloorA + (FloorB - FloorA) * Fraction - ClearanceSlackCm, 0.0f);
					}
				}
				Allowed = FMath::Min(Allowed, Floor);
			}
		}

		// A pose floor can be negative, and no distance is below it, so the point then stays put.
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
}
