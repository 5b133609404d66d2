// The ride component on a character in a host world: sprint limits while the key or the gamepad's left stick is held,
// the normal limits otherwise, a fixed normal speed, and owners it cannot drive.
#include <gtest/gtest.h>

#include "GameFramework/Character.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "GameFramework/PlayerController.h"
#include "HostOnly/HostCollisionScene.h"
#include "HostOnly/HostWorld.h"
#include "InputCoreTypes.h"
#include "QuivaraRideComponent.h"

namespace
{
	constexpr float Dt = 1.0f / 60.0f;

	/** A character on flat ground with default movement limits (600 cm/s, 2048 cm/s^2) and the ride component. */
	struct FRideFixture
	{
		FHostWorld World;
		ACharacter* Character = nullptr;
		UCharacterMovementComponent* Movement = nullptr;
		UQuivaraRideComponent* Ride = nullptr;
		APlayerController* Player = nullptr;

		explicit FRideFixture(bool bPlayer = true, float NormalSpeed = 0.0f)
		{
			World.GetCollision().AddGround(0.0);
			Character = World.Spawn<ACharacter>(FVector(0.0, 0.0, 88.0));
			Movement = Character->GetCharacterMovement();
			Ride = NewObject<UQuivaraRideComponent>(Character);
			Ride->NormalSpeed = NormalSpeed;
			Ride->RegisterComponent();
			if (bPlayer)
			{
				Player = World.SpawnPlayerController(Character);
			}
			World.BeginPlay();
		}
	};
}

TEST(GaitRide, SprintsWhileTheKeyIsHeld)
{
	FRideFixture Fixture;
	Fixture.World.Run(2, Dt);
	EXPECT_FALSE(Fixture.Ride->bSprinting);
	EXPECT_EQ(Fixture.Movement->MaxWalkSpeed, 600.0f);

	FHostWorld::PressKey(Fixture.Player, EKeys::LeftShift);
	Fixture.World.Run(2, Dt);
	EXPECT_TRUE(Fixture.Ride->bSprinting);
	EXPECT_EQ(Fixture.Movement->MaxWalkSpeed, 900.0f);
	// 400 is below the character's own 2048: the larger acceleration wins.
	EXPECT_EQ(Fixture.Movement->MaxAcceleration, 2048.0f);

	FHostWorld::ReleaseKey(Fixture.Player, EKeys::LeftShift);
	Fixture.World.Run(2, Dt);
	EXPECT_FALSE(Fixture.Ride->bSprinting);
	EXPECT_EQ(Fixture.Movement->MaxWalkSpeed, 600.0f);
	EXPECT_EQ(Fixture.Movement->MaxAcceleration, 2048.0f);
}

TEST(GaitRide, GamepadLeftStickSprintsAndOtherKeysDoNot)
{
	FRideFixture Fixture;
	Fixture.Ride->SprintAcceleration = 4000.0f;
	FHostWorld::PressKey(Fixture.Player, EKeys::SpaceBar);
	Fixture.World.Run(2, Dt);
	EXPECT_FALSE(Fixture.Ride->bSprinting);

	FHostWorld::PressKey(Fixture.Player, EKeys::Gamepad_LeftThumbstick);
	Fixture.World.Run(2, Dt);
	EXPECT_TRUE(Fixture.Ride->bSprinting);
	EXPECT_EQ(Fixture.Movement->MaxWalkSpeed, 900.0f);
	EXPECT_EQ(Fixture.Movement->MaxAcceleration, 4000.0f);

	// A different sprint key replaces Left Shift; the stick still works alongside it.
	FHostWorld::ReleaseKey(Fixture.Player, EKeys::Gamepad_LeftThumbstick);
	Fixture.Ride->SprintKey = EKeys::SpaceBar;
	Fixture.World.Run(1, Dt);
	EXPECT_TRUE(Fixture.Ride->bSprinting);
}

TEST(GaitRide, NormalSpeedIsFixedFromTheFirstTickAndOtherChangesAreOverwritten)
{
	FRideFixture Fixture(true, 300.0f);
	Fixture.World.Run(1, Dt);
	EXPECT_EQ(Fixture.Movement->MaxWalkSpeed, 300.0f);

	Fixture.Movement->MaxWalkSpeed = 1234.0f;
	Fixture.World.Run(1, Dt);
	EXPECT_EQ(Fixture.Movement->MaxWalkSpeed, 300.0f);

	// A sprint speed below the normal one never slows the character down.
	Fixture.Ride->SprintSpeed = 100.0f;
	FHostWorld::PressKey(Fixture.Player, EKeys::LeftShift);
	Fixture.World.Run(1, Dt);
	EXPECT_TRUE(Fixture.Ride->bSprinting);
	EXPECT_EQ(Fixture.Movement->MaxWalkSpeed, 300.0f);
}

TEST(GaitRide, NoPlayerNoSprintAndNoCharacterNoEffect)
{
	FRideFixture Unpossessed(false);
	Unpossessed.World.Run(3, Dt);
	EXPECT_FALSE(Unpossessed.Ride->bSprinting);
	EXPECT_EQ(Unpossessed.Movement->MaxWalkSpeed, 600.0f);
	EXPECT_EQ(Unpossessed.Movement->MaxAcceleration, 2048.0f);

	FHostWorld World;
	AActor* Prop = World.Spawn<AActor>();
	UQuivaraRideComponent* Ride = NewObject<UQuivaraRideComponent>(Prop);
	Ride->RegisterComponent();
	World.BeginPlay();
	World.Run(3, Dt);
	EXPECT_FALSE(Ride->bSprinting);
}
