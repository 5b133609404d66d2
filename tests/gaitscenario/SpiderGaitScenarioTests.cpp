// The spider sample walking in a host world: its gait turning from a wave walk into an alternating run as it speeds
// up, planted feet holding still on the ground, feet landing on a ramp and a step, and the legs stepping round as it
// turns on the spot.
#include <gtest/gtest.h>

#include "AnimNode_QuivaraGait.h"
#include "Components/SkeletalMeshComponent.h"
#include "GameFramework/Character.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "GameFramework/PlayerController.h"
#include "Gait/QVMultiLegRig.h"
#include "Gait/QVRigidFrame.h"
#include "HostOnly/HostCollisionScene.h"
#include "gait/GaitNodeTestAccess.h"
#include "gaitscenario/GaitScenarioWorld.h"

namespace
{
	using FAccess = FQuivaraGaitNodeTestAccess;
	using GaitScenario::Dt;

	constexpr int32 LimbCount = 8;

	// A foot tip this close above the ground (cm) is on it; the sample's tips rest 0.04 cm up.
	constexpr double OnGround = 0.5;

	// The sample's hip height, cm.
	constexpr double SpiderHipHeight = 18.0;

	const FName WalkName(TEXT("walk"));
	const FName RunName(TEXT("run"));
	const FName StandName(TEXT("stand"));

	/** The spider as a player's character on the ground at the origin, facing +X, animated by the gait node. */
	struct FSpiderWalk : GaitScenario::FGaitCharacter
	{
		/** Mesh bone index of each limb's tip (the joint on the ground), in the rig's limb order l1..l4, r1..r4. */
		int32 Tips[LimbCount];

		/** TopSpeed 0 keeps the character's own 600 cm/s. */
		explicit FSpiderWalk(float TopSpeed = 0.0f, const GaitScenario::FTerrain& AddTerrain = nullptr)
			: FGaitCharacter(GaitScenario::SampleMesh(TEXT("Spider/Spider.fbx")), AddTerrain)
		{
			if (TopSpeed > 0.0f)
			{
				Movement->MaxWalkSpeed = TopSpeed;
			}
			const FMultiLegSolver* Rig = FAccess::MultiLeg(*Node);
			for (int32 Limb = 0; Limb < LimbCount; ++Limb)
			{
				Tips[Limb] = Rig != nullptr && Rig->Limbs.IsValidIndex(Limb) ? MeshBone(Rig->BoneNames[Rig->Limbs[Limb].Bones.Last()]) : INDEX_NONE;
			}
		}

		const FMultiLegSolver& Rig() const { return *FAccess::MultiLeg(*Node); }

		bool IsReady() const
		{
			const FMultiLegSolver* Solver = FAccess::MultiLeg(*Node);
			return Solver != nullptr && Solver->Limbs.Num() == LimbCount && Tips[LimbCount - 1] != INDEX_NONE;
		}

		FVector TipWorld(int32 Limb) const { return BoneWorld(Tips[Limb]); }

		/** Where the limb's tip rests under the body as the body stands now. */
		FVector RestWorld(int32 Limb) const
		{
			FTransform Unscaled = Mesh->GetComponentTransform();
			Unscaled.SetScale3D(FVector::OneVector);
			return QVGait::RigToWorld(Rig().BodyFrame, Unscaled, Rig().Limbs[Limb].TipPosition);
		}

		bool Planted(int32 Limb) const { return Rig().bLimbPlanted[Limb]; }
	};

	/** Planted feet followed through their stances: how far they slid and how far above the ground they stood. */
	struct FStanceWatch
	{
		FVector PlantedAt[LimbCount];
		bool bWasPlanted[LimbCount] = {};
		double WorstDrift = 0.0;
		double LowestGap = 1e9;
		double HighestGap = -1e9;
		/** Planted samples per limb on ground at least RaisedAbove high. */
		int32 Raised[LimbCount] = {};
		double RaisedAbove = 2.0;

