#include "GameFramework/Actor.h"

#include "Engine/SimpleConstructionScript.h"

#include "Components/ActorComponent.h"
#include "Components/SceneComponent.h"
#include "Engine/World.h"

#include <atomic>

namespace
{
	/** Ids start at 1: 0 is what an unset id reads as. */
	std::atomic<uint32> NextActorQueryId{ 1 };
}

AActor::AActor(const FObjectInitializer& ObjectInitializer)
	: Super(ObjectInitializer)
{
	PrimaryActorTick.Target = this;
	PrimaryActorTick.TickGroup = TG_PrePhysics;
	PrimaryActorTick.bCanEverTick = false;
	PrimaryActorTick.bStartWithTickEnabled = true;
	HostQueryId = NextActorQueryId.fetch_add(1);
}

bool AActor::ActorHasTag(FName Tag) const
{
	return !Tag.IsNone() && Tags.Contains(Tag);
}

UWorld* AActor::GetWorld() const
{
	// Actors live in their world (the engine puts them in one of its levels).
	if (HasAnyFlags(RF_ClassDefaultObject))
	{
		return nullptr;
	}
	return GetTypedOuter<UWorld>();
}

// ---- Transform

bool AActor::SetRootComponent(USceneComponent* NewRootComponent)
{
	if (NewRootComponent && NewRootComponent->GetOwner() != this)
	{
		return false;
	}
	RootComponent = NewRootComponent;
	return true;
}

const FTransform& AActor::GetActorTransform() const
{
	return RootComponent ? RootComponent->GetComponentTransform() : FTransform::Identity;
}

FVector AActor::GetActorLocation() const
{
	return RootComponent ? RootComponent->GetComponentLocation() : FVector::ZeroVector;
}

FRotator AActor::GetActorRotation() const
{
	return RootComponent ? RootComponent->GetComponentRotation() : FRotator::ZeroRotator;
}

FQuat AActor::GetActorQuat() const
{
	return RootComponent ? RootComponent->GetComponentQuat() : FQuat::Identity;
}

FVector AActor::GetActorScale3D() const
{
	return RootComponent ? RootComponent->GetComponentScale() : FVector::OneVector;
}

FVector AActor::GetActorForwardVector() const
{
	return RootComponent ? RootComponent->GetForwardVector() : FVector::ForwardVector;
}

FVector AActor::GetActorRightVector() const
{
	return RootComponent ? RootComponent->GetRightVector() : FVector::RightVector;
}

FVector AActor::GetActorUpVector() const
{
	return RootComponent ? RootComponent->GetUpVector() : FVector::UpVector;
}

bool AActor::SetActorLocation(const FVector& NewLocation, bool bSweep, FHitResult* OutSweepHitResult, ETeleportType Teleport)
{
	if (!RootComponent)
	{
		return false;
	}
	RootComponent->SetWorldLocation(NewLocation, false, nullptr, Teleport);
	return true;
}

bool AActor::SetActorRotation(FRotator NewRotation, ETeleportType Teleport)
{
	return SetActorRotation(NewRotation.Quaternion(), Teleport);
}

bool AActor::SetActorRotation(const FQuat& NewRotation, ETeleportType Teleport)
{
	if (!RootComponent)
	{
		return false;
	}
	RootComponent->SetWorldRotation(NewRotation, false, nullptr, Teleport);
	return true;
}

bool AActor::SetActorLocationAndRotation(FVector NewLocation, FRotator NewRotation, bool bSweep, FHitResult* OutSweepHitResult, ETeleportType Teleport)
{
	return SetActorLocationAndRotation(NewLocation, NewRotation.Quaternion(), bSweep, OutSweepHitResult, Teleport);
}

bool AActor::SetActorLocationAndRotation(FVector NewLocation, const FQuat& NewRotation, bool bSweep, FHitResult* OutSweepHitResult, ETeleportType Teleport)
{
	if (!RootComponent)
	{
		return false;
	}
	RootComponent->SetWorldLocationAndRotation(NewLocation, NewRotation, false, nullptr, Teleport);
	return true;
}

bool AActor::SetActorTransform(const FTransform& NewTransform, bool bSweep, FHitResult* OutSweepHitResult, ETeleportType Teleport)
{
	if (!RootComponent)
	{
		return false;
	}
	RootComponent->SetWorldTransform(NewTransform, false, nullptr, Teleport);
	return true;
}

