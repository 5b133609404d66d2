// Construction, copy, move and the lifecycle overrides of the physics node.
#include <gtest/gtest.h>

#include "physics/support/QVSyntheticCharacter.h"
#include "physics/support/QuivaraPhysicsNodeTestAccess.h"

using namespace QVPhysicsTest;
using FAccess = FQuivaraPhysicsNodeTestAccess;

namespace
{
	// A humanoid that has simulated a few frames of sway, so its run-time state is far from the initial one.
	void Simulate(FNodeRig& Rig, int32 Frames)
	{
		Rig.Build();
		for (int32 Frame = 0; Frame < Frames; ++Frame)
		{
			Rig.ComponentTransform.SetLocation(FVector(3.0 * Frame, 0.0, 0.0));
			Rig.Evaluate(1.0f / 60.0f);
		}
	}

	void ExpectSameState(FAnimNode_QuivaraPhysics& A, FAnimNode_QuivaraPhysics& B)
	{
		const TArray<FAccess::FChain>& ChainsA = FAccess::Chains(A);
		const TArray<FAccess::FChain>& ChainsB = FAccess::Chains(B);
		ASSERT_EQ(ChainsA.Num(), ChainsB.Num());
		for (int32 C = 0; C < ChainsA.Num(); ++C)
		{
			EXPECT_EQ(ChainsA[C].BoneIndices, ChainsB[C].BoneIndices);
			EXPECT_EQ(ChainsA[C].Positions, ChainsB[C].Positions);
			EXPECT_EQ(ChainsA[C].PrevPositions, ChainsB[C].PrevPositions);
			EXPECT_EQ(ChainsA[C].RestLengths, ChainsB[C].RestLengths);
			EXPECT_EQ(ChainsA[C].bInitialized, ChainsB[C].bInitialized);
		}
		EXPECT_EQ(FAccess::RuntimeCapsules(A).Num(), FAccess::RuntimeCapsules(B).Num());
		EXPECT_EQ(FAccess::StepAccumulator(A), FAccess::StepAccumulator(B));
		EXPECT_EQ(FAccess::WindTime(A), FAccess::WindTime(B));
		EXPECT_EQ(A.GetSummary(), B.GetSummary());
	}
}

TEST(QVPhysicsNodeLifecycle, DefaultNodeHasTheDocumentedSettingsAndNoChains)
{
	FAnimNode_QuivaraPhysics Node;
	ASSERT_EQ(Node.Kinds.Num(), 3);
	EXPECT_EQ(Node.Kinds[0].Kind, FName(TEXT("hair")));
	EXPECT_EQ(Node.Kinds[1].Kind, FName(TEXT("skirt")));
	EXPECT_EQ(Node.Kinds[2].Kind, FName(TEXT("cape")));
	EXPECT_EQ(Node.Kinds[1].Group, EQVGroup::Cloth);
	EXPECT_EQ(Node.Kinds[0].SwingSpeed, 0.5f);
	EXPECT_EQ(Node.Kinds[2].Damping, 0.12f);
	ASSERT_EQ(Node.Capsules.Num(), 14);
	EXPECT_EQ(Node.Capsules[5].BoneB, FName(TEXT("head")));
	EXPECT_EQ(Node.Capsules[5].EndUpCm, 17.0f);
	EXPECT_EQ(Node.Capsules[5].RadiusCm, 11.5f);
	EXPECT_FALSE(Node.Capsules[1].bCollidesHair);
	EXPECT_EQ(Node.CapsuleRadiusScale, 0.5f);
	EXPECT_EQ(Node.ClothCapsuleScale, 0.72f);
	EXPECT_EQ(Node.SimulationFrequency, 90.0f);
	EXPECT_EQ(Node.MaxStepsPerFrame, 5);
	EXPECT_EQ(Node.WarmUpFrames, 30);
	EXPECT_EQ(Node.WindDirection, FVector(0.0, -1.0, 0.0));
	EXPECT_EQ(FAccess::LastDeltaTime(Node), 1.0f / 60.0f);
	EXPECT_EQ(Node.GetNumChains(), 0);
	EXPECT_TRUE(Node.GetSummary().IsEmpty());
	FBoneContainer NoBones;
	EXPECT_FALSE(FAccess::IsValidToEvaluate(Node, NoBones));
}

TEST(QVPhysicsNodeLifecycle, CopyContinuesWhereTheSourceWasAndMoveEmptiesTheSource)
{
	FNodeRig Rig(MakeHumanoid(2, 8));
	Simulate(Rig, 20);
	ASSERT_GT(Rig.Node.GetNumChains(), 0);
	ASSERT_NE(FAccess::StepAccumulator(Rig.Node), 0.0f);

	FAnimNode_QuivaraPhysics Copy(Rig.Node);
	ExpectSameState(Copy, Rig.Node);
	FAnimNode_QuivaraPhysics Assigned;
	Assigned = Rig.Node;
	ExpectSameState(Assigned, Rig.Node);

	FAnimNode_QuivaraPhysics Moved(MoveTemp(Copy));
	ExpectSameState(Moved, Rig.Node);
	EXPECT_EQ(Copy.GetNumChains(), 0);
	EXPECT_EQ(FAccess::RuntimeCapsules(Copy).Num(), 0);
	EXPECT_EQ(Copy.Capsules.Num(), 0);
	EXPECT_TRUE(Copy.GetSummary().IsEmpty());

	// The editor resets a node by moving a default one into it.
	Assigned = FAnimNode_QuivaraPhysics();
	EXPECT_EQ(Assigned.GetNumChains(), 0);
	EXPECT_EQ(Assigned.Capsules.Num(), 14);
	EXPECT_EQ(Assigned.Kinds.Num(), 3);
}

TEST(QVPhysicsNodeLifecycle, InitializeForcesReinitialisationWithoutRediscovery)
{
	FNodeRig Rig(MakeHumanoid(2, 8));
	Simulate(Rig, 5);
	const int32 NumChains = Rig.Node.GetNumChains();
	const int32 NumCapsules = FAccess::RuntimeCapsules(Rig.Node).Num();
	const FString Summary = Rig.Node.GetSummary();
	ASSERT_GT(NumChains, 0);
	for (const FAccess::FChain& Chain : FAccess::Chains(Rig.Node))
	{
		EXPECT_TRUE(Chain.bInitialized);
	}

	FAnimationInitializeContext Context(&Rig.Proxy);
	Rig.Node.Initialize_AnyThread(Context);
	for (const FAccess::FChain& Chain : FAccess::Chains(Rig.Node))
	{
		EXPECT_FALSE(Chain.bInitialized);
	}
	EXPECT_EQ(Rig.Node.GetNumChains(), NumChains);
	EXPECT_EQ(FAccess::RuntimeCapsules(Rig.Node).Num(), NumCapsules);
	EXPECT_EQ(Rig.Node.GetSummary(), Summary);
	// The summary starts with the chain count.
	EXPECT_TRUE(Summary.StartsWith(FString::Printf(TEXT("%d chains"), NumChains))) << TCHAR_TO_UTF8(*Summary);
}

TEST(QVPhysicsNodeLifecycle, UpdateStoresTheFrameTime)
{
	FNodeRig Rig(MakeHumanoid(1, 4));
	Rig.Build();
	Rig.Evaluate(0.025f);
	EXPECT_EQ(FAccess::LastDeltaTime(Rig.Node), 0.025f);
}
