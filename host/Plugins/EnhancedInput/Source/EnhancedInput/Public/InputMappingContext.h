// A set of key mappings for input actions, added to a player while it applies (IMC_Default).
#pragma once

#include "CoreMinimal.h"
#include "InputCoreTypes.h"
#include "UObject/Object.h"
#include "InputMappingContext.generated.h"

class UInputAction;

/**
 * One key feeding one action. The engine shapes the key's value with modifier objects (negate,
 * swizzle); the host stores their combined effect as the value the held key gives.
 */
USTRUCT(BlueprintType)
struct ENHANCEDINPUT_API FEnhancedActionKeyMapping
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = Input)
	UInputAction* Action = nullptr;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = Input)
	FKey Key;

	/** Host: the action value while the key is held (an analog key scales it by its axis value). */
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = Input)
	FVector HostValue = FVector(1.0, 0.0, 0.0);
};

UCLASS(BlueprintType)
class ENHANCEDINPUT_API UInputMappingContext : public UObject
{
	GENERATED_BODY()

public:
	UInputMappingContext(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

	UPROPERTY(EditAnywhere, Category = Mappings)
	TArray<FEnhancedActionKeyMapping> Mappings;

	const TArray<FEnhancedActionKeyMapping>& GetMappings() const { return Mappings; }

	/** Maps a key to an action (host: with the value the held key gives). */
	FEnhancedActionKeyMapping& MapKey(UInputAction* Action, FKey ToKey);
};
