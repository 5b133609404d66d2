/*
 * Brings a player into the world. HostLoginPlayer spawns a controller and hands it to
 * RestartPlayerAtTransform, which spawns a pawn at the same transform and has the controller
 * possess it. The pawn class comes from GetDefaultPawnClassForController. If no pawn can be made,
 * the controller is still returned, without a pawn.
 */
#include "GameFramework/GameModeBase.h"

#include "Engine/World.h"
#include "GameFramework/Controller.h"
#include "GameFramework/Pawn.h"
#include "GameFramework/PlayerController.h"
#include "Templates/Casts.h"

AGameModeBase::AGameModeBase(const FObjectInitializer& ObjectInitializer)
	: Super(ObjectInitializer)
{
	DefaultPawnClass = APawn::StaticClass();
	PlayerControllerClass = APlayerController::StaticClass();
}

UClass* AGameModeBase::GetDefaultPawnClassForController(AController* InController)
{
	return DefaultPawnClass.Get();
}

APawn* AGameModeBase::SpawnDefaultPawnAtTransform(AController* NewPlayer, const FTransform& SpawnTransform)
{
	UWorld* World = GetWorld();
	UClass* PawnClass = GetDefaultPawnClassForController(NewPlayer);
	if (!World || !PawnClass)
	{
		return nullptr;
	}
	FActorSpawnParameters Params;
	// A start point overlapping other geometry must not refuse the pawn, so collision is ignored
	// for the spawn.
	Params.SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::AlwaysSpawn;
	return Cast<APawn>(World->SpawnActor(PawnClass, &SpawnTransform, Params));
}

void AGameModeBase::RestartPlayerAtTransform(AController* NewPlayer, const FTransform& SpawnTransform)
{
	if (!NewPlayer)
	{
		return;
	}
	if (APawn* Pawn = SpawnDefaultPawnAtTransform(NewPlayer, SpawnTransform))
	{
		// Set before possession, so whatever Possess triggers already sees the start's facing.
		NewPlayer->SetControlRotation(SpawnTransform.Rotator());
		NewPlayer->Possess(Pawn);
	}
}

APlayerController* AGameModeBase::HostLoginPlayer(const FTransform& SpawnTransform)
{
	UWorld* World = GetWorld();
	UClass* ControllerClass = PlayerControllerClass.Get() ? PlayerControllerClass.Get() : APlayerController::StaticClass();
	if (!World)
	{
		return nullptr;
	}
	APlayerController* Player = Cast<APlayerController>(World->SpawnActor(ControllerClass, &SpawnTransform));
	// Player is null when the spawn or the cast failed; the callee returns early on null, and null
	// goes back to the caller.
	RestartPlayerAtTransform(Player, SpawnTransform);
	return Player;
}
