#include "GameFramework/PlayerController.h"

#include "Components/InputComponent.h"
#include "GameFramework/InputSettings.h"

#include "Engine/World.h"
#include "GameFramework/Pawn.h"

APlayerController::APlayerController(const FObjectInitializer& ObjectInitializer)
	: Super(ObjectInitializer)
{
	// The Third Person template's movement: W/S forward and back, D/A right and left (the arrow keys alike).
	HostMoveKeyBindings = {
		{ EKeys::W, FVector2D(1.0, 0.0) },
		{ EKeys::S, FVector2D(-1.0, 0.0) },
		{ EKeys::D, FVector2D(0.0, 1.0) },
		{ EKeys::A, FVector2D(0.0, -1.0) },
		{ EKeys::Up, FVector2D(1.0, 0.0) },
		{ EKeys::Down, FVector2D(-1.0, 0.0) },
		{ EKeys::Right, FVector2D(0.0, 1.0) },
		{ EKeys::Left, FVector2D(0.0, -1.0) },
		{ EKeys::Gamepad_LeftY, FVector2D(1.0, 0.0) },
		{ EKeys::Gamepad_LeftX, FVector2D(0.0, 1.0) },
	};
}

void APlayerController::PostInitializeComponents()
{
	Super::PostInitializeComponents();
	InitInputSystem();
	if (UWorld* World = GetWorld())
	{
		World->AddController(this);
	}
}

void APlayerController::InitInputSystem()
{
	if (!PlayerInput)
	{
		PlayerInput = NewObject<UPlayerInput>(this, UInputSettings::GetDefaultPlayerInputClass(), TEXT("PlayerInput"));
	}
}

bool APlayerController::IsInputKeyDown(FKey Key) const
{
	return PlayerInput ? PlayerInput->IsPressed(Key) : false;
}

bool APlayerController::WasInputKeyJustPressed(FKey Key) const
{
	return PlayerInput ? PlayerInput->WasJustPressed(Key) : false;
}

bool APlayerController::WasInputKeyJustReleased(FKey Key) const
{
	return PlayerInput ? PlayerInput->WasJustReleased(Key) : false;
}

float APlayerController::GetInputKeyTimeDown(FKey Key) const
{
	return PlayerInput ? PlayerInput->GetTimeDown(Key) : 0.f;
}

float APlayerController::GetInputAnalogKeyState(FKey Key) const
{
	return PlayerInput ? PlayerInput->GetKeyValue(Key) : 0.f;
}

bool APlayerController::InputKey(const FInputKeyParams& Params)
{
	return PlayerInput ? PlayerInput->InputKey(Params) : false;
}

void APlayerController::AddYawInput(float Val)
{
	RotationInput.Yaw += Val * InputYawScale;
}

void APlayerController::AddPitchInput(float Val)
{
	RotationInput.Pitch += Val * InputPitchScale;
}

void APlayerController::HostSetMoveKeysEnabled(bool bEnabled)
{
	bHostMoveKeysEnabled = bEnabled;
}

void APlayerController::TickActor(float DeltaTime, ELevelTick TickType, FActorTickFunction& ThisTickFunction)
{
	if (TickType == LEVELTICK_PauseTick || TickType == LEVELTICK_All)
	{
		PlayerTick(DeltaTime);
	}
	Super::TickActor(DeltaTime, TickType, ThisTickFunction);
}

void APlayerController::PlayerTick(float DeltaTime)
{
	if (PlayerInput)
	{
		PlayerInput->Tick(DeltaTime);
	}
	ProcessPlayerInput(DeltaTime, false);
	UpdateRotation(DeltaTime);
}

void APlayerController::ProcessPlayerInput(const float DeltaTime, const bool bGamePaused)
{
	APawn* ControlledPawn = GetPawn();
	if (ControlledPawn && ControlledPawn->InputComponent && PlayerInput)
	{
		ControlledPawn->InputComponent->HostProcessInput(PlayerInput, DeltaTime);
	}
	if (!bHostMoveKeysEnabled || !PlayerInput || !ControlledPawn)
	{
		return;
	}
	FVector2D Move = FVector2D::ZeroVector;
	for (const FHostMoveKeyBinding& Binding : HostMoveKeyBindings)
	{
		// Buttons give their direction while held; axes scale it by their value.
		const double Amount = Binding.Key.IsAnalog() ? PlayerInput->GetKeyValue(Binding.Key) : (PlayerInput->IsPressed(Binding.Key) ? 1.0 : 0.0);
		Move += Binding.Direction * Amount;
	}
	if (Move.IsNearlyZero())
	{
		return;
	}
	const FRotator YawRotation(0.0, GetControlRotation().Yaw, 0.0);
	const FQuat Yaw = YawRotation.Quaternion();
	ControlledPawn->AddMovementInput(Yaw.GetAxisX(), static_cast<float>(Move.X));
	ControlledPawn->AddMovementInput(Yaw.GetAxisY(), static_cast<float>(Move.Y));
}

void APlayerController::UpdateRotation(float DeltaTime)
{
	FRotator Rotation = GetControlRotation();
	Rotation += RotationInput;
	Rotation.Pitch = FMath::ClampAngle(Rotation.Pitch, -89.9, 89.9);
	RotationInput = FRotator::ZeroRotator;
	SetControlRotation(Rotation.GetNormalized());
	if (APawn* ControlledPawn = GetPawn())
	{
		ControlledPawn->FaceRotation(GetControlRotation(), DeltaTime);
	}
}
