// Component-space poses: composition of local transforms, and how skeletal-control output is
// written back (children follow, weighted blends, conversion back to local space).
#include "host/Engine/AnimTestRig.h"

#include "BoneContainer.h"
#include "BonePose.h"

#include "HostOnly/StringConversion.h"

#include <gtest/gtest.h>

namespace
{
	using namespace AnimTestRig;

	const FQuat QuarterTurnZ(FVector(0, 0, 1), UE_DOUBLE_HALF_PI);

	/** The rig with every bone required, in a component-space pose at the reference pose. */
	class FCSPoseTest : public ::testing::Test
	{
	protected:
		void SetUp() override
		{
			BuildReferenceSkeleton(RefSkeleton);
			TArray<FBoneIndexType> All;
			for (int32 Index = 0; Index < RefSkeleton.GetNum(); ++Index)
			{
				All.Add((FBoneIndexType)Index);
			}
			Container = FBoneContainer(RefSkeleton, All);
			Pose.InitPose(&Container);
		}

		static FCompactPoseBoneIndex Bone(int32 Index) { return FCompactPoseBoneIndex(Index); }

		FReferenceSkeleton RefSkeleton;
		FBoneContainer Container;
		FCSPose<FCompactPose> Pose;
	};

	TEST_F(FCSPoseTest, ComponentSpaceAppliesLocalThenParentIncludingScale)
	{
		// Pelvis at its reference (0,0,100); spine turned a quarter about Z and scaled 2.
		FCompactPose Local;
		Local.SetBoneContainer(&Container);
		Local.ResetToRefPose();
		Local[Bone(Spine)] = FTransform(QuarterTurnZ, FVector(0, 0, 20), FVector(2, 2, 2));
		Local[Bone(UpperArmL)] = FTransform(FQuat::Identity, FVector(0, 20, 30), FVector::OneVector);
		Pose.InitPose(Local);

		// Upper arm: spine scales (0,20,30) to (0,40,60), turns it to (-40,0,60), then adds (0,0,120).
		const FTransform& Arm = Pose.GetComponentSpaceTransform(Bone(UpperArmL));
		EXPECT_TRUE(Arm.GetTranslation().Equals(FVector(-40, 0, 180), 1e-9)) << Arm.GetTranslation().ToString();
		EXPECT_TRUE(Arm.GetScale3D().Equals(FVector(2, 2, 2), 1e-12));
		EXPECT_TRUE(Arm.GetRotation().Equals(QuarterTurnZ, 1e-12));
		// Asking computed the parents too, without changing any local transform.
		EXPECT_EQ(Pose.GetComponentSpaceFlags()[Spine], 1);
		EXPECT_TRUE(NearlyEqual(Pose.GetLocalSpaceTransform(Bone(Spine)), Local[Bone(Spine)]));
	}

	TEST_F(FCSPoseTest, FullAlphaSetsListedBonesAndChildrenKeepTheirLocal)
	{
		// The head was already asked for (so it sits in component space) before its parent moves.
		const FTransform HeadBefore = Pose.GetComponentSpaceTransform(Bone(Head));
		const FTransform NewSpine(QuarterTurnZ, FVector(50, 0, 120), FVector::OneVector);
		TArray<FBoneTransform> Written;
		Written.Add(FBoneTransform(Bone(Spine), NewSpine));
		Pose.LocalBlendCSBoneTransforms(Written, 1.f);

		EXPECT_TRUE(NearlyEqual(Pose.GetComponentSpaceTransform(Bone(Spine)), NewSpine));
		// Head and its hair keep their local offsets under the moved spine.
		const FTransform HeadLocal(FQuat::Identity, FVector(0, 0, 40), FVector::OneVector);
		EXPECT_TRUE(NearlyEqual(Pose.GetComponentSpaceTransform(Bone(Head)), HeadLocal * NewSpine));
		EXPECT_FALSE(NearlyEqual(Pose.GetComponentSpaceTransform(Bone(Head)), HeadBefore));
		const FVector HairTip = Pose.GetComponentSpaceTransform(Bone(Hair2)).GetTranslation();
		EXPECT_TRUE(HairTip.Equals(NewSpine.TransformPosition(FVector(-5, 0, 38)), 1e-9)) << HairTip.ToString();
		// Bones outside the written branch do not move.
		EXPECT_TRUE(Pose.GetComponentSpaceTransform(Bone(CalfL)).GetTranslation().Equals(FVector(0, 10, 55), 1e-9));
	}

	TEST_F(FCSPoseTest, ListedChildOfListedBoneKeepsItsGivenTransform)
	{
		const FTransform NewSpine(QuarterTurnZ, FVector(0, 0, 120), FVector::OneVector);
		const FTransform NewHead(FQuat::Identity, FVector(7, 8, 9), FVector::OneVector);
		TArray<FBoneTransform> Written;
		Written.Add(FBoneTransform(Bone(Spine), NewSpine));
		Written.Add(FBoneTransform(Bone(Head), NewHead));
		Pose.LocalBlendCSBoneTransforms(Written, 1.f);
		EXPECT_TRUE(NearlyEqual(Pose.GetComponentSpaceTransform(Bone(Head)), NewHead));
		EXPECT_TRUE(Pose.GetComponentSpaceTransform(Bone(Hair1)).GetTranslation().Equals(FVector(2, 8, 19), 1e-9));
	}

