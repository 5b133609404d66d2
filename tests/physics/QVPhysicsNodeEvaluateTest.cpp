// End-to-end evaluations of the physics node on a synthetic humanoid: lengths, contact, teleports, determinism and the
// console-variable gates.
#include <gtest/gtest.h>

#include "Physics/QVSegmentMath.h"
#include "QuivaraPhysicsDiagnostics.h"
#include "Testing/ScopedConsoleVariable.h"
#include "Testing/ScopedLogCapture.h"
#include "physics/support/QVSyntheticCharacter.h"
#include "physics/support/QuivaraPhysicsNodeTestAccess.h"

using namespace QVPhysicsTest;
using FAccess = FQuivaraPhysicsNodeTestAccess;

namespace
{
	constexpr float Frame60 = 1.0f / 60.0f;

	/** Swings the legs and bobs the body: frame Frame of a walk-like motion, local pose edits only. */
	void PoseWalk(FNodeRig& Rig, int32 Frame)
	{
		const double Phase = Frame * 0.15;
		const double Swing = FMath::Sin(Phase);
		// The left leg swings forward into the front of the skirt and back.
		Rig.OffsetBone(TEXT("thigh_l"), FVector(14.0 * Swing, -6.0 * FMath::Abs(Swing), 0.0));
		Rig.OffsetBone(TEXT("thigh_r"), FVector(-14.0 * Swing, 6.0 * FMath::Abs(Swing), 0.0));
		Rig.OffsetBone(TEXT("pelvis"), FVector(0.0, 0.0, 2.0 * FMath::Sin(2.0 * Phase)));
	}

	/** World position of a written bone. */
	FVector WrittenWorld(const FNodeRig& Rig, const FBoneTransform& Transform)
	{
		return Rig.ComponentTransform.TransformPosition(Transform.Transform.GetTranslation());
	}

	/** Deepest intrusion of any written hair or cloth joint into its allowed distance from a capsule, cm (0 when none). */
	double DeepestIntrusion(FNodeRig& Rig)
	{
		double Deepest = 0.0;
		const TArray<FAccess::FChain>& Chains = FAccess::Chains(Rig.Node);
		const TArray<FAccess::FRuntimeCapsule>& Capsules = FAccess::RuntimeCapsules(Rig.Node);
		const float WorldScale = FAccess::WorldScale(Rig.Node);
		for (const FAccess::FChain& Chain : Chains)
		{
			const FQVKindSettings Kind = Rig.Node.Kinds[Chain.KindIndex].Resolved();
			if (Kind.Group == EQVGroup::Body)
			{
				continue;
			}
			const bool bHair = Kind.Group == EQVGroup::Hair;
			for (int32 Joint = Kind.PinnedSegments + 1; Joint < Chain.BoneIndices.Num(); ++Joint)
			{
				const FBoneTransform* Written = Rig.FindWritten(Chain.BoneIndices[Joint]);
				if (Written == nullptr)
				{
					continue;
				}
				const FVector Point = WrittenWorld(Rig, *Written);
				for (int32 Index = 0; Index < Capsules.Num(); ++Index)
				{
					const FAccess::FRuntimeCapsule& Capsule = Capsules[Index];
					if (!(bHair ? Capsule.bCollidesHair : Capsule.bCollidesCloth) || (bHair && Capsule.bHairPoseFloor))
					{
						continue;
					}
					const float T = QVPhysics::AxisParameter(Point, Capsule.AxisA, Capsule.AxisB);
					float Allowed = (FAccess::CapRadius(Rig.Node, Capsule, T, bHair) + Rig.Node.MarginFor(bHair, Capsule, Chain)) * WorldScale;
					if (!bHair)
					{
						Allowed = FMath::Min(Allowed, FAccess::RestFloor(Rig.Node, Chain, Joint, Index, 0));
					}
					const double Distance = QVPhysics::DistanceToSegment(Point, Capsule.AxisA, Capsule.AxisB);
					Deepest = FMath::Max(Deepest, Allowed - Distance);
				}
			}
		}
		return Deepest;
	}

	/** A walk of NumFrames frames of DeltaTime, moving forward at 150 cm/s; returns the written transforms of every frame. */
	TArray<TArray<FBoneTransform>> Walk(FNodeRig& Rig, int32 NumFrames, float DeltaTime)
	{
		TArray<TArray<FBoneTransform>> Frames;
		for (int32 Frame = 0; Frame < NumFrames; ++Frame)
		{
			PoseWalk(Rig, Frame);
			Rig.ComponentTransform.SetTranslation(FVector(150.0 * DeltaTime * Frame, 0.0, 0.0));
			Rig.Evaluate(DeltaTime);
			Frames.Add(Rig.Written);
		}
		return Frames;
	}
}

