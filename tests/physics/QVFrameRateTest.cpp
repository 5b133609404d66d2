// The fixed-rate steps see the same moving body whatever the frame rate, so the solver state after a given step is the
// same at 30, 60 and 144 frames per second as at 90.
#include <gtest/gtest.h>

#include <cstdio>

#include "physics/support/QVSyntheticCharacter.h"
#include "physics/support/QuivaraPhysicsNodeTestAccess.h"

using namespace QVPhysicsTest;
using FAccess = FQuivaraPhysicsNodeTestAccess;

namespace
{
	/** Every chain's points after each step that ended a frame, indexed by step (empty rows for steps inside a frame). */
	TArray<TArray<FVector>> StatesByStep(float FramesPerSecond)
	{
		FNodeRig Rig(MakeHumanoid(2, 8));
		// Collision reads the frame's pose as well as the stepped one; leave it out to look at the stepping alone.
		Rig.Node.bCollide = false;
		Rig.Build();
		const float DeltaTime = 1.0f / FramesPerSecond;
		const double Step = 1.0 / Rig.Node.SimulationFrequency;
		TArray<TArray<FVector>> States;
		double Time = 0.0;
		double Intake = 0.0;
		while (Time < 1.0)
		{
			Time += DeltaTime;
			Intake += DeltaTime;
			// Stand for a third of a second, then run at 400 cm/s (a sprint) along X.
			Rig.ComponentTransform.SetLocation(FVector(400.0 * FMath::Max(Time - 1.0 / 3.0, 0.0), 0.0, 0.0));
			Rig.Evaluate(DeltaTime);
			const int32 Steps = (int32)FMath::RoundToDouble((Intake - FAccess::StepAccumulator(Rig.Node)) / Step);
			if (Steps < 1)
			{
				continue;
			}
			States.SetNum(FMath::Max(States.Num(), Steps));
			TArray<FVector>& Row = States[Steps - 1];
			Row.Reset();
			for (const FAccess::FChain& Chain : FAccess::Chains(Rig.Node))
			{
				Row.Append(Chain.Positions);
			}
		}
		return States;
	}
}

TEST(QVFrameRate, TheStateAfterAStepIsTheSameAtAnyFrameRate)
{
	const TArray<TArray<FVector>> At90 = StatesByStep(90.0f);
	ASSERT_GT(At90.Num(), 80);
	for (const float FramesPerSecond : {30.0f, 60.0f, 144.0f})
	{
		SCOPED_TRACE(FramesPerSecond);
		const TArray<TArray<FVector>> Other = StatesByStep(FramesPerSecond);
		double Worst = 0.0;
		int32 Compared = 0;
		for (int32 Step = 0; Step < FMath::Min(Other.Num(), At90.Num()); ++Step)
		{
			if (Other[Step].Num() == 0 || At90[Step].Num() == 0)
			{
				continue;
			}
			ASSERT_EQ(Other[Step].Num(), At90[Step].Num());
			++Compared;
			for (int32 Point = 0; Point < Other[Step].Num(); ++Point)
			{
				Worst = FMath::Max(Worst, FVector::Dist(Other[Step][Point], At90[Step][Point]));
			}
		}
		std::printf("[ measured ] %.0f fps vs 90 fps: %d steps compared, points differ by up to %.4f cm\n", FramesPerSecond, Compared, Worst);
		EXPECT_GT(Compared, 20);
		// A step's body placed by its index in the frame instead of its time is up to a frame of motion off (cm here).
		EXPECT_LT(Worst, 0.01);
	}
}
