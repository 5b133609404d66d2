// Many-legged rig: limb bone names, key and joint order, failures, body frame without a head, hip height, reach and
// the initial phases.
#include <gtest/gtest.h>

#include "Gait/QVMultiLegRig.h"
#include "Gait/QVRigidFrame.h"
#include "gait/GaitTestRigs.h"

using namespace QVGait;

namespace
{
	bool Build(FMultiLegSolver& Solver, const FTestSkeleton& Skeleton)
	{
		return BuildMultiLegRig(Solver, Skeleton.Names, Skeleton.Parents, Skeleton.ComponentPose());
	}

	/** pelvis at 20 cm and two-joint limbs under it, one per listed key. */
	FTestSkeleton MakeLimbs(std::initializer_list<const TCHAR*> Keys)
	{
		FTestSkeleton S;
		S.Add(TEXT("root"), nullptr, FVector::ZeroVector);
		S.Add(TEXT("pelvis"), TEXT("root"), FVector(0.0, 0.0, 20.0));
		double X = 10.0;
		for (const TCHAR* Key : Keys)
		{
			const FString Upper = FString::Printf(TEXT("leg_%s_01"), Key);
			S.Add(Upper, TEXT("pelvis"), FVector(X, 5.0, 20.0));
			S.Add(FString::Printf(TEXT("leg_%s_02"), Key), *Upper, FVector(X, 25.0, 0.0));
			X -= 5.0;
		}
		return S;
	}
}

TEST(GaitMultiLegRig, LimbBoneNames)
{
	struct FCase
	{
		const TCHAR* Name;
		bool bLimb;
		const TCHAR* Key;
		int32 Joint;
	};
	const FCase Cases[] = {
		{ TEXT("leg_l1_01"), true, TEXT("l1"), 1 },
		{ TEXT("LEG_r3_02"), true, TEXT("r3"), 2 },
		{ TEXT("leg_l10_7"), true, TEXT("l10"), 7 },
		{ TEXT("leg__l2__03"), true, TEXT("l2"), 3 },
		{ TEXT("leg_l1_1.9"), true, TEXT("l1"), 1 },
		{ TEXT("leg_r01_-4"), true, TEXT("r01"), -4 },
		{ TEXT("leg_L1_01"), false, nullptr, 0 },
		{ TEXT("leg_x1_01"), false, nullptr, 0 },
		{ TEXT("leg_l_01"), false, nullptr, 0 },
		{ TEXT("leg_l1_a1"), false, nullptr, 0 },
		{ TEXT("leg_l1_1"), false, nullptr, 0 },
		{ TEXT("leg_l1_01_x"), false, nullptr, 0 },
		{ TEXT("legs_l1_01"), false, nullptr, 0 },
		{ TEXT("leg_fore_l"), false, nullptr, 0 },
		{ TEXT("pelvis"), false, nullptr, 0 },
	};
	for (const FCase& Case : Cases)
	{
		FString Key;
		int32 Joint = 0;
		ASSERT_EQ(ParseLimbBoneName(Case.Name, Key, Joint), Case.bLimb) << TCHAR_TO_UTF8(Case.Name);
		if (Case.bLimb)
		{
			EXPECT_TRUE(Key.Equals(Case.Key, ESearchCase::CaseSensitive)) << TCHAR_TO_UTF8(Case.Name);
			EXPECT_EQ(Joint, Case.Joint) << TCHAR_TO_UTF8(Case.Name);
		}
	}
}

TEST(GaitMultiLegRig, NumbersFromFilesAreSaturated)
{
	const struct
	{
		const TCHAR* Text;
		int32 Value;
	} Cases[] = {
		{ TEXT("42"), 42 },
		{ TEXT("-7"), -7 },
		{ TEXT("+3"), 3 },
		{ TEXT("1.9"), 1 },
		{ TEXT("-"), 0 },
		{ TEXT("."), 0 },
		{ TEXT("99999999999999999999"), 1000000 },
		{ TEXT("-99999999999999999999"), -1000000 },
	};
	for (const auto& Case : Cases)
	{
		EXPECT_EQ(ParseLeadingInteger(Case.Text), Case.Value) << TCHAR_TO_UTF8(Case.Text);
	}
}

