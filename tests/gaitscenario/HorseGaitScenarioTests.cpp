// The horse sample ridden in a host world: the gait climbing with speed as the player holds forward, the sprint key
// moving it up again, planted hooves holding still on the ground, the hooves following a ramp and a step, and the
// share of the stride each hoof spends on the ground in every gait.
#include <gtest/gtest.h>

#include "AnimNode_QuivaraGait.h"
#include "Components/SkeletalMeshComponent.h"
#include "Engine/SkeletalMesh.h"
#include "GameFramework/Character.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "GameFramework/PlayerController.h"
#include "HostFbx/HostFbxAssets.h"
#include "HostOnly/HostAnimInstance.h"
#include "HostOnly/HostCollisionScene.h"
#include "HostOnly/HostWorld.h"
#include "HostOnly/StringConversion.h"
#include "InputCoreTypes.h"
#include "Misc/Paths.h"
#include "QuivaraRideComponent.h"
#include "gait/GaitNodeTestAccess.h"

namespace
{
	using FAccess = FQuivaraGaitNodeTestAccess;

	constexpr float Dt = 1.0f / 60.0f;

	// Capsule half height of the host's default character; the mesh hangs this far below the capsule centre.
	constexpr double HalfHeight = 88.0;

	// The sample horse's hip height (cm) as the rig measures it.
	constexpr double HorseHipHeight = 140.0;

	/** The speed (cm/s) at which this horse moves at Froude number F, the measure its gaits change by. */
	float SpeedAtFroude(double F)
	{
		return static_cast<float>(FMath::Sqrt(F * 981.0 * HorseHipHeight));
	}

