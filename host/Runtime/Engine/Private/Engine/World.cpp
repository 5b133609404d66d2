#include "Engine/World.h"

#include "GameFramework/WorldSettings.h"

#include "Engine/WorldLogs.h"
#include "Engine/WorldTickState.h"
#include "GameFramework/Controller.h"
#include "GameFramework/PlayerController.h"
#include "HostOnly/HostCollisionScene.h"
#include "UObject/Package.h"

DEFINE_LOG_CATEGORY(LogSpawn);
DEFINE_LOG_CATEGORY(LogWorld);

FActorSpawnParameters::FActorSpawnParameters() = default;

UWorld::UWorld(const FObjectInitializer& ObjectInitializer)
	: Super(ObjectInitializer)
{
}

UWorld::~UWorld()
{
	// Tick functions that outlive the world must not call back into it.
	for (FTickFunction* TickFunction : TickFunctions)
	{
		TickFunction->HostForgetWorld();
	}
	TickFunctions.Reset();
	delete TickState;
	TickState = nullptr;
	delete CollisionScene;
	CollisionScene = nullptr;
}

UWorld* UWorld::CreateWorld(const EWorldType::Type InWorldType, bool bInformEngineOfWorld, FName WorldName, UPackage* InWorldPackage, bool bAddToRoot)
{
	UObject* Outer = InWorldPackage ? static_cast<UObject*>(InWorldPackage) : static_cast<UObject*>(GetTransientPackage());
	UWorld* World = NewObject<UWorld>(Outer, UWorld::StaticClass(), WorldName, RF_Transactional);
	if (World)
	{
		World->WorldType = InWorldType;
	}
	return World;
}

void UWorld::DestroyWorld(bool bInformEngineOfWorld, UWorld* NewWorld)
{
	if (bIsTearingDown)
	{
		return;
	}
	bIsTearingDown = true;
	const TArray<AActor*> Leaving = Actors;
	for (AActor* Actor : Leaving)
	{
		if (Actor)
		{
			Actor->HostRouteEndPlay(EEndPlayReason::Quit);
		}
	}
	for (AActor* Actor : Leaving)
	{
		if (Actor)
		{
			Actor->HostMarkBeingDestroyed();
			Actor->UnregisterAllComponents();
			TArray<UActorComponent*> ActorComponents;
			Actor->GetComponents(ActorComponents);
			for (UActorComponent* Component : ActorComponents)
			{
				Component->MarkAsGarbage();
			}
			Actor->MarkAsGarbage();
		}
	}
	Actors.Reset();
	Components.Reset();
	Controllers.Reset();
	for (FTickFunction* TickFunction : TickFunctions)
	{
		TickFunction->HostForgetWorld();
	}
	TickFunctions.Reset();
	if (TickState)
	{
		TickState->RetireAll();
	}
	HostGetCollisionScene().Reset();
	bBegunPlay = false;
	MarkAsGarbage();
}

// ---- Play

void UWorld::BeginPlay()
{
	if (bBegunPlay || bIsTearingDown)
	{
		return;
	}
	bBegunPlay = true;
	bActorsInitialized = true;
	// Actors spawned by a BeginPlay begin play as they spawn.
	const TArray<AActor*> Starting = Actors;
	for (AActor* Actor : Starting)
	{
		if (Actor && !Actor->IsActorBeingDestroyed())
		{
			Actor->DispatchBeginPlay();
		}
	}
}

// ---- Actors

AActor* UWorld::SpawnActor(UClass* InClass, FVector const* Location, FRotator const* Rotation, const FActorSpawnParameters& SpawnParameters)
{
	const FTransform Transform(Rotation ? Rotation->Quaternion() : FQuat::Identity, Location ? *Location : FVector::ZeroVector);
	return SpawnActor(InClass, &Transform, SpawnParameters);
}

AActor* UWorld::SpawnActor(UClass* Class, FTransform const* Transform, const FActorSpawnParameters& SpawnParameters)
{
	if (!Class)
	{
		UE_LOG(LogSpawn, Warning, TEXT("SpawnActor failed because no class was specified"));
		return nullptr;
	}
	if (!Class->IsChildOf(AActor::StaticClass()))
	{
		UE_LOG(LogSpawn, Warning, TEXT("SpawnActor failed because %s is not an actor class"), *Class->GetName());
		return nullptr;
	}
	if (Class->HasAnyClassFlags(CLASS_Abstract))
	{
		UE_LOG(LogSpawn, Warning, TEXT("SpawnActor failed because class %s is abstract"), *Class->GetName());
		return nullptr;
	}
	if (bIsTearingDown)
	{
		UE_LOG(LogSpawn, Warning, TEXT("SpawnActor failed because the world %s is being torn down"), *GetName());
		return nullptr;
	}
	if (SpawnParameters.Template && SpawnParameters.Template->GetClass() != Class)
	{
		UE_LOG(LogSpawn, Warning, TEXT("SpawnActor failed because template class (%s) does not match spawn class (%s)"),
			*SpawnParameters.Template->GetClass()->GetName(), *Class->GetName());
		return nullptr;
	}
	if (!SpawnParameters.Name.IsNone() && StaticFindObjectFast(nullptr, this, SpawnParameters.Name))
	{
		UE_LOG(LogSpawn, Warning, TEXT("SpawnActor failed because an object named %s already exists in %s"), *SpawnParameters.Name.ToString(), *GetName());
		return nullptr;
	}

	AActor* Actor = NewObject<AActor>(this, Class, SpawnParameters.Name, SpawnParameters.ObjectFlags, SpawnParameters.Template);
	if (!Actor)
	{
		return nullptr;
	}
	Actors.Add(Actor);
	Actor->HostPostSpawnInitialize(Transform ? *Transform : FTransform::Identity, SpawnParameters.Owner);
	if (bBegunPlay && !Actor->IsActorBeingDestroyed())
	{
		Actor->DispatchBeginPlay();
	}
	return Actor;
}