TEST(GaitMultiLegRig, TwoLimbsOfTwoJoints)
{
	FMultiLegSolver Rig;
	ASSERT_TRUE(Build(Rig, MakeLimbs({ TEXT("r1"), TEXT("l1") })));
	ASSERT_EQ(Rig.Limbs.Num(), 2);
	EXPECT_EQ(Rig.Limbs[0].Side, 0);
	EXPECT_EQ(Rig.Limbs[1].Side, 1);
	EXPECT_EQ(Rig.Limbs[0].Bones.Num(), 2);
	EXPECT_EQ(Rig.PairCount, 1);
	EXPECT_EQ(Rig.LimbPhase, TArray<double>({ 0.0, 0.5 }));
	EXPECT_EQ(Rig.LimbGround.Num(), 2);
	EXPECT_EQ(Rig.LimbFootTarget.Num(), 2);
	EXPECT_EQ(Rig.LimbFootTarget[1], FVector::ZeroVector);
	EXPECT_FALSE(Rig.bFeetValid);
	EXPECT_EQ(Rig.BoneFlags, TArray<uint8>({ 0, 0, 1, 1, 1, 1 }));
}

TEST(GaitMultiLegRig, Failures)
{
	FMultiLegSolver Rig;
	EXPECT_FALSE(Build(Rig, MakeLimbs({ TEXT("l1") })));

	FTestSkeleton OneJoint = MakeLimbs({ TEXT("l1"), TEXT("r1") });
	OneJoint.Add(TEXT("leg_l2_01"), TEXT("pelvis"), FVector(-5.0, 5.0, 20.0));
	EXPECT_FALSE(Build(Rig, OneJoint));

	FTestSkeleton NoPelvis = MakeLimbs({ TEXT("l1"), TEXT("r1") });
	NoPelvis.Names[1] = FName(TEXT("hips"));
	EXPECT_FALSE(Build(Rig, NoPelvis));

	EXPECT_FALSE(Build(Rig, MakeBipedSkeleton()));
}

TEST(GaitMultiLegRig, KeysSortAsTextAndJointsByNumber)
{
	FMultiLegSolver Rig;
	ASSERT_TRUE(Build(Rig, MakeLimbs({ TEXT("r1"), TEXT("l2"), TEXT("l10") })));
	ASSERT_EQ(Rig.Limbs.Num(), 3);
	EXPECT_EQ(Rig.Limbs[0].Pair, 10);
	EXPECT_EQ(Rig.Limbs[1].Pair, 2);
	EXPECT_EQ(Rig.Limbs[2].Side, 1);
	EXPECT_EQ(Rig.PairCount, 10);

	TArray<FString> Keys = { TEXT("r2"), TEXT("l2"), TEXT("L10"), TEXT("r10"), TEXT("l1") };
	SortLimbKeys(Keys);
	const TCHAR* const Expected[] = { TEXT("l1"), TEXT("L10"), TEXT("l2"), TEXT("r10"), TEXT("r2") };
	for (int32 Index = 0; Index < 5; ++Index)
	{
		EXPECT_TRUE(Keys[Index].Equals(Expected[Index], ESearchCase::CaseSensitive)) << Index;
	}

	// Joints come in any bone order.
	FTestSkeleton Shuffled = MakeLimbs({ TEXT("l1") });
	Shuffled.Add(TEXT("leg_r2_03"), TEXT("pelvis"), FVector(0.0, -30.0, 0.0));
	Shuffled.Add(TEXT("leg_r2_01"), TEXT("pelvis"), FVector(0.0, -5.0, 20.0));
	Shuffled.Add(TEXT("leg_r2_02"), TEXT("pelvis"), FVector(0.0, -15.0, 22.0));
	ASSERT_TRUE(Build(Rig, Shuffled));
	const FMultiLegLimb& Limb = Rig.Limbs[1];
	EXPECT_EQ(Limb.Bones, TArray<int32>({ Shuffled.Find(TEXT("leg_r2_01")), Shuffled.Find(TEXT("leg_r2_02")), Shuffled.Find(TEXT("leg_r2_03")) }));
	ASSERT_EQ(Limb.SegmentLengths.Num(), 2);
	EXPECT_NEAR(Limb.SegmentLengths[0], FMath::Sqrt(100.0 + 4.0), 1e-9);
}

