// Four-legged rig recognition (required and optional bones, letter case, tail extension, bone flags, degenerate
// bodies) and the stride table.
#include <gtest/gtest.h>

#include "Gait/QVGaitConstants.h"
#include "Gait/QVQuadrupedRig.h"
#include "Gait/QVRigidFrame.h"
#include "gait/GaitTestRigs.h"

using namespace QVGait;

namespace
{
	bool Build(FQuadrupedSolver& Solver, const FTestSkeleton& Skeleton, double Scale = 1.0)
	{
		return BuildQuadrupedRig(Solver, Skeleton.Names, Skeleton.Parents, Skeleton.ComponentPose(Scale));
	}

	void ExpectVectorNear(const FVector& Actual, const FVector& Expected, double Tolerance = 1e-9)
	{
		EXPECT_NEAR(Actual.X, Expected.X, Tolerance);
		EXPECT_NEAR(Actual.Y, Expected.Y, Tolerance);
		EXPECT_NEAR(Actual.Z, Expected.Z, Tolerance);
	}

	TArray<FString> LegBoneNames()
	{
		TArray<FString> Names;
		for (const TCHAR* Leg : { TEXT("fore_l"), TEXT("fore_r"), TEXT("hind_l"), TEXT("hind_r") })
		{
			for (const TCHAR* Segment : { TEXT("thigh_b"), TEXT("thigh"), TEXT("leg"), TEXT("foot"), TEXT("toes") })
			{
				Names.Add(FString::Printf(TEXT("%s_%s"), Segment, Leg));
			}
		}
		return Names;
	}
}

TEST(GaitQuadrupedRig, MeasuresAFourLeggedSkeleton)
{
	const FTestSkeleton Skeleton = MakeQuadrupedSkeleton();
	FQuadrupedSolver Rig;
	ASSERT_TRUE(Build(Rig, Skeleton));
	EXPECT_TRUE(Rig.bValid);

	// Body frame: side, up and forward columns at the pelvis; component X is forward and Z up.
	ExpectVectorNear(GetColumn(Rig.BodyFrame, 0), FVector(0.0, 1.0, 0.0));
	ExpectVectorNear(GetColumn(Rig.BodyFrame, 1), FVector(0.0, 0.0, 1.0));
	ExpectVectorNear(GetColumn(Rig.BodyFrame, 2), FVector(1.0, 0.0, 0.0));
	ExpectVectorNear(GetOrigin(Rig.BodyFrame), FVector(-40.0, 0.0, 100.0));
	EXPECT_NEAR(Rig.HipHeight, 100.0, 1e-9);

	EXPECT_EQ(Rig.PelvisBone, Skeleton.Find(TEXT("pelvis")));
	EXPECT_EQ(Rig.Spine01Bone, Skeleton.Find(TEXT("spine_01")));
	EXPECT_EQ(Rig.Spine02Bone, Skeleton.Find(TEXT("spine_02")));
	EXPECT_EQ(Rig.NeckChain, TArray<int32>({ Skeleton.Find(TEXT("neck")) }));
	EXPECT_EQ(Rig.TailChain, TArray<int32>({ Skeleton.Find(TEXT("tail_01")), Skeleton.Find(TEXT("tail_02")) }));

	// Legs in the order fore_l, fore_r, hind_l, hind_r; rig space is (side, up, forward) from the pelvis.
	const FQuadrupedLeg& ForeL = Rig.Legs[ForeLeft];
	const FQuadrupedLeg& HindR = Rig.Legs[HindRight];
	EXPECT_EQ(ForeL.ToesBone, Skeleton.Find(TEXT("toes_fore_l")));
	EXPECT_EQ(HindR.ThighBBone, Skeleton.Find(TEXT("thigh_b_hind_r")));
	EXPECT_TRUE(ForeL.bFore);
	EXPECT_FALSE(HindR.bFore);
	ExpectVectorNear(ForeL.RestPoint, FVector(15.0, -100.0, 84.0));
	ExpectVectorNear(ForeL.ToeOffset, FVector(0.0, -16.0, 4.0));
	ExpectVectorNear(ForeL.Pivot, FVector(15.0, 22.0, 80.0));
	ExpectVectorNear(HindR.Pivot, FVector(-15.0, 0.0, 0.0));
	ExpectVectorNear(ForeL.BendHint, FVector(0.0, 0.0, 1.0), 0.0);
	ExpectVectorNear(HindR.BendHint, FVector(0.0, 0.0, -1.0), 0.0);
	EXPECT_NEAR(ForeL.UpperLength, FMath::Sqrt(100.0 + 36.0 * 36.0), 1e-9);
	EXPECT_NEAR(ForeL.LowerLength, FMath::Sqrt(100.0 + 36.0 * 36.0), 1e-9);

	// Every bone's local frame rebuilds its rig frame from its parent's.
	for (int32 Bone = 0; Bone < Rig.BoneNames.Num(); ++Bone)
	{
		const int32 Parent = Rig.BoneParents[Bone];
		if (Parent != INDEX_NONE)
		{
			ExpectVectorNear(GetOrigin(ComposeFrames(Rig.RigRefFrames[Parent], Rig.LocalRefFrames[Bone])), GetOrigin(Rig.RigRefFrames[Bone]));
		}
	}
}

