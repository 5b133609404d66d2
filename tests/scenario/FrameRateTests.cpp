// The fixed simulation rate makes the motion independent of the frame rate: the same scripted
// run, stop and turn at 30, 60 and 144 frames per second gives chain tips that agree.
#include "AnimNode_QuivaraPhysics.h"
#include "ScenarioCharacter.h"
#include "ScenarioRun.h"

#include "HostOnly/StringConversion.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace
{
	using namespace Scenario;

	/** Tip of every hair and skirt chain, world space, at every sixth of a second (a whole frame at 30, 60 and 144 fps). */
	TArray<TArray<FVector>> RecordTips(double FramesPerSecond)
	{
		const FCharacter Hero = MakeHero();
		TArray<FChain> Chains;
		TArray<TArray<FVector>> Samples;
		const int32 FramesPerSample = (int32)FMath::RoundToDouble(FramesPerSecond / 6.0);
		Play(Hero, StandRunStopTurn(), FramesPerSecond, 6.5, [&](int32 Frame, double)
		{
			if (Frame == 0)
			{
				Chains = Hero.FindChains();
			}
			if ((Frame + 1) % FramesPerSample != 0)
			{
				return;
			}
			TArray<FVector>& Tips = Samples.AddDefaulted_GetRef();
			for (const FChain& Chain : Chains)
			{
				if (Chain.Group != EQVGroup::Body)
				{
					Tips.Add(Hero.BoneWorld(Chain.Bones.Last()));
				}
			}
		});
		return Samples;
	}

	TEST(ScenarioHero, SameMotionAtThirtySixtyAndHundredFortyFourFpsAgrees)
	{
		const FScopedSceneWind Calm(FScopedSceneWind::Calm());
		const TArray<TArray<FVector>> At144 = RecordTips(144.0);
		// Sampled every 1/6 s for 6.5 s: 39 samples of 22 tips.
		ASSERT_EQ(At144.Num(), 39);
		for (const double Rate : { 30.0, 60.0 })
		{
			const TArray<TArray<FVector>> Other = RecordTips(Rate);
			ASSERT_EQ(Other.Num(), At144.Num());
			double Worst = 0.0;
			double SumOfMeans = 0.0;
			for (int32 Sample = 0; Sample < At144.Num(); ++Sample)
			{
				ASSERT_EQ(Other[Sample].Num(), At144[Sample].Num());
				double Sum = 0.0;
				for (int32 Tip = 0; Tip < At144[Sample].Num(); ++Tip)
				{
					const double Difference = FVector::Dist(Other[Sample][Tip], At144[Sample][Tip]);
					Worst = FMath::Max(Worst, Difference);
					Sum += Difference;
				}
				SumOfMeans += Sum / At144[Sample].Num();
			}
			const double Mean = SumOfMeans / At144.Num();
			std::printf("[ measured ] %.0f fps vs 144 fps: tips differ by %.2f cm on average, %.2f cm at most\n", Rate, Mean, Worst);
			EXPECT_LT(Mean, 1.0) << Rate << " fps";
			EXPECT_LT(Worst, 4.0) << Rate << " fps";
		}
	}
}
