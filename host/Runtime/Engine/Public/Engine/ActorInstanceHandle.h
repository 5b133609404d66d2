// A handle to the actor a hit or query result refers to.
#pragma once

#include "CoreMinimal.h"
#include "UObject/WeakObjectPtrTemplates.h"

class AActor;

/** Refers to an actor weakly: it answers null once the actor is gone. */
struct ENGINE_API FActorInstanceHandle
{
	FActorInstanceHandle() = default;
	explicit FActorInstanceHandle(AActor* InActor);

	bool IsValid() const;
	/** The actor, or null. */
	AActor* FetchActor() const;
	FName GetFName() const;
	FString GetName() const;

	bool operator==(const FActorInstanceHandle& Other) const;
	bool operator!=(const FActorInstanceHandle& Other) const { return !(*this == Other); }

private:
	TWeakObjectPtr<AActor> Actor;
};
