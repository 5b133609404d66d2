// Four-legged gait selection: the Froude bands and their blends, circular phase means, leads, stride rate limits and
// the stride table lookup. The rigs here are made by hand: the blend reads only the hip height and the stride table.
#include <gtest/gtest.h>

#include <cmath>

#include "Gait/QVGaitConstants.h"
#include "Gait/QVQuadrupedGait.h"
#include "Gait/QVRigidFrame.h"
#include "gait/GaitTestRigs.h"

using namespace QVGait;

namespace
{
	// A hip height at which the tie Froude numbers 0.4, 2 and 4.5 can be hit exactly by a speed.
	constexpr double HipHeight = 60.0;

	/** A rig whose stride table gives Base + Slope x drop (cm). */
	FQuadrupedSolver MakeTableRig(double Base, double Slope = 0.0, double Hip = HipHeight)
	{
		FQuadrupedSolver Rig;
		Rig.bValid = true;
		Rig.HipHeight = Hip;
		for (int32 Row = 0; Row < 15; ++Row)
		{
			const double Drop = Hip * 0.01 * Row;
			Rig.StrideDrop.Add(Drop);
			Rig.StrideReach.Add(Base + Slope * Drop);
		}
		return Rig;
	}

	/** A speed whose Froude number comes out exactly as given where one exists (so that ties stay ties). */
	double SpeedAtFroude(double Froude, double Hip = HipHeight)
	{
		double Speed = FMath::Sqrt(Froude * Gravity * Hip);
		for (int32 Step = 0; Step < 64; ++Step)
		{
			const double Actual = Speed * Speed * (InvGravity / Hip);
			if (Actual == Froude)
			{
				break;
			}
			Speed = std::nextafter(Speed, Actual < Froude ? 2.0 * Speed + 1.0 : 0.0);
		}
		return Speed;
	}

	// Duty factor and step height (x hip height) per gait: walk, trot, canter, gallop.
	constexpr double Duty[4] = { 0.62, 0.42, 0.38, 0.19 };
	constexpr double StepShare[4] = { 0.10, 0.17, 0.16, 0.19 };
}

TEST(GaitQuadrupedGait, FroudeBandsAndBlends)
{
	struct FCase
	{
		double Froude;
		double Weights[4];
		const TCHAR* Name;
	};
	const FCase Cases[] = {
		{ 0.0, { 1.0, 0.0, 0.0, 0.0 }, TEXT("walk") },
		{ 0.3, { 1.0, 0.0, 0.0, 0.0 }, TEXT("walk") },
		{ 0.35, { 0.84375, 0.15625, 0.0, 0.0 }, TEXT("walk") },
		{ 0.4, { 0.5, 0.5, 0.0, 0.0 }, TEXT("walk") },
		{ 0.5, { 0.0, 1.0, 0.0, 0.0 }, TEXT("trot") },
		{ 1.0, { 0.0, 1.0, 0.0, 0.0 }, TEXT("trot") },
		{ 1.5, { 0.0, 1.0, 0.0, 0.0 }, TEXT("trot") },
		{ 2.0, { 0.0, 0.5, 0.5, 0.0 }, TEXT("trot") },
		{ 3.0, { 0.0, 0.0, 1.0, 0.0 }, TEXT("canter") },
		{ 4.5, { 0.0, 0.0, 0.5, 0.5 }, TEXT("canter") },
		{ 5.0625, { 0.0, 0.0, 0.15625, 0.84375 }, TEXT("gallop") },
		{ 5.7, { 0.0, 0.0, 0.0, 1.0 }, TEXT("gallop") },
		{ 20.0, { 0.0, 0.0, 0.0, 1.0 }, TEXT("gallop") },
	};
	const FQuadrupedSolver Rig = MakeTableRig(60.0);
	for (const FCase& Case : Cases)
	{
		FQuadrupedGaitParams G;
		QuadrupedGaitBlend(Rig, G, SpeedAtFroude(Case.Froude), 2.0, false);
		double ExpectedDuty = 0.0;
		double ExpectedStep = 0.0;
		for (int32 Gait = 0; Gait < 4; ++Gait)
		{
			ExpectedDuty += Case.Weights[Gait] * Duty[Gait];
			ExpectedStep += Case.Weights[Gait] * StepShare[Gait] * HipHeight;
		}
		EXPECT_NEAR(G.Froude, Case.Froude, 1e-12 * FMath::Max(Case.Froude, 1.0)) << "Froude " << Case.Froude;
		EXPECT_NEAR(G.DutyFactor, ExpectedDuty, 1e-9) << "Froude " << Case.Froude;
		EXPECT_NEAR(G.StepHeight, ExpectedStep, 1e-7) << "Froude " << Case.Froude;
		EXPECT_EQ(G.GaitName, FName(Case.Name)) << "Froude " << Case.Froude;
	}
}

