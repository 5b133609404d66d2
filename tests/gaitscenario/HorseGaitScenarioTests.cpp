// The horse sample ridden in a host world: the gait climbing with speed as the player holds forward, the sprint key
// moving it up again, planted hooves holding still on the ground, the hooves following a ramp and a step, and the
// share of the stride each hoof spends on the ground in every gait.
#include <gtest/gtest.h>

#include "AnimNode_QuivaraGait.h"
#include "GameFramework/Character.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "GameFramework/PlayerController.h"
#include "HostOnly/HostCollisionScene.h"
#include "InputCoreTypes.h"
#include "QuivaraRideComponent.h"
#include "gait/GaitNodeTestAccess.h"
#include "gaitscenario/GaitScenarioWorld.h"

namespace
{
	using FAccess = FQuivaraGaitNodeTestAccess;
	using GaitScenario::Dt;

	// The sample horse's hip height (cm) as the rig measures it.
	constexpr double HorseHipHeight = 140.0;

	/** The speed (cm/s) at which this horse moves at Froude number F, the measure its gaits change by. */
	float SpeedAtFroude(double F)
	{
		return static_cast<float>(FMath::Sqrt(F * 981.0 * HorseHipHeight));
	}

	int32 GaitRank(const FName& Gait)
	{
		static const FName Names[] = { FName(TEXT("stand")), FName(TEXT("walk")), FName(TEXT("trot")), FName(TEXT("canter")), FName(TEXT("gallop")) };
		for (int32 Rank = 0; Rank < 5; ++Rank)
		{
			if (Gait == Names[Rank])
			{
				return Rank;
			}
		}
		return -1;
	}

	/** The horse as a player's character on the ground at the origin, animated by the gait node, with the ride component. */
	struct FHorseRide : GaitScenario::FGaitCharacter
	{
		UQuivaraRideComponent* Ride = nullptr;
		/** Mesh bone index of each hoof tip, the point that meets the ground (fore left, fore right, hind left, hind right). */
		int32 Hooves[4] = { INDEX_NONE, INDEX_NONE, INDEX_NONE, INDEX_NONE };

		/** NormalSpeed 0 keeps the character's own 600 cm/s; the ride component reads it on its first tick. */
		explicit FHorseRide(float NormalSpeed = 0.0f, const GaitScenario::FTerrain& AddTerrain = nullptr)
			: FGaitCharacter(GaitScenario::SampleMesh(TEXT("Horse/Horse.fbx")), AddTerrain, [NormalSpeed](ACharacter& Owner)
			{
				UQuivaraRideComponent* Added = NewObject<UQuivaraRideComponent>(&Owner);
				Added->NormalSpeed = NormalSpeed;
				Added->RegisterComponent();
			})
		{
			Ride = Character->FindComponentByClass<UQuivaraRideComponent>();
			const FQuadrupedSolver& Rig = FAccess::Quadruped(*Node);
			for (int32 Leg = 0; Leg < 4 && Rig.bValid; ++Leg)
			{
				Hooves[Leg] = MeshBone(Rig.BoneNames[Rig.Legs[Leg].ToesBone]);
			}
		}

		bool IsReady() const { return FAccess::Quadruped(*Node).bValid && Hooves[3] != INDEX_NONE; }

		double HipHeight() const { return FAccess::Quadruped(*Node).HipHeight; }

		FVector HoofWorld(int32 Leg) const { return BoneWorld(Hooves[Leg]); }

		bool Planted(int32 Leg) { return FAccess::FootPlanted(*Node)[Leg]; }
	};
}

TEST(GaitScenarioHorse, HoldingForwardClimbsThroughTheGaitsAndSprintMovesUp)
{
	// The character's own 600 cm/s and the ride component's 900 cm/s sprint: a canter and a gallop for this horse.
	FHorseRide Ride;
	ASSERT_TRUE(Ride.IsReady());
	EXPECT_NEAR(Ride.HipHeight(), HorseHipHeight, 1.0);
	// A gentle 200 cm/s^2 so the speed climbs over seconds and every gait on the way shows.
	Ride.Movement->MaxAcceleration = 200.0f;
	Ride.Ride->SprintAcceleration = 200.0f;

	TArray<int32> Visited;
	double Speed = 0.0;
	int32 SlowDowns = 0;
	auto Record = [&](int32, double)
	{
		const double Now = Ride.Character->GetVelocity().Size2D();
		SlowDowns += Now < Speed - 1e-3 ? 1 : 0;
		Speed = Now;
		const int32 Rank = GaitRank(Ride.Node->CurrentGait);
		if (Visited.IsEmpty() || Visited.Last() != Rank)
		{
			Visited.Add(Rank);
		}
	};
	Ride.HoldForward(240, Record);
	EXPECT_EQ(SlowDowns, 0);
	EXPECT_NEAR(Speed, 600.0, 1.0);
	EXPECT_FALSE(Ride.Ride->bSprinting);
	EXPECT_EQ(Visited, TArray<int32>({ 0, 1, 2, 3 }));

	FHostWorld::PressKey(Ride.Player, EKeys::LeftShift);
	Ride.World.Run(1, Dt, Record);
	EXPECT_TRUE(Ride.Ride->bSprinting);
	EXPECT_EQ(Ride.Movement->MaxWalkSpeed, Ride.Ride->SprintSpeed);
	Ride.World.Run(180, Dt, Record);
	EXPECT_EQ(SlowDowns, 0);
	EXPECT_NEAR(Speed, 900.0, 1.0);
	EXPECT_EQ(Visited, TArray<int32>({ 0, 1, 2, 3, 4 }));
}

