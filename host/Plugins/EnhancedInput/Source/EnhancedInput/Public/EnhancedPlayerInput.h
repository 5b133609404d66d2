// The Enhanced Input player input: turns held keys into action values through the mapping
// contexts added for the player.
#pragma once

#include "CoreMinimal.h"
#include "GameFramework/PlayerInput.h"
#include "EnhancedPlayerInput.generated.h"

class UInputAction;
class UInputMappingContext;

UCLASS(transient)
class ENHANCEDINPUT_API UEnhancedPlayerInput : public UPlayerInput
{
	GENERATED_BODY()

public:
	UEnhancedPlayerInput(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

	virtual bool HostAddMappingContext(const UObject* MappingContext, int32 Priority = 0) override;

	/** Sum of the values of the held keys mapped to the action (zero when none is held). */
	FVector GetActionValue(const UInputAction* Action) const;

	const TArray<const UInputMappingContext*>& HostGetMappingContexts() const { return MappingContexts; }

private:
	TArray<const UInputMappingContext*> MappingContexts;
};
