// The character's walking: acceleration toward the input under MaxAcceleration, the speed cap
// (also a lowered one, braked down to), braking to a stop, turning toward the input at the
// rotation rate, and following the ground up ramps and steps, stopping at walls and falling off
// ledges. Speeds in cm/s, times in s.
#include "Components/CapsuleComponent.h"
#include "Engine/World.h"
#include "GameFramework/Character.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "HostOnly/HostCollisionScene.h"
#include "HostOnly/HostWorld.h"

#include <gtest/gtest.h>

namespace
{
	constexpr float Dt = 1.f / 60.f;
	/** Default capsule half height of a character. */
	constexpr double HalfHeight = 88.0;

	/** A world with flat ground at Z = 0 and a character standing on it at the origin, facing +X. */
	struct FWalkingFixture
	{
		FHostWorld World;
		ACharacter* Character = nullptr;
		UCharacterMovementComponent* Movement = nullptr;

		FWalkingFixture()
		{
			World.GetCollision().AddGround(0.0);
			Character = World.Spawn<ACharacter>(FVector(0.0, 0.0, HalfHeight));
			Movement = Character->GetCharacterMovement();
			World.BeginPlay();
		}

		/** Frames with the same movement input every frame. */
		void Walk(const FVector& Input, int32 Frames, float DeltaSeconds = Dt)
		{
			World.Run(Frames, DeltaSeconds, [this, Input](int32, double) { Character->AddMovementInput(Input); });
		}

		double Speed() const { return Character->GetVelocity().Size(); }
	};
}

TEST(CharacterMovement, AcceleratesAlongTheInputAtMaxAcceleration)
{
	FWalkingFixture Fixture;
	Fixture.Walk(FVector(1.0, 0.0, 0.0), 6);
	// 0.1 s at 2048 cm/s^2 from rest, in a straight line.
	EXPECT_NEAR(Fixture.Speed(), 0.1 * 2048.0, 1e-3);
	EXPECT_NEAR(Fixture.Character->GetVelocity().Y, 0.0, 1e-9);
	EXPECT_NEAR(Fixture.Character->GetActorLocation().Z, HalfHeight, 1e-9);
	EXPECT_GT(Fixture.Character->GetActorLocation().X, 0.0);
	EXPECT_EQ(Fixture.Movement->GetCurrentAcceleration(), FVector(2048.0, 0.0, 0.0));

	// A longer input vector accelerates no harder; a half-length one half as hard and caps at half speed.
	FWalkingFixture Long;
	Long.Walk(FVector(3.0, 0.0, 0.0), 6);
	EXPECT_NEAR(Long.Speed(), 0.1 * 2048.0, 1e-3);
	FWalkingFixture Half;
	Half.Walk(FVector(0.5, 0.0, 0.0), 120);
	EXPECT_NEAR(Half.Speed(), 300.0, 1e-3);
}

TEST(CharacterMovement, SpeedIsCappedAtMaxWalkSpeedAndALoweredCapBrakesDown)
{
	FWalkingFixture Fixture;
	Fixture.Walk(FVector(1.0, 0.0, 0.0), 60);
	EXPECT_NEAR(Fixture.Speed(), 600.0, 1e-3);

	Fixture.Movement->MaxWalkSpeed = 900.f;
	Fixture.Walk(FVector(1.0, 0.0, 0.0), 60);
	EXPECT_NEAR(Fixture.Speed(), 900.0, 1e-3);

	// Back to 600 while still pushing forward: the speed comes down over frames, never below the cap.
	Fixture.Movement->MaxWalkSpeed = 600.f;
	Fixture.Walk(FVector(1.0, 0.0, 0.0), 1);
	const double AfterOneFrame = Fixture.Speed();
	EXPECT_LT(AfterOneFrame, 900.0);
	EXPECT_GT(AfterOneFrame, 600.0);
	Fixture.Walk(FVector(1.0, 0.0, 0.0), 60);
	EXPECT_NEAR(Fixture.Speed(), 600.0, 1e-3);
}

TEST(CharacterMovement, BrakesToAStopWithoutInput)
{
	FWalkingFixture Fixture;
	Fixture.Walk(FVector(1.0, 0.0, 0.0), 60);
	const double StartX = Fixture.Character->GetActorLocation().X;
	Fixture.World.Run(1, Dt);
	// One frame of braking: the deceleration and the friction both slow it.
	const double AfterOne = Fixture.Speed();
	EXPECT_LT(AfterOne, 600.0 - 2048.0 * Dt);
	EXPECT_GT(AfterOne, 0.0);
	Fixture.World.Run(30, Dt);
	EXPECT_EQ(Fixture.Character->GetVelocity(), FVector::ZeroVector);
	// It slid forward while braking, less far than at full speed for the same time.
	const double Slide = Fixture.Character->GetActorLocation().X - StartX;
	EXPECT_GT(Slide, 0.0);
	EXPECT_LT(Slide, 600.0 * 31 * Dt);

	// Braking alone (no friction): exactly the constant deceleration.
	FWalkingFixture Constant;
	Constant.Movement->GroundFriction = 0.f;
	Constant.Walk(FVector(1.0, 0.0, 0.0), 60);
	Constant.World.Run(6, Dt);
	EXPECT_NEAR(Constant.Speed(), 600.0 - 2048.0 * 0.1, 1e-3);
}