void AActor::SetActorScale3D(FVector NewScale3D)
{
	if (RootComponent)
	{
		RootComponent->SetWorldScale3D(NewScale3D);
	}
}

bool AActor::TeleportTo(const FVector& DestLocation, const FRotator& DestRotation, bool bIsATest, bool bNoCheck)
{
	if (!RootComponent)
	{
		return false;
	}
	if (!bIsATest)
	{
		RootComponent->SetWorldLocationAndRotation(DestLocation, DestRotation, false, nullptr, ETeleportType::TeleportPhysics);
	}
	return true;
}

FVector AActor::GetVelocity() const
{
	return FVector::ZeroVector;
}

// ---- Components

void AActor::GetComponents(TArray<UActorComponent*>& OutComponents, bool bIncludeFromChildActors) const
{
	OutComponents = OwnedComponents;
}

UActorComponent* AActor::FindComponentByClass(const TSubclassOf<UActorComponent> ComponentClass) const
{
	UClass* Class = ComponentClass.Get();
	if (!Class)
	{
		return nullptr;
	}
	for (UActorComponent* Component : OwnedComponents)
	{
		if (Component && Component->IsA(Class))
		{
			return Component;
		}
	}
	return nullptr;
}

void AActor::AddOwnedComponent(UActorComponent* Component)
{
	if (Component)
	{
		OwnedComponents.AddUnique(Component);
	}
}

void AActor::RemoveOwnedComponent(UActorComponent* Component)
{
	OwnedComponents.Remove(Component);
	if (RootComponent == Component)
	{
		RootComponent = nullptr;
	}
}

void AActor::RegisterAllComponents()
{
	UWorld* World = GetWorld();
	if (!World)
	{
		return;
	}
	// Registration may add components (a component making another): walk a copy.
	const TArray<UActorComponent*> Components = OwnedComponents;
	for (UActorComponent* Component : Components)
	{
		if (Component && !Component->IsRegistered())
		{
			Component->RegisterComponentWithWorld(World);
		}
	}
	PostRegisterAllComponents();
}

void AActor::UnregisterAllComponents(bool bForReregister)
{
	const TArray<UActorComponent*> Components = OwnedComponents;
	for (UActorComponent* Component : Components)
	{
		if (Component && Component->IsRegistered())
		{
			Component->UnregisterComponent();
		}
	}
}

void AActor::PostRegisterAllComponents()
{
}

void AActor::PreInitializeComponents()
{
}

void AActor::InitializeComponents()
{
	const TArray<UActorComponent*> Components = OwnedComponents;
	for (UActorComponent* Component : Components)
	{
		if (Component && Component->IsRegistered() && Component->bWantsInitializeComponent && !Component->HasBeenInitialized())
		{
			Component->InitializeComponent();
		}
	}
}

void AActor::PostInitializeComponents()
{
	bActorInitialized = true;
}

void AActor::UninitializeComponents()
{
	const TArray<UActorComponent*> Components = OwnedComponents;
	for (UActorComponent* Component : Components)
	{
		if (Component && Component->HasBeenInitialized())
		{
			Component->UninitializeComponent();
		}
	}
}

// ---- Play

void AActor::DispatchBeginPlay(bool bFromLevelStreaming)
{
	UWorld* World = GetWorld();
	if (!World || ActorHasBegunPlay != EActorBeginPlayState::HasNotBegunPlay || bActorIsBeingDestroyed)
	{
		return;
	}
	ActorHasBegunPlay = EActorBeginPlayState::BeginningPlay;
	BeginPlay();
	// BeginPlay may have destroyed the actor.
	if (ActorHasBegunPlay == EActorBeginPlayState::BeginningPlay)
	{
		ActorHasBegunPlay = EActorBeginPlayState::HasBegunPlay;
	}
}

void AActor::BeginPlay()
{
	RegisterActorTickFunctions(true);
	const TArray<UActorComponent*> Components = OwnedComponents;
	for (UActorComponent* Component : Components)
	{
		// A component that is not registered begins play when it registers.
		if (Component && Component->IsRegistered() && !Component->HasBegunPlay())
		{
			Component->RegisterComponentTickFunctions(true);
			Component->BeginPlay();
		}
	}
}

