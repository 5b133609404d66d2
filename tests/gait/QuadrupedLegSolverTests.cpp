// Four-legged leg solver: targets reached with kept bone lengths, out-of-reach and folded targets, bend direction,
// the swing of the whole leg, and a degenerate leg that must not produce NaNs.
#include <gtest/gtest.h>

#include "Gait/QVQuadrupedLegSolver.h"
#include "Gait/QVQuadrupedRig.h"
#include "Gait/QVRigidFrame.h"
#include "gait/GaitTestRigs.h"

using namespace QVGait;

namespace
{
	class GaitQuadrupedLegSolver : public ::testing::Test
	{
	protected:
		void SetUp() override
		{
			ASSERT_TRUE(Reset());
		}

		/** A fresh rig with every bone at its reference frame. */
		bool Reset()
		{
			const FTestSkeleton Skeleton = MakeQuadrupedSkeleton();
			const bool bBuilt = BuildQuadrupedRig(Rig, Skeleton.Names, Skeleton.Parents, Skeleton.ComponentPose());
			Pose = Rig.RigRefFrames;
			return bBuilt;
		}

		/** Solves leg k toward a target with no body turn, no curl and no pitch; the pivot at rest. */
		void Solve(int32 LegIndex, const FVector& Target, double Swing = 0.0)
		{
			const FQuadrupedLeg& Leg = Rig.Legs[LegIndex];
			SolveQuadrupedLeg(Rig, Pose, Leg, Target, 0.0, IdentityFrame, Swing, Leg.Pivot, 0.0);
		}

		FVector Joint(int32 Bone) const
		{
			return GetOrigin(Pose[Bone]);
		}

		/** Where Bone's frame puts its child's joint (the reference offset carried by the frame). */
		FVector ChildJointFromParent(int32 Bone, int32 Child) const
		{
			return TransformPoint(Pose[Bone], GetOrigin(ComposeFrames(InverseFrame(Rig.RigRefFrames[Bone]), Rig.RigRefFrames[Child])));
		}

		FQuadrupedSolver Rig;
		TArray<FRigidFrame> Pose;
	};

	void ExpectVectorNear(const FVector& Actual, const FVector& Expected, double Tolerance)
	{
		EXPECT_NEAR(Actual.X, Expected.X, Tolerance);
		EXPECT_NEAR(Actual.Y, Expected.Y, Tolerance);
		EXPECT_NEAR(Actual.Z, Expected.Z, Tolerance);
	}

	bool IsFiniteFrame(const FRigidFrame& Frame)
	{
		for (const double Value : Frame.Rotation)
		{
			if (!FMath::IsFinite(Value))
			{
				return false;
			}
		}
		return FMath::IsFinite(Frame.Origin[0]) && FMath::IsFinite(Frame.Origin[1]) && FMath::IsFinite(Frame.Origin[2]);
	}
}

TEST_F(GaitQuadrupedLegSolver, ReachableTargetsAreReachedWithBoneLengthsKept)
{
	for (int32 LegIndex = 0; LegIndex < QuadrupedLegCount; ++LegIndex)
	{
		ASSERT_TRUE(Reset());
		const FQuadrupedLeg& Leg = Rig.Legs[LegIndex];
		const FVector Target = Leg.RestPoint + FVector(0.0, 6.0, 12.0);
		Solve(LegIndex, Target, 0.1);

		ExpectVectorNear(Joint(Leg.ToesBone), Target, 1e-6);
		EXPECT_NEAR((Joint(Leg.LegBone) - Joint(Leg.ThighBone)).Size(), Leg.UpperLength, 1e-6);
		EXPECT_NEAR((Joint(Leg.FootBone) - Joint(Leg.LegBone)).Size(), Leg.LowerLength, 1e-6);

		// Each bone points at its child: the child joint lies where the parent's frame carries it.
		ExpectVectorNear(ChildJointFromParent(Leg.ThighBone, Leg.LegBone), Joint(Leg.LegBone), 1e-6);
		ExpectVectorNear(ChildJointFromParent(Leg.LegBone, Leg.FootBone), Joint(Leg.FootBone), 1e-6);
		ExpectVectorNear(ChildJointFromParent(Leg.FootBone, Leg.ToesBone), Joint(Leg.ToesBone), 1e-6);
		ExpectVectorNear(ChildJointFromParent(Leg.ThighBBone, Leg.ThighBone), Joint(Leg.ThighBone), 1e-6);
	}
}

TEST_F(GaitQuadrupedLegSolver, NoSwingLeavesThighBWhereItsParentPutIt)
{
	const FQuadrupedLeg& Leg = Rig.Legs[HindLeft];
	const FRigidFrame Before = Pose[Leg.ThighBBone];
	Solve(HindLeft, Leg.RestPoint + FVector(0.0, 0.0, 30.0), 0.0);
	for (int32 Index = 0; Index < 9; ++Index)
	{
		EXPECT_NEAR(Pose[Leg.ThighBBone].Rotation[Index], Before.Rotation[Index], 1e-12);
	}
	ExpectVectorNear(GetOrigin(Pose[Leg.ThighBBone]), GetOrigin(Before), 1e-12);
}