	TEST_F(FCSPoseTest, PartialAlphaBlendsTheLocalTransformAndChildrenFollow)
	{
		// Target: the spine turned a quarter about Z, 10 cm further along X.
		const FTransform Target(QuarterTurnZ, FVector(10, 0, 120), FVector::OneVector);
		TArray<FBoneTransform> Written;
		Written.Add(FBoneTransform(Bone(Spine), Target));
		Pose.LocalBlendCSBoneTransforms(Written, 0.5f);

		const FTransform Blended = Pose.GetComponentSpaceTransform(Bone(Spine));
		EXPECT_TRUE(Blended.GetRotation().Equals(FQuat(FVector(0, 0, 1), UE_DOUBLE_PI / 4.0), 1e-9));
		EXPECT_TRUE(Blended.GetTranslation().Equals(FVector(5, 0, 120), 1e-9));
		const FTransform HeadLocal(FQuat::Identity, FVector(0, 0, 40), FVector::OneVector);
		EXPECT_TRUE(NearlyEqual(Pose.GetComponentSpaceTransform(Bone(Head)), HeadLocal * Blended));
	}

	TEST_F(FCSPoseTest, NegligibleAlphaChangesNothing)
	{
		TArray<FBoneTransform> Written;
		Written.Add(FBoneTransform(Bone(Spine), FTransform(QuarterTurnZ, FVector(10, 0, 120), FVector::OneVector)));
		Pose.LocalBlendCSBoneTransforms(Written, 0.f);
		Pose.LocalBlendCSBoneTransforms(Written, 0.000005f);
		EXPECT_TRUE(Pose.GetComponentSpaceTransform(Bone(Spine)).GetTranslation().Equals(FVector(0, 0, 120), 0.0));
	}

	TEST_F(FCSPoseTest, ConvertingBackGivesLocalsOfTheWrittenPose)
	{
		const FTransform NewSpine(QuarterTurnZ, FVector(3, 4, 120), FVector(1, 1, 1));
		TArray<FBoneTransform> Written;
		Written.Add(FBoneTransform(Bone(Spine), NewSpine));
		Pose.GetComponentSpaceTransform(Bone(Hair2));
		Pose.LocalBlendCSBoneTransforms(Written, 1.f);

		FCompactPose Local;
		FCSPose<FCompactPose>::ConvertComponentPosesToLocalPoses(Pose, Local);
		ASSERT_EQ(Local.GetNumBones(), (int32)NumBones);
		EXPECT_TRUE(NearlyEqual(Local[Bone(Spine)], NewSpine.GetRelativeTransform(FTransform(FVector(0, 0, 100)))));
		EXPECT_TRUE(NearlyEqual(Local[Bone(Head)], FTransform(FVector(0, 0, 40))));
		EXPECT_TRUE(NearlyEqual(Local[Bone(Hair2)], FTransform(FVector(0, 0, -12))));
	}

	// Poses take their buffers from a per-thread pool and give them back: a pose built on a buffer an earlier pose gave
	// back starts as a fresh one would, whatever that pose left in it.
	TEST_F(FCSPoseTest, PosesBuiltOnReusedBuffersStartClean)
	{
		const FTransform Moved(QuarterTurnZ, FVector(7, 8, 9), FVector(3, 3, 3));
		{
			FCSPose<FCompactPose> Earlier;
			Earlier.InitPose(&Container);
			for (int32 Index = 0; Index < (int32)NumBones; ++Index)
			{
				Earlier.SetComponentSpaceTransform(Bone(Index), Moved);
			}
		}
		FCompactPose Fresh;
		Fresh.SetBoneContainer(&Container);
		ASSERT_EQ(Fresh.GetNumBones(), (int32)NumBones);
		for (int32 Index = 0; Index < (int32)NumBones; ++Index)
		{
			EXPECT_TRUE(NearlyEqual(Fresh[Bone(Index)], FTransform::Identity)) << Index;
		}
		FCSPose<FCompactPose> Again;
		Again.InitPose(Fresh);
		for (int32 Index = 0; Index < (int32)NumBones; ++Index)
		{
			EXPECT_EQ(Again.GetComponentSpaceFlags()[Index], Index == 0 ? 1 : 0) << Index;
		}

		// Moving the bones out leaves the source empty but bound; a copy of the moved pose holds the same values.
		Fresh[Bone(Spine)] = Moved;
		FCompactPose Taken;
		Taken.MoveBonesFrom(Fresh);
		EXPECT_EQ(Fresh.GetNumBones(), 0);
		ASSERT_EQ(Taken.GetNumBones(), (int32)NumBones);
		const FCompactPose Copy(Taken);
		EXPECT_TRUE(NearlyEqual(Copy[Bone(Spine)], Moved));
		EXPECT_TRUE(NearlyEqual(Copy[Bone(Head)], FTransform::Identity));
		FCSPose<FCompactPose> CopiedPose;
		CopiedPose.CopyPose(Again);
		CopiedPose.CopyPose(CopiedPose);
		EXPECT_EQ(CopiedPose.GetComponentSpaceFlags(), Again.GetComponentSpaceFlags());
	}
}