TEST(CharacterMovement, FrictionTurnsTheVelocityTowardTheInput)
{
	FWalkingFixture Fixture;
	Fixture.Walk(FVector(1.0, 0.0, 0.0), 60);
	Fixture.Walk(FVector(0.0, 1.0, 0.0), 1);
	const FVector Velocity = Fixture.Character->GetVelocity();
	// One frame of friction 8 turns 8/60 of the velocity toward +Y, then the input adds to it.
	EXPECT_NEAR(Velocity.X, 600.0 * (1.0 - 8.0 * Dt), 1e-3);
	EXPECT_GT(Velocity.Y, 0.0);
	EXPECT_LE(Velocity.Size(), 600.0 + 1e-3);
	Fixture.Walk(FVector(0.0, 1.0, 0.0), 120);
	EXPECT_NEAR(Fixture.Character->GetVelocity().X, 0.0, 1e-3);
	EXPECT_NEAR(Fixture.Character->GetVelocity().Y, 600.0, 1e-3);
}

TEST(CharacterMovement, OrientsTowardTheInputAtTheRotationRate)
{
	FWalkingFixture Fixture;
	Fixture.Character->bUseControllerRotationYaw = false;
	Fixture.Movement->bOrientRotationToMovement = true;
	Fixture.Movement->RotationRate = FRotator(0.f, 90.f, 0.f);
	// Input toward +Y (yaw 90): 90 degrees per second, so a quarter turn takes one second.
	Fixture.Walk(FVector(0.0, 1.0, 0.0), 30);
	EXPECT_NEAR(Fixture.Character->GetActorRotation().Yaw, 45.0, 1e-3);
	Fixture.Walk(FVector(0.0, 1.0, 0.0), 60);
	EXPECT_NEAR(Fixture.Character->GetActorRotation().Yaw, 90.0, 1e-3);
	// The shorter way round: from 90 to -135 turns through 180, not back through 0.
	Fixture.Walk(FVector(-1.0, -1.0, 0.0), 30);
	EXPECT_NEAR(Fixture.Character->GetActorRotation().Yaw, 135.0, 1e-3);
	// Without input it keeps facing where it faces.
	Fixture.World.Run(30, Dt);
	EXPECT_NEAR(Fixture.Character->GetActorRotation().Yaw, 135.0, 1e-3);
	// A negative rate turns at once; walking characters stay upright.
	Fixture.Movement->RotationRate = FRotator(-1.f, -1.f, -1.f);
	Fixture.Walk(FVector(1.0, 0.0, 0.0), 1);
	EXPECT_NEAR(Fixture.Character->GetActorRotation().Yaw, 0.0, 1e-3);
	EXPECT_NEAR(Fixture.Character->GetActorRotation().Pitch, 0.0, 1e-9);
}

TEST(CharacterMovement, WalksUpARampKeepingTheHorizontalSpeed)
{
	FWalkingFixture Fixture;
	// A 20 degree ramp rising along +X from X = 100.
	Fixture.World.GetCollision().AddRamp(FVector(100.0, 0.0, 0.0), FVector(1.0, 0.0, 0.0), 20.0, 1000.0, 400.0);
	Fixture.Walk(FVector(1.0, 0.0, 0.0), 90);
	const FVector Location = Fixture.Character->GetActorLocation();
	ASSERT_GT(Location.X, 200.0);
	// Standing on the slope, capsule bottom on the surface; the velocity stays horizontal at the cap.
	EXPECT_NEAR(Location.Z - HalfHeight, (Location.X - 100.0) * FMath::Tan(FMath::DegreesToRadians(20.0)), 1e-6);
	EXPECT_NEAR(Fixture.Character->GetVelocity().Z, 0.0, 1e-9);
	EXPECT_NEAR(Fixture.Speed(), 600.0, 1e-3);
	EXPECT_TRUE(Fixture.Movement->IsMovingOnGround());
	EXPECT_NEAR(Fixture.Movement->CurrentFloor.HitResult.ImpactNormal.Z, FMath::Cos(FMath::DegreesToRadians(20.0)), 1e-6);
}

