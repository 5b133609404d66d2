// The exact output and state of the physics node on the sample Hero over a set of whole scenarios: every frame, every
// bone of the component's pose and every chain's simulated, previous, step-start and animated points are folded bit by
// bit into one digest per scenario.
//
// The expected digests were recorded from the node itself, on purpose: they pin its results to the last bit, so that
// work on its speed or its layout cannot change what it computes without notice. A change meant to alter the motion
// changes them too; re-record them then, in the same commit as that change (the failure message prints the new value).
// The default and the sanitizer builds give the same values: both compile at the same optimisation level without
// fast-math or contraction into fused multiply-adds.
#include "AnimNode_QuivaraPhysics.h"
#include "Components/SkeletalMeshComponent.h"
#include "ScenarioCharacter.h"
#include "ScenarioRun.h"
#include "physics/support/QuivaraPhysicsNodeTestAccess.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ostream>

namespace
{
	using namespace Scenario;

	/** FNV-1a, 64 bits, over raw bytes. */
	struct FDigest
	{
		uint64_t Value = 14695981039346656037ull;

		void AddBytes(const void* Data, size_t Size)
		{
			const unsigned char* Bytes = static_cast<const unsigned char*>(Data);
			for (size_t Index = 0; Index < Size; ++Index)
			{
				Value = (Value ^ Bytes[Index]) * 1099511628211ull;
			}
		}

		void AddInt(int64_t X) { AddBytes(&X, sizeof(X)); }

		void AddPoints(const TArray<FVector>& Points)
		{
			AddInt(Points.Num());
			AddBytes(Points.GetData(), sizeof(FVector) * Points.Num());
		}
	};

	/** What one scenario changes from the defaults: the node's settings, the frame rate, the motion, the scene wind. */
	struct FDigestCase
	{
		const char* Name;
		uint64_t Expected;
		double FramesPerSecond = 60.0;
		double Seconds = 6.5;
		double Scale = 1.0;
		bool bWind = false;
		bool bPreCollision = false;
		bool bEdgeCollision = true;
		bool bGroundPlane = false;
		bool bRingConstraint = true;
		int32 SubSteps = 1;
		// 0: stand, run, stop, turn; 1: a teleport after the run; 2: a fast spin on the spot and a fast turning run.
		int32 Motion = 0;
	};

	/** Printed as its name in test output. */
	void PrintTo(const FDigestCase& Case, std::ostream* Out)
	{
		*Out << Case.Name;
	}

	FHostComponentMotion MotionOf(const FDigestCase& Case)
	{
		FHostComponentMotion Motion;
		Motion.Start = FTransform(FQuat::Identity, FVector::ZeroVector, FVector(Case.Scale));
		switch (Case.Motion)
		{
		case 1:
			Motion.Stand(0.5).Run(1.5, 450.0).Teleport(FVector(600.0, -300.0, 0.0), 120.0).Run(1.0, 450.0, 60.0).Stand(1.0);
			break;
		case 2:
			Motion.Stand(0.5).Run(1.0, 0.0, 540.0).Run(1.5, 450.0, -240.0).Stand(1.0);
			break;
		default:
			Motion = StandRunStopTurn(Motion.Start);
			break;
		}
		return Motion;
	}

