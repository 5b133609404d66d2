/*
 * Holds the lookups of an IK Rig: retarget chains by name, and a flat copy of a skeleton's names,
 * parents and global reference pose. The three skeleton arrays share one bone index and are filled
 * and emptied together.
 */
#include "Rig/IKRigDefinition.h"

#include "Engine/SkeletalMesh.h"
#include "IKRigLog.h"
#include "ReferenceSkeleton.h"

DEFINE_LOG_CATEGORY(LogIKRig);

FBoneChain* FRetargetDefinition::GetEditableBoneChainByName(FName ChainName)
{
	for (FBoneChain& Chain : BoneChains)
	{
		if (Chain.ChainName == ChainName)
		{
			// Points into BoneChains, so adding or removing chains can invalidate it.
			return &Chain;
		}
	}
	return nullptr;
}

const FBoneChain* FRetargetDefinition::GetBoneChainByName(FName ChainName) const
{
	return const_cast<FRetargetDefinition*>(this)->GetEditableBoneChainByName(ChainName);
}

void FIKRigSkeleton::SetInputSkeleton(const FReferenceSkeleton& RefSkeleton)
{
	Reset();
	const int32 NumBones = RefSkeleton.GetNum();
	BoneNames.Reserve(NumBones);
	ParentIndices.Reserve(NumBones);
	RefPoseGlobal.Reserve(NumBones);
	for (int32 Bone = 0; Bone < NumBones; ++Bone)
	{
		const int32 Parent = RefSkeleton.GetParentIndex(Bone);
		BoneNames.Add(RefSkeleton.GetBoneName(Bone));
		ParentIndices.Add(Parent);
		const FTransform& Local = RefSkeleton.GetRefBonePose()[Bone];
		// Reads the parent's global from the entries already added, so parents must precede their
		// children.
		RefPoseGlobal.Add(Parent == INDEX_NONE ? Local : Local * RefPoseGlobal[Parent]);
	}
}

int32 FIKRigSkeleton::GetBoneIndexFromName(const FName InName) const
{
	for (int32 Bone = 0; Bone < BoneNames.Num(); ++Bone)
	{
		if (BoneNames[Bone] == InName)
		{
			return Bone;
		}
	}
	return INDEX_NONE;
}

bool FIKRigSkeleton::IsSelfOrAncestorOf(int32 Ancestor, int32 BoneIndex) const
{
	// A bone counts as its own ancestor. The root's parent, INDEX_NONE, ends the walk, and an
	// invalid BoneIndex gives false at once.
	for (int32 Bone = BoneIndex; ParentIndices.IsValidIndex(Bone); Bone = ParentIndices[Bone])
	{
		if (Bone == Ancestor)
		{
			return true;
		}
	}
	return false;
}

void FIKRigSkeleton::Reset()
{
	BoneNames.Reset();
	ParentIndices.Reset();
	RefPoseGlobal.Reset();
}

UIKRigDefinition::UIKRigDefinition(const FObjectInitializer& ObjectInitializer)
	: Super(ObjectInitializer)
{
}

USkeletalMesh* UIKRigDefinition::GetPreviewMesh() const
{
	// May block while the mesh is loaded; gives null when none is set.
	return PreviewSkeletalMesh.LoadSynchronous();
}
