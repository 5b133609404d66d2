#include "Physics/QVSoftCollision.h"

#include "Physics/QVCapsuleContact.h"
#include "Physics/QVPhysicsConstants.h"
#include "Physics/QVRestClearance.h"

namespace QVPhysics
{
	FVector SoftCollideJoint(const FCapsuleView& Ctx, const FQVPhysicsChain& Chain, int32 Joint, FVector& P, bool bHair)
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
			return RestFloor(Ctx, Chain, Joint, CapsuleIndex, static_cast<ESegmentSample>(Mode));
		};

		const FVector& Parent = Chain.Positions[Joint - 1];
		FVector PushSum = FVector::ZeroVector;
		for (int32 Round = 0; Round < SoftCollisionRounds; ++Round)
		{
			bool bPushed = false;
			for (int32 CapsuleIndex = 0; CapsuleIndex < NumCapsules; ++CapsuleIndex)
			{
				const FQVRuntimeCapsule& Capsule = Ctx.Capsules[CapsuleIndex];
				if (!FCapsuleView::CollidesWith(Capsule, bHair))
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
}
