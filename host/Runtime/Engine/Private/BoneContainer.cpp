#include "BoneContainer.h"

#include "Animation/Skeleton.h"
#include "Engine/SkeletalMesh.h"

FBoneContainer::FBoneContainer() = default;

FBoneContainer::FBoneContainer(const FReferenceSkeleton& InRefSkeleton, const TArray<FBoneIndexType>& InRequiredBoneIndexArray)
	: RefSkeleton(&InRefSkeleton)
{
	Rebuild(InRequiredBoneIndexArray);
}

void FBoneContainer::InitializeTo(const TArray<FBoneIndexType>& InRequiredBoneIndexArray, UObject& InAsset)
{
	Asset = &InAsset;
	AssetSkeletalMesh = InAsset.IsA<USkeletalMesh>() ? static_cast<USkeletalMesh*>(&InAsset) : nullptr;
	AssetSkeleton = AssetSkeletalMesh ? AssetSkeletalMesh->GetSkeleton() : (InAsset.IsA<USkeleton>() ? static_cast<USkeleton*>(&InAsset) : nullptr);
	if (AssetSkeletalMesh)
	{
		RefSkeleton = &AssetSkeletalMesh->GetRefSkeleton();
	}
	else if (AssetSkeleton)
	{
		RefSkeleton = &AssetSkeleton->GetReferenceSkeleton();
	}
	else
	{
		RefSkeleton = nullptr;
	}
	Rebuild(InRequiredBoneIndexArray);
}

void FBoneContainer::Rebuild(const TArray<FBoneIndexType>& InRequiredBoneIndexArray)
{
	BoneIndicesArray.Reset();
	BoneSwitchArray.Reset();
	MeshToCompactIndex.Reset();
	CompactPoseParentBones.Reset();
	CompactPoseRefPoseBones.Reset();
	CompactToSkeletonIndex.Reset();
	SkeletonToCompactIndex.Reset();
	if (RefSkeleton == nullptr)
	{
		return;
	}

	BoneIndicesArray = InRequiredBoneIndexArray;
	RefSkeleton->EnsureParentsExistAndSort(BoneIndicesArray);

	const int32 NumRefBones = RefSkeleton->GetNum();
	const int32 NumCompact = BoneIndicesArray.Num();
	BoneSwitchArray.Init(0, NumRefBones);
	MeshToCompactIndex.Init(INDEX_NONE, NumRefBones);
	CompactPoseParentBones.Reserve(NumCompact);
	CompactPoseRefPoseBones.Reserve(NumCompact);
	const TArray<FTransform>& RefPose = RefSkeleton->GetRefBonePose();
	for (int32 CompactIndex = 0; CompactIndex < NumCompact; ++CompactIndex)
	{
		const int32 MeshIndex = BoneIndicesArray[CompactIndex];
		BoneSwitchArray[MeshIndex] = 1;
		MeshToCompactIndex[MeshIndex] = CompactIndex;
		// Parents are present and earlier in the list, so the parent's compact index is known here.
		const int32 ParentMeshIndex = RefSkeleton->GetParentIndex(MeshIndex);
		CompactPoseParentBones.Add(FCompactPoseBoneIndex(ParentMeshIndex == INDEX_NONE ? INDEX_NONE : MeshToCompactIndex[ParentMeshIndex]));
		CompactPoseRefPoseBones.Add(RefPose[MeshIndex]);
	}

	// Skeleton asset mapping, by bone name: mesh and skeleton may order or subset bones differently.
	CompactToSkeletonIndex.Init(INDEX_NONE, NumCompact);
	if (AssetSkeleton)
	{
		const FReferenceSkeleton& SkeletonRef = AssetSkeleton->GetReferenceSkeleton();
		SkeletonToCompactIndex.Init(INDEX_NONE, SkeletonRef.GetNum());
		for (int32 CompactIndex = 0; CompactIndex < NumCompact; ++CompactIndex)
		{
			const int32 SkeletonIndex = (RefSkeleton == &SkeletonRef)
				? (int32)BoneIndicesArray[CompactIndex]
				: SkeletonRef.FindBoneIndex(RefSkeleton->GetBoneName(BoneIndicesArray[CompactIndex]));
			CompactToSkeletonIndex[CompactIndex] = SkeletonIndex;
			if (SkeletonIndex != INDEX_NONE)
			{
				SkeletonToCompactIndex[SkeletonIndex] = CompactIndex;
			}
		}
	}
}

int32 FBoneContainer::GetPoseBoneIndexForBoneName(const FName& BoneName) const
{
	return RefSkeleton ? RefSkeleton->FindBoneIndex(BoneName) : INDEX_NONE;
}

int32 FBoneContainer::GetParentBoneIndex(const int32 BoneIndex) const
{
	return GetReferenceSkeleton().GetParentIndex(BoneIndex);
}