TEST(GaitQuadrupedRig, EveryRequiredBoneIsNeeded)
{
	TArray<FString> Required = LegBoneNames();
	Required.Add(TEXT("pelvis"));
	Required.Add(TEXT("head"));
	for (const FString& Missing : Required)
	{
		FQuadrupedShape Shape;
		Shape.Skip.Add(Missing);
		FQuadrupedSolver Rig;
		EXPECT_FALSE(Build(Rig, MakeQuadrupedSkeleton(Shape))) << TCHAR_TO_UTF8(*Missing);
		EXPECT_FALSE(Rig.bValid);
	}
}

TEST(GaitQuadrupedRig, OptionalBonesMayBeMissing)
{
	FQuadrupedShape Shape;
	Shape.Skip = { TEXT("spine_01"), TEXT("spine_02"), TEXT("neck"), TEXT("tail_01"), TEXT("tail_02"), TEXT("ear_01_l"), TEXT("ear_01_r") };
	FQuadrupedSolver Rig;
	ASSERT_TRUE(Build(Rig, MakeQuadrupedSkeleton(Shape)));
	EXPECT_EQ(Rig.Spine01Bone, INDEX_NONE);
	EXPECT_EQ(Rig.Spine02Bone, INDEX_NONE);
	EXPECT_EQ(Rig.NeckChain.Num(), 0);
	EXPECT_EQ(Rig.TailChain.Num(), 0);
}

TEST(GaitQuadrupedRig, NamesDifferingInLetterCaseAreFound)
{
	FTestSkeleton Skeleton = MakeQuadrupedSkeleton();
	Skeleton.RenameAll(&UpperCaseName);
	ASSERT_TRUE(Skeleton.Names[1].ToString().Equals(TEXT("PELVIS"), ESearchCase::CaseSensitive));
	FQuadrupedSolver Rig;
	ASSERT_TRUE(Build(Rig, Skeleton));
	EXPECT_NEAR(Rig.HipHeight, 100.0, 1e-9);
	EXPECT_EQ(Rig.TailChain.Num(), 2);
	EXPECT_EQ(Rig.Spine02Bone, Skeleton.Find(TEXT("SPINE_02")));
}

