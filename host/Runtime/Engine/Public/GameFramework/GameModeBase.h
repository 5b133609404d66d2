// The game mode: the rules of a game, which pawn a player gets and which controller drives it.
// Made by the world when play starts (the level's override, else the project's default).
#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Info.h"
#include "Templates/SubclassOf.h"
#include "GameModeBase.generated.h"

class AController;
class APawn;
class APlayerController;

UCLASS(BlueprintType, Blueprintable)
class ENGINE_API AGameModeBase : public AInfo
{
	GENERATED_BODY()

public:
	AGameModeBase(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

	/** The pawn class a player gets when (re)started. */
	UPROPERTY(EditAnywhere, NoClear, BlueprintReadOnly, Category = Classes)
	TSubclassOf<APawn> DefaultPawnClass;

	/** The controller class made for each player. */
	UPROPERTY(EditAnywhere, NoClear, BlueprintReadOnly, Category = Classes)
	TSubclassOf<APlayerController> PlayerControllerClass;

	/** The pawn class to spawn for a controller (DefaultPawnClass). */
	virtual UClass* GetDefaultPawnClassForController(AController* InController);

	/** Spawns the controller's default pawn at a transform; null without a pawn class or world. */
	virtual APawn* SpawnDefaultPawnAtTransform(AController* NewPlayer, const FTransform& SpawnTransform);

	/** Gives the controller a new default pawn at the transform and possesses it. */
	virtual void RestartPlayerAtTransform(AController* NewPlayer, const FTransform& SpawnTransform);

	/** Host: makes a player controller of PlayerControllerClass and restarts it at the transform (the player's log-in). */
	APlayerController* HostLoginPlayer(const FTransform& SpawnTransform);
};
