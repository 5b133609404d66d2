#include "Engine/SkeletalMesh.h"

#include "Animation/Skeleton.h"
#include "UObject/ObjectSaveContext.h"

void USkeletalMesh::PreSave(FObjectPreSaveContext SaveContext)
{
	Super::PreSave(SaveContext);
	UE::Engine::Host::SaveBones(RefSkeleton, HostSavedBones);
	HostSavedBoundsOrigin = ImportedBounds.Origin;
	HostSavedBoundsExtent = ImportedBounds.BoxExtent;
	HostSavedSphereRadius = ImportedBounds.SphereRadius;
}

void USkeletalMesh::PostLoad()
{
	Super::PostLoad();
	if (RefSkeleton.GetNum() == 0 && HostSavedBones.Num() > 0)
	{
		UE::Engine::Host::LoadBones(HostSavedBones, RefSkeleton);
	}
	ImportedBounds = FBoxSphereBounds(HostSavedBoundsOrigin, HostSavedBoundsExtent, HostSavedSphereRadius);
}

USkeletalMesh::USkeletalMesh(const FObjectInitializer& ObjectInitializer)
	: Super(ObjectInitializer)
{
	LODInfo.AddDefaulted();
}

FSkeletalMeshLODInfo& USkeletalMesh::AddLODInfo()
{
	return LODInfo.AddDefaulted_GetRef();
}

void USkeletalMesh::HostGetRequiredBones(int32 LODIndex, TArray<FBoneIndexType>& OutRequiredBones) const
{
	const int32 NumBones = RefSkeleton.GetNum();
	TArray<uint8> bRemoved;
	bRemoved.Init(0, NumBones);
	const int32 LastLOD = FMath::Min(LODIndex, LODInfo.Num() - 1);
	for (int32 LOD = 0; LOD <= LastLOD; ++LOD)
	{
		for (const FBoneReference& Bone : LODInfo[LOD].BonesToRemove)
		{
			const int32 BoneIndex = RefSkeleton.FindBoneIndex(Bone.BoneName);
			// The root always stays: without it no pose can be built.
			if (BoneIndex > 0)
			{
				bRemoved[BoneIndex] = 1;
			}
		}
	}
	OutRequiredBones.Reset();
	for (int32 BoneIndex = 0; BoneIndex < NumBones; ++BoneIndex)
	{
		const int32 ParentIndex = RefSkeleton.GetParentIndex(BoneIndex);
		// Parents come first, so a removed parent is already marked when its child is visited.
		if (ParentIndex != INDEX_NONE && bRemoved[ParentIndex])
		{
			bRemoved[BoneIndex] = 1;
		}
		if (!bRemoved[BoneIndex])
		{
			OutRequiredBones.Add((FBoneIndexType)BoneIndex);
		}
	}
}

void USkeletalMesh::SetPostProcessAnimBlueprint(TSubclassOf<UAnimInstance> InPostProcessAnimBlueprint)
{
	PostProcessAnimBlueprint = InPostProcessAnimBlueprint;
	MarkPackageDirty();
}