bool UWorld::DestroyActor(AActor* Actor, bool bNetForce, bool bShouldModifyLevel)
{
	if (!Actor || Actor->GetWorld() != this)
	{
		return false;
	}
	if (Actor->IsActorBeingDestroyed())
	{
		return true;
	}
	Actor->HostMarkBeingDestroyed();
	Actor->HostRouteEndPlay(EEndPlayReason::Destroyed);
	Actor->Destroyed();
	Actor->UnregisterAllComponents();
	TArray<UActorComponent*> ActorComponents;
	Actor->GetComponents(ActorComponents);
	for (UActorComponent* Component : ActorComponents)
	{
		Component->MarkAsGarbage();
	}
	// Actors this one owned lose their owner.
	for (AActor* Other : Actors)
	{
		if (Other && Other->GetOwner() == Actor)
		{
			Other->SetOwner(nullptr);
		}
	}
	Actors.Remove(Actor);
	Actor->MarkAsGarbage();
	return true;
}

APlayerController* UWorld::GetFirstPlayerController() const
{
	for (const TWeakObjectPtr<AController>& Controller : Controllers)
	{
		AController* Found = Controller.Get();
		if (Found && Found->IsPlayerController() && !Found->IsActorBeingDestroyed())
		{
			return static_cast<APlayerController*>(Found);
		}
	}
	return nullptr;
}

int32 UWorld::GetNumPlayerControllers() const
{
	int32 Count = 0;
	for (const TWeakObjectPtr<AController>& Controller : Controllers)
	{
		const AController* Found = Controller.Get();
		Count += (Found && Found->IsPlayerController() && !Found->IsActorBeingDestroyed()) ? 1 : 0;
	}
	return Count;
}

void UWorld::AddController(AController* Controller)
{
	if (Controller && !Controllers.Contains(TWeakObjectPtr<AController>(Controller)))
	{
		Controllers.Add(Controller);
	}
}

void UWorld::RemoveController(AController* Controller)
{
	Controllers.Remove(TWeakObjectPtr<AController>(Controller));
}

// ---- Collision

FHostCollisionScene& UWorld::HostGetCollisionScene() const
{
	if (!CollisionScene)
	{
		CollisionScene = new FHostCollisionScene();
	}
	return *CollisionScene;
}

bool UWorld::LineTraceSingleByChannel(FHitResult& OutHit, const FVector& Start, const FVector& End, ECollisionChannel TraceChannel,
	const FCollisionQueryParams& Params, const FCollisionResponseParams& ResponseParam) const
{
	return HostGetCollisionScene().LineTraceSingle(OutHit, Start, End, TraceChannel, Params, ResponseParam);
}

bool UWorld::LineTraceTestByChannel(const FVector& Start, const FVector& End, ECollisionChannel TraceChannel, const FCollisionQueryParams& Params,
	const FCollisionResponseParams& ResponseParam) const
{
	FHitResult Hit;
	return HostGetCollisionScene().LineTraceSingle(Hit, Start, End, TraceChannel, Params, ResponseParam);
}

// ---- Registration

void UWorld::HostAddComponent(UActorComponent* Component)
{
	if (Component)
	{
		Components.AddUnique(Component);
	}
}

void UWorld::HostRemoveComponent(UActorComponent* Component)
{
	Components.Remove(Component);
}

void UWorld::HostRegisterTickFunction(FTickFunction* TickFunction)
{
	if (TickFunction)
	{
		TickFunctions.AddUnique(TickFunction);
	}
}

void UWorld::HostUnregisterTickFunction(FTickFunction* TickFunction)
{
	TickFunctions.Remove(TickFunction);
}

AWorldSettings* UWorld::GetWorldSettings(bool bCheckStreamingPersistent, bool bChecked) const
{
	if (!WorldSettings)
	{
		WorldSettings = NewObject<AWorldSettings>(const_cast<UWorld*>(this), TEXT("WorldSettings"));
	}
	return WorldSettings;
}