TEST(GaitQuadrupedRig, OneBoneTailBorrowsItsFirstHairChild)
{
	FQuadrupedShape Shape;
	Shape.Skip.Add(TEXT("tail_02"));
	FTestSkeleton Skeleton = MakeQuadrupedSkeleton(Shape);
	const int32 NotHair = Skeleton.Add(TEXT("tail_tip"), TEXT("tail_01"), FVector(-70.0, 0.0, 95.0));
	const int32 FirstHair = Skeleton.Add(TEXT("Hair_tail_b"), TEXT("tail_01"), FVector(-72.0, 0.0, 92.0));
	const int32 SecondHair = Skeleton.Add(TEXT("hair_tail_a"), TEXT("tail_01"), FVector(-72.0, 2.0, 92.0));
	const int32 Grandchild = Skeleton.Add(TEXT("hair_tail_c"), TEXT("Hair_tail_b"), FVector(-80.0, 0.0, 85.0));

	FQuadrupedSolver Rig;
	ASSERT_TRUE(Build(Rig, Skeleton));
	EXPECT_EQ(Rig.TailChain, TArray<int32>({ Skeleton.Find(TEXT("tail_01")), FirstHair }));
	EXPECT_EQ(Rig.BoneFlags[FirstHair], EGaitBoneFlag::Ordinary);
	EXPECT_EQ(Rig.BoneFlags[SecondHair], EGaitBoneFlag::LeftAlone);
	EXPECT_EQ(Rig.BoneFlags[Grandchild], EGaitBoneFlag::LeftAlone);
	EXPECT_EQ(Rig.BoneFlags[NotHair], EGaitBoneFlag::Ordinary);

	// A two-bone tail is not extended, and its hair children stay left alone.
	FTestSkeleton Long = MakeQuadrupedSkeleton();
	const int32 Hair = Long.Add(TEXT("hair_tail_a"), TEXT("tail_02"), FVector(-85.0, 0.0, 85.0));
	FQuadrupedSolver LongRig;
	ASSERT_TRUE(Build(LongRig, Long));
	EXPECT_EQ(LongRig.TailChain.Num(), 2);
	EXPECT_EQ(LongRig.BoneFlags[Hair], EGaitBoneFlag::LeftAlone);
}

TEST(GaitQuadrupedRig, BoneFlags)
{
	FTestSkeleton Skeleton = MakeQuadrupedSkeleton();
	const int32 Mane = Skeleton.Add(TEXT("HAIR_mane_01"), TEXT("neck"), FVector(45.0, 0.0, 130.0));
	FQuadrupedSolver Rig;
	ASSERT_TRUE(Build(Rig, Skeleton));

	struct FCase
	{
		const TCHAR* Bone;
		EGaitBoneFlag Flag;
	};
	const FCase Cases[] = {
		{ TEXT("root"), EGaitBoneFlag::LeftAlone },
		{ TEXT("pelvis"), EGaitBoneFlag::Ordinary },
		{ TEXT("head"), EGaitBoneFlag::Ordinary },
		{ TEXT("thigh_b_fore_l"), EGaitBoneFlag::Ordinary },
		{ TEXT("thigh_fore_l"), EGaitBoneFlag::LegSolved },
		{ TEXT("leg_hind_r"), EGaitBoneFlag::LegSolved },
		{ TEXT("foot_fore_r"), EGaitBoneFlag::LegSolved },
		{ TEXT("toes_hind_l"), EGaitBoneFlag::LegSolved },
	};
	for (const FCase& Case : Cases)
	{
		EXPECT_EQ(Rig.BoneFlags[Skeleton.Find(Case.Bone)], Case.Flag) << TCHAR_TO_UTF8(Case.Bone);
	}
	EXPECT_EQ(Rig.BoneFlags[Mane], EGaitBoneFlag::LeftAlone);
}

TEST(GaitQuadrupedRig, DegenerateBodies)
{
	// A head straight above the pelvis leaves no forward direction.
	FQuadrupedShape Upright;
	Upright.Head = FVector(-40.0, 0.0, 160.0);
	FQuadrupedSolver Rig;
	EXPECT_FALSE(Build(Rig, MakeQuadrupedSkeleton(Upright)));

	// All four hooves at one place still build: up is then the pelvis over the feet.
	FTestSkeleton Gathered = MakeQuadrupedSkeleton();
	for (const TCHAR* Toes : { TEXT("toes_fore_l"), TEXT("toes_fore_r"), TEXT("toes_hind_l"), TEXT("toes_hind_r") })
	{
		Gathered.Positions[Gathered.Find(Toes)] = FVector(0.0, 0.0, 0.0);
	}
	ASSERT_TRUE(Build(Rig, Gathered));
	ExpectVectorNear(GetColumn(Rig.BodyFrame, 1), FVector(-40.0, 0.0, 100.0).GetSafeNormal());

	// A pelvis within 1 cm of the hooves is no rig.
	FTestSkeleton Flat = MakeQuadrupedSkeleton();
	Flat.Positions[Flat.Find(TEXT("pelvis"))].Z = 0.5;
	EXPECT_FALSE(Build(Rig, Flat));
	EXPECT_FALSE(Rig.bValid);

	// Inconsistent inputs are refused rather than read past their ends.
	FTestSkeleton Short = MakeQuadrupedSkeleton();
	TArray<FTransform> Pose = Short.ComponentPose();
	Pose.Pop();
	EXPECT_FALSE(BuildQuadrupedRig(Rig, Short.Names, Short.Parents, Pose));
}

