#include "GameFramework/Controller.h"

#include "Engine/World.h"
#include "GameFramework/Pawn.h"
#include "GameFramework/PawnMovementComponent.h"

AController::AController(const FObjectInitializer& ObjectInitializer)
	: Super(ObjectInitializer)
{
	PrimaryActorTick.bCanEverTick = true;
	PrimaryActorTick.TickGroup = TG_PrePhysics;
}

void AController::Possess(APawn* InPawn)
{
	if (InPawn == Pawn)
	{
		return;
	}
	if (Pawn)
	{
		UnPossess();
	}
	if (InPawn)
	{
		if (AController* Previous = InPawn->GetController())
		{
			Previous->UnPossess();
		}
		OnPossess(InPawn);
	}
}

void AController::UnPossess()
{
	if (Pawn)
	{
		OnUnPossess();
	}
}

void AController::OnPossess(APawn* InPawn)
{
	Pawn = InPawn;
	Pawn->PossessedBy(this);
	AddPawnTickDependency(Pawn);
	// The control rotation starts where the pawn looks.
	SetControlRotation(Pawn->GetActorRotation());
}

void AController::OnUnPossess()
{
	APawn* OldPawn = Pawn;
	RemovePawnTickDependency(OldPawn);
	Pawn = nullptr;
	OldPawn->UnPossessed();
}

void AController::SetControlRotation(const FRotator& NewRotation)
{
	ControlRotation = NewRotation;
}

void AController::AddPawnTickDependency(APawn* NewPawn)
{
	if (!NewPawn)
	{
		return;
	}
	if (UPawnMovementComponent* Movement = NewPawn->GetMovementComponent())
	{
		Movement->PrimaryComponentTick.AddPrerequisite(this, PrimaryActorTick);
	}
	NewPawn->PrimaryActorTick.AddPrerequisite(this, PrimaryActorTick);
}

void AController::RemovePawnTickDependency(APawn* InOldPawn)
{
	if (!InOldPawn)
	{
		return;
	}
	if (UPawnMovementComponent* Movement = InOldPawn->GetMovementComponent())
	{
		Movement->PrimaryComponentTick.RemovePrerequisite(this, PrimaryActorTick);
	}
	InOldPawn->PrimaryActorTick.RemovePrerequisite(this, PrimaryActorTick);
}

void AController::Destroyed()
{
	UnPossess();
	if (UWorld* World = GetWorld())
	{
		World->RemoveController(this);
	}
	Super::Destroyed();
}
