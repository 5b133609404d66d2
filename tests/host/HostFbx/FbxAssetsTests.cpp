// Engine assets from FBX files: the skeletal mesh and skeleton of a sample, sharing a skeleton
// between samples whose hierarchies agree, refusing one that disagrees, and a take played back
// on the animation runner.
#include "Animation/Skeleton.h"
#include "Components/SkeletalMeshComponent.h"
#include "Engine/SkeletalMesh.h"
#include "HostFbx/HostFbxAssets.h"
#include "HostFbx/HostFbxReader.h"
#include "HostOnly/AnimationRunner.h"
#include "HostOnly/HostAnimInstance.h"
#include "HostOnly/HostPoseSources.h"
#include "Misc/Paths.h"

#include "HostOnly/StringConversion.h"
#include "Templates/Casts.h"

#include <gtest/gtest.h>

namespace
{
	FString SamplePath(const TCHAR* Relative)
	{
		return FPaths::Combine(FString(TEXT(QV_SAMPLES_DIR)), Relative);
	}

	FHostFbxScene ReadOrFail(const FString& Path)
	{
		FHostFbxScene Scene;
		FString Error;
		EXPECT_TRUE(HostFbx::ReadScene(Path, Scene, Error)) << Error;
		return Scene;
	}

	TEST(HostFbxAssets, SampleMeshCarriesItsSkeletonAndBounds)
	{
		FString Error;
		USkeletalMesh* Mesh = HostFbx::ImportSkeletalMesh(SamplePath(TEXT("Hero/Hero.fbx")), Error);
		ASSERT_NE(Mesh, nullptr) << Error;
		const FReferenceSkeleton& RefSkeleton = Mesh->GetRefSkeleton();
		ASSERT_EQ(RefSkeleton.GetNum(), 182);
		ASSERT_NE(Mesh->GetSkeleton(), nullptr);
		EXPECT_EQ(Mesh->GetSkeleton()->GetReferenceSkeleton().GetNum(), 182);
		EXPECT_NEAR(Mesh->GetImportedBounds().GetBox().Max.Z, 180.0, 1e-3);

		// The reference pose composes to the sample's table: hair_00's last joint.
		const int32 Tip = RefSkeleton.FindBoneIndex(TEXT("hair_00_05"));
		ASSERT_NE(Tip, INDEX_NONE);
		FTransform Global = FTransform::Identity;
		for (int32 Bone = Tip; Bone != INDEX_NONE; Bone = RefSkeleton.GetParentIndex(Bone))
		{
			Global = Global * RefSkeleton.GetRefBonePose()[Bone];
		}
		EXPECT_TRUE(Global.GetTranslation().Equals(FVector(7.25, 9.10, 149.56), 0.006));
	}

	TEST(HostFbxAssets, SkeletonIsSharedOnlyWhenHierarchiesAgree)
	{
		FString Error;
		USkeletalMesh* Hero = HostFbx::CreateSkeletalMesh(ReadOrFail(SamplePath(TEXT("Hero/Hero.fbx"))), nullptr, NAME_None, nullptr, Error);
		ASSERT_NE(Hero, nullptr) << Error;
		USkeleton* Shared = Hero->GetSkeleton();

		// Caped is the same skeleton with a cape and shorter hair: its bones join the Hero's skeleton.
		USkeletalMesh* Caped = HostFbx::CreateSkeletalMesh(ReadOrFail(SamplePath(TEXT("Caped/Caped.fbx"))), nullptr, NAME_None, Shared, Error);
		ASSERT_NE(Caped, nullptr) << Error;
		EXPECT_EQ(Caped->GetSkeleton(), Shared);
		const FReferenceSkeleton& Merged = Shared->GetReferenceSkeleton();
		EXPECT_NE(Merged.FindBoneIndex(TEXT("cape_07_06")), INDEX_NONE);
		EXPECT_NE(Merged.FindBoneIndex(TEXT("skirt_11_05")), INDEX_NONE);

		// The dog's head hangs from "neck", the Hero's from "neck_02": refused, nothing made.
		Error.Reset();
		const int32 BonesBefore = Merged.GetNum();
		EXPECT_EQ(HostFbx::CreateSkeletalMesh(ReadOrFail(SamplePath(TEXT("Dog/Dog.fbx"))), nullptr, NAME_None, Shared, Error), nullptr);
		EXPECT_FALSE(Error.IsEmpty());
		EXPECT_EQ(Shared->GetReferenceSkeleton().GetNum(), BonesBefore);
	}

	TEST(HostFbxAssets, TakePlaysOnTheRunnerAsTheFileAnimatesIt)
	{
		const FHostFbxScene Scene = ReadOrFail(FPaths::Combine(FString(TEXT(QV_TEST_FIXTURES_DIR)), TEXT("fbx/Rig_YUp.fbx")));
		FString Error;
		USkeletalMesh* Mesh = HostFbx::CreateSkeletalMesh(Scene, nullptr, NAME_None, nullptr, Error);
		ASSERT_NE(Mesh, nullptr) << Error;
		TSharedPtr<FHostAnimationClip> Clip = HostFbx::MakeAnimationClip(Scene, 0);
		ASSERT_TRUE(Clip.IsValid());
		EXPECT_TRUE(Clip->IsValid(&Error)) << Error;
		EXPECT_FALSE(HostFbx::MakeAnimationClip(Scene, 1).IsValid());

		USkeletalMeshComponent* Component = NewObject<USkeletalMeshComponent>();
		Component->SetSkeletalMesh(Mesh);
		Component->SetAnimInstanceClass(UHostAnimInstance::StaticClass());
		FHostSampledPoseSource& Source = Cast<UHostAnimInstance>(Component->GetAnimInstance())->SetPoseSource<FHostSampledPoseSource>();
		Source.Clip = Clip;
		Source.bLoop = false;
		FHostAnimationRunner Runner;
		Runner.AddComponent(Component);

		// Half a second in: the root has moved 50 cm and the arm turned 45 degrees.
		Runner.Run(15, 1.f / 30.f);
		const int32 ArmEnd = Mesh->GetRefSkeleton().FindBoneIndex(TEXT("arm_end"));
		ASSERT_NE(ArmEnd, INDEX_NONE);
		const FVector Tip = Component->GetComponentSpaceTransforms()[ArmEnd].GetTranslation();
		EXPECT_TRUE(Tip.Equals(FVector(64.1421356, 34.1421356, 150.0), 1e-3)) << Tip.ToString();
	}
}