int32 FBoneContainer::GetDepthBetweenBones(const int32 BoneIndex, const int32 ParentBoneIndex) const
{
	return GetReferenceSkeleton().GetDepthBetweenBones(BoneIndex, ParentBoneIndex);
}

bool FBoneContainer::BoneIsChildOf(const int32 BoneIndex, const int32 ParentBoneIndex) const
{
	return GetReferenceSkeleton().BoneIsChildOf(BoneIndex, ParentBoneIndex);
}

bool FBoneContainer::BoneIsChildOf(const FCompactPoseBoneIndex& BoneIndex, const FCompactPoseBoneIndex& ParentBoneIndex) const
{
	if (!CompactPoseParentBones.IsValidIndex(BoneIndex.GetInt()) || !ParentBoneIndex.IsValid() || ParentBoneIndex >= BoneIndex)
	{
		return false;
	}
	FCompactPoseBoneIndex Index = CompactPoseParentBones[BoneIndex.GetInt()];
	while (Index.IsValid())
	{
		if (Index.GetInt() == ParentBoneIndex.GetInt())
		{
			return true;
		}
		Index = CompactPoseParentBones[Index.GetInt()];
	}
	return false;
}

FCompactPoseBoneIndex FBoneContainer::MakeCompactPoseIndex(const FMeshPoseBoneIndex& MeshIndex) const
{
	return FCompactPoseBoneIndex(MeshToCompactIndex.IsValidIndex(MeshIndex.GetInt()) ? MeshToCompactIndex[MeshIndex.GetInt()] : INDEX_NONE);
}

FCompactPoseBoneIndex FBoneContainer::GetCompactPoseIndexFromSkeletonIndex(const int32 SkeletonIndex) const
{
	return FCompactPoseBoneIndex(SkeletonToCompactIndex.IsValidIndex(SkeletonIndex) ? SkeletonToCompactIndex[SkeletonIndex] : INDEX_NONE);
}

int32 FBoneContainer::GetSkeletonIndex(const FCompactPoseBoneIndex& BoneIndex) const
{
	return CompactToSkeletonIndex.IsValidIndex(BoneIndex.GetInt()) ? CompactToSkeletonIndex[BoneIndex.GetInt()] : INDEX_NONE;
}

FSkeletonPoseBoneIndex FBoneContainer::GetSkeletonPoseIndexFromMeshPoseIndex(const FMeshPoseBoneIndex& MeshIndex) const
{
	if (AssetSkeleton == nullptr || RefSkeleton == nullptr || !RefSkeleton->IsValidIndex(MeshIndex.GetInt()))
	{
		return FSkeletonPoseBoneIndex(INDEX_NONE);
	}
	const FReferenceSkeleton& SkeletonRef = AssetSkeleton->GetReferenceSkeleton();
	if (RefSkeleton == &SkeletonRef)
	{
		return FSkeletonPoseBoneIndex(MeshIndex.GetInt());
	}
	return FSkeletonPoseBoneIndex(SkeletonRef.FindBoneIndex(RefSkeleton->GetBoneName(MeshIndex.GetInt())));
}

FMeshPoseBoneIndex FBoneContainer::GetMeshPoseIndexFromSkeletonPoseIndex(const FSkeletonPoseBoneIndex& SkeletonIndex) const
{
	if (AssetSkeleton == nullptr || RefSkeleton == nullptr)
	{
		return FMeshPoseBoneIndex(INDEX_NONE);
	}
	const FReferenceSkeleton& SkeletonRef = AssetSkeleton->GetReferenceSkeleton();
	if (!SkeletonRef.IsValidIndex(SkeletonIndex.GetInt()))
	{
		return FMeshPoseBoneIndex(INDEX_NONE);
	}
	if (RefSkeleton == &SkeletonRef)
	{
		return FMeshPoseBoneIndex(SkeletonIndex.GetInt());
	}
	return FMeshPoseBoneIndex(RefSkeleton->FindBoneIndex(SkeletonRef.GetBoneName(SkeletonIndex.GetInt())));
}

bool FBoneReference::Initialize(const FBoneContainer& RequiredBones)
{
	BoneIndex = RequiredBones.GetPoseBoneIndexForBoneName(BoneName);
	CachedCompactPoseIndex = BoneIndex == INDEX_NONE ? FCompactPoseBoneIndex(INDEX_NONE) : RequiredBones.MakeCompactPoseIndex(FMeshPoseBoneIndex(BoneIndex));
	return BoneIndex != INDEX_NONE;
}

bool FBoneReference::IsValidToEvaluate(const FBoneContainer& RequiredBones) const
{
	return BoneIndex != INDEX_NONE && RequiredBones.Contains((FBoneIndexType)BoneIndex);
}
