// The fixed-rate step clock, its clamps, and the teleport test.
#include <gtest/gtest.h>

#include <array>
#include <bit>

#include "Physics/QVFixedStep.h"

using namespace QVPhysics;

namespace
{
	/** The raw bits of a vector's components, so that a comparison also tells -0 from 0. */
	std::array<uint64, 3> VectorBits(const FVector& V)
	{
		return {std::bit_cast<uint64>(V.X), std::bit_cast<uint64>(V.Y), std::bit_cast<uint64>(V.Z)};
	}
}

namespace
{
	// Runs one evaluation's step loop of the clock; returns the number of steps.
	int32 RunFrame(float& Accumulator, float Frequency, int32 MaxSteps, float DeltaTime, float& OutAlpha)
	{
		const FFixedStepPlan Plan = BeginFixedSteps(Accumulator, Frequency, MaxSteps, DeltaTime);
		int32 Steps = 0;
		while (IsStepDue(Plan, Accumulator, Steps))
		{
			Accumulator -= Plan.Step;
			++Steps;
		}
		OutAlpha = OutputBlend(Plan, Accumulator);
		return Steps;
	}
}

TEST(QVFixedStep, SixtyFramesPerSecondAtNinetyHertzAlternatesOneAndTwoSteps)
{
	float Accumulator = 0.0f;
	int32 TotalSteps = 0;
	int32 Ones = 0;
	int32 Twos = 0;
	for (int32 Frame = 0; Frame < 120; ++Frame)
	{
		float Alpha = -1.0f;
		const int32 Steps = RunFrame(Accumulator, 90.0f, 5, 1.0f / 60.0f, Alpha);
		Ones += Steps == 1 ? 1 : 0;
		Twos += Steps == 2 ? 1 : 0;
		TotalSteps += Steps;
		EXPECT_GE(Alpha, 0.0f);
		EXPECT_LE(Alpha, 1.0f);
		EXPECT_LT(Accumulator, 1.0f / 90.0f);
	}
	EXPECT_EQ(Ones + Twos, 120);
	EXPECT_NEAR(TotalSteps, 180, 1);
	EXPECT_NEAR(Ones, 60, 1);
}

TEST(QVFixedStep, ALongFrameAddsAtMostTheFramesStepLimit)
{
	float Accumulator = 0.0f;
	float Alpha = 0.0f;
	EXPECT_EQ(RunFrame(Accumulator, 90.0f, 5, 1.0f, Alpha), 5);
	EXPECT_LT(Accumulator, 1.0f / 90.0f);
	// Below one step nothing runs, and the blend grows with the leftover.
	Accumulator = 0.0f;
	EXPECT_EQ(RunFrame(Accumulator, 90.0f, 5, 0.005f, Alpha), 0);
	EXPECT_NEAR(Alpha, 0.45f, 1e-5f);
	float Grown = 0.0f;
	EXPECT_EQ(RunFrame(Accumulator, 90.0f, 5, 0.003f, Grown), 0);
	EXPECT_GT(Grown, Alpha);
}

TEST(QVFixedStep, CountsAndRatesAreClampedToTheirRanges)
{
	float Accumulator = 0.0f;
	// 0.5 Hz runs as 1 Hz.
	FFixedStepPlan Plan = BeginFixedSteps(Accumulator, 0.5f, 5, 0.1f);
	EXPECT_EQ(Plan.Rate, 1.0f);
	EXPECT_EQ(Plan.Step, 1.0f);
	// A step limit of 0 or below still runs one step; a huge one is held at 10.
	Accumulator = 0.0f;
	Plan = BeginFixedSteps(Accumulator, 90.0f, -4, 1.0f);
	EXPECT_EQ(Plan.MaxSteps, 1);
	EXPECT_GT(Accumulator, 0.0f);
	Accumulator = 0.0f;
	Plan = BeginFixedSteps(Accumulator, 90.0f, 1000000, 100.0f);
	EXPECT_EQ(Plan.MaxSteps, 10);
	EXPECT_EQ(ClampSubSteps(0), 1);
	EXPECT_EQ(ClampSubSteps(-7), 1);
	EXPECT_EQ(ClampSubSteps(3), 3);
	EXPECT_EQ(ClampSubSteps(1 << 30), 8);
	EXPECT_EQ(ClampWarmUpFrames(-1), 0);
	EXPECT_EQ(ClampWarmUpFrames(30), 30);
	EXPECT_EQ(ClampWarmUpFrames(1 << 30), 300);
}

TEST(QVFixedStep, EveryStepSeesTheBodyAtItsOwnTime)
{
	// Step k of the clock ends at k / 90 s whatever the frame rate; the fraction must place it there within its frame,
	// also on frames that follow frames without a step (144 fps) and on uneven frames.
	for (const float FramesPerSecond : {30.0f, 60.0f, 144.0f, 47.0f})
	{
		SCOPED_TRACE(FramesPerSecond);
		const float DeltaTime = 1.0f / FramesPerSecond;
		float Accumulator = 0.0f;
		int32 StepsSoFar = 0;
		double FrameEnd = 0.0;
		double Worst = 0.0;
		for (int32 Frame = 0; Frame < 200; ++Frame)
		{
			const double FrameStart = FrameEnd;
			FrameEnd += DeltaTime;
			const FFixedStepPlan Plan = BeginFixedSteps(Accumulator, 90.0f, 5, DeltaTime);
			for (int32 Step = 0; IsStepDue(Plan, Accumulator, Step); ++Step)
			{
				const double StepEnd = (StepsSoFar + 1) / 90.0;
				const double Expected = (StepEnd - FrameStart) / DeltaTime;
				Worst = FMath::Max(Worst, FMath::Abs(StepEndFraction(Plan, Accumulator) - Expected));
				Accumulator -= Plan.Step;
				++StepsSoFar;
			}
		}
		EXPECT_LT(Worst, 1e-3);
	}
	// A frame that added no time gives the pose of this evaluation.
	FFixedStepPlan Still;
	Still.FrameSeconds = 0.0f;
	EXPECT_EQ(StepEndFraction(Still, 2.0f * Still.Step), 1.0f);
}

