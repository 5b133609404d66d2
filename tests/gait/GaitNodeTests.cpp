// The gait node's lifecycle on synthetic skeletons: which rig it builds, bone refreshes, rebuilds on scale change,
// copies, initialisation, the output list, and the natural top speed read from a reference skeleton.
#include <gtest/gtest.h>

#include "AnimNode_QuivaraGait.h"
#include "Animation/AnimInstanceProxy.h"
#include "BoneContainer.h"
#include "Gait/QVMultiLegRig.h"
#include "Gait/QVNaturalTopSpeed.h"
#include "ReferenceSkeleton.h"
#include "gait/GaitNodeTestAccess.h"
#include "gait/GaitTestMeshes.h"
#include "gait/GaitTestRigs.h"

namespace
{
	using FAccess = FQuivaraGaitNodeTestAccess;

	class GaitNode : public ::testing::Test
	{
	protected:
		FReferenceSkeleton Horse = MakeReferenceSkeleton(MakeQuadrupedSkeleton());
		FReferenceSkeleton Spider = MakeReferenceSkeleton(MakeSpiderSkeleton());
		FReferenceSkeleton Biped = MakeReferenceSkeleton(MakeBipedSkeleton());
		FBoneContainer HorseBones = FBoneContainer(Horse, RequiredBones(Horse));
		FBoneContainer SpiderBones = FBoneContainer(Spider, RequiredBones(Spider));
		FBoneContainer BipedBones = FBoneContainer(Biped, RequiredBones(Biped));
		FAnimInstanceProxy Proxy;
	};
}

TEST_F(GaitNode, BuildsTheRigTheSkeletonCallsFor)
{
	FAnimNode_QuivaraGait Node;
	EXPECT_FALSE(FAccess::IsValidToEvaluate(Node, HorseBones));
	EXPECT_TRUE(Node.CurrentGait.IsNone());

	FAccess::InitializeBoneReferences(Node, HorseBones);
	EXPECT_TRUE(FAccess::IsValidToEvaluate(Node, HorseBones));
	EXPECT_TRUE(FAccess::Quadruped(Node).bValid);
	EXPECT_EQ(FAccess::MultiLeg(Node), nullptr);

	FAccess::InitializeBoneReferences(Node, SpiderBones);
	EXPECT_TRUE(FAccess::IsValidToEvaluate(Node, SpiderBones));
	EXPECT_FALSE(FAccess::Quadruped(Node).bValid);
	EXPECT_NE(FAccess::MultiLeg(Node), nullptr);

	FAccess::InitializeBoneReferences(Node, BipedBones);
	EXPECT_FALSE(FAccess::IsValidToEvaluate(Node, BipedBones));
	EXPECT_EQ(FAccess::MultiLeg(Node), nullptr);
}

TEST_F(GaitNode, ReadsOnlyTheRequiredBonesOfAnLod)
{
	const FBoneContainer Lod(Horse, RequiredBones(Horse, { TEXT("ear_01_l"), TEXT("ear_01_r"), TEXT("tail_02") }));
	ASSERT_LT(Lod.GetCompactPoseNumBones(), Lod.GetNumBones());
	FAnimNode_QuivaraGait Node;
	FAccess::InitializeBoneReferences(Node, Lod);
	const FQuadrupedSolver& Rig = FAccess::Quadruped(Node);
	ASSERT_TRUE(Rig.bValid);
	EXPECT_EQ(Rig.BoneNames.Num(), Lod.GetCompactPoseNumBones());
	EXPECT_EQ(Rig.TailChain.Num(), 1);
	EXPECT_NEAR(Rig.HipHeight, 100.0, 1e-9);
}

TEST_F(GaitNode, BoneRefreshKeepsPlantedFeetOnlyForTheSameBones)
{
	FAnimNode_QuivaraGait Node;
	FAccess::InitializeBoneReferences(Node, HorseBones);
	for (int32 Leg = 0; Leg < 4; ++Leg)
	{
		FAccess::FootPlanted(Node)[Leg] = true;
		FAccess::SwingStarted(Node)[Leg] = Leg % 2 == 0;
	}
	FAccess::InitializeBoneReferences(Node, HorseBones);
	for (int32 Leg = 0; Leg < 4; ++Leg)
	{
		EXPECT_TRUE(FAccess::FootPlanted(Node)[Leg]);
		EXPECT_EQ(FAccess::SwingStarted(Node)[Leg], Leg % 2 == 0);
	}

	const FBoneContainer Lod(Horse, RequiredBones(Horse, { TEXT("ear_01_l") }));
	FAccess::InitializeBoneReferences(Node, Lod);
	for (int32 Leg = 0; Leg < 4; ++Leg)
	{
		EXPECT_FALSE(FAccess::FootPlanted(Node)[Leg]);
		EXPECT_FALSE(FAccess::SwingStarted(Node)[Leg]);
	}
}

TEST_F(GaitNode, RebuildsWhenTheScaleMovesMoreThanAThousandth)
{
	FAnimNode_QuivaraGait Node;
	FAccess::InitializeBoneReferences(Node, HorseBones);
	TArray<FBoneTransform> Out;

	FAccess::Scale(Node) = 1.0005;
	FAccess::Evaluate(Node, Proxy, 1.0f / 60.0f, Out);
	EXPECT_EQ(FAccess::BuiltScale(Node), 1.0);

	FAccess::Scale(Node) = 1.002;
	FAccess::Evaluate(Node, Proxy, 1.0f / 60.0f, Out);
	EXPECT_EQ(FAccess::BuiltScale(Node), 1.002);
	EXPECT_NEAR(FAccess::Quadruped(Node).HipHeight, 100.2, 1e-9);
}

