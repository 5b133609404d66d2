// Bone-list helpers shared by the rig builders. Build time only.
#pragma once

#include "CoreMinimal.h"
#include "QVGaitRig.h"

namespace QVGait
{
	/** Index of the first bone whose name equals Name (engine name equality, ignoring case), or INDEX_NONE. */
	int32 FindBone(const TArray<FName>& Names, FName Name);

	/** Parent indices that do not point at an earlier bone (negative, self, later or out of range) become -1. */
	void NormaliseParents(TArray<int32>& Parents);

	/**
	 * Component-space pose from parent-relative transforms: a bone whose parent index is negative or not below its own
	 * index keeps its local transform; any other is its local transform times its parent's component transform.
	 */
	void ComposeComponentSpacePose(const TArray<int32>& Parents, const TArray<FTransform>& LocalPose, TArray<FTransform>& OutPose);

	/** The part of V across the unit direction Along, safely normalised: a body axis made square to another. */
	FVector UnitAcross(const FVector& V, const FVector& Along);

	/**
	 * The reference frames every rig keeps: each bone's component-space pose in rig space (seen from BodyFrame), its
	 * frame relative to its parent's (roots keep an identity), and its reference 3-D scale; every flag starts Ordinary.
	 */
	void BuildRigReferenceFrames(const FRigidFrame& BodyFrame, const TArray<FTransform>& Pose, const TArray<int32>& Parents, TArray<FRigidFrame>& OutRigRefFrames,
		TArray<FRigidFrame>& OutLocalRefFrames, TArray<FVector>& OutRefScales, TArray<EGaitBoneFlag>& OutBoneFlags);
}