TEST(GaitScenarioHorse, PlantedHoovesHoldStillInTheWorld)
{
	for (const double Froude : { 0.1, 0.7, 2.8, 6.5 })
	{
		FHorseRide Ride(SpeedAtFroude(Froude));
		ASSERT_TRUE(Ride.IsReady());
		Ride.HoldForward(90);
		FVector PlantedAt[4];
		bool bWasPlanted[4] = { false, false, false, false };
		double WorstDrift = 0.0;
		double HighestPlanted = -1e9;
		double LowestPlanted = 1e9;
		int32 PlantedFrames = 0;
		Ride.HoldForward(90, [&](int32, double)
		{
			for (int32 Leg = 0; Leg < 4; ++Leg)
			{
				const bool bPlanted = Ride.Planted(Leg);
				const FVector Hoof = Ride.HoofWorld(Leg);
				if (bPlanted && bWasPlanted[Leg])
				{
					WorstDrift = FMath::Max(WorstDrift, FVector::Dist2D(Hoof, PlantedAt[Leg]));
					HighestPlanted = FMath::Max(HighestPlanted, Hoof.Z);
					LowestPlanted = FMath::Min(LowestPlanted, Hoof.Z);
					++PlantedFrames;
				}
				else if (bPlanted)
				{
					PlantedAt[Leg] = Hoof;
				}
				bWasPlanted[Leg] = bPlanted;
			}
		});
		// The hoof rolls onto its tip late in the stance, lifting the tip a little; it never slides.
		EXPECT_GT(PlantedFrames, 40) << Froude;
		EXPECT_LT(WorstDrift, 0.5) << Froude;
		EXPECT_GT(LowestPlanted, -0.5) << Froude;
		EXPECT_LT(HighestPlanted, 3.5) << Froude;
	}
}

TEST(GaitScenarioHorse, PlantedHoovesFollowARampAndAStep)
{
	struct FTerrain
	{
		const char* Name;
		TFunction<void(FHostCollisionScene&)> Add;
		TFunction<double(double)> HeightAt;
	};
	// Where the step and the ramp begin, a few strides ahead; hooves within 5 cm of it are not judged.
	static constexpr double Edge = 250.0;
	const double Slope = FMath::Tan(FMath::DegreesToRadians(8.0));
	const FTerrain Terrains[] = {
		{ "step", [](FHostCollisionScene& Scene) { Scene.AddBox(FVector(Edge + 500.0, 0.0, 5.0), FVector(500.0, 300.0, 5.0)); },
			[](double X) { return X > Edge ? 10.0 : 0.0; } },
		{ "ramp", [](FHostCollisionScene& Scene) { Scene.AddRamp(FVector(Edge, 0.0, 0.0), FVector(1.0, 0.0, 0.0), 8.0, 1000.0, 600.0); },
			[Slope](double X) { return FMath::Max(X - Edge, 0.0) * Slope; } },
	};
	// A walk, and a canter that reaches the far end of the raised ground.
	for (const FTerrain& Terrain : Terrains)
	{
		for (const double Froude : { 0.1, 2.0 })
		{
			FHorseRide Ride(SpeedAtFroude(Froude), Terrain.Add);
			ASSERT_TRUE(Ride.IsReady());
			// Up to speed on the flat first.
			Ride.HoldForward(60);
			double HighestGap = -1e9;
			// Per stance, the lowest the hoof stood over the ground: where it sat before the push-off lifted its tip.
			double StanceLowest[4] = { 1e9, 1e9, 1e9, 1e9 };
			double LowestStance = 1e9;
			double HighestStance = -1e9;
			int32 RaisedSamples[4] = { 0, 0, 0, 0 };
			auto EndStance = [&](int32 Leg)
			{
				if (StanceLowest[Leg] < 1e9)
				{
					LowestStance = FMath::Min(LowestStance, StanceLowest[Leg]);
					HighestStance = FMath::Max(HighestStance, StanceLowest[Leg]);
				}
				StanceLowest[Leg] = 1e9;
			};
			// Every frame, the climbing frames included: the capsule climbs the step in one frame while hooves stand
			// on both levels.
			Ride.HoldForward(360, [&](int32, double)
			{
				for (int32 Leg = 0; Leg < 4; ++Leg)
				{
					const FVector Hoof = Ride.HoofWorld(Leg);
					if (!Ride.Planted(Leg))
					{
						EndStance(Leg);
						continue;
					}
					// Nor are hooves past the far end of the raised ground, which a canter reaches.
					if (FMath::Abs(Hoof.X - Edge) < 5.0 || Hoof.X > Edge + 900.0)
					{
						continue;
					}
					const double Ground = Terrain.HeightAt(Hoof.X);
					RaisedSamples[Leg] += Ground > 5.0 ? 1 : 0;
					HighestGap = FMath::Max(HighestGap, Hoof.Z - Ground);
					StanceLowest[Leg] = FMath::Min(StanceLowest[Leg], Hoof.Z - Ground);
				}
			});
			for (int32 Leg = 0; Leg < 4; ++Leg)
			{
				EndStance(Leg);
				EXPECT_GT(RaisedSamples[Leg], 10) << Terrain.Name << " leg " << Leg;
			}
			// Every stance puts the hoof on the ground, and it rises no more than on the flat, where the tip lifts up to
			// 3 cm as the hoof rolls over it late in the stance.
			// At a canter the hoof's short stance on a slope leaves it up to about 0.3 cm low, far under the 1.4 cm (1 %
			// of the hip height) a viewer could see.
			const double Lowest = Froude < 1.0 ? -0.3 : -0.5;
			EXPECT_GT(LowestStance, Lowest) << Terrain.Name << " Froude " << Froude;
			EXPECT_LT(HighestStance, 0.3) << Terrain.Name << " Froude " << Froude;
			EXPECT_LT(HighestGap, 3.0) << Terrain.Name << " Froude " << Froude;
		}
	}
}