TEST(CharacterMovement, StepsUpLowStepsAndStopsAtHighOnes)
{
	FWalkingFixture Low;
	// A 30 cm step from X = 100 on (MaxStepHeight is 45).
	Low.World.GetCollision().AddBox(FVector(600.0, 0.0, 15.0), FVector(500.0, 500.0, 15.0));
	Low.Walk(FVector(1.0, 0.0, 0.0), 60);
	EXPECT_GT(Low.Character->GetActorLocation().X, 100.0);
	EXPECT_NEAR(Low.Character->GetActorLocation().Z, HalfHeight + 30.0, 1e-9);

	FWalkingFixture High;
	// A 60 cm wall from X = 100 on: the character stops before it.
	High.World.GetCollision().AddBox(FVector(600.0, 0.0, 30.0), FVector(500.0, 500.0, 30.0));
	High.Walk(FVector(1.0, 0.0, 0.0), 60);
	EXPECT_LT(High.Character->GetActorLocation().X, 100.0);
	EXPECT_NEAR(High.Character->GetActorLocation().Z, HalfHeight, 1e-9);
	EXPECT_NEAR(High.Speed(), 0.0, 1e-9);

	FWalkingFixture Steep;
	// A 70 degree slope is not walkable: the character stops at its foot.
	Steep.World.GetCollision().AddRamp(FVector(100.0, 0.0, 0.0), FVector(1.0, 0.0, 0.0), 70.0, 400.0, 400.0);
	Steep.Walk(FVector(1.0, 0.0, 0.0), 60);
	EXPECT_LT(Steep.Character->GetActorLocation().X, 110.0);
	EXPECT_LT(Steep.Character->GetActorLocation().Z - HalfHeight, 45.0);
}

TEST(CharacterMovement, FallsOffALedgeAndLands)
{
	FHostWorld World;
	FHostCollisionScene& Scene = World.GetCollision();
	// A platform 200 cm high ending at X = 100, ground at Z = 0 beyond.
	Scene.AddBox(FVector(-400.0, 0.0, 100.0), FVector(500.0, 500.0, 100.0));
	Scene.AddGround(0.0);
	ACharacter* Character = World.Spawn<ACharacter>(FVector(0.0, 0.0, 200.0 + HalfHeight));
	UCharacterMovementComponent* Movement = Character->GetCharacterMovement();
	World.Run(30, Dt, [Character](int32, double) { Character->AddMovementInput(FVector(1.0, 0.0, 0.0)); });
	EXPECT_TRUE(Movement->IsFalling());
	EXPECT_LT(Character->GetVelocity().Z, 0.0);
	World.Run(120, Dt);
	EXPECT_TRUE(Movement->IsMovingOnGround());
	EXPECT_NEAR(Character->GetActorLocation().Z, HalfHeight, 1e-6);
	EXPECT_GT(Character->GetActorLocation().X, 100.0);
}

TEST(CharacterMovement, LongFramesAreSplitIntoSimulationSteps)
{
	// A quarter second of input at 30, 60 and 144 fps and with a 0.2 s hitch ends at nearly the same place: the
	// hitch is simulated in 0.05 s steps (in one step it would land 39 cm further than at 60 fps).
	auto RunFor = [](float DeltaSeconds)
	{
		FWalkingFixture Fixture;
		Fixture.World.RunFor(0.25, DeltaSeconds, [&Fixture](int32, double) { Fixture.Character->AddMovementInput(FVector(1.0, 0.0, 0.0)); });
		return Fixture.Character->GetActorLocation();
	};
	const FVector At60 = RunFor(1.f / 60.f);
	for (const float DeltaSeconds : { 1.f / 30.f, 1.f / 144.f, 0.2f })
	{
		const FVector Location = RunFor(DeltaSeconds);
		EXPECT_NEAR(Location.X, At60.X, 10.0) << "dt " << DeltaSeconds;
	}
	// 0.25 s of constant acceleration covers about a t^2 / 2 = 64 cm.
	EXPECT_NEAR(At60.X, 0.5 * 2048.0 * 0.25 * 0.25, 6.0);
}

TEST(CharacterMovement, VelocityIsTheMovementsAndMeshFollowsTheCapsule)
{
	FWalkingFixture Fixture;
	USkeletalMeshComponent* Mesh = Fixture.Character->GetMesh();
	ASSERT_NE(Mesh, nullptr);
	ASSERT_NE(Fixture.Character->GetCapsuleComponent(), nullptr);
	EXPECT_EQ(Fixture.Character->GetRootComponent(), Fixture.Character->GetCapsuleComponent());
	EXPECT_EQ(Mesh->GetAttachParent(), Fixture.Character->GetCapsuleComponent());
	EXPECT_EQ(Mesh->GetOwner(), Fixture.Character);
	EXPECT_EQ(Mesh->GetWorld(), Fixture.World.Get());
	Mesh->SetRelativeLocationAndRotation(FVector(0.0, 0.0, -HalfHeight), FRotator(0.0, -90.0, 0.0));
	Fixture.Walk(FVector(1.0, 0.0, 0.0), 30);
	EXPECT_EQ(Fixture.Character->GetVelocity(), Fixture.Movement->Velocity);
	const FVector Expected = Fixture.Character->GetActorLocation() - FVector(0.0, 0.0, HalfHeight);
	EXPECT_NEAR((Mesh->GetComponentLocation() - Expected).Size(), 0.0, 1e-9);

	// Without a movement component: no velocity, and input moves nothing.
	Fixture.Character->HostRemoveCharacterMovement();
	EXPECT_EQ(Fixture.Character->GetCharacterMovement(), nullptr);
	const FVector Before = Fixture.Character->GetActorLocation();
	Fixture.Walk(FVector(1.0, 0.0, 0.0), 10);
	EXPECT_EQ(Fixture.Character->GetVelocity(), FVector::ZeroVector);
	EXPECT_EQ(Fixture.Character->GetActorLocation(), Before);
}
