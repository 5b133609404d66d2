// The world: the actors in play, their frame-by-frame ticking, time, and the collision
// queries against the world's geometry. Everything here runs on the game thread.
#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "Templates/SubclassOf.h"
#include "CollisionQueryParams.h"
#include "Engine/EngineBaseTypes.h"
#include "Engine/EngineTypes.h"
#include "Engine/HitResult.h"
#include "GameFramework/Actor.h"
#include "World.generated.h"

class AController;
class AGameModeBase;
class APlayerController;
class AWorldSettings;
class FHostCollisionScene;
class UActorComponent;
class USkeletalMeshComponent;
struct FHostWorldTickState;

/** Parameters of SpawnActor. */
struct ENGINE_API FActorSpawnParameters
{
	FActorSpawnParameters();

	/** Name of the new actor; unique one when None. A name already taken in the world fails the spawn. */
	FName Name;
	/** An actor of the same class to copy the properties of; the class default object when null. */
	AActor* Template = nullptr;
	/** The actor that owns the new one. */
	AActor* Owner = nullptr;
	/** The host always spawns: it has no overlap handling. */
	ESpawnActorCollisionHandlingMethod SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::Undefined;
	EObjectFlags ObjectFlags = RF_Transactional;
};

UCLASS()
class ENGINE_API UWorld : public UObject
{
	GENERATED_BODY()

public:
	UWorld(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());
	virtual ~UWorld();

	/** Makes a world of a kind, named WorldName (unique when None), in the transient package unless one is given. */
	static UWorld* CreateWorld(const EWorldType::Type InWorldType, bool bInformEngineOfWorld, FName WorldName = NAME_None, UPackage* InWorldPackage = nullptr,
		bool bAddToRoot = true);

	/** Ends play for every actor, destroys them and marks the world as garbage. */
	void DestroyWorld(bool bInformEngineOfWorld, UWorld* NewWorld = nullptr);

	virtual UWorld* GetWorld() const override { return const_cast<UWorld*>(this); }

	EWorldType::Type WorldType = EWorldType::None;
	bool IsGameWorld() const { return WorldType == EWorldType::Game || WorldType == EWorldType::PIE || WorldType == EWorldType::GamePreview; }

	// ---- Play and time

	/** Starts play: every actor in the world begins play, in spawn order. */
	void BeginPlay();
	bool HasBegunPlay() const { return bBegunPlay; }
	bool AreActorsInitialized() const { return bActorsInitialized; }

	/**
	 * One frame of DeltaSeconds. Time advances; with LEVELTICK_All every registered tick function
	 * runs in tick-group order (prerequisites first, else in registration order), and each
	 * skeletal mesh's animation pre-update runs on the game thread after its owner's movement;
	 * then the update and evaluation of every mesh runs on the worker pool, and their results are
	 * published on the game thread. LEVELTICK_TimeOnly and LEVELTICK_ViewportsOnly advance time
	 * only; LEVELTICK_PauseTick runs the functions that tick even when paused.
	 */
	void Tick(ELevelTick TickType, float DeltaSeconds);

	/** Seconds of play so far (paused time excluded). */
	double GetTimeSeconds() const { return TimeSeconds; }
	double GetUnpausedTimeSeconds() const { return UnpausedTimeSeconds; }
	double GetRealTimeSeconds() const { return RealTimeSeconds; }
	/** Seconds of the current (or last) frame. */
	float GetDeltaSeconds() const { return DeltaTimeSeconds; }

	// ---- Actors

	AActor* SpawnActor(UClass* InClass, FVector const* Location = nullptr, FRotator const* Rotation = nullptr,
		const FActorSpawnParameters& SpawnParameters = FActorSpawnParameters());
	AActor* SpawnActor(UClass* Class, FTransform const* Transform, const FActorSpawnParameters& SpawnParameters = FActorSpawnParameters());
	AActor* SpawnActor(UClass* Class, FVector const& Location, FRotator const& Rotation,
		const FActorSpawnParameters& SpawnParameters = FActorSpawnParameters())
	{
		return SpawnActor(Class, &Location, &Rotation, SpawnParameters);
	}

	template <class T>
	T* SpawnActor(const FActorSpawnParameters& SpawnParameters = FActorSpawnParameters())
	{
		return static_cast<T*>(SpawnActor(T::StaticClass(), (FVector const*)nullptr, (FRotator const*)nullptr, SpawnParameters));
	}
	template <class T>
	T* SpawnActor(FVector const& Location, FRotator const& Rotation, const FActorSpawnParameters& SpawnParameters = FActorSpawnParameters())
	{
		return static_cast<T*>(SpawnActor(T::StaticClass(), &Location, &Rotation, SpawnParameters));
	}
	/** Class must be T or a child of T; null otherwise. */
	template <class T>
	T* SpawnActor(UClass* Class, FVector const* Location = nullptr, FRotator const* Rotation = nullptr,
		const FActorSpawnParameters& SpawnParameters = FActorSpawnParameters())
	{
		return (Class && Class->IsChildOf(T::StaticClass())) ? static_cast<T*>(SpawnActor(Class, Location, Rotation, SpawnParameters)) : nullptr;
	}
	template <class T>
	T* SpawnActor(UClass* Class, FTransform const& Transform, const FActorSpawnParameters& SpawnParameters = FActorSpawnParameters())
	{
		return (Class && Class->IsChildOf(T::StaticClass())) ? static_cast<T*>(SpawnActor(Class, &Transform, SpawnParameters)) : nullptr;
	}