TEST(GaitQuadrupedRig, StrideTableRowsAreTheWeakestLegsReach)
{
	FQuadrupedSolver Rig;
	ASSERT_TRUE(Build(Rig, MakeQuadrupedSkeleton()));
	ASSERT_EQ(Rig.StrideDrop.Num(), StrideTableRows);
	ASSERT_EQ(Rig.StrideReach.Num(), StrideTableRows);
	EXPECT_EQ(Rig.StrideDrop[0], 0.0);

	for (int32 Row = 0; Row < StrideTableRows; ++Row)
	{
		const double Drop = Rig.StrideDrop[Row];
		EXPECT_DOUBLE_EQ(Drop, Rig.HipHeight * 0.01 * Row);
		const double Reach = Rig.StrideReach[Row];
		ASSERT_GT(Reach, 0.0) << "row " << Row;
		ASSERT_LT(Reach, 2.0 * 0.9 * 1.5 * Rig.HipHeight) << "row " << Row;

		// Every leg reaches half the stride (before the 0.9 margin) both ways; the weakest one no further.
		const double Offset = Reach / (2.0 * 0.9);
		bool bSomeLegStops = false;
		for (const FQuadrupedLeg& Leg : Rig.Legs)
		{
			EXPECT_TRUE(LegReachTest(Rig, Leg, Offset * 0.999, Drop) && LegReachTest(Rig, Leg, -Offset * 0.999, Drop)) << "row " << Row;
			bSomeLegStops |= !LegReachTest(Rig, Leg, Offset + 0.01, Drop) || !LegReachTest(Rig, Leg, -Offset - 0.01, Drop);
		}
		EXPECT_TRUE(bSomeLegStops) << "row " << Row;
	}

	// Lowering the body lets the legs reach further.
	EXPECT_GT(Rig.StrideReach[StrideTableRows - 1], Rig.StrideReach[0]);
}

TEST(GaitQuadrupedRig, StraightLegsHaveNoReachAtFullHeight)
{
	FQuadrupedShape Straight;
	Straight.KneeOffset = 0.0;
	FQuadrupedSolver Rig;
	ASSERT_TRUE(Build(Rig, MakeQuadrupedSkeleton(Straight)));
	EXPECT_EQ(Rig.StrideReach[0], 0.0);
	EXPECT_FALSE(LegReachTest(Rig, Rig.Legs[ForeLeft], 0.0, 0.0));
	EXPECT_GT(Rig.StrideReach[StrideTableRows - 1], 0.0);
}

TEST(GaitQuadrupedRig, LengthsAreInTheScaleTheRigIsBuiltAt)
{
	const FTestSkeleton Skeleton = MakeQuadrupedSkeleton();
	FQuadrupedSolver Unit;
	FQuadrupedSolver Double;
	ASSERT_TRUE(Build(Unit, Skeleton, 1.0));
	ASSERT_TRUE(Build(Double, Skeleton, 2.0));
	EXPECT_NEAR(Double.HipHeight, 2.0 * Unit.HipHeight, 1e-9);
	EXPECT_NEAR(Double.Legs[HindLeft].UpperLength, 2.0 * Unit.Legs[HindLeft].UpperLength, 1e-9);
	for (int32 Row = 0; Row < StrideTableRows; ++Row)
	{
		EXPECT_NEAR(Double.StrideReach[Row], 2.0 * Unit.StrideReach[Row], 1e-4 * Unit.StrideReach[Row]) << "row " << Row;
	}

	// Rebuilding in place over a valid rig replaces it entirely.
	ASSERT_TRUE(Build(Double, Skeleton, 1.0));
	EXPECT_NEAR(Double.HipHeight, Unit.HipHeight, 1e-12);
	EXPECT_EQ(Double.StrideReach, Unit.StrideReach);
}