TEST(QVPhysicsNodeEvaluate, HairKeepsItsLengthsAndNothingEndsInsideACapsule)
{
	FNodeRig Rig(MakeHumanoid(3, 8));
	Rig.Build();
	double WorstHairStretch = 0.0;
	double WorstClothStretch = 0.0;
	double ClothStretchSum = 0.0;
	int32 ClothSegments = 0;
	double WorstIntrusion = 0.0;
	for (int32 Frame = 0; Frame < 120; ++Frame)
	{
		PoseWalk(Rig, Frame);
		Rig.ComponentTransform.SetTranslation(FVector(2.5 * Frame, 0.0, 0.0));
		Rig.Evaluate(Frame60);
		ASSERT_FALSE(Rig.Written.IsEmpty());
		for (int32 Index = 1; Index < Rig.Written.Num(); ++Index)
		{
			ASSERT_LT(Rig.Written[Index - 1].BoneIndex.GetInt(), Rig.Written[Index].BoneIndex.GetInt());
		}
		for (const FAccess::FChain& Chain : FAccess::Chains(Rig.Node))
		{
			const bool bHair = Rig.Node.Kinds[Chain.KindIndex].Resolved().Group == EQVGroup::Hair;
			double& Worst = bHair ? WorstHairStretch : WorstClothStretch;
			for (int32 Joint = 1; Joint < Chain.Positions.Num(); ++Joint)
			{
				const double Stretch = FMath::Abs((Chain.Positions[Joint] - Chain.Positions[Joint - 1]).Size() - Chain.RestLengths[Joint - 1]);
				Worst = FMath::Max(Worst, Stretch);
				if (!bHair)
				{
					ClothStretchSum += Stretch;
					++ClothSegments;
				}
			}
		}
		WorstIntrusion = FMath::Max(WorstIntrusion, DeepestIntrusion(Rig));
	}
	// The simulated hair keeps its lengths. Cloth lets the last collision round win over length: bounded, not exact. Measured:
	// about 0.03 cm on average, with peaks near 3.7 cm on the front strips for a frame or two where the swinging leg turns.
	EXPECT_LT(WorstHairStretch, 1e-3);
	EXPECT_LT(ClothStretchSum / ClothSegments, 0.1);
	EXPECT_LT(WorstClothStretch, 5.0);
	EXPECT_LT(WorstIntrusion, 1e-3);
}

TEST(QVPhysicsNodeEvaluate, TwoRunsAreBitIdentical)
{
	FNodeRig First(MakeHumanoid(2, 8));
	FNodeRig Second(MakeHumanoid(2, 8));
	First.Build();
	Second.Build();
	const TArray<TArray<FBoneTransform>> A = Walk(First, 90, Frame60);
	const TArray<TArray<FBoneTransform>> B = Walk(Second, 90, Frame60);
	ASSERT_EQ(A.Num(), B.Num());
	for (int32 Frame = 0; Frame < A.Num(); ++Frame)
	{
		ASSERT_EQ(A[Frame].Num(), B[Frame].Num());
		for (int32 Index = 0; Index < A[Frame].Num(); ++Index)
		{
			const FTransform& TA = A[Frame][Index].Transform;
			const FTransform& TB = B[Frame][Index].Transform;
			ASSERT_EQ(A[Frame][Index].BoneIndex.GetInt(), B[Frame][Index].BoneIndex.GetInt());
			ASSERT_TRUE(TA.GetTranslation() == TB.GetTranslation()) << Frame;
			ASSERT_TRUE(TA.GetRotation().X == TB.GetRotation().X && TA.GetRotation().Y == TB.GetRotation().Y
				&& TA.GetRotation().Z == TB.GetRotation().Z && TA.GetRotation().W == TB.GetRotation().W)
				<< Frame;
		}
	}
}

