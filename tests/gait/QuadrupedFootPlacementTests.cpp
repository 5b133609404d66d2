// Four-legged foot placement: planted anchors and re-planting, push-off, swing lift per leg and speed, stepping onto
// higher ground, hoof tilt, and the leg pose under its parent.
#include <gtest/gtest.h>

#include "Gait/QVGaitConstants.h"
#include "Gait/QVQuadrupedFootPlacement.h"
#include "Gait/QVQuadrupedRig.h"
#include "Gait/QVRigidFrame.h"
#include "gait/GaitTestRigs.h"

using namespace QVGait;

namespace
{
	struct FLegState
	{
		double Slope = 0.0;
		bool bPlanted = false;
		bool bSwingStarted = false;
		FVector PlantedFoot = FVector::ZeroVector;
		FVector SwingStart = FVector::ZeroVector;
		double LiftOffGround = 0.0;
		FVector FootTarget = FVector::ZeroVector;
		FQuadrupedSwingMemory Swing;
		double SmoothedGround = 0.0;
		FVector GroundNormal = FVector::UpVector;
		double HindRest = 0.0;
	};

	class GaitQuadrupedFootPlacement : public ::testing::Test
	{
	protected:
		void SetUp() override
		{
			const FTestSkeleton Skeleton = MakeQuadrupedSkeleton();
			ASSERT_TRUE(BuildQuadrupedRig(Rig, Skeleton.Names, Skeleton.Parents, Skeleton.ComponentPose()));
			Gait.DutyFactor = 0.5;
			Gait.StanceLength = 40.0;
			Gait.StrideFrequency = 1.0;
			Gait.StepHeight = 20.0;
			Gait.SwingCurl = 0.2;
		}

		FQuadrupedFootGoal Place(int32 LegIndex, double Phase, double Speed, FLegState& Leg, double Dt = 0.016)
		{
			const FQuadrupedFootFrame Frame{ Gait, IdentityFrame, Component, FVector(0.0, 0.0, Speed), FVector(0.0, 0.0, 1.0), Speed, 0.0, Dt, 1.0 };
			FQuadrupedFootState State{ Phase, Leg.Slope, Leg.bPlanted, Leg.bSwingStarted, Leg.PlantedFoot, Leg.SwingStart, Leg.LiftOffGround, Leg.FootTarget,
				Leg.Swing, Leg.SmoothedGround, Leg.GroundNormal, Leg.HindRest };
			return PlaceQuadrupedFoot(Rig, LegIndex, Frame, State);
		}

		FVector World(const FVector& RigPoint) const
		{
			return RigToWorld(Rig.BodyFrame, Component, RigPoint);
		}

		FQuadrupedSolver Rig;
		FQuadrupedGaitParams Gait;
		FTransform Component = FTransform(FQuat(FVector(0.0, 0.0, 1.0), 0.6), FVector(300.0, -50.0, 10.0), FVector::OneVector);
	};

	void ExpectVectorNear(const FVector& Actual, const FVector& Expected, double Tolerance = 1e-9)
	{
		EXPECT_NEAR(Actual.X, Expected.X, Tolerance);
		EXPECT_NEAR(Actual.Y, Expected.Y, Tolerance);
		EXPECT_NEAR(Actual.Z, Expected.Z, Tolerance);
	}

	// Swing progress at which the arc peaks: s^0.75 = 0.5.
	const double ArcPeak = FMath::Pow(0.5, 4.0 / 3.0);
}

TEST_F(GaitQuadrupedFootPlacement, StanceAnchorsStayWithinReachAndReplantWhenFar)
{
	Gait.StanceLength = 0.0;
	const FVector Rest = Rig.Legs[ForeLeft].RestPoint;

	FLegState Fresh;
	FQuadrupedFootGoal Goal = Place(ForeLeft, 0.2, 0.0, Fresh);
	EXPECT_TRUE(Fresh.bPlanted);
	ExpectVectorNear(Fresh.PlantedFoot, World(Rest));
	ExpectVectorNear(Fresh.FootTarget, World(Rest));
	ExpectVectorNear(Goal.Target, Rest);

	struct FCase
	{
		FVector Offset;
		bool bKept;
	};
	const FCase Cases[] = {
		{ FVector(10.0, 0.0, 20.0), true },
		{ FVector(0.0, 50.0, 110.0), true },
		{ FVector(0.0, 0.0, 130.0), false },
		{ FVector(-100.0, 0.0, 80.0), false },
	};
	for (const FCase& Case : Cases)
	{
		FLegState Planted;
		Planted.bPlanted = true;
		Planted.PlantedFoot = World(Rest + Case.Offset);
		Goal = Place(ForeLeft, 0.2, 0.0, Planted);
		const FVector Expected = Case.bKept ? Rest + FVector(Case.Offset.X, 0.0, Case.Offset.Z) : Rest;
		EXPECT_NEAR(Goal.Target.X, Expected.X, 1e-9);
		EXPECT_NEAR(Goal.Target.Z, Expected.Z, 1e-9);
		ExpectVectorNear(Planted.PlantedFoot, World(Case.bKept ? Rest + Case.Offset : Rest));
	}
}

