// Many-legged gait: wave-to-tripod blend, speed fractions, the 2-D FABRIK solve, and a few evaluations of a spider
// (standing, running, planted feet, ground following).
#include <gtest/gtest.h>

#include "Gait/QVGaitConstants.h"
#include "Gait/QVMultiLegGait.h"
#include "Gait/QVRigidFrame.h"
#include "gait/GaitTestRigs.h"

using namespace QVGait;

namespace
{
	class GaitMultiLeg : public ::testing::Test
	{
	protected:
		void SetUp() override
		{
			const FTestSkeleton Skeleton = MakeSpiderSkeleton();
			ASSERT_TRUE(BuildMultiLegRig(Rig, Skeleton.Names, Skeleton.Parents, Skeleton.ComponentPose()));
			Input.DeltaTime = 1.0 / 60.0;
			Input.ComponentTransform = FTransform(FQuat(FVector(0.0, 0.0, 1.0), 0.4), FVector(100.0, 200.0, 0.0), FVector::OneVector);
		}

		/** Evaluates for Seconds at 60 Hz; moves the component along its velocity. */
		FName Run(double Seconds)
		{
			FName Name;
			for (int32 Frame = 0; Frame < FMath::RoundToInt(Seconds * 60.0); ++Frame)
			{
				Name = EvaluateMultiLegPose(Rig, Input);
				Input.ComponentTransform.AddToTranslation(Input.OwnerVelocity * Input.DeltaTime);
			}
			return Name;
		}

		FMultiLegSolver Rig;
		FMultiLegFrameInput Input;
	};

	double FullSpeed(const FMultiLegSolver& Rig)
	{
		return MultiLegGaitAt(Rig, 1.0).Speed;
	}
}

TEST_F(GaitMultiLeg, WaveBlendsIntoTripod)
{
	struct FCase
	{
		double Fraction;
		double Tripod;
		double Duty;
	};
	const FCase Cases[] = {
		{ 0.0, 0.0, 0.75 },
		{ 0.35, 0.0, 0.75 },
		{ 0.5, 0.5, 0.625 },
		{ 0.65, 1.0, 0.5 },
		{ 1.0, 1.0, 0.5 },
	};
	for (const FCase& Case : Cases)
	{
		const FMultiLegGaitParams G = MultiLegGaitAt(Rig, Case.Fraction);
		EXPECT_NEAR(G.TripodWeight, Case.Tripod, 1e-12) << Case.Fraction;
		EXPECT_NEAR(G.DutyFactor, Case.Duty, 1e-12) << Case.Fraction;
		EXPECT_NEAR(G.StepHeight, (0.12 * Case.Tripod + 0.22) * Rig.HipHeight, 1e-12) << Case.Fraction;
	}

	// The pure wave gait keeps the initial phases (each limb lags its offset behind the cycle at 0); the tripod moves even and odd (pair + side) limbs half a cycle apart.
	const FMultiLegGaitParams Wave = MultiLegGaitAt(Rig, 0.2);
	const FMultiLegGaitParams Tripod = MultiLegGaitAt(Rig, 0.8);
	ASSERT_EQ(Tripod.PhaseOffsets.Num(), Rig.Limbs.Num());
	for (int32 Index = 0; Index < Rig.Limbs.Num(); ++Index)
	{
		const FMultiLegLimb& Limb = Rig.Limbs[Index];
		// Within the single-precision 2π of the phase maths.
		const double Lagged = Wrap01(-Wave.PhaseOffsets[Index]);
		EXPECT_NEAR(FMath::Min(FMath::Abs(Lagged - Rig.LimbPhase[Index]), 1.0 - FMath::Abs(Lagged - Rig.LimbPhase[Index])), 0.0, 1e-7) << Index;
		EXPECT_NEAR(Tripod.PhaseOffsets[Index], (Limb.Pair + Limb.Side) % 2 == 0 ? 0.0 : 0.5, 1e-6) << Index;
	}
}

