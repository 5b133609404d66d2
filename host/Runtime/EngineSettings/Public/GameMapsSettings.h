// Project Settings > Project > Maps & Modes: the project's default game mode.
#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "GameMapsSettings.generated.h"

UCLASS(config = Engine, defaultconfig)
class ENGINESETTINGS_API UGameMapsSettings : public UObject
{
	GENERATED_BODY()

public:
	UGameMapsSettings(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

	static UGameMapsSettings* GetGameMapsSettings();

	/** The game mode class path levels use unless they override it ("/Game/.../BP_X.BP_X_C"). */
	static const FString& GetGlobalDefaultGameMode();
	static void SetGlobalDefaultGameMode(const FString& NewGameMode);

private:
	/**
	 * GameMode to use if not specified in any other way (the engine stores a class path; the
	 * host keeps its text, which is what the configuration file holds).
	 */
	UPROPERTY(config, NoClear, EditAnywhere, Category = DefaultModes, meta = (DisplayName = "Default GameMode"))
	FString GlobalDefaultGameMode;
};
