// Wind: the project's scene wind blows in world space, so a skirt streams the same way whichever
// way the character faces; a node's own wind is in component space and turns with the character.
#include "AnimNode_QuivaraPhysics.h"
#include "HostOnly/StringConversion.h"
#include "ScenarioCharacter.h"
#include "ScenarioRun.h"

#include <gtest/gtest.h>

namespace
{
	using namespace Scenario;

	constexpr float WindStrength = 150.0f;

	/** Mean skirt tip position, world space, over the last half second of 2.5 s standing still. */
	FVector MeanSkirtTip(double FacingYawDeg, bool bNodeWind, bool bWindOn)
	{
		const FCharacter Hero = MakeHero(true, false);
		Hero.Node->bUseSceneWind = !bNodeWind;
		Hero.Node->WindStrength = (bNodeWind && bWindOn) ? WindStrength : 0.0f;
		Hero.Node->WindGustiness = 0.0f;
		Hero.Node->WindDirection = FVector(0.0, -1.0, 0.0);
		FHostComponentMotion Motion;
		Motion.Start = FTransform(FRotator(0.0, FacingYawDeg, 0.0));
		Motion.Stand(3.0);
		TArray<FChain> Chains;
		FVector Sum = FVector::ZeroVector;
		int32 Count = 0;
		Play(Hero, Motion, 60.0, 2.5, [&](int32 Frame, double Time)
		{
			if (Frame == 0)
			{
				Chains = Hero.FindChains();
			}
			if (Time < 2.0)
			{
				return;
			}
			for (const FChain& Chain : Chains)
			{
				if (Chain.Kind.Equals(TEXT("skirt"), ESearchCase::IgnoreCase))
				{
					Sum += Hero.BoneWorld(Chain.Bones.Last());
					++Count;
				}
			}
		});
		return Count > 0 ? Sum / Count : FVector::ZeroVector;
	}

	TEST(ScenarioHero, SceneWindIsWorldSpaceAndNodeWindTurnsWithTheCharacter)
	{
		UQuivaraWindSettings::FValues Steady;
		Steady.Strength = WindStrength;
		Steady.Gustiness = 0.0f;
		Steady.Direction = FVector(0.0, -1.0, 0.0);

		for (const double Yaw : { 0.0, 90.0, 180.0, 270.0 })
		{
			SCOPED_TRACE(Yaw);
			FVector Calm;
			{
				const FScopedSceneWind NoWind(FScopedSceneWind::Calm());
				Calm = MeanSkirtTip(Yaw, false, false);
			}
			FVector SceneShift;
			{
				const FScopedSceneWind Wind(Steady);
				SceneShift = MeanSkirtTip(Yaw, false, true) - Calm;
			}
			// Along world -Y, whatever the facing.
			EXPECT_GT(-SceneShift.Y, 2.0) << SceneShift.ToString();
			EXPECT_GT(-SceneShift.Y, 2.0 * FMath::Abs(SceneShift.X)) << SceneShift.ToString();

			// The node's own wind blows along the character's -Y: world direction turned by the facing.
			const FScopedSceneWind NoWind(FScopedSceneWind::Calm());
			const FVector NodeShift = MeanSkirtTip(Yaw, true, true) - Calm;
			const FVector Expected = FRotator(0.0, Yaw, 0.0).RotateVector(FVector(0.0, -1.0, 0.0));
			const double Along = FVector::DotProduct(NodeShift, Expected);
			const double Across = FVector::DotProduct(NodeShift, FVector::CrossProduct(FVector::UpVector, Expected));
			EXPECT_GT(Along, 2.0) << NodeShift.ToString();
			EXPECT_GT(Along, 2.0 * FMath::Abs(Across)) << NodeShift.ToString();
		}
	}
}
