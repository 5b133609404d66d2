#include "GameMapsSettings.h"

#include "UObject/Class.h"



UGameMapsSettings::UGameMapsSettings(const FObjectInitializer& ObjectInitializer)
	: Super(ObjectInitializer)
{
	GlobalDefaultGameMode = TEXT("/Script/Engine.GameModeBase");
}

UGameMapsSettings* UGameMapsSettings::GetGameMapsSettings()
{
	return GetMutableDefault<UGameMapsSettings>();
}

const FString& UGameMapsSettings::GetGlobalDefaultGameMode()
{
	return GetDefault<UGameMapsSettings>()->GlobalDefaultGameMode;
}

void UGameMapsSettings::SetGlobalDefaultGameMode(const FString& NewGameMode)
{
	GetMutableDefault<UGameMapsSettings>()->GlobalDefaultGameMode = NewGameMode;
}