TEST_F(GaitQuadrupedFootPlacement, HoofLandsHalfAStanceAheadAndLeavesHalfBehind)
{
	const FVector Rest = Rig.Legs[HindRight].RestPoint;
	FLegState Landing;
	Place(HindRight, 0.0, 100.0, Landing);
	ExpectVectorNear(Landing.PlantedFoot, World(Rest + FVector(0.0, 0.0, 20.0)));

	FLegState Late;
	Place(HindRight, 0.5 * 0.75, 100.0, Late);
	ExpectVectorNear(Late.PlantedFoot, World(Rest + FVector(0.0, 0.0, -10.0)));
}

TEST_F(GaitQuadrupedFootPlacement, PushOffInTheLastPartOfTheStance)
{
	const double H = Rig.HipHeight;
	const FVector Rest = Rig.Legs[HindLeft].RestPoint;
	struct FCase
	{
		double Progress;
		double Push;
	};
	const FCase Cases[] = {
		{ 0.5, 0.0 },
		{ 0.72, 0.0 },
		{ 0.86, (1.65 - 0.55) * 0.25 },
		{ 1.0 - 1e-12, 0.55 },
	};
	for (const FCase& Case : Cases)
	{
		FLegState Leg;
		const FQuadrupedFootGoal Goal = Place(HindLeft, Case.Progress * Gait.DutyFactor, 150.0, Leg);
		EXPECT_NEAR(Goal.Target.Y - Rest.Y, 0.035 * H * Case.Push, 1e-6) << "progress " << Case.Progress;
		EXPECT_NEAR(Goal.FootPitch, 1.2 * Case.Push, 1e-6) << "progress " << Case.Progress;
		EXPECT_NEAR(Goal.ToeCurl, Case.Push - FMath::Sin(Pi * Case.Progress) * Gait.SwingCurl, 1e-6) << "progress " << Case.Progress;
	}
}

TEST_F(GaitQuadrupedFootPlacement, SwingLiftsForeLegsHigherAndGrowsWithSpeed)
{
	const double Phase = Gait.DutyFactor + ArcPeak * (1.0 - Gait.DutyFactor);
	struct FCase
	{
		int32 Leg;
		double Speed;
		double Lift;
	};
	const FCase Cases[] = {
		{ ForeLeft, 100.0, 1.15 * 20.0 },
		{ HindRight, 100.0, 0.9 * 20.0 },
		{ ForeRight, 51.0, 1.15 * 20.0 },
		{ ForeRight, 0.0, 0.15 * 1.15 * 20.0 },
		{ HindLeft, 0.0, 0.15 * 0.9 * 20.0 },
	};
	for (const FCase& Case : Cases)
	{
		FLegState Leg;
		const FQuadrupedFootGoal Goal = Place(Case.Leg, Phase, Case.Speed, Leg);
		EXPECT_NEAR(Goal.Target.Y - Rig.Legs[Case.Leg].RestPoint.Y, Case.Lift, 1e-6) << "leg " << Case.Leg << " speed " << Case.Speed;
		EXPECT_TRUE(Leg.bSwingStarted);
		EXPECT_FALSE(Leg.bPlanted);
	}
}

