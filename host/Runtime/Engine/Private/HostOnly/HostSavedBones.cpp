/*
 * Copies a reference skeleton's bones into a flat array and builds a skeleton back from such an
 * array. Bone order must be kept, because ParentIndex refers to positions in it.
 */
#include "HostOnly/HostSavedBones.h"

namespace UE::Engine::Host
{
	void SaveBones(const FReferenceSkeleton& RefSkeleton, TArray<FHostSavedBone>& OutBones)
	{
		OutBones.Reset();
		const TArray<FMeshBoneInfo>& Info = RefSkeleton.GetRefBoneInfo();
		const TArray<FTransform>& Pose = RefSkeleton.GetRefBonePose();
		for (int32 Index = 0; Index < Info.Num(); ++Index)
		{
			FHostSavedBone& Bone = OutBones.AddDefaulted_GetRef();
			Bone.Name = Info[Index].Name;
#if WITH_EDITORONLY_DATA
			Bone.ExportName = Info[Index].ExportName;
#endif
			Bone.ParentIndex = Info[Index].ParentIndex;
			// A bone without a matching pose entry gets identity, so each saved bone has a pose.
			Bone.Pose = Pose.IsValidIndex(Index) ? Pose[Index] : FTransform::Identity;
		}
	}

	void LoadBones(const TArray<FHostSavedBone>& Bones, FReferenceSkeleton& OutRefSkeleton)
	{
		// An empty array leaves the target skeleton as it was instead of emptying it.
		if (Bones.Num() == 0)
		{
			return;
		}
		OutRefSkeleton.Empty(Bones.Num());
		// The modifier rebuilds the skeleton's derived data when it goes out of scope, after the
		// last bone is added.
		FReferenceSkeletonModifier Modifier(OutRefSkeleton, nullptr);
		for (const FHostSavedBone& Bone : Bones)
		{
			Modifier.Add(FMeshBoneInfo(Bone.Name, Bone.ExportName, Bone.ParentIndex), Bone.Pose);
		}
	}
}