TEST(QVPhysicsNodeEvaluate, StepPlansKeptFromFrameToFrameFollowKindChanges)
{
	// Two like nodes walk; between stages a kind changes on both (the skirt pinned deeper, then the skirt taken for body
	// jiggle, which no lane integrates and no ring joins) and one of them drops the plans it kept (a copy of a node starts
	// without them). Both go on alike to the last bit.
	FNodeRig Kept(MakeHumanoid(2, 8));
	FNodeRig Fresh(MakeHumanoid(2, 8));
	Kept.Build();
	Fresh.Build();
	for (int32 Stage = 0; Stage < 3; ++Stage)
	{
		for (FNodeRig* Rig : {&Kept, &Fresh})
		{
			if (Stage == 1)
			{
				Rig->Node.Kinds[1].PinnedSegments = 2;
			}
			if (Stage == 2)
			{
				Rig->Node.Kinds[1].Group = EQVGroup::Body;
			}
		}
		if (Stage > 0)
		{
			const FAnimNode_QuivaraPhysics Copy = Fresh.Node;
			Fresh.Node = Copy;
		}
		for (int32 Frame = 0; Frame < 20; ++Frame)
		{
			PoseWalk(Kept, 20 * Stage + Frame);
			PoseWalk(Fresh, 20 * Stage + Frame);
			Kept.Evaluate(Frame60);
			Fresh.Evaluate(Frame60);
			ASSERT_EQ(Kept.Written.Num(), Fresh.Written.Num()) << "stage " << Stage << ", frame " << Frame;
			for (int32 Index = 0; Index < Kept.Written.Num(); ++Index)
			{
				const FTransform& A = Kept.Written[Index].Transform;
				const FTransform& B = Fresh.Written[Index].Transform;
				ASSERT_TRUE(A.GetTranslation() == B.GetTranslation()) << "stage " << Stage << ", frame " << Frame << ", bone " << Index;
				ASSERT_TRUE(A.GetRotation().X == B.GetRotation().X && A.GetRotation().Y == B.GetRotation().Y && A.GetRotation().Z == B.GetRotation().Z
					&& A.GetRotation().W == B.GetRotation().W)
					<< "stage " << Stage << ", frame " << Frame << ", bone " << Index;
			}
		}
	}
}

TEST(QVPhysicsNodeEvaluate, TeleportsSnapBeyondTheThresholdOnly)
{
	FScopedConsoleVariable Profile(TEXT("qv.Physics.Profile"), 1);
	ASSERT_TRUE(Profile.IsValid());
	struct FCase
	{
		const char* Name;
		FVector Move;
		double YawDeg;
		int32 WarmUps;
	};
	const FCase Cases[] = {
		{"250 cm", FVector(250, 0, 0), 0.0, 1},
		{"200 cm exactly", FVector(200, 0, 0), 0.0, 0},
		{"46 degrees", FVector::ZeroVector, 46.0, 1},
		{"45 degrees", FVector::ZeroVector, 45.0, 0},
	};
	for (const FCase& Case : Cases)
	{
		FNodeRig Rig(MakeHumanoid(2, 4));
		Rig.Build();
		QVPhysicsProfile::Reset();
		Rig.Evaluate(Frame60);
		Rig.Evaluate(Frame60);
		// The first evaluation initialised and warmed up every chain.
		EXPECT_EQ(QVPhysicsProfile::Read().ProfileWarmUps, 1) << Case.Name;
		const float Accumulator = FAccess::StepAccumulator(Rig.Node);
		Rig.ComponentTransform = FTransform(FQuat(FVector(0, 0, 1), FMath::DegreesToRadians(Case.YawDeg)), Case.Move, FVector::OneVector);
		Rig.Evaluate(0.0f);
		EXPECT_EQ(QVPhysicsProfile::Read().ProfileWarmUps, 1 + Case.WarmUps) << Case.Name;
		// A teleport never resets the step clock.
		EXPECT_EQ(FAccess::StepAccumulator(Rig.Node), Accumulator) << Case.Name;
		if (Case.WarmUps > 0)
		{
			// Snapped: the hair hangs at its pose at the new place, not swung across the jump.
			for (const FAccess::FChain& Chain : FAccess::Chains(Rig.Node))
			{
				if (Chain.KindIndex == 0)
				{
					EXPECT_LT((Chain.Positions.Last() - Chain.AnimPositions.Last()).Size(), 10.0) << Case.Name;
				}
			}
		}
	}
}

TEST(QVPhysicsNodeEvaluate, PreCollisionConsoleValueTwoActsAsOne)
{
	auto Run = [](int32 PreCollision)
	{
		FScopedConsoleVariable Variable(TEXT("qv.Physics.PreCollision"), PreCollision);
		FNodeRig Rig(MakeHumanoid(1, 8));
		Rig.Build();
		return Walk(Rig, 40, Frame60).Last();
	};
	const TArray<FBoneTransform> Off = Run(0);
	const TArray<FBoneTransform> One = Run(1);
	const TArray<FBoneTransform> Two = Run(2);
	ASSERT_EQ(One.Num(), Two.Num());
	bool bDiffersFromOff = false;
	for (int32 Index = 0; Index < One.Num(); ++Index)
	{
		EXPECT_TRUE(One[Index].Transform.GetTranslation() == Two[Index].Transform.GetTranslation());
		bDiffersFromOff |= !(One[Index].Transform.GetTranslation() == Off[Index].Transform.GetTranslation());
	}
	EXPECT_TRUE(bDiffersFromOff);
}

