// The fixed simulation rate makes the motion independent of the frame rate: the same scripted
// run, stop and turn at 30, 60 and 144 frames per second gives chain tips that agree.
#include "AnimNode_QuivaraPhysics.h"
#include "HostOnly/StringConversion.h"
#include "ScenarioCharacter.h"
#include "ScenarioRun.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace
{
	using namespace Scenario;

	/** Tips of the chains of the wanted groups, world space, every sixth of a second (a whole frame at 30, 60 and 144 fps). */
	TArray<TArray<FVector>> RecordTips(double FramesPerSecond, bool bRunCycle, bool bHairOnly)
	{
		const FCharacter Hero = MakeHero(true, bRunCycle);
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
				if (!bHairOnly || Chain.Group == EQVGroup::Hair)
				{
					Tips.Add(Hero.BoneWorld(Chain.Bones.Last()));
				}
			}
		});
		return Samples;
	}

	TEST(ScenarioHero, SameMotionAtThirtySixtyAndHundredFortyFourFpsAgrees)
	{
		constexpr double Tolerance = 3.0;
		const FScopedSceneWind Calm(FScopedSceneWind::Calm());
		struct FCase
		{
			const TCHAR* Label;
			bool bRunCycle;
			bool bHairOnly;
		};
		// With the reference pose the input is the same at every frame rate (the path is exact),
		// so every chain must agree. Under the run cycle the legs are sampled once per frame and
		// the capsules interpolated between samples, so skirts meeting them may part ways; hair
		// (on the head, which the cycle barely moves) must still agree.
		const FCase Cases[] = {
			{ TEXT("every chain, reference pose"), false, false },
			{ TEXT("hair, run cycle"), true, true },
		};
		for (const FCase& Case : Cases)
		{
			SCOPED_TRACE(UE::HostOnly::ToStdString(Case.Label));
			const TArray<TArray<FVector>> At144 = RecordTips(144.0, Case.bRunCycle, Case.bHairOnly);
			// 6.5 s sampled every 1/6 s.
			ASSERT_EQ(At144.Num(), 39);
			for (const double Rate : { 30.0, 60.0 })
			{
				const TArray<TArray<FVector>> Other = RecordTips(Rate, Case.bRunCycle, Case.bHairOnly);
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
				std::printf("[ measured ] %s, %.0f fps vs 144 fps: tips differ by up to %.2f cm (at %.2f s)\n", TCHAR_TO_UTF8(Case.Label), Rate, Worst, WorstTime);
				EXPECT_LT(Worst, Tolerance) << Rate << " fps vs 144 fps, worst at " << WorstTime << " s";
			}
		}
	}
}