TEST_F(GaitMultiLeg, StepRateAndSpeed)
{
	const double Root = FMath::Sqrt(Gravity / Rig.HipHeight);
	const FMultiLegGaitParams Still = MultiLegGaitAt(Rig, 0.01);
	EXPECT_EQ(Still.StepFrequency, 0.0);
	EXPECT_EQ(Still.StanceLength, 0.0);
	EXPECT_EQ(Still.Speed, 0.0);
	EXPECT_NEAR(MultiLegGaitAt(Rig, 0.02).StepFrequency, 0.461 * Root, 1e-12);

	// At full speed a foot travels the whole reach per stance, on the ground half of the cycle.
	const FMultiLegGaitParams Full = MultiLegGaitAt(Rig, 1.0);
	EXPECT_NEAR(Full.StanceLength, Rig.Reach, 1e-9);
	EXPECT_NEAR(Full.Speed, Rig.Reach * Root / 0.5, 1e-9);
	EXPECT_NEAR(MultiLegGaitSpeed(Rig, 0.7), MultiLegGaitAt(Rig, 0.7).Speed, 0.0);
}

TEST_F(GaitMultiLeg, SpeedFractions)
{
	const double Full = FullSpeed(Rig);
	EXPECT_EQ(MultiLegSpeedFraction(Rig, 0.0), 0.0);
	EXPECT_EQ(MultiLegSpeedFraction(Rig, -10.0), 0.0);
	EXPECT_NEAR(MultiLegSpeedFraction(Rig, Full), 1.0, 1e-12);
	EXPECT_NEAR(MultiLegSpeedFraction(Rig, 2.0 * Full), 1.3, 1e-12);
	EXPECT_NEAR(MultiLegSpeedFraction(Rig, 3.0 * Full), 1.6, 1e-12);
	EXPECT_NEAR(MultiLegSpeedFraction(Rig, 50.0 * Full), 1.6, 1e-12);
	for (const double Share : { 0.1, 0.4, 0.75, 0.99 })
	{
		const double Fraction = MultiLegSpeedFraction(Rig, Share * Full);
		EXPECT_NEAR(MultiLegGaitSpeed(Rig, Fraction), Share * Full, 1e-5 * Full) << Share;
	}
}

TEST(GaitFabrik2D, ReachesOrPointsAtTheTargetKeepingLengths)
{
	const TArray<double> Lengths = { 10.0, 8.0, 5.0 };
	struct FCase
	{
		FVector2D Target;
		bool bReachable;
	};
	const FCase Cases[] = {
		{ FVector2D(12.0, -9.0), true },
		{ FVector2D(6.0, -4.0), true },
		{ FVector2D(40.0, 10.0), false },
		{ FVector2D(0.0, -23.0), false },
	};
	for (const FCase& Case : Cases)
	{
		TArray<FVector2D> Points = { FVector2D(0.0, 0.0), FVector2D(10.0, 0.0), FVector2D(10.0, -8.0), FVector2D(15.0, -8.0) };
		SolveFabrik2D(Points, Lengths, Case.Target, 1e-4);
		EXPECT_EQ(Points[0], FVector2D(0.0, 0.0));
		for (int32 Index = 1; Index < 4; ++Index)
		{
			EXPECT_NEAR((Points[Index] - Points[Index - 1]).Size(), Lengths[Index - 1], 1e-6) << Index;
		}
		if (Case.bReachable)
		{
			EXPECT_LT((Points[3] - Case.Target).Size(), 1e-4);
		}
		else
		{
			const FVector2D Along = Case.Target.GetSafeNormal();
			EXPECT_NEAR((Points[3] - Along * 23.0).Size(), 0.0, 1e-9);
		}
	}
}