void AActor::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
	if (ActorHasBegunPlay == EActorBeginPlayState::HasNotBegunPlay)
	{
		return;
	}
	ActorHasBegunPlay = EActorBeginPlayState::HasNotBegunPlay;
	RegisterActorTickFunctions(false);
	const TArray<UActorComponent*> Components = OwnedComponents;
	for (UActorComponent* Component : Components)
	{
		if (Component && Component->HasBegunPlay())
		{
			Component->EndPlay(EndPlayReason);
			Component->RegisterComponentTickFunctions(false);
		}
	}
}

void AActor::HostRouteEndPlay(const EEndPlayReason::Type EndPlayReason)
{
	if (ActorHasBegunPlay != EActorBeginPlayState::HasNotBegunPlay)
	{
		EndPlay(EndPlayReason);
	}
	UninitializeComponents();
}

void AActor::Tick(float DeltaSeconds)
{
}

void AActor::TickActor(float DeltaTime, ELevelTick TickType, FActorTickFunction& ThisTickFunction)
{
	if (TickType != LEVELTICK_ViewportsOnly)
	{
		Tick(DeltaTime);
	}
}

void AActor::SetActorTickEnabled(bool bEnabled)
{
	PrimaryActorTick.SetTickFunctionEnable(bEnabled);
}

bool AActor::IsActorTickEnabled() const
{
	return PrimaryActorTick.IsTickFunctionEnabled();
}

void AActor::SetActorTickInterval(float TickInterval)
{
	PrimaryActorTick.TickInterval = TickInterval;
}

float AActor::GetActorTickInterval() const
{
	return PrimaryActorTick.TickInterval;
}

void AActor::AddTickPrerequisiteActor(AActor* PrerequisiteActor)
{
	if (PrerequisiteActor)
	{
		PrimaryActorTick.AddPrerequisite(PrerequisiteActor, PrerequisiteActor->PrimaryActorTick);
	}
}

void AActor::AddTickPrerequisiteComponent(UActorComponent* PrerequisiteComponent)
{
	if (PrerequisiteComponent)
	{
		PrimaryActorTick.AddPrerequisite(PrerequisiteComponent, PrerequisiteComponent->PrimaryComponentTick);
	}
}

void AActor::RegisterActorTickFunctions(bool bRegister)
{
	if (bRegister)
	{
		if (PrimaryActorTick.bCanEverTick)
		{
			PrimaryActorTick.Target = this;
			PrimaryActorTick.RegisterTickFunction(GetWorld());
		}
	}
	else
	{
		PrimaryActorTick.UnRegisterTickFunction();
	}
}

bool AActor::Destroy(bool bNetForce, bool bShouldModifyLevel)
{
	if (bActorIsBeingDestroyed)
	{
		return true;
	}
	UWorld* World = GetWorld();
	if (!World)
	{
		return false;
	}
	return World->DestroyActor(this, bNetForce, bShouldModifyLevel);
}

void AActor::Destroyed()
{
}

void AActor::SetOwner(AActor* NewOwner)
{
	// An actor cannot own itself, nor be owned by one of the actors it owns.
	for (AActor* Check = NewOwner; Check; Check = Check->Owner)
	{
		if (Check == this)
		{
			return;
		}
	}
	Owner = NewOwner;
}

void AActor::HostPostSpawnInitialize(const FTransform& SpawnTransform, AActor* InOwner)
{
	SetOwner(InOwner);
	if (RootComponent)
	{
		// The spawn transform's scale multiplies the root's own.
		const FVector Scale = RootComponent->GetRelativeScale3D() * SpawnTransform.GetScale3D();
		RootComponent->SetWorldTransform(FTransform(SpawnTransform.GetRotation(), SpawnTransform.GetTranslation(), Scale), false, nullptr,
			ETeleportType::ResetPhysics);
	}
	// Components a Blueprint of this class (or of a parent) adds, made from their templates.
	USimpleConstructionScript::HostRunConstructionScripts(this, SpawnTransform);
	if (RootComponent)
	{
		RootComponent->UpdateComponentToWorld();
	}
	RegisterAllComponents();
	PreInitializeComponents();
	InitializeComponents();
	PostInitializeComponents();
}

void AActor::HostMarkBeingDestroyed()
{
	bActorIsBeingDestroyed = true;
}
