// The component-space rotation and location of a simulated bone as the write-back gives it: the animated rotation
// swung from the animated direction onto the simulated one, then brought into component space. One bone at a time,
// or four consecutive joints of a chain over the vector registers with each lane the same IEEE operations in the same
// order.
#pragma once

#include "CoreMinimal.h"
#include "Physics/QVFixedStep.h"
#include "Physics/QVSegmentMath.h"

namespace QVPhysics
{
	struct FSwungBone
	{
		FQuat Rotation;
		FVector Location;
	};

	/**
	 * Joint Joint of a chain: aimed from its animated point to its simulated child (AnimPositions and OutPositions hold
	 * at least Joint + 2 points), the swing applied after AnimRotation, the result in component space.
	 */
	FORCEINLINE FSwungBone SwingBone(const FVector* AnimPositions, const FVector* OutPositions, const FQuat& AnimRotation, int32 Joint,
		const FWorldToComponent& ToComponent)
	{
		const FVector AnimDirection = SafeUnit(AnimPositions[Joint + 1] - AnimPositions[Joint]);
		const FVector SimDirection = SafeUnit(OutPositions[Joint + 1] - OutPositions[Joint]);
		const FQuat WorldRotation = SwungRotation(AnimDirection, SimDirection, AnimRotation);
		return {ToComponent.InverseRotation * WorldRotation, ToComponent(OutPositions[Joint])};
	}

	/** One joint for the four-lane swing, from any chain: its rows at the joint (Anim[0..1], Sim[0..1]) and its rotation. */
	struct FSwingJoint
	{
		const FVector* Anim;
		const FVector* Sim;
		const FQuat* AnimRotation;
	};

	/** SwingBone of one joint given as FSwingJoint. */
	FORCEINLINE FSwungBone SwingBone(const FSwingJoint& Joint, const FWorldToComponent& ToComponent)
	{
		return SwingBone(Joint.Anim, Joint.Sim, *Joint.AnimRotation, 0, ToComponent);
	}

	/**
	 * SwingBone of four joints from any chains (a joint may be given in more than one lane), bit for bit. Returns false
	 * and writes nothing when a joint's two directions point apart (the swing's half-turn case) or are not numbers:
	 * those joints take SwingBone.
	 */
	bool SwingFourBones(const FSwingJoint (&Joints)[4], const FWorldToComponent& ToComponent, FSwungBone (&Out)[4]);

	/**
	 * SwingBone of joints First..First + 3 (the rows hold at least First + 5 points, AnimRotations First + 4), bit for
	 * bit. Returns false and writes nothing when a joint's two directions point apart (the swing's half-turn case) or
	 * are not numbers: those joints take SwingBone.
	 */
	bool SwingFourBones(const FVector* AnimPositions, const FVector* OutPositions, const FQuat* AnimRotations, int32 First,
		const FWorldToComponent& ToComponent, FSwungBone (&Out)[4]);
}
