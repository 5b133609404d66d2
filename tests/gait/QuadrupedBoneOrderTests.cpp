// The four-legged evaluation's bone lists: which bones the body pass poses, what is done after it, which bones are
// posed after the legs and which are written out, on a rig with an unread hair chain, a hair bone a written bone
// hangs from and a bone below a hoof.
#include <gtest/gtest.h>

#include "Gait/QVQuadrupedBoneRules.h"
#include "Gait/QVQuadrupedFootPlacement.h"
#include "Gait/QVQuadrupedRig.h"
#include "gait/GaitTestRigs.h"

using namespace QVGait;

TEST(GaitQuadrupedBoneOrder, ListsTheBonesEachPassPoses)
{
	FTestSkeleton Skeleton = MakeQuadrupedSkeleton();
	Skeleton.Add(TEXT("hair_00_01"), TEXT("neck"), FVector(50.0, 0.0, 130.0));
	Skeleton.Add(TEXT("hair_00_02"), TEXT("hair_00_01"), FVector(48.0, 0.0, 120.0));
	Skeleton.Add(TEXT("hair_01_01"), TEXT("head"), FVector(70.0, 0.0, 140.0));
	Skeleton.Add(TEXT("plume"), TEXT("hair_01_01"), FVector(70.0, 0.0, 150.0));
	Skeleton.Add(TEXT("hoof_tip"), TEXT("toes_fore_l"), FVector(40.0, 10.0, 0.0));
	FQuadrupedSolver Rig;
	ASSERT_TRUE(BuildQuadrupedRig(Rig, Skeleton.Names, Skeleton.Parents, Skeleton.ComponentPose()));
	TArray<uint8> Rules;
	TArray<int32> ChainIndices;
	BuildQuadrupedBoneRules(Rig, Rules, ChainIndices);
	FQuadrupedBoneOrder Order;
	BuildQuadrupedBoneOrder(Rig, Rules, Order);

	const auto Bone = [&Skeleton](const TCHAR* Name) { return Skeleton.Find(Name); };
	struct FExpected
	{
		const TCHAR* Name;
		bool bBodyPass;
		bool bDoneAfterBody;
		bool bCompleted;
		bool bWritten;
	};
	const FExpected Cases[] = {
		// The root is posed (the pelvis hangs from it) but never written.
		{ TEXT("root"), true, true, false, false },
		{ TEXT("pelvis"), true, true, false, true },
		{ TEXT("head"), true, true, false, true },
		{ TEXT("thigh_b_fore_l"), true, true, false, true },
		// Leg bones belong to the leg solve.
		{ TEXT("thigh_fore_l"), false, false, false, true },
		{ TEXT("toes_hind_r"), false, false, false, true },
		// Nothing reads a hair chain's frames: done without being posed, never written.
		{ TEXT("hair_00_01"), false, true, false, false },
		{ TEXT("hair_00_02"), false, true, false, false },
		// A hair bone a written bone hangs from is posed, though not written.
		{ TEXT("hair_01_01"), true, true, false, false },
		{ TEXT("plume"), true, true, false, true },
		// Below a hoof: posed from the solved toes once the legs are done.
		{ TEXT("hoof_tip"), false, false, true, true },
	};
	for (const FExpected& Case : Cases)
	{
		SCOPED_TRACE(TCHAR_TO_UTF8(Case.Name));
		const int32 Index = Bone(Case.Name);
		ASSERT_NE(Index, INDEX_NONE);
		EXPECT_EQ(Order.BodyBones.Contains(Index), Case.bBodyPass);
		ASSERT_TRUE(Order.DoneAfterBody.IsValidIndex(Index));
		EXPECT_EQ(Order.DoneAfterBody[Index], Case.bDoneAfterBody);
		EXPECT_EQ(Order.CompletedBones.Contains(Index), Case.bCompleted);
		EXPECT_EQ(Order.OutputBones.Contains(Index), Case.bWritten);
	}
	// Parents come before their children in the body pass, and the output is in ascending bone order.
	for (int32 Position = 0; Position < Order.BodyBones.Num(); ++Position)
	{
		const int32 Parent = Rig.BoneParents[Order.BodyBones[Position]];
		if (Parent != INDEX_NONE)
		{
			const int32 ParentPosition = Order.BodyBones.Find(Parent);
			EXPECT_TRUE(ParentPosition != INDEX_NONE && ParentPosition < Position) << TCHAR_TO_UTF8(*Skeleton.Names[Order.BodyBones[Position]].ToString());
		}
	}
	for (int32 Position = 1; Position < Order.OutputBones.Num(); ++Position)
	{
		EXPECT_LT(Order.OutputBones[Position - 1], Order.OutputBones[Position]);
	}

	// The bone below the fore left hoof is posed from the toes' whole frame; the other legs' frames only go out.
	EXPECT_FALSE(QuadrupedLegFramesOutputOnly(Rig, Rules, ForeLeft));
	EXPECT_TRUE(QuadrupedLegFramesOutputOnly(Rig, Rules, ForeRight));
	EXPECT_TRUE(QuadrupedLegFramesOutputOnly(Rig, Rules, HindLeft));
	EXPECT_TRUE(QuadrupedLegFramesOutputOnly(Rig, Rules, HindRight));
}