TEST(GaitScenarioHorse, HoovesSpendLessOfTheStrideOnTheGroundInFasterGaits)
{
	struct FGaitCase
	{
		double Froude;
		const TCHAR* Gait;
	};
	const FGaitCase Cases[] = { { 0.1, TEXT("walk") }, { 0.7, TEXT("trot") }, { 2.8, TEXT("canter") }, { 6.5, TEXT("gallop") } };
	double Duty[4] = { 0.0, 0.0, 0.0, 0.0 };
	for (int32 Case = 0; Case < 4; ++Case)
	{
		FHorseRide Ride(SpeedAtFroude(Cases[Case].Froude));
		ASSERT_TRUE(Ride.IsReady());
		Ride.HoldForward(120);
		ASSERT_EQ(Ride.Node->CurrentGait, FName(Cases[Case].Gait));
		int32 Planted = 0;
		constexpr int32 Frames = 180;
		Ride.HoldForward(Frames, [&](int32, double)
		{
			for (int32 Leg = 0; Leg < 4; ++Leg)
			{
				Planted += Ride.Planted(Leg) ? 1 : 0;
			}
		});
		Duty[Case] = Planted / (4.0 * Frames);
	}
	EXPECT_GT(Duty[0], 0.5);
	EXPECT_GT(Duty[0], FMath::Max(Duty[1], Duty[2]));
	EXPECT_GT(FMath::Min(Duty[1], Duty[2]), Duty[3]);
	EXPECT_LT(Duty[3], 0.3);
}

TEST(GaitScenarioHorse, HoovesMoveWithoutJumpsFromAStandToAFullGallop)
{
	// Walking, then Left Shift up to the 900 cm/s sprint: no hoof ever leaps across the ground in one frame. A swinging
	// hoof may move a few times as fast as the body; a lost lift-off point at a gallop moved it more than a metre.
	FHorseRide Ride;
	ASSERT_TRUE(Ride.IsReady());
	Ride.Movement->MaxAcceleration = 300.0f;
	Ride.Ride->SprintAcceleration = 300.0f;

	FVector Previous[4];
	bool bHavePrevious = false;
	double WorstExcess = -1e9;
	FString Worst;
	auto Measure = [&](int32 Frame, double)
	{
		const double Speed = Ride.Character->GetVelocity().Size2D();
		if (Speed < 100.0)
		{
			// The first steps out of a stand are judged elsewhere.
			return;
		}
		const double Allowed = FMath::Max(10.0, 4.0 * Speed * Dt);
		for (int32 Leg = 0; Leg < 4; ++Leg)
		{
			const FVector Hoof = Ride.HoofWorld(Leg);
			if (bHavePrevious)
			{
				const double Moved = (Hoof - Previous[Leg]).Size();
				if (Moved - Allowed > WorstExcess)
				{
					WorstExcess = Moved - Allowed;
					Worst = FString::Printf(TEXT("leg %d moved %.1f cm in frame %d at %.0f cm/s (allowed %.1f)"), Leg, Moved, Frame, Speed, Allowed);
				}
			}
			Previous[Leg] = Hoof;
		}
		bHavePrevious = true;
	};
	Ride.Run(30, Measure);
	Ride.HoldForward(150, Measure);
	FHostWorld::PressKey(Ride.Player, EKeys::LeftShift);
	Ride.HoldForward(300, Measure);
	EXPECT_EQ(Ride.Node->CurrentGait, FName(TEXT("gallop")));
	EXPECT_LE(WorstExcess, 0.0) << TCHAR_TO_UTF8(*Worst);
}
