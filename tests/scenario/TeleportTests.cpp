// A jump of the character beyond the teleport thresholds snaps its chains to the new place (they
// settle where they hung before); a jump at the threshold is motion, and the chains swing.
#include "AnimNode_QuivaraPhysics.h"
#include "Components/SkeletalMeshComponent.h"
#include "HostOnly/StringConversion.h"
#include "ScenarioCharacter.h"
#include "ScenarioRun.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace
{
	using namespace Scenario;

	/** Largest change of a hair or skirt tip in component space across the frame of the jump, cm. */
	double TipChangeAcrossJump(const FVector& Offset, double YawDeg)
	{
		const FCharacter Hero = MakeHero(true, false);
		FHostComponentMotion Motion;
		// Settle 1.5 s, jump at the start of the 91st frame, then stand.
		Motion.Stand(1.5 + 0.5 / 60.0).Teleport(Offset, YawDeg).Stand(1.0);
		TArray<FChain> Chains;
		TArray<FVector> Before;
		double Change = 0.0;
		Play(Hero, Motion, 60.0, 1.6, [&](int32 Frame, double)
		{
			if (Frame == 0)
			{
				Chains = Hero.FindChains();
			}
			if (Frame != 89 && Frame != 90)
			{
				return;
			}
			const TArray<FTransform>& Pose = Hero.Component->GetComponentSpaceTransforms();
			int32 Index = 0;
			for (const FChain& Chain : Chains)
			{
				if (Chain.Group == EQVGroup::Body)
				{
					continue;
				}
				const FVector Tip = Pose[Chain.Bones.Last()].GetTranslation();
				if (Frame == 89)
				{
					Before.Add(Tip);
				}
				else
				{
					Change = FMath::Max(Change, FVector::Dist(Tip, Before[Index++]));
				}
			}
		});
		return Change;
	}

	TEST(ScenarioHero, JumpsBeyondTheThresholdsSnapAndJumpsAtThemSwing)
	{
		const FScopedSceneWind Calm(FScopedSceneWind::Calm());
		struct FCase
		{
			const TCHAR* Label;
			FVector Offset;
			double YawDeg;
			bool bSnaps;
		};
		// The node's defaults: 200 cm and 45 degrees, both strict.
		const FCase Cases[] = {
			{ TEXT("250 cm"), FVector(250, 0, 0), 0.0, true },
			{ TEXT("200 cm"), FVector(0, 200, 0), 0.0, false },
			{ TEXT("60 degrees"), FVector::ZeroVector, 60.0, true },
			{ TEXT("40 degrees"), FVector::ZeroVector, 40.0, false },
		};
		for (const FCase& Case : Cases)
		{
			const double Change = TipChangeAcrossJump(Case.Offset, Case.YawDeg);
			std::printf("[ measured ] jump of %s: tips move %.2f cm in component space\n", TCHAR_TO_UTF8(Case.Label), Change);
			if (Case.bSnaps)
			{
				EXPECT_LT(Change, 2.0) << UE::HostOnly::ToStdString(Case.Label);
			}
			else
			{
				// The output is carried with the chain roots to the frame's pose, so the swing shows from the next frames
				// on; on the frame itself the tips still move several times as far as a snap lets them.
				EXPECT_GT(Change, 5.0) << UE::HostOnly::ToStdString(Case.Label);
			}
		}
	}
}
