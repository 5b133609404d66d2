// Player key state: a key reads as down every frame while held (not only the first), up once
// released, nothing without a player controller; just-pressed edges last one frame; movement
// keys, when bound, move the possessed pawn along the control yaw.
#include "Engine/World.h"
#include "GameFramework/Character.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "GameFramework/Controller.h"
#include "GameFramework/PlayerController.h"
#include "HostOnly/HostCollisionScene.h"
#include "HostOnly/HostWorld.h"
#include "InputCoreTypes.h"

#include <gtest/gtest.h>

namespace
{
	constexpr float Dt = 1.f / 60.f;
}

TEST(PlayerInput, HeldKeysReadDownEveryFrameUntilReleased)
{
	FHostWorld World;
	APlayerController* Player = World.SpawnPlayerController();
	ASSERT_NE(Player, nullptr);
	ASSERT_NE(Player->PlayerInput, nullptr);
	EXPECT_TRUE(Player->IsLocalController());
	EXPECT_EQ(World->GetFirstPlayerController(), Player);

	EXPECT_FALSE(Player->IsInputKeyDown(EKeys::LeftShift));
	FHostWorld::PressKey(Player, EKeys::LeftShift);
	for (int32 Frame = 0; Frame < 3; ++Frame)
	{
		World.Tick(Dt);
		EXPECT_TRUE(Player->IsInputKeyDown(EKeys::LeftShift)) << "frame " << Frame;
		EXPECT_EQ(Player->WasInputKeyJustPressed(EKeys::LeftShift), Frame == 0) << "frame " << Frame;
	}
	EXPECT_NEAR(Player->GetInputKeyTimeDown(EKeys::LeftShift), 2 * Dt, 1e-6);
	// Other keys stay up; key names compare ignoring case.
	EXPECT_FALSE(Player->IsInputKeyDown(EKeys::Gamepad_LeftThumbstick));
	EXPECT_TRUE(Player->IsInputKeyDown(FKey(TEXT("leftshift"))));
	EXPECT_TRUE(Player->IsInputKeyDown(EKeys::AnyKey));

	FHostWorld::ReleaseKey(Player, EKeys::LeftShift);
	World.Tick(Dt);
	EXPECT_FALSE(Player->IsInputKeyDown(EKeys::LeftShift));
	EXPECT_TRUE(Player->WasInputKeyJustReleased(EKeys::LeftShift));
	EXPECT_FLOAT_EQ(Player->GetInputKeyTimeDown(EKeys::LeftShift), 0.f);
	World.Tick(Dt);
	EXPECT_FALSE(Player->WasInputKeyJustReleased(EKeys::LeftShift));

	FHostWorld::PressKey(Player, EKeys::Gamepad_LeftThumbstick);
	EXPECT_TRUE(Player->IsInputKeyDown(EKeys::Gamepad_LeftThumbstick));
	FHostWorld::SetAxis(Player, EKeys::Gamepad_LeftX, -0.5f);
	EXPECT_FLOAT_EQ(Player->GetInputAnalogKeyState(EKeys::Gamepad_LeftX), -0.5f);
}

TEST(PlayerInput, PossessionDecidesWhoseKeysAPawnSees)
{
	FHostWorld World;
	ACharacter* Character = World.Spawn<ACharacter>();
	EXPECT_EQ(Character->GetController(), nullptr);

	// A plain (AI-like) controller is no player controller and reads no keys.
	AController* Brain = World.Spawn<AController>();
	Brain->Possess(Character);
	EXPECT_EQ(Character->GetController(), Brain);
	EXPECT_FALSE(Character->IsPlayerControlled());
	EXPECT_FALSE(Brain->IsPlayerController());

	APlayerController* Player = World.SpawnPlayerController(Character);
	EXPECT_EQ(Character->GetController(), Player);
	EXPECT_EQ(Player->GetPawn(), Character);
	EXPECT_EQ(Brain->GetPawn(), nullptr);
	EXPECT_TRUE(Character->IsPlayerControlled());

	Player->UnPossess();
	EXPECT_EQ(Character->GetController(), nullptr);
	EXPECT_EQ(Player->GetPawn(), nullptr);
}

TEST(PlayerInput, BoundMovementKeysMoveThePawnAlongTheControlYaw)
{
	FHostWorld World;
	World.GetCollision().AddGround(0.0);
	ACharacter* Character = World.Spawn<ACharacter>(FVector(0.0, 0.0, 88.0));
	APlayerController* Player = World.SpawnPlayerController(Character);
	Player->HostSetMoveKeysEnabled(true);
	Player->SetControlRotation(FRotator(0.0, 90.0, 0.0));

	FHostWorld::PressKey(Player, EKeys::W);
	World.Run(30, Dt);
	// Forward of a control yaw of 90 is +Y; the pawn (using the controller's yaw) faces it too.
	EXPECT_NEAR(Character->GetVelocity().X, 0.0, 1e-6);
	EXPECT_GT(Character->GetVelocity().Y, 500.0);
	EXPECT_NEAR(Character->GetActorRotation().Yaw, 90.0, 1e-6);
	FHostWorld::ReleaseKey(Player, EKeys::W);

	// The left stick's X axis moves right: at a control yaw of 90 that is -X.
	FHostWorld::SetAxis(Player, EKeys::Gamepad_LeftX, 1.f);
	World.Run(120, Dt);
	EXPECT_LT(Character->GetVelocity().X, -599.0);
	EXPECT_NEAR(Character->GetVelocity().Y, 0.0, 1e-3);

	// Unbound keys move nothing.
	FHostWorld::SetAxis(Player, EKeys::Gamepad_LeftX, 0.f);
	Player->HostSetMoveKeysEnabled(false);
	FHostWorld::PressKey(Player, EKeys::W);
	World.Run(60, Dt);
	EXPECT_EQ(Character->GetVelocity(), FVector::ZeroVector);
}
