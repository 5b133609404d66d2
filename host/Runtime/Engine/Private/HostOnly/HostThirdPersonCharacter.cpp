/*
 * Hooks a character up to its mapping context and move action when its input component is set up,
 * then turns the action's 2D value into movement relative to the control yaw.
 */
#include "HostOnly/HostThirdPersonCharacter.h"

#include "Components/InputComponent.h"
#include "GameFramework/PlayerController.h"
#include "GameFramework/PlayerInput.h"
#include "Templates/Casts.h"

AHostThirdPersonCharacter::AHostThirdPersonCharacter(const FObjectInitializer& ObjectInitializer)
	: Super(ObjectInitializer)
{
}

void AHostThirdPersonCharacter::SetupPlayerInputComponent(UInputComponent* PlayerInputComponent)
{
	Super::SetupPlayerInputComponent(PlayerInputComponent);
	if (APlayerController* Player = Cast<APlayerController>(GetController()))
	{
		if (Player->PlayerInput)
		{
			Player->PlayerInput->HostAddMappingContext(DefaultMappingContext);
		}
	}
	// Records whether the binding took place; it is false for a null component. The lambda holds a
	// plain this, so the binding must not outlive the character.
	bMoveBound = PlayerInputComponent
		&& PlayerInputComponent->HostBindAxis2DAction(MoveAction, [this](const FVector2D& Value) { Move(Value); });
}

void AHostThirdPersonCharacter::Move(const FVector2D& Value)
{
	const FRotator YawRotation(0.0, GetControlRotation().Yaw, 0.0);
	const FQuat Yaw = YawRotation.Quaternion();
	// Y is forward and X is right here, so (0,1) walks forward. APlayerController's own key
	// bindings use the opposite order.
	AddMovementInput(Yaw.GetAxisX(), static_cast<float>(Value.Y));
	AddMovementInput(Yaw.GetAxisY(), static_cast<float>(Value.X));
}