	USkeletalMesh* HorseMesh()
	{
		static USkeletalMesh* Mesh = []()
		{
			FString Error;
			USkeletalMesh* Imported = HostFbx::ImportSkeletalMesh(FPaths::Combine(FString(TEXT(QV_SAMPLES_DIR)), TEXT("Horse/Horse.fbx")), Error);
			EXPECT_NE(Imported, nullptr) << Error;
			return Imported;
		}();
		return Mesh;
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
	struct FHorseRide
	{
		FHostWorld World;
		ACharacter* Character = nullptr;
		UCharacterMovementComponent* Movement = nullptr;
		USkeletalMeshComponent* Mesh = nullptr;
		FAnimNode_QuivaraGait* Node = nullptr;
		UQuivaraRideComponent* Ride = nullptr;
		APlayerController* Player = nullptr;
		/** Mesh bone index of each hoof tip, the point that meets the ground (fore left, fore right, hind left, hind right). */
		int32 Hooves[4] = { INDEX_NONE, INDEX_NONE, INDEX_NONE, INDEX_NONE };

		/** NormalSpeed 0 keeps the character's own 600 cm/s; the ride component reads it on its first tick. */
		explicit FHorseRide(float NormalSpeed = 0.0f, const TFunction<void(FHostCollisionScene&)>& AddTerrain = nullptr)
		{
			World.GetCollision().AddGround(0.0);
			if (AddTerrain)
			{
				AddTerrain(World.GetCollision());
			}
			Character = World.Spawn<ACharacter>(FVector(0.0, 0.0, HalfHeight));
			Movement = Character->GetCharacterMovement();
			Mesh = Character->GetMesh();
			Mesh->SetRelativeTransform(FTransform(FVector(0.0, 0.0, -HalfHeight)));
			Mesh->SetSkeletalMesh(HorseMesh());
			Mesh->SetAnimInstanceClass(UHostAnimInstance::StaticClass());
			UHostAnimInstance* Instance = static_cast<UHostAnimInstance*>(Mesh->GetAnimInstance());
			Node = &Instance->AddComponentSpaceNode<FAnimNode_QuivaraGait>();
			Ride = NewObject<UQuivaraRideComponent>(Character);
			Ride->NormalSpeed = NormalSpeed;
			Ride->RegisterComponent();
			Player = World.SpawnPlayerController(Character);
			Player->HostSetMoveKeysEnabled(true);
			World.BeginPlay();
			World.Run(1, Dt);
			const FQuadrupedSolver& Rig = FAccess::Quadruped(*Node);
			for (int32 Leg = 0; Leg < 4 && Rig.bValid; ++Leg)
			{
				Hooves[Leg] = Mesh->GetSkeletalMeshAsset()->GetRefSkeleton().FindBoneIndex(Rig.BoneNames[Rig.Legs[Leg].ToesBone]);
			}
		}

		bool IsReady() const { return FAccess::Quadruped(*Node).bValid && Hooves[3] != INDEX_NONE; }

		double HipHeight() const { return FAccess::Quadruped(*Node).HipHeight; }

		FVector HoofWorld(int32 Leg) const
		{
			return Mesh->GetComponentTransform().TransformPosition(Mesh->GetComponentSpaceTransforms()[Hooves[Leg]].GetTranslation());
		}

		bool Planted(int32 Leg) { return FAccess::FootPlanted(*Node)[Leg]; }

		/** Holds forward for Frames frames; PerFrame runs before each and sees the pose the previous frame evaluated. */
		void HoldForward(int32 Frames, const TFunction<void(int32, double)>& PerFrame = nullptr)
		{
			FHostWorld::PressKey(Player, EKeys::W);
			World.Run(Frames, Dt, PerFrame);
		}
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
		/** Where the ground's height changes abruptly; hooves this close are not judged. */
		double Edge;
	};
	const double Slope = FMath::Tan(FMath::DegreesToRadians(8.0));
	const FTerrain Terrains[] = {
		{ "step", [](FHostCollisionScene& Scene) { Scene.AddBox(FVector(600.0, 0.0, 5.0), FVector(500.0, 300.0, 5.0)); },
			[](double X) { return X > 100.0 ? 10.0 : 0.0; }, 100.0 },
		{ "ramp", [](FHostCollisionScene& Scene) { Scene.AddRamp(FVector(100.0, 0.0, 0.0), FVector(1.0, 0.0, 0.0), 8.0, 1000.0, 600.0); },
			[Slope](double X) { return FMath::Max(X - 100.0, 0.0) * Slope; }, 100.0 },
	};
	for (const FTerrain& Terrain : Terrains)
	{
		FHorseRide Ride(SpeedAtFroude(0.1), Terrain.Add);
		ASSERT_TRUE(Ride.IsReady());
		double LowestGap = 1e9;
		double HighestGap = -1e9;
		int32 RaisedSamples[4] = { 0, 0, 0, 0 };
		double ActorHeight = HalfHeight;
		int32 FramesSinceClimb = 1000;
		Ride.HoldForward(300, [&](int32, double)
		{
			// The capsule climbs a step in one frame and the hooves ride up with it for a few frames; judge them
			// once the body has settled.
			const double Height = Ride.Character->GetActorLocation().Z;
			FramesSinceClimb = Height - ActorHeight > 2.0 ? 0 : FramesSinceClimb + 1;
			ActorHeight = Height;
			for (int32 Leg = 0; Leg < 4; ++Leg)
			{
				const FVector Hoof = Ride.HoofWorld(Leg);
				if (!Ride.Planted(Leg) || FramesSinceClimb < 6 || FMath::Abs(Hoof.X - Terrain.Edge) < 15.0)
				{
					continue;
				}
				const double Ground = Terrain.HeightAt(Hoof.X);
				RaisedSamples[Leg] += Ground > 5.0 ? 1 : 0;
				LowestGap = FMath::Min(LowestGap, Hoof.Z - Ground);
				HighestGap = FMath::Max(HighestGap, Hoof.Z - Ground);
			}
		});
		for (int32 Leg = 0; Leg < 4; ++Leg)
		{
			EXPECT_GT(RaisedSamples[Leg], 10) << Terrain.Name << " leg " << Leg;
		}
		// On the flat, planted hoof tips sit 0 to 3 cm above the ground (the tip lifts as the hoof rolls over it).
		EXPECT_GT(LowestGap, -0.5) << Terrain.Name;
		EXPECT_LT(HighestGap, 6.5) << Terrain.Name;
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
