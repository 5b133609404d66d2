// Base of every component: something an actor owns. The world layer (actors, registration,
// ticking) builds on this; the owner and world are set by it.
#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "ActorComponent.generated.h"

class AActor;
class UWorld;

UCLASS(DefaultToInstanced, BlueprintType, abstract)
class ENGINE_API UActorComponent : public UObject
{
	GENERATED_BODY()

public:
	UActorComponent(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

	/** The actor that owns this component, or null for a free-standing component. */
	AActor* GetOwner() const { return OwnerPrivate; }

	/** The world the component lives in, or null. */
	virtual UWorld* GetWorld() const override { return WorldPrivate; }

protected:
	/** Set by the actor that owns the component. */
	AActor* OwnerPrivate = nullptr;

	/** Set when the component is registered with a world. */
	UWorld* WorldPrivate = nullptr;
};
