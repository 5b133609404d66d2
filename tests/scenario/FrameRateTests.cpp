// The fixed simulation rate makes the motion independent of the frame rate: the same scripted
// run, stop and turn at 30, 60 and 144 frames per second gives chain tips that agree.
#include "AnimNode_QuivaraPhysics.h"
#include "HostOnly/AnimationRunner.h"
#include "HostOnly/StringConversion.h"
#include "ScenarioCharacter.h"
#include "ScenarioRun.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace
{
	using namespace Scenario;

	/**
	 * Tips of the chains of the wanted groups, world space, every sixth of a second (a whole frame at 30, 60 and 144 fps).
	 *
	 * At 90 Hz those shared frames fall exactly on a solver step boundary, where the blended output moves on by the step's
	 * world-inertia carry and float rounding decides which side of it a frame shows. So the first frame is half a step
	 * long and the script waits for it: every shared frame then lies half-way through a step in every run, and the
	 * script's starts and stops still fall on frames.
	 */
	TArray<TArray<FVector>> RecordTips(double FramesPerSecond, bool bRunCycle, bool bHairOnly)
	{
		const FCharacter Hero = MakeHero(true, bRunCycle);
		const double LeadIn = 0.5 / Hero.Node->SimulationFrequency;
		FHostComponentMotion Motion = StandRunStopTurn();
		Motion.Segments[0].Duration += LeadIn;
		FHostAnimationRunner Runner;
		Runner.SetUseWorkers(false);
		Runner.AddComponent(Hero.Component, Motion);
		Runner.Tick((float)LeadIn);
		const TArray<FChain> Chains = Hero.FindChains();

		TArray<TArray<FVector>> Samples;
		const int32 FramesPerSample = (int32)FMath::RoundToDouble(FramesPerSecond / 6.0);
		const int32 Frames = (int32)FMath::RoundToDouble(6.5 * FramesPerSecond);
		for (int32 Frame = 0; Frame < Frames; ++Frame)
		{
			Runner.Tick((float)(1.0 / FramesPerSecond));
			if ((Frame + 1) % FramesPerSample != 0)
			{
				continue;
			}
			TArray<FVector>& Tips = Samples.AddDefaulted_GetRef();
			for (const FChain& Chain : Chains)
			{
				if (!bHairOnly || Chain.Group == EQVGroup::Hair)
				{
					Tips.Add(Hero.BoneWorld(Chain.Bones.Last()));
				}
			}
		}
		return Samples;
	}

	// Records the chain tips at 144 fps and at 30 and 60 fps and compares them sample by sample.
	void ExpectFrameRatesAgree(bool bRunCycle, bool bHairOnly, double Tolerance)
	{
		const FScopedSceneWind Calm(FScopedSceneWind::Calm());
		const TArray<TArray<FVector>> At144 = RecordTips(144.0, bRunCycle, bHairOnly);
		// 6.5 s sampled every 1/6 s.
		ASSERT_EQ(At144.Num(), 39);
		for (const double Rate : { 30.0, 60.0 })
		{
			const TArray<TArray<FVector>> Other = RecordTips(Rate, bRunCycle, bHairOnly);
			ASSERT_EQ(Other.Num(), At144.Num());
			double Worst = 0.0;
			double WorstTime = 0.0;
			for (int32 Sample = 0; Sample < At144.Num(); ++Sample)
			{
				ASSERT_EQ(Other[Sample].Num(), At144[Sample].Num());
				for (int32 Tip = 0; Tip < At144[Sample].Num(); ++Tip)
				{
					const double Difference = FVector::Dist(Other[Sample][Tip], At144[Sample][Tip]);
					if (Difference > Worst)
					{
						Worst = Difference;
						WorstTime = (Sample + 1) / 6.0;
					}
				}
			}
			std::printf("[ measured ] %s, %.0f fps vs 144 fps: tips differ by up to %.2f cm (at %.2f s)\n",
				bHairOnly ? "hair" : "every chain", Rate, Worst, WorstTime);
			EXPECT_LT(Worst, Tolerance) << Rate << " fps vs 144 fps, worst at " << WorstTime << " s";
		}
	}

	// Under the run cycle the legs are sampled once per frame and the capsules interpolated between samples; hair
	// (on the head, which the cycle barely moves) must agree across frame rates.
	TEST(ScenarioHero, HairAtThirtySixtyAndHundredFortyFourFpsAgrees)
	{
		ExpectFrameRatesAgree(true, true, 3.0);
	}

	// With the reference pose the input is the same at every frame rate (the path is exact), and every step sees the body
	// at its own time, so every chain agrees: hair, the skirt strips against the legs, and the body jiggle. The sudden
	// start of the run throws the skirt against the leg capsules hard enough that the side a strip settles on changes
	// with a 1 % change of speed; the steps must see the same body at every frame rate for it to agree.
	TEST(ScenarioHero, EveryChainAtThirtySixtyAndHundredFortyFourFpsAgrees)
	{
		ExpectFrameRatesAgree(false, false, 3.0);
	}
}