TEST(GaitQuadrupedGait, FootPhasesAreCircularMeansAndLeadsMirrorCanterAndGallop)
{
	struct FCase
	{
		double Froude;
		bool bLeftLead;
		double Phases[4];
	};
	const FCase Cases[] = {
		{ 0.0, false, { 0.25, 0.75, 0.0, 0.5 } },
		{ 0.0, true, { 0.25, 0.75, 0.0, 0.5 } },
		{ 0.4, false, { 0.375, 0.875, 0.0, 0.5 } },
		{ 1.0, true, { 0.5, 0.0, 0.0, 0.5 } },
		{ 3.0, false, { 0.3, 0.58, 0.0, 0.3 } },
		{ 3.0, true, { 0.58, 0.3, 0.3, 0.0 } },
		{ 8.0, true, { 0.57, 0.45, 0.1, 0.0 } },
	};
	const FQuadrupedSolver Rig = MakeTableRig(60.0);
	for (const FCase& Case : Cases)
	{
		FQuadrupedGaitParams G;
		QuadrupedGaitBlend(Rig, G, SpeedAtFroude(Case.Froude), 2.0, Case.bLeftLead);
		for (int32 Foot = 0; Foot < 4; ++Foot)
		{
			// Phases wrap: 1 - tiny and 0 are the same foot timing.
			const double Difference = Wrap01(G.FootPhase[Foot] - Case.Phases[Foot] + 0.5) - 0.5;
			EXPECT_NEAR(Difference, 0.0, 1e-6) << "Froude " << Case.Froude << " lead " << Case.bLeftLead << " foot " << Foot;
			EXPECT_GE(G.FootPhase[Foot], 0.0);
			EXPECT_LT(G.FootPhase[Foot], 1.0);
		}
	}
}

TEST(GaitQuadrupedGait, BodyMotionIsScaledToTheAnimal)
{
	const FQuadrupedSolver Rig = MakeTableRig(60.0);
	FQuadrupedGaitParams Trot;
	QuadrupedGaitBlend(Rig, Trot, SpeedAtFroude(1.0), 2.0, false);
	EXPECT_NEAR(Trot.BobAmplitude, 0.018 * HipHeight, 1e-9);
	EXPECT_NEAR(Trot.Crouch, 0.06 * HipHeight, 1e-9);
	EXPECT_NEAR(Trot.PitchAmplitude, (1.0 * DegToRad), 1e-12);
	EXPECT_NEAR(Trot.NeckPitch, (-1.5 * DegToRad), 1e-12);
	EXPECT_NEAR(Trot.SwingCurl, 0.24, 1e-12);
	EXPECT_NEAR(Trot.TailLift, 0.3, 1e-12);
	EXPECT_NEAR(Trot.NaturalFrequency, FMath::Sqrt(Gravity / HipHeight) * 0.5, 1e-12);
	EXPECT_EQ(Trot.BodyPhase, 0.0);

	FQuadrupedGaitParams Between;
	QuadrupedGaitBlend(Rig, Between, SpeedAtFroude(4.5), 2.0, false);
	// Within the single-precision 2π of the phase maths.
	EXPECT_NEAR(Between.BodyPhase, 0.825, 1e-7);
	EXPECT_NEAR(Between.FlexAmplitude, (3.5 * DegToRad), 1e-9);
}

