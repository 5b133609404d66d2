// Base of every component: something an actor owns. A component is registered with its owner's
// world (which makes GetWorld answer), begins play once before its first tick, ticks each frame
// while its primary tick function can and is enabled, and ends play when it is unregistered or
// its owner is destroyed. Everything here runs on the game thread.
#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "Engine/EngineBaseTypes.h"
#include "Engine/EngineTypes.h"
#include "ActorComponent.generated.h"

class AActor;
class UWorld;

UCLASS(DefaultToInstanced, BlueprintType, abstract)
class ENGINE_API UActorComponent : public UObject
{
	GENERATED_BODY()

public:
	UActorComponent(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

	/** Main tick function of the component: group TG_DuringPhysics, off unless bCanEverTick is set in the constructor. */
	FActorComponentTickFunction PrimaryComponentTick;

	/** The component calls InitializeComponent when its owner initialises its components. */
	uint8 bWantsInitializeComponent : 1;

	/** The actor that owns this component, or null for a free-standing component. */
	AActor* GetOwner() const { return OwnerPrivate; }

	/** The world the component lives in, or null. */
	virtual UWorld* GetWorld() const override { return WorldPrivate; }

	/** Takes the owning actor from the outer chain and joins its components. */
	virtual void PostInitProperties() override;

	// ---- Registration

	/** Registers with the owner's world; when the owner has begun play, the component begins play too. */
	void RegisterComponent();
	void RegisterComponentWithWorld(UWorld* InWorld);
	/** Ends play (when begun) and leaves the world. */
	void UnregisterComponent();
	bool IsRegistered() const { return bRegistered; }

	/** Unregisters, leaves the owner and marks the component as garbage. */
	virtual void DestroyComponent(bool bPromoteChildren = false);

	// ---- Play

	/** Once, before the first tick; overrides call the base. */
	virtual void BeginPlay();
	/** When the component or its owner leaves play; overrides call the base. */
	virtual void EndPlay(const EEndPlayReason::Type EndPlayReason);
	bool HasBegunPlay() const { return bHasBegunPlay; }

	/** Once, when the owner initialises its components (bWantsInitializeComponent), before BeginPlay. */
	virtual void InitializeComponent();
	virtual void UninitializeComponent();
	bool HasBeenInitialized() const { return bHasBeenInitialized; }

	/** Every frame while the primary tick can and is enabled. DeltaTime in seconds. */
	virtual void TickComponent(float DeltaTime, enum ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction);

	void SetComponentTickEnabled(bool bEnabled);
	bool IsComponentTickEnabled() const;
	/** Seconds between ticks; 0 ticks every frame. */
	void SetComponentTickInterval(float TickInterval);
	float GetComponentTickInterval() const;
	void AddTickPrerequisiteActor(AActor* PrerequisiteActor);
	void AddTickPrerequisiteComponent(UActorComponent* PrerequisiteComponent);

	/** Registers (or removes) the tick functions with the world; done when play begins (or ends). */
	virtual void RegisterComponentTickFunctions(bool bRegister);

protected:
	/** After the component joined its world. */
	virtual void OnRegister();
	/** Before the component leaves its world. */
	virtual void OnUnregister();

	/** Set by the actor that owns the component. */
	AActor* OwnerPrivate = nullptr;

	/** Set when the component is registered with a world. */
	UWorld* WorldPrivate = nullptr;

private:
	bool bRegistered = false;
	bool bHasBegunPlay = false;
	bool bHasBeenInitialized = false;
};
