#include "RetargetTestAssets.h"

#include "Animation/Skeleton.h"
#include "AssetRegistry/AssetRegistryModule.h"
#include "Engine/SkeletalMesh.h"
#include "HostContent/MannequinRig.h"
#include "HostFbx/HostFbxAssets.h"
#include "HostFbx/HostFbxReader.h"
#include "Misc/Paths.h"
#include "UObject/Package.h"
#include "UObject/UObjectGlobals.h"

namespace RetargetTest
{
	namespace
	{
		/** Gives the mesh a skeleton of its own beside it and registers both. */
		void AddOwnSkeleton(USkeletalMesh* Mesh, const FString& Folder, const FString& Name)
		{
			UPackage* SkeletonPackage = CreatePackage(*FString::Printf(TEXT("/Game/%s/%s_Skeleton"), *Folder, *Name));
			USkeleton* Skeleton = NewObject<USkeleton>(SkeletonPackage, FName(*(Name + TEXT("_Skeleton"))), RF_Public | RF_Standalone);
			Skeleton->MergeAllBonesToBoneTree(Mesh);
			Mesh->SetSkeleton(Skeleton);
			Mesh->MarkPackageDirty();
			Skeleton->MarkPackageDirty();
			FAssetRegistryModule::AssetCreated(Mesh);
			FAssetRegistryModule::AssetCreated(Skeleton);
		}
	}

	bool IsFingerBone(const FString& Bone)
	{
		for (const TCHAR* Finger : { TEXT("thumb_"), TEXT("index_"), TEXT("middle_"), TEXT("ring_"), TEXT("pinky_") })
		{
			if (Bone.StartsWith(Finger))
			{
				return true;
			}
		}
		return false;
	}

	USkeletalMesh* MakeMannequinVariant(const FString& Folder, const FString& Name, TFunction<bool(const FString&)> Keep, TFunction<FString(const FString&)> Rename,
		double SpineBendDeg)
	{
		FReferenceSkeleton Mannequin;
		HostContent::BuildMannequinReferenceSkeleton(Mannequin);
		UPackage* Package = CreatePackage(*FString::Printf(TEXT("/Game/%s/%s"), *Folder, *Name));
		USkeletalMesh* Mesh = NewObject<USkeletalMesh>(Package, FName(*Name), RF_Public | RF_Standalone);
		FReferenceSkeletonModifier Modifier(Mesh->GetRefSkeleton(), nullptr);
		TArray<int32> NewIndex;
		for (int32 Bone = 0; Bone < Mannequin.GetNum(); ++Bone)
		{
			const FString BoneName = Mannequin.GetBoneName(Bone).ToString();
			const int32 Parent = Mannequin.GetParentIndex(Bone);
			const bool bKept = (Parent == INDEX_NONE || NewIndex[Parent] != INDEX_NONE) && (!Keep || Keep(BoneName));
			if (!bKept)
			{
				NewIndex.Add(INDEX_NONE);
				continue;
			}
			FTransform Local = Mannequin.GetRefBonePose()[Bone];
			if (SpineBendDeg != 0.0 && BoneName.StartsWith(TEXT("spine_")))
			{
				// Forward bend about the across axis of the component, taken into the parent's frame.
				FTransform ParentGlobal = FTransform::Identity;
				for (int32 Up = Parent; Up != INDEX_NONE; Up = Mannequin.GetParentIndex(Up))
				{
					ParentGlobal = ParentGlobal * Mannequin.GetRefBonePose()[Up];
				}
				const FVector AcrossInParent = ParentGlobal.GetRotation().Inverse().RotateVector(FVector(0.0, 1.0, 0.0));
				Local.SetRotation((FQuat(AcrossInParent, FMath::DegreesToRadians(SpineBendDeg)) * Local.GetRotation()).GetNormalized());
			}
			const FString NewName = Rename ? Rename(BoneName) : BoneName;
			NewIndex.Add(Mesh->GetRefSkeleton().GetNum());
			Modifier.Add(FMeshBoneInfo(FName(*NewName), NewName, Parent == INDEX_NONE ? INDEX_NONE : NewIndex[Parent]), Local);
		}
		AddOwnSkeleton(Mesh, Folder, Name);
		return Mesh;
	}

	USkeletalMesh* ImportHero(const FString& Folder)
	{
		FHostFbxScene Scene;
		FString Error;
		HostFbx::FReadOptions Options;
		Options.bReadAnimations = false;
		if (!HostFbx::ReadScene(FPaths::Combine(FString(TEXT(QV_SAMPLES_DIR)), TEXT("Hero/Hero.fbx")), Scene, Error, Options))
		{
			return nullptr;
		}
		UPackage* Package = CreatePackage(*FString::Printf(TEXT("/Game/%s/Hero"), *Folder));
		UPackage* SkeletonPackage = CreatePackage(*FString::Printf(TEXT("/Game/%s/Hero_Skeleton"), *Folder));
		USkeleton* Skeleton = NewObject<USkeleton>(SkeletonPackage, TEXT("Hero_Skeleton"), RF_Public | RF_Standalone);
		USkeletalMesh* Mesh = HostFbx::CreateSkeletalMesh(Scene, Package, TEXT("Hero"), Skeleton, Error);
		if (Mesh)
		{
			Mesh->SetFlags(RF_Public | RF_Standalone);
			Mesh->MarkPackageDirty();
			Skeleton->MarkPackageDirty();
			FAssetRegistryModule::AssetCreated(Mesh);
			FAssetRegistryModule::AssetCreated(Skeleton);
		}
		return Mesh;
	}

	FVector RefPosition(const USkeletalMesh& Mesh, FName Bone)
	{
		const FReferenceSkeleton& Ref = Mesh.GetRefSkeleton();
		FTransform Global = FTransform::Identity;
		for (int32 Index = Ref.FindBoneIndex(Bone); Index != INDEX_NONE; Index = Ref.GetParentIndex(Index))
		{
			Global = Global * Ref.GetRefBonePose()[Index];
		}
		return Global.GetTranslation();
	}
}