		/** GroundAt gives the ground a foot should stand on; feet for which Skip is true are not judged. */
		void Watch(const FSpiderWalk& Spider, const TFunction<double(const FVector&)>& GroundAt = nullptr, const TFunction<bool(const FVector&)>& Skip = nullptr)
		{
			for (int32 Limb = 0; Limb < LimbCount; ++Limb)
			{
				const bool bPlanted = Spider.Planted(Limb);
				const FVector Tip = Spider.TipWorld(Limb);
				if (bPlanted && bWasPlanted[Limb] && !(Skip && Skip(Tip)))
				{
					WorstDrift = FMath::Max(WorstDrift, FVector::Dist2D(Tip, PlantedAt[Limb]));
					const double Ground = GroundAt ? GroundAt(Tip) : 0.0;
					LowestGap = FMath::Min(LowestGap, Tip.Z - Ground);
					HighestGap = FMath::Max(HighestGap, Tip.Z - Ground);
					Raised[Limb] += Ground >= RaisedAbove ? 1 : 0;
				}
				else if (bPlanted && !bWasPlanted[Limb])
				{
					PlantedAt[Limb] = Tip;
				}
				bWasPlanted[Limb] = bPlanted;
			}
		}
	};
}

TEST(GaitScenarioSpider, SpeedingUpTurnsTheWaveWalkIntoAnAlternatingRun)
{
	// This spider's full natural speed is about 310 cm/s; a gentle 80 cm/s^2 shows every stage of the blend.
	{
		FSpiderWalk Spider(300.0f);
		ASSERT_TRUE(Spider.IsReady());
		EXPECT_NEAR(Spider.Rig().HipHeight, SpiderHipHeight, 0.1);
		Spider.Movement->MaxAcceleration = 80.0f;
		TArray<FName> Visited;
		Spider.HoldForward(300, [&](int32, double)
		{
			if (Visited.IsEmpty() || Visited.Last() != Spider.Node->CurrentGait)
			{
				Visited.Add(Spider.Node->CurrentGait);
			}
		});
		EXPECT_NEAR(Spider.Character->GetVelocity().Size2D(), 300.0, 1.0);
		EXPECT_EQ(Visited, TArray<FName>({ StandName, WalkName, RunName }));
	}

	// Held at a walk and at a run. The walk keeps three quarters of the feet down; the run stands on four feet at a
	// time, l1 r2 l3 r4 and r1 l2 r3 l4 taking turns. The two legs of a pair are never in the air together.
	struct FPace
	{
		float Speed;
		FName Gait;
		double LeastDown;
		double MostDown;
		/** Least share of frames on which one alternating set is down while the other is up. */
		double LeastSetsApart;
	};
	const FPace Paces[] = { { 30.0f, WalkName, 0.7, 0.85, 0.0 }, { 250.0f, RunName, 0.45, 0.6, 0.85 } };
	for (const FPace& Pace : Paces)
	{
		FSpiderWalk Spider(Pace.Speed);
		ASSERT_TRUE(Spider.IsReady());
		Spider.HoldForward(120);
		ASSERT_EQ(Spider.Node->CurrentGait, Pace.Gait) << Pace.Speed;
		constexpr int32 Frames = 180;
		int32 Down = 0;
		int32 PairInAir = 0;
		int32 SetsApart = 0;
		int32 Lifts[LimbCount] = {};
		bool bWasDown[LimbCount];
		for (int32 Limb = 0; Limb < LimbCount; ++Limb)
		{
			bWasDown[Limb] = Spider.TipWorld(Limb).Z < OnGround;
		}
		Spider.HoldForward(Frames, [&](int32, double)
		{
			bool bDown[LimbCount];
			for (int32 Limb = 0; Limb < LimbCount; ++Limb)
			{
				bDown[Limb] = Spider.TipWorld(Limb).Z < OnGround;
				Down += bDown[Limb] ? 1 : 0;
				Lifts[Limb] += bWasDown[Limb] && !bDown[Limb] ? 1 : 0;
				bWasDown[Limb] = bDown[Limb];
			}
			for (int32 Pair = 0; Pair < 4; ++Pair)
			{
				PairInAir += !bDown[Pair] && !bDown[Pair + 4] ? 1 : 0;
			}
			const int32 Sets[2][4] = { { 0, 5, 2, 7 }, { 4, 1, 6, 3 } };
			int32 SetDown[2] = { 0, 0 };
			for (int32 Set = 0; Set < 2; ++Set)
			{
				for (const int32 Limb : Sets[Set])
				{
					SetDown[Set] += bDown[Limb] ? 1 : 0;
				}
			}
			SetsApart += (SetDown[0] == 4 && SetDown[1] == 0) || (SetDown[0] == 0 && SetDown[1] == 4) ? 1 : 0;
		});
		const double DownShare = Down / double(LimbCount * Frames);
		EXPECT_GT(DownShare, Pace.LeastDown) << Pace.Speed;
		EXPECT_LT(DownShare, Pace.MostDown) << Pace.Speed;
		EXPECT_GE(SetsApart, Pace.LeastSetsApart * Frames) << Pace.Speed;
		EXPECT_EQ(PairInAir, 0) << Pace.Speed;
		for (int32 Limb = 0; Limb < LimbCount; ++Limb)
		{
			EXPECT_GE(Lifts[Limb], 5) << Pace.Speed << " limb " << Limb;
		}
	}
}