TEST(GaitQuadrupedGait, StandingStill)
{
	const FQuadrupedSolver Rig = MakeTableRig(60.0);
	FQuadrupedGaitParams G;
	QuadrupedGaitBlend(Rig, G, 0.0, 2.0, false);
	EXPECT_EQ(G.Froude, 0.0);
	EXPECT_EQ(G.StrideFrequency, 0.0);
	EXPECT_EQ(G.StanceLength, 0.0);
	EXPECT_EQ(G.SupportedSpeed, 0.0);
	EXPECT_EQ(G.GaitName, FName(TEXT("walk")));
	EXPECT_NEAR(G.NaturalFrequency, FMath::Sqrt(Gravity / HipHeight) * 0.33, 1e-12);
}

TEST(GaitQuadrupedGait, StrideRateLimits)
{
	const double F0Walk = FMath::Sqrt(Gravity / HipHeight) * 0.33;
	const double SlowLimit = 0.3 * FMath::Sqrt(196.2 * HipHeight);

	// Slow: the natural rate scaled down with the speed, and a stance that carries exactly the speed.
	{
		const FQuadrupedSolver Rig = MakeTableRig(60.0);
		FQuadrupedGaitParams G;
		const double V = 0.5 * SlowLimit;
		QuadrupedGaitBlend(Rig, G, V, 2.0, false);
		EXPECT_NEAR(G.StrideFrequency, 0.5 * F0Walk, 1e-9);
		EXPECT_NEAR(G.StanceLength, G.DutyFactor * V / G.StrideFrequency, 1e-9);
		EXPECT_NEAR(G.SupportedSpeed, V, 1e-9);
	}
	// Short legs: the rate rises above the natural one to what the reach needs, and the legs still carry the speed.
	{
		const double Reach = 40.0;
		const FQuadrupedSolver Rig = MakeTableRig(Reach);
		FQuadrupedGaitParams G;
		const double V = SpeedAtFroude(0.25);
		QuadrupedGaitBlend(Rig, G, V, 2.0, false);
		const double Needed = 0.62 * V / Reach;
		ASSERT_GT(Needed, F0Walk);
		ASSERT_LT(Needed, 2.0 * F0Walk);
		EXPECT_NEAR(G.StrideFrequency, Needed, 1e-9);
		EXPECT_NEAR(G.StanceLength, Reach, 1e-9);
		EXPECT_NEAR(G.SupportedSpeed, V, 1e-9);
	}
	// No reach at all: the rate sits at the cap and the legs carry nothing.
	{
		const FQuadrupedSolver Rig = MakeTableRig(0.0);
		FQuadrupedGaitParams G;
		QuadrupedGaitBlend(Rig, G, SpeedAtFroude(0.25), 1.25, false);
		EXPECT_NEAR(G.StrideFrequency, 1.25 * F0Walk, 1e-9);
		EXPECT_EQ(G.SupportedSpeed, 0.0);
	}
}

TEST(GaitQuadrupedGait, StrideTableLookup)
{
	// Reach 10 + 2 x drop over drops 0, 1, ..., 14 cm.
	const FQuadrupedSolver Rig = MakeTableRig(10.0, 2.0, 100.0);
	const double Cases[][2] = {
		{ -5.0, 10.0 },
		{ 0.0, 10.0 },
		{ 0.25, 10.5 },
		{ 3.0, 16.0 },
		{ 7.5, 25.0 },
		{ 14.0, 38.0 },
		{ 100.0, 38.0 },
	};
	for (const auto& Case : Cases)
	{
		EXPECT_NEAR(StrideTableLookup(Rig, Case[0]), Case[1], 1e-9) << "drop " << Case[0];
	}

	const FQuadrupedSolver Empty;
	EXPECT_EQ(StrideTableLookup(Empty, 3.0), 0.0);
}
