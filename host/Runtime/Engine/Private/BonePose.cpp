#include "BonePose.h"

void FCompactPose::SetBoneContainer(const FBoneContainer* InBoneContainer)
{
	BoneContainer = InBoneContainer;
	const int32 NumBones = InBoneContainer ? InBoneContainer->GetCompactPoseNumBones() : 0;
	if (Bones.Num() != NumBones)
	{
		Bones.Reset();
		Bones.Init(FTransform::Identity, NumBones);
	}
}

void FCompactPose::ResetToRefPose()
{
	const TArray<FTransform>& RefPose = GetBoneContainer().GetRefPoseCompactArray();
	Bones = RefPose;
}

void FCompactPose::ResetToAdditiveIdentity()
{
	const FTransform AdditiveIdentity(FQuat::Identity, FVector::ZeroVector, FVector::ZeroVector);
	for (FTransform& Bone : Bones)
	{
		Bone = AdditiveIdentity;
	}
}

void FCompactPose::CopyBonesFrom(const FCompactPose& SrcPose)
{
	if (this == &SrcPose)
	{
		return;
	}
	BoneContainer = SrcPose.BoneContainer;
	Bones = SrcPose.Bones;
}

void FCompactPose::CopyBonesFrom(const TArray<FTransform>& SrcPoseBones)
{
	check(SrcPoseBones.Num() == Bones.Num());
	Bones = SrcPoseBones;
}

void FCompactPose::MoveBonesFrom(FCompactPose& SrcPose)
{
	if (this == &SrcPose)
	{
		return;
	}
	BoneContainer = SrcPose.BoneContainer;
	Bones = MoveTemp(SrcPose.Bones);
	SrcPose.Bones.Reset();
}

void FCompactPose::NormalizeRotations()
{
	for (FTransform& Bone : Bones)
	{
		Bone.NormalizeRotation();
	}
}

bool FCompactPose::ContainsNaN() const
{
	for (const FTransform& Bone : Bones)
	{
		if (Bone.ContainsNaN())
		{
			return true;
		}
	}
	return false;
}

bool FCompactPose::IsNormalized() const
{
	for (const FTransform& Bone : Bones)
	{
		if (!Bone.IsRotationNormalized())
		{
			return false;
		}
	}
	return true;
}