TEST(GaitMultiLegRig, MeasuresASpider)
{
	FMultiLegSolver Rig;
	ASSERT_TRUE(Build(Rig, MakeSpiderSkeleton()));
	ASSERT_EQ(Rig.Limbs.Num(), 6);
	EXPECT_NEAR(Rig.HipHeight, 20.0, 1e-9);
	// Each limb spreads 25 cm sideways from its root joint to its tip.
	EXPECT_NEAR(Rig.Reach, 0.55 * 25.0, 1e-9);
	EXPECT_EQ(Rig.PairCount, 3);
	EXPECT_EQ(Rig.HeadBone, 2);
	EXPECT_EQ(Rig.AbdomenBone, 3);

	// Limbs l1, l2, l3, r1, r2, r3: pairs spread over half a cycle per side, the sides half a cycle apart. The phases
	// lag the wave offsets (l1 1/3, l2 1/6, l3 0, r1 5/6, r2 2/3, r3 1/2), so the back pair l3 lands first, then l2, l1.
	const double Expected[] = { 2.0 / 3.0, 5.0 / 6.0, 0.0, 1.0 / 6.0, 1.0 / 3.0, 0.5 };
	for (int32 Index = 0; Index < 6; ++Index)
	{
		EXPECT_NEAR(Rig.LimbPhase[Index], Expected[Index], 1e-12) << Index;
	}

	// Body frame: forward toward the head, up away from the tips.
	const auto Near = [](const FVector& A, const FVector& B) { return (A - B).Size() < 1e-9; };
	EXPECT_TRUE(Near(GetColumn(Rig.BodyFrame, 2), FVector(1.0, 0.0, 0.0)));
	EXPECT_TRUE(Near(GetColumn(Rig.BodyFrame, 1), FVector(0.0, 0.0, 1.0)));
}

TEST(GaitMultiLegRig, WithoutAHeadForwardIsTheComponentsXAxis)
{
	const FTestSkeleton NoHead = MakeSpiderSkeleton(2, 3, 20.0, false);
	FMultiLegSolver Rig;
	ASSERT_TRUE(Build(Rig, NoHead));
	EXPECT_EQ(Rig.HeadBone, INDEX_NONE);
	EXPECT_NEAR((GetColumn(Rig.BodyFrame, 2) - FVector(1.0, 0.0, 0.0)).Size(), 0.0, 1e-9);
}

TEST(GaitMultiLegRig, TipsLevelWithThePelvisGiveAOneCentimetreHipHeight)
{
	// Tips level with the pelvis and right behind it: no usable up direction from the tips, so up is the component's Z.
	FTestSkeleton S;
	S.Add(TEXT("pelvis"), nullptr, FVector(0.0, 0.0, 20.0));
	S.Add(TEXT("leg_l1_01"), TEXT("pelvis"), FVector(-5.0, 5.0, 20.0));
	S.Add(TEXT("leg_l1_02"), TEXT("leg_l1_01"), FVector(-20.0, 25.0, 20.0));
	S.Add(TEXT("leg_r1_01"), TEXT("pelvis"), FVector(-5.0, -5.0, 20.0));
	S.Add(TEXT("leg_r1_02"), TEXT("leg_r1_01"), FVector(-20.0, -25.0, 20.0));
	FMultiLegSolver Rig;
	ASSERT_TRUE(Build(Rig, S));
	EXPECT_NEAR((GetColumn(Rig.BodyFrame, 1) - FVector(0.0, 0.0, 1.0)).Size(), 0.0, 1e-12);
	EXPECT_EQ(Rig.HipHeight, 1.0);
}
