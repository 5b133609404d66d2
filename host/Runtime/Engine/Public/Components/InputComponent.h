// The component through which a pawn receives its player's input. Projects may swap the class
// (Project Settings > Input > Default Input Component Class), which the Enhanced Input plugin does.
#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "InputComponent.generated.h"

class UPlayerInput;

UCLASS(transient, BlueprintType)
class ENGINE_API UInputComponent : public UActorComponent
{
	GENERATED_BODY()

public:
	UInputComponent(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

	/**
	 * Host: binds a two-axis input action (an object of the input plugin's action class) to a
	 * handler. The base component knows no actions and refuses (false); the Enhanced Input
	 * component accepts actions of its plugin.
	 */
	virtual bool HostBindAxis2DAction(const UObject* Action, TFunction<void(const FVector2D&)> Handler) { return false; }

	/** Host: runs the bindings for this frame's player input (the controller calls it before the pawn moves). */
	virtual void HostProcessInput(UPlayerInput* PlayerInput, float DeltaTime) {}
};
