// The many-legged evaluation's bone lists: which bones the body pass poses, which are posed after the limbs and which
// are written out, on a rig with a bone below a limb tip and a bone under a limb joint's child.
#include <gtest/gtest.h>

#include "Gait/QVMultiLegGait.h"
#include "Gait/QVMultiLegRig.h"
#include "gait/GaitTestRigs.h"

using namespace QVGait;

TEST(GaitMultiLegBoneOrder, ListsTheBonesEachPassPoses)
{
	FTestSkeleton Skeleton = MakeSpiderSkeleton(3, 3);
	Skeleton.Add(TEXT("claw"), TEXT("leg_l1_03"), FVector(12.0, 40.0, 0.0));
	Skeleton.Add(TEXT("claw_tip"), TEXT("claw"), FVector(12.0, 42.0, 0.0));
	Skeleton.Add(TEXT("spinneret"), TEXT("abdomen_01"), FVector(-30.0, 0.0, 22.0));
	FMultiLegSolver Solver;
	ASSERT_TRUE(BuildMultiLegRig(Solver, Skeleton.Names, Skeleton.Parents, Skeleton.ComponentPose()));
	ASSERT_EQ(Solver.BoneOrderCount, Skeleton.Names.Num());

	struct FExpected
	{
		const TCHAR* Name;
		bool bBodyPass;
		bool bCompleted;
		bool bWritten;
	};
	const FExpected Cases[] = {
		// The root is posed (everything hangs from it) but never written.
		{ TEXT("root"), true, false, false },
		{ TEXT("pelvis"), true, false, true },
		{ TEXT("spinneret"), true, false, true },
		// Limb joints belong to the limb solve.
		{ TEXT("leg_l1_01"), false, false, true },
		{ TEXT("leg_r3_03"), false, false, true },
		// Below a limb tip: posed from the solved tip once the limbs are done, and what hangs from it after it.
		{ TEXT("claw"), false, true, true },
		{ TEXT("claw_tip"), false, true, true },
	};
	for (const FExpected& Case : Cases)
	{
		SCOPED_TRACE(TCHAR_TO_UTF8(Case.Name));
		const int32 Index = Skeleton.Find(Case.Name);
		ASSERT_NE(Index, INDEX_NONE);
		EXPECT_EQ(Solver.BodyPassBones.Contains(Index), Case.bBodyPass);
		ASSERT_TRUE(Solver.DoneAfterBody.IsValidIndex(Index));
		EXPECT_EQ(Solver.DoneAfterBody[Index], Case.bBodyPass);
		EXPECT_EQ(Solver.CompletedBones.Contains(Index), Case.bCompleted);
		EXPECT_EQ(Solver.OutputBones.Contains(Index), Case.bWritten);
	}
	EXPECT_LT(Solver.CompletedBones.Find(Skeleton.Find(TEXT("claw"))), Solver.CompletedBones.Find(Skeleton.Find(TEXT("claw_tip"))));
	for (int32 Position = 1; Position < Solver.OutputBones.Num(); ++Position)
	{
		EXPECT_LT(Solver.OutputBones[Position - 1], Solver.OutputBones[Position]);
	}

	// The claw is posed from the l1 tip's whole frame; every other limb's frames only go out.
	ASSERT_EQ(Solver.LimbFramesOutputOnly.Num(), Solver.Limbs.Num());
	for (int32 Index = 0; Index < Solver.Limbs.Num(); ++Index)
	{
		const bool bHoldsClaw = Solver.Limbs[Index].Bones.Contains(Skeleton.Find(TEXT("leg_l1_03")));
		EXPECT_EQ(Solver.LimbFramesOutputOnly[Index], !bHoldsClaw) << "limb " << Index;
	}
}
