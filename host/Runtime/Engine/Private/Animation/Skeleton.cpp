#include "Animation/Skeleton.h"

#include "Engine/SkeletalMesh.h"
#include "EngineLogs.h"
#include "UObject/ObjectSaveContext.h"

namespace UE::Engine::Host
{
	void SaveBones(const FReferenceSkeleton& RefSkeleton, TArray<FHostSavedBone>& OutBones)
	{
		OutBones.Reset(RefSkeleton.GetNum());
		for (int32 Bone = 0; Bone < RefSkeleton.GetNum(); ++Bone)
		{
			FHostSavedBone& Saved = OutBones.AddDefaulted_GetRef();
			Saved.Name = RefSkeleton.GetBoneName(Bone);
			Saved.ParentIndex = RefSkeleton.GetParentIndex(Bone);
			Saved.LocalTransform = RefSkeleton.GetRefBonePose()[Bone];
		}
	}

	void LoadBones(const TArray<FHostSavedBone>& Bones, FReferenceSkeleton& OutRefSkeleton)
	{
		OutRefSkeleton.Empty();
		FReferenceSkeletonModifier Modifier(OutRefSkeleton, nullptr);
		for (const FHostSavedBone& Bone : Bones)
		{
			Modifier.Add(FMeshBoneInfo(Bone.Name, Bone.Name.ToString(), Bone.ParentIndex), Bone.LocalTransform);
		}
	}
}

USkeleton::USkeleton(const FObjectInitializer& ObjectInitializer)
	: Super(ObjectInitializer)
{
}

bool USkeleton::MergeAllBonesToBoneTree(const USkeletalMesh* InSkelMesh, bool bShowProgress)
{
	if (InSkelMesh == nullptr)
	{
		return false;
	}
	const FReferenceSkeleton& MeshRef = InSkelMesh->GetRefSkeleton();
	if (ReferenceSkeleton.GetNum() == 0)
	{
		ReferenceSkeleton = MeshRef;
		return true;
	}

	// Check the whole mesh first, so a failed merge changes nothing.
	for (int32 MeshIndex = 0; MeshIndex < MeshRef.GetNum(); ++MeshIndex)
	{
		const FName BoneName = MeshRef.GetBoneName(MeshIndex);
		const int32 MeshParent = MeshRef.GetParentIndex(MeshIndex);
		const FName MeshParentName = MeshParent == INDEX_NONE ? NAME_None : MeshRef.GetBoneName(MeshParent);
		const int32 SkeletonIndex = ReferenceSkeleton.FindBoneIndex(BoneName);
		if (SkeletonIndex != INDEX_NONE)
		{
			const int32 SkeletonParent = ReferenceSkeleton.GetParentIndex(SkeletonIndex);
			const FName SkeletonParentName = SkeletonParent == INDEX_NONE ? NAME_None : ReferenceSkeleton.GetBoneName(SkeletonParent);
			if (!(SkeletonParentName == MeshParentName))
			{
				UE_LOG(LogAnimation, Warning, TEXT("Skeleton %s: bone '%s' has another parent in mesh %s; bones not merged."), *GetName(), *BoneName.ToString(), *InSkelMesh->GetName());
				return false;
			}
		}
		else if (MeshParent == INDEX_NONE)
		{
			UE_LOG(LogAnimation, Warning, TEXT("Skeleton %s: mesh %s has another root '%s'; bones not merged."), *GetName(), *InSkelMesh->GetName(), *BoneName.ToString());
			return false;
		}
	}

	FReferenceSkeletonModifier Modifier(ReferenceSkeleton, this);
	for (int32 MeshIndex = 0; MeshIndex < MeshRef.GetNum(); ++MeshIndex)
	{
		const FName BoneName = MeshRef.GetBoneName(MeshIndex);
		if (ReferenceSkeleton.FindBoneIndex(BoneName) != INDEX_NONE)
		{
			continue;
		}
		// Mesh bones are parent-first, so a new bone's parent is in the skeleton by now.
		const int32 MeshParent = MeshRef.GetParentIndex(MeshIndex);
		const int32 SkeletonParent = ReferenceSkeleton.FindBoneIndex(MeshRef.GetBoneName(MeshParent));
		Modifier.Add(FMeshBoneInfo(BoneName, BoneName.ToString(), SkeletonParent), MeshRef.GetRefBonePose()[MeshIndex]);
	}
	return true;
}

void USkeleton::UpdateReferencePoseFromMesh(const USkeletalMesh* InSkelMesh)
{
	if (InSkelMesh == nullptr)
	{
		return;
	}
	const FReferenceSkeleton& MeshRef = InSkelMesh->GetRefSkeleton();
	FReferenceSkeletonModifier Modifier(ReferenceSkeleton, this);
	for (int32 SkeletonIndex = 0; SkeletonIndex < ReferenceSkeleton.GetNum(); ++SkeletonIndex)
	{
		const int32 MeshIndex = MeshRef.FindBoneIndex(ReferenceSkeleton.GetBoneName(SkeletonIndex));
		if (MeshIndex != INDEX_NONE)
		{
			Modifier.UpdateRefPoseTransform(SkeletonIndex, MeshRef.GetRefBonePose()[MeshIndex]);
		}
	}
}

void USkeleton::PreSave(FObjectPreSaveContext SaveContext)
{
	Super::PreSave(SaveContext);
	UE::Engine::Host::SaveBones(ReferenceSkeleton, HostSavedBones);
}

void USkeleton::PostLoad()
{
	Super::PostLoad();
	if (ReferenceSkeleton.GetNum() == 0 && HostSavedBones.Num() > 0)
	{
		UE::Engine::Host::LoadBones(HostSavedBones, ReferenceSkeleton);
	}
}

int32 USkeleton::GetSkeletonBoneIndexFromMeshBoneIndex(const USkeletalMesh* InSkelMesh, const int32 MeshBoneIndex) const
{
	if (InSkelMesh == nullptr || !InSkelMesh->GetRefSkeleton().IsValidIndex(MeshBoneIndex))
	{
		return INDEX_NONE;
	}
	return ReferenceSkeleton.FindBoneIndex(InSkelMesh->GetRefSkeleton().GetBoneName(MeshBoneIndex));
}

int32 USkeleton::GetMeshBoneIndexFromSkeletonBoneIndex(const USkeletalMesh* InSkelMesh, const int32 SkeletonBoneIndex) const
{
	if (InSkelMesh == nullptr || !ReferenceSkeleton.IsValidIndex(SkeletonBoneIndex))
	{
		return INDEX_NONE;
	}
	return InSkelMesh->GetRefSkeleton().FindBoneIndex(ReferenceSkeleton.GetBoneName(SkeletonBoneIndex));
}