	/** Ends the actor's play, unregisters its components and marks them and it as garbage. */
	bool DestroyActor(AActor* Actor, bool bNetForce = false, bool bShouldModifyLevel = true);

	/** The first player controller spawned (and not destroyed), or null. */
	APlayerController* GetFirstPlayerController() const;
	int32 GetNumPlayerControllers() const;
	void AddController(AController* Controller);
	void RemoveController(AController* Controller);

	// ---- Game framework

	/** The level's settings (made on first use; kept with the world). */
	AWorldSettings* GetWorldSettings(bool bCheckStreamingPersistent = false, bool bChecked = true) const;

	/** The game mode of a game world once play started with one, else null. */
	AGameModeBase* GetAuthGameMode() const { return AuthorityGameMode; }
	/** Host: the game mode a play session spawned for this world. */
	void HostSetAuthGameMode(AGameModeBase* GameMode) { AuthorityGameMode = GameMode; }

	// ---- Collision queries

	/** Traces a ray against the world's geometry and returns the first blocking hit. OutHit is reset first. */
	bool LineTraceSingleByChannel(FHitResult& OutHit, const FVector& Start, const FVector& End, ECollisionChannel TraceChannel,
		const FCollisionQueryParams& Params = FCollisionQueryParams::DefaultQueryParam,
		const FCollisionResponseParams& ResponseParam = FCollisionResponseParams::DefaultResponseParam) const;

	/** True when a ray would meet a blocking hit. */
	bool LineTraceTestByChannel(const FVector& Start, const FVector& End, ECollisionChannel TraceChannel,
		const FCollisionQueryParams& Params = FCollisionQueryParams::DefaultQueryParam,
		const FCollisionResponseParams& ResponseParam = FCollisionResponseParams::DefaultResponseParam) const;

	/** Default gravity along Z, cm/s^2 (the world settings' value in the engine). */
	float GetGravityZ() const { return GravityZ; }
	void HostSetGravityZ(float InGravityZ) { GravityZ = InGravityZ; }

	// ---- Host

	/** The world's static collision geometry (see HostOnly/HostCollisionScene.h). */
	FHostCollisionScene& HostGetCollisionScene() const;

	/** The actors in the world, in spawn order. */
	const TArray<AActor*>& HostGetActors() const { return Actors; }

	/** Run animation update and evaluation on the worker pool (default) or on the game thread. */
	void HostSetAnimationOnWorkers(bool bOnWorkers) { bAnimationOnWorkers = bOnWorkers; }
	bool HostGetAnimationOnWorkers() const { return bAnimationOnWorkers; }

	/** Frames ticked so far. */
	int64 HostGetFrameCount() const { return FrameCount; }

	/** Called by components and tick functions as they join and leave the world. */
	void HostAddComponent(UActorComponent* Component);
	void HostRemoveComponent(UActorComponent* Component);
	void HostRegisterTickFunction(FTickFunction* TickFunction);
	void HostUnregisterTickFunction(FTickFunction* TickFunction);
	void HostSetAnimationTick(USkeletalMeshComponent* Mesh, bool bRegister);
	/** Called by an animation tick: the mesh's update and evaluation join this frame's batch. */
	void HostQueueAnimationEvaluation(USkeletalMeshComponent* Mesh);

private:
	void RunTickFunctions(ELevelTick TickType, float DeltaSeconds);

	UPROPERTY()
	mutable AWorldSettings* WorldSettings = nullptr;

	UPROPERTY(transient)
	AGameModeBase* AuthorityGameMode = nullptr;

	void EvaluateQueuedAnimations();

	TArray<AActor*> Actors;
	TArray<UActorComponent*> Components;
	TArray<FTickFunction*> TickFunctions;
	TArray<TWeakObjectPtr<AController>> Controllers;
	/** Owned; made on first use, freed by the destructor. */
	FHostWorldTickState* TickState = nullptr;
	mutable FHostCollisionScene* CollisionScene = nullptr;

	double TimeSeconds = 0.0;
	double UnpausedTimeSeconds = 0.0;
	double RealTimeSeconds = 0.0;
	float DeltaTimeSeconds = 0.f;
	float GravityZ = -980.f;
	int64 FrameCount = 0;
	bool bBegunPlay = false;
	bool bActorsInitialized = false;
	bool bAnimationOnWorkers = true;
	bool bIsTearingDown = false;
};