TEST_F(GaitNode, CopiesShareTheManyLeggedSolverUntilOneRebuilds)
{
	FAnimNode_QuivaraGait Source;
	FAccess::InitializeBoneReferences(Source, SpiderBones);
	FAnimNode_QuivaraGait Copy = Source;
	EXPECT_EQ(FAccess::MultiLeg(Copy), FAccess::MultiLeg(Source));

	TArray<FBoneTransform> Out;
	FAccess::Scale(Copy) = 2.0;
	FAccess::Evaluate(Copy, Proxy, 1.0f / 60.0f, Out);
	ASSERT_NE(FAccess::MultiLeg(Copy), nullptr);
	EXPECT_NE(FAccess::MultiLeg(Copy), FAccess::MultiLeg(Source));
	EXPECT_NEAR(FAccess::MultiLeg(Copy)->HipHeight, 2.0 * FAccess::MultiLeg(Source)->HipHeight, 1e-9);
}

TEST_F(GaitNode, InitialisationPrimesFourLeggedFootPhases)
{
	const FAnimationInitializeContext Context(&Proxy);

	FAnimNode_QuivaraGait Horses;
	FAccess::InitializeBoneReferences(Horses, HorseBones);
	Horses.Initialize_AnyThread(Context);
	// A foot lags its walk offset (fore_l 0.25, fore_r 0.75, hind_l 0, hind_r 0.5) behind the stride clock at 0.
	const double Walk[4] = { 0.75, 0.25, 0.0, 0.5 };
	for (int32 Leg = 0; Leg < 4; ++Leg)
	{
		const double Phase = FAccess::FootPhase(Horses)[Leg];
		EXPECT_NEAR(FMath::Min(FMath::Abs(Phase - Walk[Leg]), 1.0 - FMath::Abs(Phase - Walk[Leg])), 0.0, 1e-6) << Leg;
	}

	FAnimNode_QuivaraGait Spiders;
	FAccess::InitializeBoneReferences(Spiders, SpiderBones);
	FAccess::FootPhase(Spiders)[2] = 0.123;
	Spiders.Initialize_AnyThread(Context);
	EXPECT_EQ(FAccess::FootPhase(Spiders)[2], 0.123);
}

TEST_F(GaitNode, OutputsAscendingCompactBonesAndNeverRootsOrHair)
{
	for (FReferenceSkeleton* RefSkeleton : { &Horse, &Spider })
	{
		FTestSkeleton Extended = RefSkeleton == &Horse ? MakeQuadrupedSkeleton() : MakeSpiderSkeleton();
		Extended.Add(TEXT("hair_mane_01"), TEXT("pelvis"), FVector(0.0, 0.0, 130.0));
		const FReferenceSkeleton WithHair = MakeReferenceSkeleton(Extended);
		const FBoneContainer Bones(WithHair, RequiredBones(WithHair));
		FAnimNode_QuivaraGait Node;
		Node.SpeedOverride = 300.0f;
		FAccess::InitializeBoneReferences(Node, Bones);

		TArray<FBoneTransform> Out;
		for (int32 Frame = 0; Frame < 90; ++Frame)
		{
			FAccess::Evaluate(Node, Proxy, 1.0f / 60.0f, Out);
		}
		ASSERT_GT(Out.Num(), 0);
		EXPECT_FALSE(Node.CurrentGait.IsNone());
		EXPECT_NE(Node.CurrentGait, FName(TEXT("stand")));
		for (int32 Index = 0; Index < Out.Num(); ++Index)
		{
			const int32 Bone = Out[Index].BoneIndex.GetInt();
			EXPECT_NE(Bone, 0) << "the root is never written";
			if (Index > 0)
			{
				EXPECT_GT(Bone, Out[Index - 1].BoneIndex.GetInt());
			}
			EXPECT_FALSE(Out[Index].Transform.ContainsNaN());
			const bool bHair = Extended.Names[Bone].ToString().StartsWith(TEXT("hair_"));
			EXPECT_TRUE(!bHair || RefSkeleton == &Spider) << "four-legged rigs leave hair bones to the physics node";
		}
	}
}

TEST_F(GaitNode, MaxNaturalSpeedReadsTheReferenceSkeleton)
{
	const FTestSkeleton HorseSkeleton = MakeQuadrupedSkeleton();
	EXPECT_FLOAT_EQ(FAnimNode_QuivaraGait::MaxNaturalSpeed(Horse, 1.5f),
		QVGait::NaturalTopSpeed(HorseSkeleton.Names, HorseSkeleton.Parents, HorseSkeleton.LocalPose(), 1.5f));
	EXPECT_GT(FAnimNode_QuivaraGait::MaxNaturalSpeed(Spider, 1.0f), 0.0f);
	EXPECT_EQ(FAnimNode_QuivaraGait::MaxNaturalSpeed(Biped, 1.0f), 0.0f);
	EXPECT_EQ(FAnimNode_QuivaraGait::MaxNaturalSpeed(FReferenceSkeleton(), 1.0f), 0.0f);
}
