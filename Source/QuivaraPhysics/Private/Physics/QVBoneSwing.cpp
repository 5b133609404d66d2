/*
 * Swings four joints in one call: the array form packs four consecutive joints into FSwingJoint
 * rows, and the joint form runs them through SwingFourLanes and unpacks lane i into Out[i].
 */
#include "Physics/QVBoneSwing.h"

namespace QVPhysics
{
	bool SwingFourBones(const FVector* AnimPositions, const FVector* OutPositions, const FQuat* AnimRotations, int32 First,
		const FWorldToComponent& ToComponent, FSwungBone (&Out)[4])
	{
		// The last row reads its child as well, so both position arrays need at least First + 5
		// points.
		const FSwingJoint Joints[4] = {{AnimPositions + First, OutPositions + First, AnimRotations + First},
			{AnimPositions + First + 1, OutPositions + First + 1, AnimRotations + First + 1},
			{AnimPositions + First + 2, OutPositions + First + 2, AnimRotations + First + 2},
			{AnimPositions + First + 3, OutPositions + First + 3, AnimRotations + First + 3}};
		return SwingFourBones(Joints, ToComponent, Out);
	}

	bool SwingFourBones(const FSwingJoint (&Joints)[4], const FWorldToComponent& ToComponent, FSwungBone (&Out)[4])
	{
		using namespace Lanes;
		FSwungLanes Swung;
		// One refused lane fails all four joints and leaves Out untouched.
		if (!SwingFourLanes(Joints, FWorldToComponentLanes(ToComponent), Swung))
		{
			return false;
		}
		Out[0] = {Get<0>(Swung.Rotation), Get<0>(Swung.Location)};
		Out[1] = {Get<1>(Swung.Rotation), Get<1>(Swung.Location)};
		Out[2] = {Get<2>(Swung.Rotation), Get<2>(Swung.Location)};
		Out[3] = {Get<3>(Swung.Rotation), Get<3>(Swung.Location)};
		return true;
	}
}
