#include "ReferenceSkeleton.h"

#include "EngineLogs.h"

int32 FReferenceSkeleton::FindBoneIndex(const FName& BoneName) const
{
	if (BoneName.IsNone())
	{
		return INDEX_NONE;
	}
	// Linear: skeletons have a few hundred bones and names are looked up when bone caches are rebuilt.
	for (int32 Index = 0; Index < RefBoneInfo.Num(); ++Index)
	{
		if (RefBoneInfo[Index].Name == BoneName)
		{
			return Index;
		}
	}
	return INDEX_NONE;
}

bool FReferenceSkeleton::BoneIsChildOf(const int32 ChildBoneIndex, const int32 ParentBoneIndex) const
{
	if (!IsValidIndex(ChildBoneIndex) || !IsValidIndex(ParentBoneIndex) || ParentBoneIndex >= ChildBoneIndex)
	{
		return false;
	}
	int32 Index = GetParentIndex(ChildBoneIndex);
	while (Index != INDEX_NONE)
	{
		if (Index == ParentBoneIndex)
		{
			return true;
		}
		Index = GetParentIndex(Index);
	}
	return false;
}

int32 FReferenceSkeleton::GetDepthBetweenBones(const int32 BoneIndex, const int32 ParentBoneIndex) const
{
	if (!IsValidIndex(BoneIndex) || !IsValidIndex(ParentBoneIndex) || ParentBoneIndex > BoneIndex)
	{
		return INDEX_NONE;
	}
	int32 Depth = 0;
	int32 Index = BoneIndex;
	while (Index != INDEX_NONE)
	{
		if (Index == ParentBoneIndex)
		{
			return Depth;
		}
		Index = GetParentIndex(Index);
		++Depth;
	}
	return INDEX_NONE;
}

int32 FReferenceSkeleton::GetDirectChildBones(int32 ParentBoneIndex, TArray<int32>& Children) const
{
	Children.Reset();
	for (int32 Index = ParentBoneIndex + 1; Index < GetNum(); ++Index)
	{
		if (GetParentIndex(Index) == ParentBoneIndex)
		{
			Children.Add(Index);
		}
	}
	return Children.Num();
}

void FReferenceSkeleton::EnsureParentsExistAndSort(TArray<FBoneIndexType>& InOutBoneUnsortedArray) const
{
	const int32 NumBones = GetNum();
	TArray<uint8> bWanted;
	bWanted.Init(0, NumBones);
	for (const FBoneIndexType BoneIndex : InOutBoneUnsortedArray)
	{
		if ((int32)BoneIndex < NumBones)
		{
			bWanted[BoneIndex] = 1;
		}
	}
	// Walk down from the last bone so every ancestor of a wanted bone is marked before it is visited.
	for (int32 Index = NumBones - 1; Index > 0; --Index)
	{
		if (bWanted[Index])
		{
			const int32 ParentIndex = GetParentIndex(Index);
			if (ParentIndex != INDEX_NONE)
			{
				bWanted[ParentIndex] = 1;
			}
		}
	}
	InOutBoneUnsortedArray.Reset();
	for (int32 Index = 0; Index < NumBones; ++Index)
	{
		if (bWanted[Index])
		{
			InOutBoneUnsortedArray.Add((FBoneIndexType)Index);
		}
	}
}

void FReferenceSkeleton::Empty(int32 Size)
{
	RefBoneInfo.Empty(Size);
	RefBonePose.Empty(Size);
}

void FReferenceSkeletonModifier::Add(const FMeshBoneInfo& BoneInfo, const FTransform& BonePose, const bool bAllowMultipleRoots)
{
	const int32 NumBones = RefSkeleton.GetNum();
	if (BoneInfo.Name.IsNone())
	{
		UE_LOG(LogAnimation, Error, TEXT("Reference skeleton: a bone without a name was not added."));
		return;
	}
	if (RefSkeleton.FindBoneIndex(BoneInfo.Name) != INDEX_NONE)
	{
		UE_LOG(LogAnimation, Error, TEXT("Reference skeleton: bone '%s' already exists and was not added again."), *BoneInfo.Name.ToString());
		return;
	}
	if (NumBones >= 65535)
	{
		UE_LOG(LogAnimation, Error, TEXT("Reference skeleton: bone '%s' was not added, the skeleton is full."), *BoneInfo.Name.ToString());
		return;
	}
	if (BoneInfo.ParentIndex == INDEX_NONE)
	{
		if (NumBones > 0 && !bAllowMultipleRoots)
		{
			UE_LOG(LogAnimation, Error, TEXT("Reference skeleton: bone '%s' has no parent but the skeleton already has a root; not added."), *BoneInfo.Name.ToString());
			return;
		}
	}
	else if (BoneInfo.ParentIndex < 0 || BoneInfo.ParentIndex >= NumBones)
	{
		UE_LOG(LogAnimation, Error, TEXT("Reference skeleton: bone '%s' names parent %d, which does not exist yet; not added."), *BoneInfo.Name.ToString(), BoneInfo.ParentIndex);
		return;
	}
	RefSkeleton.RefBoneInfo.Add(BoneInfo);
	RefSkeleton.RefBonePose.Add(BonePose);
}

void FReferenceSkeletonModifier::UpdateRefPoseTransform(const int32 BoneIndex, const FTransform& BonePose)
{
	if (!RefSkeleton.IsValidIndex(BoneIndex))
	{
		UE_LOG(LogAnimation, Error, TEXT("Reference skeleton: no bone %d to update."), BoneIndex);
		return;
	}
	RefSkeleton.RefBonePose[BoneIndex] = BonePose;
}
