#include "gait/GaitTestMeshes.h"

#include "Animation/Skeleton.h"
#include "Engine/SkeletalMesh.h"

FReferenceSkeleton MakeReferenceSkeleton(const FTestSkeleton& Skeleton)
{
	FReferenceSkeleton RefSkeleton;
	FReferenceSkeletonModifier Modifier(RefSkeleton, nullptr);
	const TArray<FTransform> Local = Skeleton.LocalPose();
	for (int32 Bone = 0; Bone < Skeleton.Names.Num(); ++Bone)
	{
		Modifier.Add(FMeshBoneInfo(Skeleton.Names[Bone], Skeleton.Names[Bone].ToString(), Skeleton.Parents[Bone]), Local[Bone], true);
	}
	return RefSkeleton;
}

TArray<FBoneIndexType> RequiredBones(const FReferenceSkeleton& RefSkeleton, const TArray<FString>& Dropped)
{
	TArray<FBoneIndexType> Required;
	for (int32 Bone = 0; Bone < RefSkeleton.GetNum(); ++Bone)
	{
		if (!Dropped.Contains(RefSkeleton.GetBoneName(Bone).ToString()))
		{
			Required.Add(static_cast<FBoneIndexType>(Bone));
		}
	}
	return Required;
}

USkeletalMesh* MakeMesh(const FTestSkeleton& Skeleton)
{
	USkeletalMesh* Mesh = NewObject<USkeletalMesh>();
	Mesh->GetRefSkeleton() = MakeReferenceSkeleton(Skeleton);
	USkeleton* Asset = NewObject<USkeleton>();
	Asset->MergeAllBonesToBoneTree(Mesh);
	Mesh->SetSkeleton(Asset);
	return Mesh;
}