TEST_F(GaitQuadrupedFootPlacement, SteppingUpAddsToTheArc)
{
	const double S = ArcPeak;
	const double Phase = Gait.DutyFactor + S * (1.0 - Gait.DutyFactor);
	FLegState Leg;
	Leg.SmoothedGround = 20.0;
	Leg.LiftOffGround = 0.0;
	const FQuadrupedFootGoal Goal = Place(ForeLeft, Phase, 100.0, Leg);
	const double K = FMath::Clamp(S * 1.1363636363636365, 0.0, 1.0);
	const double Travel = (3.0 - 2.0 * K) * K * K;
	const double Base = Rig.Legs[ForeLeft].RestPoint.Y + Travel * 20.0;
	EXPECT_NEAR(Goal.Target.Y, Base + 1.15 * 20.0 + 0.6 * 20.0, 1e-6);
}

TEST_F(GaitQuadrupedFootPlacement, SwingFromAFarStartBeginsAtTheRestPoint)
{
	const FVector Rest = Rig.Legs[ForeRight].RestPoint;
	FLegState Leg;
	Leg.bPlanted = true;
	Leg.PlantedFoot = World(Rest + FVector(200.0, 0.0, 0.0));
	// Just after lift-off the hoof is still where it left: here the rest point, the anchor being too far.
	const FQuadrupedFootGoal Goal = Place(ForeRight, Gait.DutyFactor + 1e-9, 0.0, Leg);
	EXPECT_NEAR(Goal.Target.X, Rest.X, 1e-6);
	EXPECT_NEAR(Goal.Target.Z, Rest.Z, 1e-6);
	ExpectVectorNear(Leg.SwingStart, World(Rest + FVector(200.0, 0.0, 0.0)));
}

TEST_F(GaitQuadrupedFootPlacement, HoofTiltFollowsTheGroundAndIsLimited)
{
	// Ground rising toward the animal's front, 20 degrees: the hoof pitches toward that angle.
	const double Angle = 20.0 * DegToRad;
	const FVector Forward = Component.GetRotation().RotateVector(FVector(1.0, 0.0, 0.0));
	FLegState Leg;
	Leg.GroundNormal = FVector(0.0, 0.0, FMath::Cos(Angle)) - Forward * FMath::Sin(Angle);
	for (int32 Frame = 0; Frame < 200; ++Frame)
	{
		Place(HindLeft, 0.1, 0.0, Leg, 0.05);
	}
	EXPECT_NEAR(FMath::Abs(Leg.Slope), Angle, 1e-6);

	FLegState Steep;
	Steep.GroundNormal = FVector(0.0, 0.0, 0.1) - Forward;
	for (int32 Frame = 0; Frame < 200; ++Frame)
	{
		Place(HindLeft, 0.1, 0.0, Steep, 0.05);
	}
	EXPECT_NEAR(FMath::Abs(Steep.Slope), 0.6, 1e-6);
}

TEST_F(GaitQuadrupedFootPlacement, LegPoseHangsFromItsParentAndMarksItsBones)
{
	TArray<FRigidFrame> Pose = Rig.RigRefFrames;
	TArray<bool> Done;
	Done.Init(false, Rig.BoneNames.Num());
	const FQuadrupedLeg& Leg = Rig.Legs[ForeLeft];

	// Lift the parent of thigh_b by 2 cm (the hoof still in reach): the leg's pivot and thigh_b move with it.
	const int32 Parent = Rig.BoneParents[Leg.ThighBBone];
	Pose[Parent].Origin[1] += 2.0;
	const FQuadrupedFootGoal Goal{ Leg.RestPoint, 0.0, 0.0 };
	PoseQuadrupedLeg(Rig, ForeLeft, Goal, IdentityFrame, Pose, Done);
	ExpectVectorNear(GetOrigin(Pose[Leg.ToesBone]), Leg.RestPoint, 1e-6);
	for (const int32 Bone : { Leg.ThighBBone, Leg.ThighBone, Leg.LegBone, Leg.FootBone, Leg.ToesBone })
	{
		EXPECT_TRUE(Done[Bone]);
	}
	EXPECT_FALSE(Done[Parent]);

	// A thigh_b without a parent starts from its reference frame instead of reading a parent that is not there.
	FQuadrupedSolver Rootless = Rig;
	Rootless.BoneParents[Leg.ThighBBone] = INDEX_NONE;
	TArray<FRigidFrame> RootlessPose = Rootless.RigRefFrames;
	PoseQuadrupedLeg(Rootless, ForeLeft, Goal, IdentityFrame, RootlessPose, Done);
	ExpectVectorNear(GetOrigin(RootlessPose[Leg.ToesBone]), Leg.RestPoint, 1e-6);
}