TEST(GaitScenarioSpider, PlantedFeetHoldStillInTheWorld)
{
	// A slow walk, the blend between walk and run, and a run.
	for (const float Speed : { 30.0f, 120.0f, 250.0f })
	{
		FSpiderWalk Spider(Speed);
		ASSERT_TRUE(Spider.IsReady());
		Spider.HoldForward(90);
		FStanceWatch Watch;
		int32 Samples = 0;
		Spider.HoldForward(120, [&](int32, double)
		{
			Watch.Watch(Spider);
			for (int32 Limb = 0; Limb < LimbCount; ++Limb)
			{
				Samples += Spider.Planted(Limb) ? 1 : 0;
			}
		});
		EXPECT_GT(Samples, 300) << Speed;
		EXPECT_LT(Watch.WorstDrift, 0.05) << Speed;
		EXPECT_GT(Watch.LowestGap, -0.05) << Speed;
		EXPECT_LT(Watch.HighestGap, 0.05) << Speed;
	}
}

TEST(GaitScenarioSpider, FeetLandOnARampAndAStep)
{
	struct FTerrain
	{
		const char* Name;
		GaitScenario::FTerrain Add;
		TFunction<double(double)> HeightAt;
	};
	// Where the ramp and the step begin: a stride or two ahead of the spider's front feet, so that it is up to
	// speed on the flat before it reaches them.
	static constexpr double Edge = 120.0;
	const double Slope = FMath::Tan(FMath::DegreesToRadians(10.0));
	const FTerrain Terrains[] = {
		{ "ramp", [](FHostCollisionScene& Scene) { Scene.AddRamp(FVector(Edge, 0.0, 0.0), FVector(1.0, 0.0, 0.0), 10.0, 2000.0, 600.0); },
			[Slope](double X) { return FMath::Max(X - Edge, 0.0) * Slope; } },
		{ "step", [](FHostCollisionScene& Scene) { Scene.AddBox(FVector(Edge + 500.0, 0.0, 2.5), FVector(500.0, 300.0, 2.5)); },
			[](double X) { return X > Edge ? 5.0 : 0.0; } },
	};
	struct FPace
	{
		float Speed;
		int32 Frames;
	};
	// A walk and a run, each long enough to carry the body well onto the raised ground.
	const FPace Paces[] = { { 40.0f, 540 }, { 200.0f, 150 } };
	for (const FTerrain& Terrain : Terrains)
	{
		for (const FPace& Pace : Paces)
		{
			FSpiderWalk Spider(Pace.Speed, Terrain.Add);
			ASSERT_TRUE(Spider.IsReady());
			Spider.HoldForward(30);
			// A foot is set at most the step limit above or below the ground under the body.
			const double StepLimit = Spider.Node->MaxStepHeight * Spider.Rig().HipHeight;
			auto Expected = [&](const FVector& Tip)
			{
				const double Body = Terrain.HeightAt(Spider.Character->GetActorLocation().X);
				return Body + FMath::Clamp(Terrain.HeightAt(Tip.X) - Body, -StepLimit, StepLimit);
			};
			FStanceWatch Watch;
			Spider.HoldForward(Pace.Frames, [&](int32, double)
			{
				// Feet within 2 cm of the foot of the ramp or of the step's edge are not judged.
				Watch.Watch(Spider, Expected, [](const FVector& Tip) { return FMath::Abs(Tip.X - Edge) < 2.0; });
			});
			for (int32 Limb = 0; Limb < LimbCount; ++Limb)
			{
				EXPECT_GT(Watch.Raised[Limb], 5) << Terrain.Name << " " << Pace.Speed << " limb " << Limb;
			}
			EXPECT_LT(Watch.WorstDrift, 0.05) << Terrain.Name << " " << Pace.Speed;
			EXPECT_LT(Watch.HighestGap, 0.5) << Terrain.Name << " " << Pace.Speed;
			// A running swing lasts about 70 ms: the foot still lands on the ground under its landing point, not short
			// of a rise, and stays on it through the stance.
			EXPECT_GT(Watch.LowestGap, -0.2) << Terrain.Name << " " << Pace.Speed;
		}
	}
}

