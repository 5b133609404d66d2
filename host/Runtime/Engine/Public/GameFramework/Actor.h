// An actor: an object placed in a world, with components (one of them the root, whose
// transform is the actor's), a primary tick, and a life cycle of spawn, begin play, ticks,
// end play and destruction. Everything here runs on the game thread.
#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "Templates/SubclassOf.h"
#include "Engine/EngineBaseTypes.h"
#include "Engine/EngineTypes.h"
#include "Components/SceneComponent.h"
#include "Actor.generated.h"

class UActorComponent;
class UWorld;
struct FHitResult;

UCLASS(BlueprintType, Blueprintable)
class ENGINE_API AActor : public UObject
{
	GENERATED_BODY()

public:
	AActor(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

	/** Primary actor tick function: calls TickActor. Group TG_PrePhysics; off unless bCanEverTick is set. */
	FActorTickFunction PrimaryActorTick;

	/** Tags for gameplay code to find the actor by. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = Actor)
	TArray<FName> Tags;

	bool ActorHasTag(FName Tag) const;

	virtual UWorld* GetWorld() const override;

	// ---- Transform (the root component's)

	USceneComponent* GetRootComponent() const { return RootComponent; }
	/** Makes a component of this actor the root; false for a component of another actor. */
	bool SetRootComponent(USceneComponent* NewRootComponent);

	/** The root's world transform (identity without a root). */
	const FTransform& GetActorTransform() const;
	FVector GetActorLocation() const;
	FRotator GetActorRotation() const;
	FQuat GetActorQuat() const;
	FVector GetActorScale3D() const;
	FVector GetActorForwardVector() const;
	FVector GetActorRightVector() const;
	FVector GetActorUpVector() const;

	/** Moves the root; a teleport type other than None tells simulations (anim dynamics) to jump. The host never sweeps. */
	bool SetActorLocation(const FVector& NewLocation, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr, ETeleportType Teleport = ETeleportType::None);
	bool SetActorRotation(FRotator NewRotation, ETeleportType Teleport = ETeleportType::None);
	bool SetActorRotation(const FQuat& NewRotation, ETeleportType Teleport = ETeleportType::None);
	bool SetActorLocationAndRotation(FVector NewLocation, FRotator NewRotation, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr,
		ETeleportType Teleport = ETeleportType::None);
	bool SetActorLocationAndRotation(FVector NewLocation, const FQuat& NewRotation, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr,
		ETeleportType Teleport = ETeleportType::None);
	bool SetActorTransform(const FTransform& NewTransform, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr,
		ETeleportType Teleport = ETeleportType::None);
	void SetActorScale3D(FVector NewScale3D);
	/** Jumps to a place (a teleport for simulations); with bIsATest nothing moves. */
	virtual bool TeleportTo(const FVector& DestLocation, const FRotator& DestRotation, bool bIsATest = false, bool bNoCheck = false);

	/** Velocity of the actor, cm/s. Zero for a plain actor; pawns answer their movement's velocity. */
	virtual FVector GetVelocity() const;

	// ---- Components

	/** Every component this actor owns, in the order they were made. */
	void GetComponents(TArray<UActorComponent*>& OutComponents, bool bIncludeFromChildActors = false) const;

	template <class T>
	void GetComponents(TArray<T*>& OutComponents, bool bIncludeFromChildActors = false) const
	{
		OutComponents.Reset();
		for (UActorComponent* Component : OwnedComponents)
		{
			if (Component && Component->IsA(T::StaticClass()))
			{
				OutComponents.Add(static_cast<T*>(Component));
			}
		}
	}

	/** The first component of the class (or a child class), or null. */
	UActorComponent* FindComponentByClass(const TSubclassOf<UActorComponent> ComponentClass) const;

	template <class T>
	T* FindComponentByClass() const
	{
		return static_cast<T*>(FindComponentByClass(T::StaticClass()));
	}

	/** Called by a component made with this actor in its outer chain. */
	void AddOwnedComponent(UActorComponent* Component);
	void RemoveOwnedComponent(UActorComponent* Component);

	/** Registers every owned component with the actor's world. */
	void RegisterAllComponents();
	void UnregisterAllComponents(bool bForReregister = false);
	virtual void PostRegisterAllComponents();

	/** Spawn order: PreInitializeComponents, the components' InitializeComponent, PostInitializeComponents. */
	virtual void PreInitializeComponents();
	void InitializeComponents();
	virtual void PostInitializeComponents();
	void UninitializeComponents();

	// ---- Play

	/** Begins play: the actor's BeginPlay, which begins play on its components. */
	void DispatchBeginPlay(bool bFromLevelStreaming = false);
	bool HasActorBegunPlay() const { return ActorHasBegunPlay == EActorBeginPlayState::HasBegunPlay; }
	bool IsActorBeginningPlay() const { return ActorHasBegunPlay == EActorBeginPlayState::BeginningPlay; }

	/** Every frame while the primary tick can and is enabled; DeltaSeconds in seconds. */
	virtual void Tick(float DeltaSeconds);
	/** What the primary tick calls; the base calls Tick. */
	virtual void TickActor(float DeltaTime, enum ELevelTick TickType, FActorTickFunction& ThisTickFunction);

	void SetActorTickEnabled(bool bEnabled);
	bool IsActorTickEnabled() const;
	void SetActorTickInterval(float TickInterval);
	float GetActorTickInterval() const;
	void AddTickPrerequisiteActor(AActor* PrerequisiteActor);
	void AddTickPrerequisiteComponent(UActorComponent* PrerequisiteComponent);

	/** Registers (or removes) the actor's own tick function; done when play begins (or ends). */
	virtual void RegisterActorTickFunctions(bool bRegister);

	/** Removes the actor from its world: end play, components unregistered, marked as garbage. */
	bool Destroy(bool bNetForce = false, bool bShouldModifyLevel = true);
	bool IsActorBeingDestroyed() const { return bActorIsBeingDestroyed; }
	/** After the actor was removed from play, before it is marked as garbage. */
	virtual void Destroyed();

	// ---- Ownership

	AActor* GetOwner() const { return Owner; }
	virtual void SetOwner(AActor* NewOwner);

	/** Host: the id collision queries use to ignore this actor. */
	uint32 HostGetQueryId() const { return HostQueryId; }

	/** Host: called by the world when the actor was made by SpawnActor. */
	void HostPostSpawnInitialize(const FTransform& SpawnTransform, AActor* InOwner);
	/** Host: set by the world when destruction starts. */
	void HostMarkBeingDestroyed();
	/** Host: the world ends play for every actor when it is destroyed. */
	void HostRouteEndPlay(const EEndPlayReason::Type EndPlayReason);

	/** Overrides call the base, which ends play on the components. */
	virtual void EndPlay(const EEndPlayReason::Type EndPlayReason);

protected:
	/** Overrides call the base, which begins play on the components. */
	virtual void BeginPlay();

	/** The component that defines the transform of the actor. */
	UPROPERTY()
	USceneComponent* RootComponent = nullptr;

private:
	enum class EActorBeginPlayState : uint8
	{
		HasNotBegunPlay,
		BeginningPlay,
		HasBegunPlay,
	};

	/** Owned components in the order they were made. */
	TArray<UActorComponent*> OwnedComponents;
	AActor* Owner = nullptr;
	uint32 HostQueryId = 0;
	EActorBeginPlayState ActorHasBegunPlay = EActorBeginPlayState::HasNotBegunPlay;
	bool bActorIsBeingDestroyed = false;
	bool bActorInitialized = false;
};
