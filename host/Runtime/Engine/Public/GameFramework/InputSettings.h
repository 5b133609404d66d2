// Project Settings > Engine > Input: which player input and input component classes players get.
#pragma once

#include "CoreMinimal.h"
#include "Components/InputComponent.h"
#include "GameFramework/PlayerInput.h"
#include "Templates/SubclassOf.h"
#include "UObject/SoftObjectPtr.h"
#include "InputSettings.generated.h"

UCLASS(config = Input, defaultconfig, meta = (DisplayName = "Input"))
class ENGINE_API UInputSettings : public UObject
{
	GENERATED_BODY()

public:
	UInputSettings(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

	static UInputSettings* GetInputSettings();

	/** The player input class (loaded if needed); the engine's own when the configured one cannot be loaded. */
	static UClass* GetDefaultPlayerInputClass();
	/** The input component class (loaded if needed); the engine's own when the configured one cannot be loaded. */
	static UClass* GetDefaultInputComponentClass();
	static void SetDefaultPlayerInputClass(TSubclassOf<UPlayerInput> NewDefaultPlayerInputClass);
	static void SetDefaultInputComponentClass(TSubclassOf<UInputComponent> NewDefaultInputComponentClass);

private:
	/** Default class to use for player input. */
	UPROPERTY(config, EditAnywhere, NoClear, Category = DefaultClasses)
	TSoftClassPtr<UPlayerInput> DefaultPlayerInputClass;

	/** Default class to use for pawn input components. */
	UPROPERTY(config, EditAnywhere, NoClear, Category = DefaultClasses)
	TSoftClassPtr<UInputComponent> DefaultInputComponentClass;
};
