#include "Components/SkinnedMeshComponent.h"

#include "Engine/SkeletalMesh.h"

USkinnedMeshComponent::USkinnedMeshComponent(const FObjectInitializer& ObjectInitializer)
	: Super(ObjectInitializer)
{
}

int32 USkinnedMeshComponent::GetNumBones() const
{
	return SkeletalMeshAsset ? SkeletalMeshAsset->GetRefSkeleton().GetNum() : 0;
}

int32 USkinnedMeshComponent::GetBoneIndex(FName BoneName) const
{
	return SkeletalMeshAsset ? SkeletalMeshAsset->GetRefSkeleton().FindBoneIndex(BoneName) : INDEX_NONE;
}

FName USkinnedMeshComponent::GetBoneName(int32 BoneIndex) const
{
	if (SkeletalMeshAsset && SkeletalMeshAsset->GetRefSkeleton().IsValidIndex(BoneIndex))
	{
		return SkeletalMeshAsset->GetRefSkeleton().GetBoneName(BoneIndex);
	}
	return NAME_None;
}

FName USkinnedMeshComponent::GetParentBone(FName BoneName) const
{
	const int32 BoneIndex = GetBoneIndex(BoneName);
	if (BoneIndex == INDEX_NONE)
	{
		return NAME_None;
	}
	return GetBoneName(SkeletalMeshAsset->GetRefSkeleton().GetParentIndex(BoneIndex));
}

FTransform USkinnedMeshComponent::GetBoneTransform(int32 BoneIndex, const FTransform& LocalToWorld) const
{
	if (!ComponentSpaceTransforms.IsValidIndex(BoneIndex))
	{
		return FTransform::Identity;
	}
	return ComponentSpaceTransforms[BoneIndex] * LocalToWorld;
}

FVector USkinnedMeshComponent::GetBoneLocation(FName BoneName, EBoneSpaces::Type Space) const
{
	const int32 BoneIndex = GetBoneIndex(BoneName);
	if (!ComponentSpaceTransforms.IsValidIndex(BoneIndex))
	{
		return FVector::ZeroVector;
	}
	return Space == EBoneSpaces::ComponentSpace ? ComponentSpaceTransforms[BoneIndex].GetTranslation() : GetBoneTransform(BoneIndex).GetTranslation();
}

FQuat USkinnedMeshComponent::GetBoneQuaternion(FName BoneName, EBoneSpaces::Type Space) const
{
	const int32 BoneIndex = GetBoneIndex(BoneName);
	if (!ComponentSpaceTransforms.IsValidIndex(BoneIndex))
	{
		return FQuat::Identity;
	}
	return Space == EBoneSpaces::ComponentSpace ? ComponentSpaceTransforms[BoneIndex].GetRotation() : GetBoneTransform(BoneIndex).GetRotation();
}

FTransform USkinnedMeshComponent::GetSocketTransform(FName InSocketName, ERelativeTransformSpace TransformSpace) const
{
	const int32 BoneIndex = GetBoneIndex(InSocketName);
	if (!ComponentSpaceTransforms.IsValidIndex(BoneIndex))
	{
		return Super::GetSocketTransform(InSocketName, TransformSpace);
	}
	switch (TransformSpace)
	{
	case RTS_Component:
		return ComponentSpaceTransforms[BoneIndex];
	case RTS_ParentBoneSpace:
	{
		const int32 ParentIndex = SkeletalMeshAsset->GetRefSkeleton().GetParentIndex(BoneIndex);
		return ParentIndex == INDEX_NONE ? ComponentSpaceTransforms[BoneIndex] : ComponentSpaceTransforms[BoneIndex].GetRelativeTransform(ComponentSpaceTransforms[ParentIndex]);
	}
	case RTS_World:
	case RTS_Actor:
	default:
		return ComponentSpaceTransforms[BoneIndex] * GetComponentTransform();
	}
}

void USkinnedMeshComponent::SetForcedLOD(int32 InNewForcedLOD)
{
	const int32 NewForcedLOD = FMath::Max(InNewForcedLOD, 0);
	if (NewForcedLOD != ForcedLodModel)
	{
		ForcedLodModel = NewForcedLOD;
		OnLODChanged();
	}
}

int32 USkinnedMeshComponent::GetPredictedLODLevel() const
{
	const int32 NumLODs = SkeletalMeshAsset ? FMath::Max(SkeletalMeshAsset->GetLODNum(), 1) : 1;
	// The host has no screen-size selection: automatic means LOD 0.
	return ForcedLodModel > 0 ? FMath::Clamp(ForcedLodModel - 1, 0, NumLODs - 1) : 0;
}