TEST(GaitScenarioSpider, TurningOnTheSpotMakesTheLegsStep)
{
	FSpiderWalk Spider;
	ASSERT_TRUE(Spider.IsReady());
	Spider.Run(30);
	ASSERT_EQ(Spider.Node->CurrentGait, StandName);

	// Mouse turning at 120 degrees per second for 2.5 seconds, no movement keys.
	constexpr double DegreesPerSecond = 120.0;
	constexpr int32 Frames = 150;
	const FVector Start = Spider.Character->GetActorLocation();
	int32 Lifts[LimbCount] = {};
	bool bWasDown[LimbCount];
	for (int32 Limb = 0; Limb < LimbCount; ++Limb)
	{
		bWasDown[Limb] = true;
	}
	double FarthestFromRest = 0.0;
	FStanceWatch Watch;
	Spider.Run(Frames, [&](int32, double)
	{
		Spider.Player->AddYawInput(static_cast<float>(DegreesPerSecond * Dt / Spider.Player->InputYawScale));
		Watch.Watch(Spider);
		for (int32 Limb = 0; Limb < LimbCount; ++Limb)
		{
			const FVector Tip = Spider.TipWorld(Limb);
			const bool bDown = Tip.Z < OnGround;
			Lifts[Limb] += bWasDown[Limb] && !bDown ? 1 : 0;
			bWasDown[Limb] = bDown;
			FarthestFromRest = FMath::Max(FarthestFromRest, FVector::Dist2D(Tip, Spider.RestWorld(Limb)));
		}
	});
	EXPECT_NEAR(Spider.Character->GetActorRotation().Yaw, DegreesPerSecond * Frames * Dt - 360.0, 3.0);
	EXPECT_LT(FVector::Dist(Start, Spider.Character->GetActorLocation()), 0.01);
	EXPECT_EQ(Spider.Node->CurrentGait, WalkName);
	for (int32 Limb = 0; Limb < LimbCount; ++Limb)
	{
		EXPECT_GE(Lifts[Limb], 5) << Limb;
	}
	// The feet keep up with the body: none is left behind until it has to be pulled back to its rest point
	// (1.5 hip heights away), and none slides while it stands.
	EXPECT_LT(FarthestFromRest, 1.25 * SpiderHipHeight);
	EXPECT_LT(Watch.WorstDrift, 0.05);

	// Stopped: it comes to a stand with every foot down at its rest point.
	Spider.Run(60);
	EXPECT_EQ(Spider.Node->CurrentGait, StandName);
	for (int32 Limb = 0; Limb < LimbCount; ++Limb)
	{
		EXPECT_LT(Spider.TipWorld(Limb).Z, OnGround) << Limb;
		EXPECT_LT(FVector::Dist2D(Spider.TipWorld(Limb), Spider.RestWorld(Limb)), 1.0) << Limb;
	}
}
