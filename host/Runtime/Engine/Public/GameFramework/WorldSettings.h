// Settings of one level (Window > World Settings); the game mode override is what Play uses
// before the project's default game mode.
#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Info.h"
#include "Templates/SubclassOf.h"
#include "WorldSettings.generated.h"

class AGameModeBase;

UCLASS(BlueprintType)
class ENGINE_API AWorldSettings : public AInfo
{
	GENERATED_BODY()

public:
	AWorldSettings(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

	/** The game mode this level plays with (none: the project's default game mode). */
	UPROPERTY(EditAnywhere, Category = GameMode, meta = (DisplayName = "GameMode Override"))
	TSubclassOf<AGameModeBase> DefaultGameMode;
};
