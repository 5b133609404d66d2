// Bone lengths of the Hero setting off and running at 450 cm/s, straight and then turning: every segment of the
// written pose stays near its rest length (hair and jiggle within 5 %, cloth within 20 %), measured after every frame. The stages the output goes
// through (the last solver state, the blend's start state, the blend, the written pose) are measured too and printed,
// so a fault shows where it comes from.
#include "AnimNode_QuivaraPhysics.h"
#include "Components/SkeletalMeshComponent.h"
#include "ScenarioCharacter.h"
#include "ScenarioRun.h"
#include "HostOnly/StringConversion.h"
#include "physics/support/QuivaraPhysicsNodeTestAccess.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace
{
	using namespace Scenario;
	using FAccess = FQuivaraPhysicsNodeTestAccess;

	/** Largest relative length error of a chain's free segments, per group (0 hair and jiggle, 1 cloth). */
	struct FStageStretch
	{
		double Worst[2] = {0.0, 0.0};
		FString Where[2];

		void Add(bool bCloth, double Length, double Rest, const FString& Bone, double Time)
		{
			const double Stretch = Rest > 1e-3 ? FMath::Abs(Length / Rest - 1.0) : 0.0;
			if (Stretch > Worst[bCloth ? 1 : 0])
			{
				Worst[bCloth ? 1 : 0] = Stretch;
				Where[bCloth ? 1 : 0] = FString::Printf(TEXT("%s at %.2f s"), *Bone, Time);
			}
		}
	};

	TEST(ScenarioHero, RunningAt450KeepsBoneLengthsInTheOutput)
	{
		const FScopedSceneWind Calm(FScopedSceneWind::Calm());
		const FCharacter Hero = MakeHero();
		const TArray<FTransform> Reference = ReferencePose(*Hero.Component->GetSkeletalMeshAsset());
		FHostComponentMotion Motion;
		Motion.Stand(1.0).Run(3.0, 450.0).Run(2.0, 450.0, 60.0);
		TArray<FChain> Chains;
		FStageStretch State;
		FStageStretch StepStart;
		FStageStretch Blend;
		FStageStretch Written;
		Play(Hero, Motion, 60.0, 6.0, [&](int32 Frame, double Time)
		{
			if (Frame == 0)
			{
				Chains = Hero.FindChains();
			}
			if (Time < 0.5)
			{
				return;
			}
			FAnimNode_QuivaraPhysics& Node = *Hero.Node;
			const float Alpha = FMath::Clamp(Node.SimulationFrequency * FAccess::StepAccumulator(Node), 0.0f, 1.0f);
			const TArray<FAccess::FChain>& NodeChains = FAccess::Chains(Node);
			const TArray<FTransform>& Pose = Hero.Component->GetComponentSpaceTransforms();
			for (int32 ChainIndex = 0; ChainIndex < Chains.Num(); ++ChainIndex)
			{
				const FChain& Chain = Chains[ChainIndex];
				const bool bCloth = Chain.Group == EQVGroup::Cloth;
				// The node orders its chains by root bone, as the finder does.
				const FAccess::FChain& Sim = NodeChains[ChainIndex];
				for (int32 Joint = FMath::Max(Chain.PinnedSegments, 0) + 1; Joint < Chain.Bones.Num(); ++Joint)
				{
					const double Rest = Sim.RestLengths[Joint - 1];
					const FString BoneName = Hero.Component->GetBoneName(Chain.Bones[Joint]).ToString();
					State.Add(bCloth, FVector::Dist(Sim.Positions[Joint], Sim.Positions[Joint - 1]), Rest, BoneName, Time);
					StepStart.Add(bCloth, FVector::Dist(Sim.StepStartPositions[Joint], Sim.StepStartPositions[Joint - 1]), Rest, BoneName, Time);
					const FVector A = Sim.StepStartPositions[Joint - 1] + (Sim.Positions[Joint - 1] - Sim.StepStartPositions[Joint - 1]) * Alpha;
					const FVector B = Sim.StepStartPositions[Joint] + (Sim.Positions[Joint] - Sim.StepStartPositions[Joint]) * Alpha;
					Blend.Add(bCloth, FVector::Dist(A, B), Rest, BoneName, Time);
				}
				for (int32 Joint = 1; Joint < Chain.Bones.Num(); ++Joint)
				{
					const FString BoneName = Hero.Component->GetBoneName(Chain.Bones[Joint]).ToString();
					const int32 Bone = Chain.Bones[Joint];
					const int32 Parent = Chain.Bones[Joint - 1];
					Written.Add(bCloth, FVector::Dist(Pose[Bone].GetTranslation(), Pose[Parent].GetTranslation()),
						FVector::Dist(Reference[Bone].GetTranslation(), Reference[Parent].GetTranslation()), BoneName, Time);
				}
			}
		});
		ASSERT_EQ(Chains.Num(), 26);
		const struct
		{
			const char* Name;
			const FStageStretch& Stage;
		} Stages[] = {{"solver state", State}, {"blend start", StepStart}, {"blend", Blend}, {"written pose", Written}};
		for (const auto& Stage : Stages)
		{
			std::printf("[ measured ] running at 450 cm/s, %s: hair/jiggle %.2f %% (%s), cloth %.2f %% (%s)\n", Stage.Name, 100.0 * Stage.Stage.Worst[0],
				TCHAR_TO_UTF8(*Stage.Stage.Where[0]), 100.0 * Stage.Stage.Worst[1], TCHAR_TO_UTF8(*Stage.Stage.Where[1]));
		}
		EXPECT_LT(Written.Worst[0], 0.05);
		// Cloth may stretch where the last output projection round wins over length, within a fifth of a segment.
		EXPECT_LT(Written.Worst[1], 0.20);
		// Every written segment counts, the ones from a pinned joint included: the output is carried to this frame's pose.
		// The solver's own state keeps its lengths: the between-strip pushes and the joint pushes are followed by length
		// restores, all but those of the last round.
		EXPECT_LT(State.Worst[1], 0.05);
	}
}