TEST_F(GaitMultiLeg, StandsStillWithoutMotionAndRunsWhenFast)
{
	Input.SpeedOverride = 0.0;
	EXPECT_EQ(Run(1.0), FName(TEXT("stand")));
	EXPECT_TRUE(Rig.bFeetValid);
	for (const bool bPlanted : Rig.bLimbPlanted)
	{
		EXPECT_TRUE(bPlanted);
	}

	Input.SpeedOverride = 3.0 * FullSpeed(Rig);
	EXPECT_EQ(Run(3.0), FName(TEXT("run")));
	EXPECT_GT(Rig.SpeedFraction, 1.0);

	// A tenth of the full speed takes about a quarter of the full step rate and reach: a wave gait.
	Input.SpeedOverride = 0.1 * FullSpeed(Rig);
	EXPECT_EQ(Run(3.0), FName(TEXT("walk")));
	EXPECT_LT(Rig.Scratch.Gait.TripodWeight, 0.5);
}

TEST_F(GaitMultiLeg, PlantedFeetStayPutInTheWorld)
{
	Input.SpeedOverride = -1.0;
	Input.OwnerVelocity = Input.ComponentTransform.GetRotation().RotateVector(FVector(0.4 * FullSpeed(Rig), 0.0, 0.0));
	Run(1.0);

	// Through one evaluation, every limb that stays in stance keeps its world anchor and its foot on it.
	for (int32 Frame = 0; Frame < 30; ++Frame)
	{
		const TArray<bool> WasPlanted = Rig.bLimbPlanted;
		const TArray<FVector> Anchors = Rig.LimbPlantedFoot;
		Run(1.0 / 60.0);
		for (int32 Index = 0; Index < Rig.Limbs.Num(); ++Index)
		{
			if (!WasPlanted[Index] || !Rig.bLimbPlanted[Index])
			{
				continue;
			}
			EXPECT_NEAR((Rig.LimbPlantedFoot[Index] - Anchors[Index]).Size(), 0.0, 1e-6) << "limb " << Index;
			const FMultiLegLimb& Limb = Rig.Limbs[Index];
			const FVector Tip = RigToWorld(Rig.BodyFrame, Input.ComponentTransform, GetOrigin(Rig.Scratch.Frames[Limb.Bones.Last()]));
			// The component moved on after the evaluation; compare in the frame the evaluation used.
			const FVector Previous = Tip - Input.OwnerVelocity * Input.DeltaTime;
			// Within the FABRIK tolerance (1e-4 of the hip height).
			EXPECT_NEAR(Previous.X, Anchors[Index].X, 3e-3) << "limb " << Index;
			EXPECT_NEAR(Previous.Y, Anchors[Index].Y, 3e-3) << "limb " << Index;
		}
	}
}

TEST_F(GaitMultiLeg, BodyFollowsTheGroundAndTheRootIsLeftAlone)
{
	Input.SpeedOverride = 0.0;
	for (double& Ground : Rig.LimbGround)
	{
		Ground = 6.0;
	}
	Run(3.0);
	EXPECT_NEAR(Rig.BodyHeight, 6.0, 1e-3);
	EXPECT_NEAR(Rig.BodyPitch, 0.0, 1e-9);

	// Higher ground under the front limbs pitches the body nose up (a negative turn about the side axis).
	for (int32 Index = 0; Index < Rig.Limbs.Num(); ++Index)
	{
		Rig.LimbGround[Index] = Rig.Limbs[Index].RefPositions[0].Z < 0.0 ? 0.0 : 6.0;
	}
	Run(3.0);
	EXPECT_GT(Rig.BodyPitch, 0.0);

	// The pelvis carries the body height; the root keeps its reference frame.
	EXPECT_NEAR(Rig.Scratch.Frames[Rig.PelvisBone].Origin[1], Rig.RigRefFrames[Rig.PelvisBone].Origin[1] + Rig.BodyHeight, 0.5);
	EXPECT_TRUE(Rig.Scratch.Done[0]);
}
