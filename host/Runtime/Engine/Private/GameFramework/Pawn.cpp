#include "GameFramework/Pawn.h"

#include "Components/InputComponent.h"
#include "GameFramework/InputSettings.h"

#include "GameFramework/Controller.h"
#include "GameFramework/PawnMovementComponent.h"
#include "GameFramework/PlayerController.h"

APawn::APawn(const FObjectInitializer& ObjectInitializer)
	: Super(ObjectInitializer)
	, bUseControllerRotationPitch(false)
	, bUseControllerRotationYaw(true)
	, bUseControllerRotationRoll(false)
{
	PrimaryActorTick.bCanEverTick = true;
	PrimaryActorTick.TickGroup = TG_PrePhysics;
}

FRotator APawn::GetControlRotation() const
{
	return Controller ? Controller->GetControlRotation() : FRotator::ZeroRotator;
}

bool APawn::IsControlled() const
{
	return Controller != nullptr;
}

bool APawn::IsPlayerControlled() const
{
	return Controller && Controller->IsPlayerController();
}

bool APawn::IsLocallyControlled() const
{
	return Controller && Controller->IsLocalController();
}

UPawnMovementComponent* APawn::GetMovementComponent() const
{
	return FindComponentByClass<UPawnMovementComponent>();
}

FVector APawn::GetVelocity() const
{
	const UPawnMovementComponent* Movement = GetMovementComponent();
	return Movement ? Movement->Velocity : FVector::ZeroVector;
}

void APawn::AddMovementInput(FVector WorldDirection, float ScaleValue, bool bForce)
{
	if (UPawnMovementComponent* Movement = GetMovementComponent())
	{
		Movement->AddInputVector(WorldDirection * ScaleValue, bForce);
	}
	else
	{
		Internal_AddMovementInput(WorldDirection * ScaleValue, bForce);
	}
}

FVector APawn::ConsumeMovementInputVector()
{
	if (UPawnMovementComponent* Movement = GetMovementComponent())
	{
		return Movement->ConsumeInputVector();
	}
	return Internal_ConsumeMovementInputVector();
}

void APawn::Internal_AddMovementInput(FVector WorldAccel, bool bForce)
{
	if (bForce || !IsMoveInputIgnored())
	{
		ControlInputVector += WorldAccel;
	}
}

FVector APawn::Internal_ConsumeMovementInputVector()
{
	LastControlInputVector = ControlInputVector;
	ControlInputVector = FVector::ZeroVector;
	return LastControlInputVector;
}

bool APawn::IsMoveInputIgnored() const
{
	return Controller && Controller->IsMoveInputIgnored();
}

void APawn::FaceRotation(FRotator NewControlRotation, float DeltaTime)
{
	if (!bUseControllerRotationPitch && !bUseControllerRotationYaw && !bUseControllerRotationRoll)
	{
		return;
	}
	const FRotator Current = GetActorRotation();
	FRotator Target = Current;
	if (bUseControllerRotationPitch)
	{
		Target.Pitch = NewControlRotation.Pitch;
	}
	if (bUseControllerRotationYaw)
	{
		Target.Yaw = NewControlRotation.Yaw;
	}
	if (bUseControllerRotationRoll)
	{
		Target.Roll = NewControlRotation.Roll;
	}
	if (!Target.Equals(Current, 1.e-4))
	{
		SetActorRotation(Target);
	}
}

void APawn::AddControllerYawInput(float Val)
{
	if (Val != 0.f && Controller && Controller->IsLocalPlayerController())
	{
		static_cast<APlayerController*>(Controller)->AddYawInput(Val);
	}
}

void APawn::AddControllerPitchInput(float Val)
{
	if (Val != 0.f && Controller && Controller->IsLocalPlayerController())
	{
		static_cast<APlayerController*>(Controller)->AddPitchInput(Val);
	}
}

void APawn::PossessedBy(AController* NewController)
{
	Controller = NewController;
	if (NewController && NewController->IsPlayerController())
	{
		PawnClientRestart();
	}
}

void APawn::UnPossessed()
{
	DestroyPlayerInputComponent();
	Controller = nullptr;
}

void APawn::PawnClientRestart()
{
	if (!InputComponent)
	{
		InputComponent = CreatePlayerInputComponent();
		if (InputComponent)
		{
			SetupPlayerInputComponent(InputComponent);
			InputComponent->RegisterComponent();
		}
	}
}

UInputComponent* APawn::CreatePlayerInputComponent()
{
	return NewObject<UInputComponent>(this, UInputSettings::GetDefaultInputComponentClass(), TEXT("PawnInputComponent0"));
}

void APawn::DestroyPlayerInputComponent()
{
	if (InputComponent)
	{
		InputComponent->DestroyComponent();
		InputComponent = nullptr;
	}
}

void APawn::Destroyed()
{
	if (Controller)
	{
		Controller->UnPossess();
	}
	Super::Destroyed();
}
