// The simulation is a pure function of its inputs: two runs give the same bits, and a crowd
// evaluated on one worker or on eight gives the same poses.
#include "AnimNode_QuivaraPhysics.h"
#include "Components/SkeletalMeshComponent.h"
#include "HostOnly/AnimationRunner.h"
#include "HostOnly/HostPoseSources.h"
#include "ScenarioCharacter.h"
#include "ScenarioRun.h"
#include "Testing/ScopedWorkerCount.h"

#include "HostOnly/StringConversion.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{
	using namespace Scenario;

	/** The doubles of every bone transform, for bit-for-bit comparison. */
	void AppendPoseBits(const USkeletalMeshComponent& Component, TArray<double>& Out)
	{
		for (const FTransform& Bone : Component.GetComponentSpaceTransforms())
		{
			const FQuat Q = Bone.GetRotation();
			const FVector T = Bone.GetTranslation();
			const FVector S = Bone.GetScale3D();
			Out.Append({ Q.X, Q.Y, Q.Z, Q.W, T.X, T.Y, T.Z, S.X, S.Y, S.Z });
		}
	}

	bool SameBits(const TArray<double>& A, const TArray<double>& B)
	{
		return A.Num() == B.Num() && std::memcmp(A.GetData(), B.GetData(), sizeof(double) * A.Num()) == 0;
	}

	TArray<double> RunOnce()
	{
		const FCharacter Hero = MakeHero();
		TArray<double> Bits;
		Play(Hero, StandRunStopTurn(), 60.0, 6.5, [&](int32, double) { AppendPoseBits(*Hero.Component, Bits); });
		return Bits;
	}

	/** 64 Heroes on different paths and run phases, evaluated on the worker pool; the poses of every 20th frame. */
	TArray<double> RunCrowd(int32 Workers)
	{
		const FScopedWorkerCount WorkerCount(Workers);
		FHostAnimationRunner Runner;
		TArray<FCharacter> Crowd;
		for (int32 Index = 0; Index < 64; ++Index)
		{
			FCharacter& Hero = Crowd.Add_GetRef(MakeHero());
			Hero.Body->StartPhase = 0.37f * Index;
			Hero.Body->CycleRate = 1.2f + 0.01f * Index;
			const FTransform Start(FRotator(0.0, 37.0 * Index, 0.0), FVector(300.0 * (Index % 8), 300.0 * (Index / 8), 0.0));
			FHostComponentMotion Motion;
			Motion.Start = Start;
			Motion.Stand(0.05 * (Index % 5)).Run(1.0, 200.0 + 5.0 * Index, Index % 2 ? 40.0 : -40.0).Stand(1.0);
			Runner.AddComponent(Hero.Component, Motion);
		}
		TArray<double> Bits;
		for (int32 Frame = 0; Frame < 40; ++Frame)
		{
			Runner.Tick(1.f / 60.f);
			if (Frame % 20 == 19)
			{
				for (const FCharacter& Hero : Crowd)
				{
					AppendPoseBits(*Hero.Component, Bits);
				}
			}
		}
		return Bits;
	}

	TEST(ScenarioHero, TwoRunsAreBitIdentical)
	{
		const TArray<double> First = RunOnce();
		const TArray<double> Second = RunOnce();
		ASSERT_GT(First.Num(), 0);
		EXPECT_TRUE(SameBits(First, Second));
	}

	TEST(ScenarioHero, OneOrEightWorkersGiveTheSameCrowd)
	{
		const TArray<double> OneWorker = RunCrowd(1);
		const TArray<double> EightWorkers = RunCrowd(8);
		ASSERT_GT(OneWorker.Num(), 0);
		EXPECT_TRUE(SameBits(OneWorker, EightWorkers));
	}
}