TEST(QVFixedStep, TeleportsAreStrictlyBeyondTheThresholds)
{
	const FQuat Identity = FQuat::Identity;
	const FVector Origin = FVector::ZeroVector;
	EXPECT_TRUE(IsTeleport(Origin, Identity, FVector(250, 0, 0), Identity, 200.0f, 45.0f));
	EXPECT_FALSE(IsTeleport(Origin, Identity, FVector(200, 0, 0), Identity, 200.0f, 45.0f));
	EXPECT_FALSE(IsTeleport(Origin, Identity, FVector(0, 120, 160), Identity, 200.0f, 45.0f));
	const FQuat Turn45(FVector(0, 0, 1), FMath::DegreesToRadians(45.0));
	const FQuat Turn46(FVector(0, 0, 1), FMath::DegreesToRadians(46.0));
	EXPECT_NEAR(RotationAngleDeg(Turn46, Identity), 46.0f, 1e-3f);
	EXPECT_FALSE(IsTeleport(Origin, Identity, Origin, Turn45, 200.0f, 45.0f));
	EXPECT_TRUE(IsTeleport(Origin, Identity, Origin, Turn46, 200.0f, 45.0f));
	// The sign of a quaternion does not matter: q and -q are the same rotation.
	const FQuat Negated(-Turn46.X, -Turn46.Y, -Turn46.Z, -Turn46.W);
	EXPECT_NEAR(RotationAngleDeg(Negated, Identity), 46.0f, 1e-3f);
}

TEST(QVFixedStep, WorldScaleAndComponentSpace)
{
	EXPECT_EQ(WorldScaleOf(FVector(1, -3, 2)), 3.0f);
	EXPECT_EQ(WorldScaleOf(FVector(0, 0, 0)), 0.01f);
	const FQuat Turn(FVector(0, 0, 1), FMath::DegreesToRadians(90.0));
	const FVector Local = WorldToComponent(FVector(10, 20, 30), FVector(10, 0, 0), Turn, FVector(2, 0, 1));
	// (0, 20, 30) turned back by 90 degrees about Z is (20, 0, 30); then divided per axis, 0 for a zero scale.
	EXPECT_NEAR(Local.X, 10.0, 1e-9);
	EXPECT_EQ(Local.Y, 0.0);
	EXPECT_NEAR(Local.Z, 30.0, 1e-9);
	// The bone swung from its animated direction onto the simulated one.
	const FQuat Swung = SwungRotation(FVector(1, 0, 0), FVector(0, 1, 0), FQuat::Identity);
	EXPECT_NEAR((Swung.RotateVector(FVector(1, 0, 0)) - FVector(0, 1, 0)).Size(), 0.0, 1e-9);
	// A zero-length segment keeps the animated rotation.
	const FQuat Kept = SwungRotation(FVector::ZeroVector, FVector(0, 1, 0), Turn);
	EXPECT_NEAR(FMath::Abs(Kept | Turn), 1.0, 1e-12);
}

// The pose read and the write-back bring every bone with one FComponentToWorld and one FWorldToComponent: they must
// give FTransform::TransformPosition's and WorldToComponent's values to the last bit, with their shortcut for a unit
// scale and without it (scaled, mirrored, a zero axis, a scale of 1 on some axes only).
TEST(QVFixedStep, BatchedComponentSpaceMatchesThePlainOneBitForBit)
{
	const FQuat Turn = FQuat(FVector(0.3, -0.5, 0.8).GetSafeNormal(), 1.234);
	const FVector Location(12.5, -40.25, 98.0);
	const FVector Scales[] = {FVector(1, 1, 1), FVector(2, 2, 2), FVector(1, 1, -1), FVector(1, 0, 1), FVector(0.37, 1, 1)};
	const FVector Points[] = {FVector(0, 0, 0), FVector(10.1, -3.7, 155.3), FVector(-1e5, 2e-3, 7.77), FVector(-0.0, 0.0, -0.0)};
	for (const FVector& Scale : Scales)
	{
		const FWorldToComponent ToComponent(Location, Turn, Scale);
		for (const FVector& Point : Points)
		{
			const FVector Expected = WorldToComponent(Point, Location, Turn, Scale);
			const FVector Got = ToComponent(Point);
			EXPECT_EQ(VectorBits(Got), VectorBits(Expected)) << TCHAR_TO_UTF8(*(Scale.ToString() + TEXT(" ") + Point.ToString()));
			const FTransform Transform(Turn, Location, Scale);
			const FVector World = FComponentToWorld(Transform)(Point);
			EXPECT_EQ(VectorBits(World), VectorBits(Transform.TransformPosition(Point))) << TCHAR_TO_UTF8(*(Scale.ToString() + TEXT(" ") + Point.ToString()));
		}
	}
}
