// The Enhanced Input component: a pawn's bindings of input actions to handlers, run each frame
// while the action has a value (the Triggered event of a held key).
#pragma once

#include "CoreMinimal.h"
#include "Components/InputComponent.h"
#include "EnhancedInputComponent.generated.h"

class UInputAction;

UCLASS(transient)
class ENHANCEDINPUT_API UEnhancedInputComponent : public UInputComponent
{
	GENERATED_BODY()

public:
	UEnhancedInputComponent(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

	virtual bool HostBindAxis2DAction(const UObject* Action, TFunction<void(const FVector2D&)> Handler) override;
	virtual void HostProcessInput(UPlayerInput* PlayerInput, float DeltaTime) override;

	int32 HostGetNumBindings() const { return Bindings.Num(); }

private:
	struct FBinding
	{
		const UInputAction* Action = nullptr;
		TFunction<void(const FVector2D&)> Handler;
	};
	TArray<FBinding> Bindings;
};