TEST_F(GaitQuadrupedLegSolver, TargetOutOfReachHangsTheLegStraightTowardIt)
{
	const FQuadrupedLeg& Leg = Rig.Legs[ForeRight];
	const FVector Hip = GetOrigin(Rig.RigRefFrames[Leg.ThighBone]);
	// Far below the thigh joint (the toes offset keeps the foot joint right under it).
	const FVector Target = Hip + FVector(0.0, -400.0, 0.0) + Leg.ToeOffset;
	Solve(ForeRight, Target);

	const FVector Down(0.0, -1.0, 0.0);
	const double Full = Leg.UpperLength + Leg.LowerLength;
	ExpectVectorNear(Joint(Leg.FootBone), Hip + Down * (Full - 0.0001), 1e-6);
	// The knee stays a hair off the line: the chain is kept just short of full stretch.
	ExpectVectorNear(Joint(Leg.LegBone), Hip + Down * Leg.UpperLength, 0.1);
}

TEST_F(GaitQuadrupedLegSolver, TargetAtTheThighJointFoldsAlongTheHint)
{
	const FQuadrupedLeg& Leg = Rig.Legs[ForeLeft];
	const FVector Hip = GetOrigin(Rig.RigRefFrames[Leg.ThighBone]);
	Solve(ForeLeft, Hip + Leg.ToeOffset);
	ExpectVectorNear(Joint(Leg.FootBone), Hip, 1e-9);
	const FVector Knee = Joint(Leg.LegBone) - Hip;
	EXPECT_NEAR(Knee.Size(), Leg.UpperLength, 1e-6);
	ExpectVectorNear(Knee.GetSafeNormal(), Leg.BendHint, 1e-6);
}

TEST_F(GaitQuadrupedLegSolver, ForeKneesBendForwardAndHindHocksBackward)
{
	for (int32 LegIndex = 0; LegIndex < QuadrupedLegCount; ++LegIndex)
	{
		ASSERT_TRUE(Reset());
		const FQuadrupedLeg& Leg = Rig.Legs[LegIndex];
		Solve(LegIndex, Leg.RestPoint + FVector(0.0, 15.0, 0.0));
		const FVector Hip = Joint(Leg.ThighBone);
		const FVector Along = (Joint(Leg.FootBone) - Hip).GetSafeNormal();
		const FVector KneeOut = (Joint(Leg.LegBone) - Hip) - FVector::DotProduct(Joint(Leg.LegBone) - Hip, Along) * Along;
		EXPECT_GT(FVector::DotProduct(KneeOut, FVector(0.0, 0.0, Leg.bFore ? 1.0 : -1.0)), 1.0) << "leg " << LegIndex;
	}
}

TEST_F(GaitQuadrupedLegSolver, CoincidentThighAndKneeJointsGiveNoNaN)
{
	Rig.Legs[HindRight].UpperLength = 0.0;
	const FQuadrupedLeg& Leg = Rig.Legs[HindRight];
	Solve(HindRight, Leg.RestPoint + FVector(0.0, 10.0, 5.0), 0.2);
	for (const int32 Bone : { Leg.ThighBBone, Leg.ThighBone, Leg.LegBone, Leg.FootBone, Leg.ToesBone })
	{
		EXPECT_TRUE(IsFiniteFrame(Pose[Bone])) << "bone " << Bone;
	}
}

TEST_F(GaitQuadrupedLegSolver, SwingSearchFindsTheSmallestReachableShare)
{
	const FQuadrupedLeg& Leg = Rig.Legs[ForeLeft];
	const FUnitAxis Side = MakeUnitAxis(FVector(1.0, 0.0, 0.0));
	// A foot target far ahead: reachable only when the leg swings toward it.
	const FVector FootTarget = Leg.RestPoint - Leg.ToeOffset + FVector(0.0, 0.0, 22.0);
	const double Swing = FMath::Atan2(Leg.RestPoint.Z - Leg.Pivot.Z, Leg.Pivot.Y - Leg.RestPoint.Y)
		- FMath::Atan2(FootTarget.Z - Leg.Pivot.Z, Leg.Pivot.Y - FootTarget.Y);
	const FQuadrupedSwingSearch Search(Rig, Leg, Rig.RigRefFrames[Leg.ThighBBone], Side, FootTarget, Swing, Leg.Pivot);
	FRigidFrame Swung;
	EXPECT_GT(Search.Error(0.0, Swung), 0.0);
	EXPECT_LT(Search.Error(1.0, Swung), Search.Error(0.45, Swung));
	// Not reachable at the least share: the search has to bisect.
	EXPECT_GT(Search.Error(0.45, Swung), 0.0);

	// Find swings by the first share that is reachable, found by walking the shares in small steps.
	const auto ThighJoint = [&](const FRigidFrame& ThighB) { return TransformPoint(ThighB, GetOrigin(Rig.LocalRefFrames[Leg.ThighBone])); };
	FRigidFrame FirstReachable = IdentityFrame;
	bool bReachable = false;
	for (double Share = 0.45; Share <= 1.3 && !bReachable; Share += 0.0005)
	{
		bReachable = Search.Error(Share, FirstReachable) <= 0.0;
	}
	ASSERT_TRUE(bReachable);
	const FVector Found = ThighJoint(Search.Find());
	EXPECT_LE((Found - FootTarget).Size(), Search.Reach + 1e-6);
	EXPECT_LT((Found - ThighJoint(FirstReachable)).Size(), 0.1);
}