TEST(QVPhysicsNodeEvaluate, AblateBitTwoSwitchesOnlyTheOutputProjection)
{
	auto Intrusion = [](int32 Ablate)
	{
		FScopedConsoleVariable Variable(TEXT("qv.Physics.Ablate"), Ablate);
		FNodeRig Rig(MakeHumanoid(0, 8));
		Rig.Build();
		Rig.Evaluate(Frame60);
		// The left leg moves into the front strip in one frame.
		Rig.OffsetBone(TEXT("thigh_l"), FVector(17.0, -10.0, 0.0));
		Rig.Evaluate(Frame60);
		Rig.Evaluate(Frame60);
		return DeepestIntrusion(Rig);
	};
	// Without the hard collision the solver lets the strip inside; the projection still puts the output outside.
	EXPECT_LT(Intrusion(QVPhysics::EAblateStage::HardCollision), 1e-3);
	EXPECT_GT(Intrusion(QVPhysics::EAblateStage::HardCollision | QVPhysics::EAblateStage::OutputProjection), 0.5);
	EXPECT_LT(Intrusion(0), 1e-3);
}

TEST(QVPhysicsNodeEvaluate, ProfilingReportsEveryThreeHundredEvaluationsAcrossNodesOnlyWhenOn)
{
	FNodeRig A(MakeHumanoid(1, 0));
	FNodeRig B(MakeHumanoid(1, 0));
	A.Build();
	B.Build();
	{
		FScopedConsoleVariable Profile(TEXT("qv.Physics.Profile"), 0);
		QVPhysicsProfile::Reset();
		FScopedLogCapture Log;
		for (int32 Frame = 0; Frame < 310; ++Frame)
		{
			A.Evaluate(Frame60);
		}
		B.Evaluate(Frame60);
		EXPECT_EQ(Log.Count(nullptr, ELogVerbosity::NumVerbosity, TEXT("[qv-prof]")), 0);
		const FQVProfileSums Sums = QVPhysicsProfile::Read();
		EXPECT_EQ(Sums.ProfileTotalSeconds, 0.0);
		EXPECT_EQ(Sums.ProfileSimulateSeconds, 0.0);
		EXPECT_EQ(Sums.ProfileWriteBackSeconds, 0.0);
		EXPECT_EQ(Sums.ProfileEvaluations, 0);
	}
	{
		FScopedConsoleVariable Profile(TEXT("qv.Physics.Profile"), 1);
		QVPhysicsProfile::Reset();
		FScopedLogCapture Log;
		for (int32 Frame = 0; Frame < 150; ++Frame)
		{
			A.Evaluate(Frame60);
			B.Evaluate(Frame60);
		}
		const TArray<FString> Lines = Log.GetMessages(TEXT("LogQuivaraPhysics"));
		int32 Reports = 0;
		for (const FString& Line : Lines)
		{
			if (Line.StartsWith(TEXT("[qv-prof] avg per evaluation: total ")))
			{
				++Reports;
				EXPECT_TRUE(Line.Contains(TEXT(" steps/eval, 0 warm-ups"))) << TCHAR_TO_UTF8(*Line);
			}
		}
		EXPECT_EQ(Reports, 1);
		EXPECT_EQ(QVPhysicsProfile::Read().ProfileEvaluations, 0);
	}
}

TEST(QVPhysicsNodeEvaluate, WritesOnlyFreeAndAimedJointsAndDrawsTheCapsules)
{
	FNodeRig Rig(MakeHumanoid(1, 1));
	Rig.Build();
	Rig.Node.bDrawDebug = true;
	// Skirt strips pinned along their whole length write nothing.
	Rig.Node.Kinds[1].PinnedSegments = 4;
	Rig.Evaluate(Frame60);
	const TArray<FAccess::FChain>& Chains = FAccess::Chains(Rig.Node);
	// Hair: PinnedSegments 1, so joints 1 and 2 are written.
	ASSERT_EQ(Rig.Written.Num(), 2);
	EXPECT_EQ(Rig.Written[0].BoneIndex.GetInt(), Chains[0].BoneIndices[1]);
	EXPECT_EQ(Rig.Written[1].BoneIndex.GetInt(), Chains[0].BoneIndices[2]);
	for (const FBoneTransform& Written : Rig.Written)
	{
		EXPECT_TRUE(Written.Transform.GetRotation().IsNormalized());
		EXPECT_EQ(Written.Transform.GetScale3D(), FVector::OneVector);
	}
	const TArray<FQueuedDrawDebugItem>& Lines = Rig.Proxy.HostGetQueuedDrawDebugItems();
	ASSERT_EQ(Lines.Num(), 14);
	EXPECT_EQ(Lines[0].Color, FColor::Cyan);
	EXPECT_EQ(Lines[0].Thickness, 1.0f);

	// A node without chains writes nothing.
	FNodeRig Empty(MakeFourLegged(false, 100.0));
	Empty.Build();
	Empty.Evaluate(Frame60);
	EXPECT_EQ(Empty.Written.Num(), 0);
}