	uint64_t RunDigest(const FDigestCase& Case, int32& OutFrames)
	{
		UQuivaraWindSettings::FValues Wind = FScopedSceneWind::Calm();
		if (Case.bWind)
		{
			Wind.bEnabled = true;
			Wind.Strength = 120.0f;
			Wind.Direction = FVector(0.3, -1.0, 0.1);
			Wind.Gustiness = 0.8f;
			Wind.GustSpeed = 0.7f;
		}
		const FScopedSceneWind SceneWind(Wind);
		const FCharacter Hero = MakeHero();
		FAnimNode_QuivaraPhysics& Node = *Hero.Node;
		Node.bPreCollision = Case.bPreCollision;
		Node.bEdgeCollision = Case.bEdgeCollision;
		Node.bGroundPlane = Case.bGroundPlane;
		// High enough that the skirt's tips reach it while running.
		Node.GroundHeightCm = 55.0f;
		Node.bRingConstraint = Case.bRingConstraint;
		Node.SubSteps = Case.SubSteps;

		FDigest Digest;
		OutFrames = 0;
		Play(Hero, MotionOf(Case), Case.FramesPerSecond, Case.Seconds,
			[&](int32, double)
			{
				++OutFrames;
				const TArray<FTransform>& Pose = Hero.Component->GetComponentSpaceTransforms();
				Digest.AddInt(Pose.Num());
				for (const FTransform& Bone : Pose)
				{
					const FQuat Q = Bone.GetRotation();
					const FVector T = Bone.GetTranslation();
					const FVector S = Bone.GetScale3D();
					const double Values[] = {Q.X, Q.Y, Q.Z, Q.W, T.X, T.Y, T.Z, S.X, S.Y, S.Z};
					Digest.AddBytes(Values, sizeof(Values));
				}
				for (const FQuivaraPhysicsNodeTestAccess::FChain& Chain : FQuivaraPhysicsNodeTestAccess::Chains(Node))
				{
					Digest.AddPoints(Chain.Positions);
					Digest.AddPoints(Chain.PrevPositions);
					Digest.AddPoints(Chain.StepStartPositions);
					Digest.AddPoints(Chain.AnimPositions);
				}
			});
		return Digest.Value;
	}

	class PhysicsOutputDigest : public ::testing::TestWithParam<FDigestCase>
	{
	};

	TEST_P(PhysicsOutputDigest, WholeScenarioMatchesTheRecordedDigest)
	{
		const FDigestCase& Case = GetParam();
		int32 Frames = 0;
		const uint64_t Digest = RunDigest(Case, Frames);
		ASSERT_GT(Frames, 0);
		char Printed[32];
		std::snprintf(Printed, sizeof(Printed), "0x%016llxull", static_cast<unsigned long long>(Digest));
		EXPECT_EQ(Digest, Case.Expected) << Case.Name << ": the digest is now " << Printed << " over " << Frames << " frames";
	}

	// clang-format off
	const FDigestCase DigestCases[] = {
		{.Name = "Run60fps", .Expected = 0x8f5fd2dedd7bb6f1ull},
		{.Name = "Run30fps", .Expected = 0xb4be1c67d3bf76adull, .FramesPerSecond = 30.0},
		{.Name = "Run144fps", .Expected = 0x0ee7d728e87ed73aull, .FramesPerSecond = 144.0},
		{.Name = "PreCollisionEdges", .Expected = 0xa98ca46cac25966aull, .bPreCollision = true, .bEdgeCollision = true},
		{.Name = "PreCollisionPointSamples", .Expected = 0xfceb503a57c2c373ull, .bPreCollision = true, .bEdgeCollision = false},
		{.Name = "GroundPlane", .Expected = 0x1aee2f10a0339785ull, .bGroundPlane = true},
		{.Name = "ThreeSubSteps", .Expected = 0xf83534333c701786ull, .SubSteps = 3},
		{.Name = "Scale1p7", .Expected = 0x9f885b62566207b6ull, .Scale = 1.7},
		{.Name = "Scale0p6", .Expected = 0x8c32429477ce65f3ull, .Scale = 0.6},
		{.Name = "Teleport", .Expected = 0x4292f2d31787f4a0ull, .Seconds = 4.0, .Motion = 1},
		{.Name = "WindNoRings", .Expected = 0xb5250f2e62d24899ull, .bWind = true, .bRingConstraint = false},
		{.Name = "Wind", .Expected = 0x5423653148b321a0ull, .bWind = true},
		{.Name = "FastSpin", .Expected = 0x77dbb7b24e44b33full, .Seconds = 4.0, .Motion = 2},
	};
	// clang-format on

	INSTANTIATE_TEST_SUITE_P(ScenarioHero, PhysicsOutputDigest, ::testing::ValuesIn(DigestCases),
		[](const ::testing::TestParamInfo<FDigestCase>& Info) { return std::string(Info.param.Name); });
}
