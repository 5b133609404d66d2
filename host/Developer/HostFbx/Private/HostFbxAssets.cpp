// Engine assets from a read scene: reference skeleton, skeleton and skeletal mesh, clips.
#include "HostFbx/HostFbxAssets.h"

#include "Animation/AnimSequence.h"
#include "Animation/Skeleton.h"
#include "Engine/SkeletalMesh.h"
#include "HostFbx/HostFbxReader.h"
#include "HostOnly/HostPoseSources.h"
#include "UObject/Package.h"
#include "UObject/UObjectGlobals.h"

namespace HostFbx
{
	bool BuildReferenceSkeleton(const FHostFbxScene& Scene, FReferenceSkeleton& OutRefSkeleton, FString& OutError)
	{
		OutRefSkeleton.Empty();
		if (Scene.Bones.Num() == 0)
		{
			OutError = TEXT("the file has no skeleton");
			return false;
		}
		// Check what the modifier would refuse, so the caller gets a reason instead of a partial skeleton.
		TSet<FName> Seen;
		for (int32 Index = 0; Index < Scene.Bones.Num(); ++Index)
		{
			const FHostFbxBone& Bone = Scene.Bones[Index];
			if (Bone.Name.IsNone())
			{
				OutError = FString::Printf(TEXT("bone %d has no name"), Index);
				return false;
			}
			bool bAlreadySeen = false;
			Seen.Add(Bone.Name, &bAlreadySeen);
			if (bAlreadySeen)
			{
				OutError = FString::Printf(TEXT("two bones are named %s (names ignore case)"), *Bone.Name.ToString());
				return false;
			}
			if (Index == 0 ? Bone.ParentIndex != INDEX_NONE : (Bone.ParentIndex < 0 || Bone.ParentIndex >= Index))
			{
				OutError = Index == 0 ? FString::Printf(TEXT("the first bone %s has a parent"), *Bone.Name.ToString())
									  : FString::Printf(TEXT("bone %s is a second root or comes before its parent"), *Bone.Name.ToString());
				return false;
			}
		}
		FReferenceSkeletonModifier Modifier(OutRefSkeleton, nullptr);
		for (const FHostFbxBone& Bone : Scene.Bones)
		{
			Modifier.Add(FMeshBoneInfo(Bone.Name, Bone.Name.ToString(), Bone.ParentIndex), Bone.LocalTransform);
		}
		if (OutRefSkeleton.GetNum() != Scene.Bones.Num())
		{
			OutError = TEXT("the reference skeleton refused a bone");
			OutRefSkeleton.Empty();
			return false;
		}
		return true;
	}

	USkeletalMesh* CreateSkeletalMesh(const FHostFbxScene& Scene, UObject* Outer, FName Name, USkeleton* Skeleton, FString& OutError)
	{
		FReferenceSkeleton RefSkeleton;
		if (!BuildReferenceSkeleton(Scene, RefSkeleton, OutError))
		{
			return nullptr;
		}
		UObject* MeshOuter = Outer != nullptr ? Outer : (UObject*)GetTransientPackage();
		USkeletalMesh* Mesh = NewObject<USkeletalMesh>(MeshOuter, Name);
		Mesh->GetRefSkeleton() = RefSkeleton;
		Mesh->SetImportedBounds(Scene.Bounds);
		USkeleton* Target = Skeleton;
		if (Target == nullptr)
		{
			const FName SkeletonName = Name.IsNone() ? FName() : FName(*(Name.ToString() + TEXT("_Skeleton")));
			Target = NewObject<USkeleton>(MeshOuter, SkeletonName);
		}
		if (!Target->MergeAllBonesToBoneTree(Mesh, false))
		{
			OutError = TEXT("the mesh's bone hierarchy does not match the skeleton's");
			return nullptr;
		}
		Mesh->SetSkeleton(Target);
		return Mesh;
	}

	USkeletalMesh* ImportSkeletalMesh(const FString& Path, FString& OutError)
	{
		FHostFbxScene Scene;
		FReadOptions Options;
		Options.bReadAnimations = false;
		if (!ReadScene(Path, Scene, OutError, Options))
		{
			return nullptr;
		}
		return CreateSkeletalMesh(Scene, nullptr, NAME_None, nullptr, OutError);
	}

	UAnimSequence* CreateAnimSequence(const FHostFbxScene& Scene, int32 AnimationIndex, USkeleton* Skeleton, UObject* Outer, FName Name)
	{
		if (!Scene.Animations.IsValidIndex(AnimationIndex) || Skeleton == nullptr || Scene.Animations[AnimationIndex].GetNumFrames() == 0)
		{
			return nullptr;
		}
		const FHostFbxAnimation& Animation = Scene.Animations[AnimationIndex];
		UAnimSequence* Sequence = NewObject<UAnimSequence>(Outer ? Outer : GetTransientPackage(), Name);
		Sequence->SetSkeleton(Skeleton);
		Sequence->HostSetFrameRate(Animation.FrameRate);
		for (int32 Track = 0; Track < Animation.TrackBoneNames.Num(); ++Track)
		{
			if (Skeleton->GetReferenceSkeleton().FindBoneIndex(Animation.TrackBoneNames[Track]) == INDEX_NONE)
			{
				continue;
			}
			FRawAnimSequenceTrack Keys;
			for (const FTransform& Frame : Animation.TrackFrames[Track])
			{
				Keys.PosKeys.Add(FVector3f(Frame.GetTranslation()));
				Keys.RotKeys.Add(FQuat4f(Frame.GetRotation()));
				Keys.ScaleKeys.Add(FVector3f(Frame.GetScale3D()));
			}
			Sequence->HostSetBoneTrackKeys(Animation.TrackBoneNames[Track], Keys);
		}
		return Sequence;
	}

	TSharedPtr<FHostAnimationClip> MakeAnimationClip(const FHostFbxScene& Scene, int32 AnimationIndex)
	{
		if (!Scene.Animations.IsValidIndex(AnimationIndex))
		{
			return nullptr;
		}
		const FHostFbxAnimation& Animation = Scene.Animations[AnimationIndex];
		TSharedPtr<FHostAnimationClip> Clip = MakeShared<FHostAnimationClip>();
		Clip->FrameRate = Animation.FrameRate;
		Clip->TrackBoneNames = Animation.TrackBoneNames;
		Clip->TrackFrames = Animation.TrackFrames;
		return Clip;
	}
}