TEST(QVPhysicsNodeEvaluate, ChainsWhoseBonesInterleaveAreWrittenInAscendingBoneOrder)
{
	// Strand 0's root comes first, so its chain is first, but its other joints were added after all of strand 1's: the
	// chains' own order writes strand 0's free joints (the larger indices) before strand 1's.
	FSyntheticSkeleton Skeleton = MakeHumanoid(0, 0);
	Skeleton.AddBone(TEXT("hair_00_01"), TEXT("head"), FVector(-10, -2, 172));
	Skeleton.AddBone(TEXT("hair_01_01"), TEXT("head"), FVector(-10, 2, 172));
	Skeleton.AddBone(TEXT("hair_01_02"), TEXT("hair_01_01"), FVector(-10, 2, 163));
	Skeleton.AddBone(TEXT("hair_01_03"), TEXT("hair_01_02"), FVector(-10, 2, 154));
	Skeleton.AddBone(TEXT("hair_00_02"), TEXT("hair_00_01"), FVector(-10, -2, 163));
	Skeleton.AddBone(TEXT("hair_00_03"), TEXT("hair_00_02"), FVector(-10, -2, 154));
	FNodeRig Rig(MoveTemp(Skeleton));
	Rig.Build();
	const TArray<FAccess::FChain>& Chains = FAccess::Chains(Rig.Node);
	ASSERT_EQ(Chains.Num(), 2);
	ASSERT_LT(Chains[0].BoneIndices[0], Chains[1].BoneIndices[0]);
	ASSERT_GT(Chains[0].BoneIndices[1], Chains[1].BoneIndices[2]);
	for (int32 Frame = 0; Frame < 3; ++Frame)
	{
		Rig.ComponentTransform.SetTranslation(FVector(3.0 * Frame, 0.0, 0.0));
		Rig.Evaluate(Frame60);
		// Hair pins its first segment: joints 1 and 2 of each strand, sorted by bone.
		ASSERT_EQ(Rig.Written.Num(), 4);
		for (int32 Index = 1; Index < Rig.Written.Num(); ++Index)
		{
			EXPECT_LT(Rig.Written[Index - 1].BoneIndex.GetInt(), Rig.Written[Index].BoneIndex.GetInt());
		}
		for (const FAccess::FChain& Chain : Chains)
		{
			EXPECT_NE(Rig.FindWritten(Chain.BoneIndices[1]), nullptr);
			EXPECT_NE(Rig.FindWritten(Chain.BoneIndices[2]), nullptr);
		}
	}
}

TEST(QVPhysicsNodeEvaluate, WrittenBonesAreInComponentSpaceOfAScaledTurnedComponent)
{
	FNodeRig Rig(MakeHumanoid(1, 0));
	Rig.Build();
	Rig.ComponentTransform = FTransform(FQuat(FVector(0, 0, 1), FMath::DegreesToRadians(90.0)), FVector(100, 50, 0), FVector(2, 2, 2));
	Rig.Evaluate(Frame60);
	const FAccess::FChain& Hair = FAccess::Chains(Rig.Node)[0];
	EXPECT_EQ(FAccess::WorldScale(Rig.Node), 2.0f);
	// At rest the pinned joint is written where the input pose has it.
	const FBoneTransform* Pinned = Rig.FindWritten(Hair.BoneIndices[1]);
	ASSERT_NE(Pinned, nullptr);
	EXPECT_NEAR((Pinned->Transform.GetTranslation() - Rig.InputTransform(Hair.BoneIndices[1]).GetTranslation()).Size(), 0.0, 1e-6);
	EXPECT_NEAR((Hair.Positions[1] - Rig.ComponentTransform.TransformPosition(Rig.InputTransform(Hair.BoneIndices[1]).GetTranslation())).Size(),
		0.0, 1e-6);
}
