// Host pose sources: a sampled clip plays its tracks over the reference pose; the run cycle
// swings the legs the right way.
#include "host/Engine/AnimTestRig.h"

#include "Components/SkeletalMeshComponent.h"
#include "HostOnly/AnimationRunner.h"
#include "HostOnly/HostAnimInstance.h"
#include "HostOnly/HostPoseSources.h"

#include "HostOnly/StringConversion.h"

#include <gtest/gtest.h>

namespace
{
	using namespace AnimTestRig;

	TSharedPtr<FHostAnimationClip> MakeSpineClip()
	{
		TSharedPtr<FHostAnimationClip> Clip = MakeShared<FHostAnimationClip>();
		Clip->FrameRate = 10.0;
		Clip->TrackBoneNames = { FName(TEXT("SPINE_01")), FName(TEXT("not_a_bone")) };
		Clip->TrackFrames.SetNum(2);
		for (const double Height : { 20.0, 30.0, 50.0 })
		{
			Clip->TrackFrames[0].Add(FTransform(FVector(0, 0, Height)));
			Clip->TrackFrames[1].Add(FTransform(FVector(1, 2, 3)));
		}
		return Clip;
	}

	TEST(HostSampledPoseSource, InterpolatesTracksLoopsAndLeavesOtherBonesAtReference)
	{
		USkeletalMeshComponent* Component = MakeComponent(MakeMesh());
		FHostSampledPoseSource& Source = GetHostInstance(Component)->SetPoseSource<FHostSampledPoseSource>();
		Source.Clip = MakeSpineClip();
		Component->InitAnim(true);
		FHostAnimationRunner Runner;
		Runner.AddComponent(Component);

		// 0.15 s is half way from frame 1 (30 cm) to frame 2 (50 cm).
		Runner.Run(3, 0.05f);
		EXPECT_NEAR(Source.GetCurrentTime(), 0.15, 1e-6);
		EXPECT_NEAR(Component->GetBoneSpaceTransforms()[Spine].GetTranslation().Z, 40.0, 1e-5);
		EXPECT_NEAR(Component->GetComponentSpaceTransforms()[Head].GetTranslation().Z, 180.0, 1e-5);
		EXPECT_TRUE(Component->GetBoneSpaceTransforms()[ThighL].GetTranslation().Equals(FVector(0, 10, 0), 0.0));

		// The clip lasts 0.2 s: at 0.25 s it is back at 0.05 s, a quarter of the way to frame 1.
		Runner.Run(2, 0.05f);
		EXPECT_NEAR(Component->GetBoneSpaceTransforms()[Spine].GetTranslation().Z, 25.0, 1e-5);
	}

	TEST(HostSampledPoseSource, InvalidClipSaysWhyAndPlaysTheReferencePose)
	{
		TSharedPtr<FHostAnimationClip> Clip = MakeSpineClip();
		Clip->TrackFrames[1].Pop();
		FString Error;
		EXPECT_FALSE(Clip->IsValid(&Error));
		EXPECT_TRUE(Error.Contains(TEXT("not_a_bone"))) << Error;

		USkeletalMeshComponent* Component = MakeComponent(MakeMesh());
		GetHostInstance(Component)->SetPoseSource<FHostSampledPoseSource>().Clip = Clip;
		Component->InitAnim(true);
		FHostAnimationRunner Runner;
		Runner.AddComponent(Component);
		Runner.Run(2, 0.05f);
		EXPECT_NEAR(Component->GetBoneSpaceTransforms()[Spine].GetTranslation().Z, 20.0, 0.0);
	}

	TEST(HostRunCyclePoseSource, LegsSwingInOppositionAndPelvisBobs)
	{
		USkeletalMeshComponent* Component = MakeComponent(MakeMesh());
		FHostRunCyclePoseSource& Source = GetHostInstance(Component)->SetPoseSource<FHostRunCyclePoseSource>();
		Source.CycleRate = 1.f;
		Component->InitAnim(true);
		FHostAnimationRunner Runner;
		Runner.AddComponent(Component);

		// A quarter cycle: the left leg at its forward peak (+X), the right one back.
		Runner.Tick(0.25f);
		const TArray<FTransform>& Pose = Component->GetComponentSpaceTransforms();
		const FVector LeftKnee = Pose[CalfL].GetTranslation() - Pose[ThighL].GetTranslation();
		const FVector RightKnee = Pose[CalfR].GetTranslation() - Pose[ThighR].GetTranslation();
		EXPECT_NEAR(LeftKnee.X, 45.0 * FMath::Sin(FMath::DegreesToRadians(30.0)), 1e-4);
		EXPECT_NEAR(RightKnee.X, -LeftKnee.X, 1e-4);
		EXPECT_NEAR(LeftKnee.Size(), 45.0, 1e-9);
		// Mid-stride the pelvis is at the top of its bob.
		EXPECT_NEAR(Pose[Pelvis].GetTranslation().Z, 100.0 + Source.PelvisBobCm, 1e-4);
	}
}