TEST(GaitQuadrupedBoneOrder, LegsTakeWhatTheBodyPassAndOtherLegsLeaveOnlyWhenNothingMovesIt)
{
	FTestSkeleton Skeleton = MakeQuadrupedSkeleton();
	FQuadrupedSolver Built;
	ASSERT_TRUE(BuildQuadrupedRig(Built, Skeleton.Names, Skeleton.Parents, Skeleton.ComponentPose()));
	const int32 ForeLeftThighB = Skeleton.Find(TEXT("thigh_b_fore_l"));
	const int32 ForeRightThighB = Skeleton.Find(TEXT("thigh_b_fore_r"));
	const int32 HindLeftThighB = Skeleton.Find(TEXT("thigh_b_hind_l"));
	ASSERT_NE(ForeLeftThighB, INDEX_NONE);
	ASSERT_NE(ForeRightThighB, INDEX_NONE);
	ASSERT_NE(HindLeftThighB, INDEX_NONE);

	struct FCase
	{
		const char* Name;
		void (*Change)(FQuadrupedSolver& Rig, int32 ForeLeft, int32 ForeRight, int32 HindLeft);
		bool bPosed[QuadrupedLegCount];
		bool bMovesNoLegParent[QuadrupedLegCount];
	};
	const FCase Cases[] = {
		{ "as built", [](FQuadrupedSolver&, int32, int32, int32) {}, { true, true, true, true }, { true, true, true, true } },
		// A leg solve moves the parent after the body pass: the hind left thigh_b is composed again under it, and the
		// fore left leg's solve moves a pivot.
		{ "under another leg's thigh_b", [](FQuadrupedSolver& Rig, int32 ForeLeft, int32, int32 HindLeft) { Rig.BoneParents[HindLeft] = ForeLeft; },
			{ true, true, false, true }, { false, true, true, true } },
		// A tail joint turns in the body pass: not the frame the leg starts from.
		{ "in the tail chain", [](FQuadrupedSolver& Rig, int32, int32 ForeRight, int32) { Rig.TailChain.Add(ForeRight); }, { true, false, true, true }, { true, true, true, true } },
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		FQuadrupedSolver Rig = Built;
		Case.Change(Rig, ForeLeftThighB, ForeRightThighB, HindLeftThighB);
		TArray<uint8> Rules;
		TArray<int32> ChainIndices;
		BuildQuadrupedBoneRules(Rig, Rules, ChainIndices);
		FQuadrupedBoneOrder Order;
		BuildQuadrupedBoneOrder(Rig, Rules, Order);
		for (int32 Leg = 0; Leg < QuadrupedLegCount; ++Leg)
		{
			EXPECT_EQ(QuadrupedThighBPosedByBodyPass(Rig, Rules, ChainIndices, Order, Leg), Case.bPosed[Leg]) << "leg " << Leg;
			EXPECT_EQ(MakeQuadrupedLegConstants(Rig, Leg).bMovesNoLegParent, Case.bMovesNoLegParent[Leg]) << "leg " << Leg;
		}
	}
}
