#include "Components/ActorComponent.h"

#include "Components/SkeletalMeshComponent.h"
#include "Engine/World.h"
#include "GameFramework/Actor.h"

UActorComponent::UActorComponent(const FObjectInitializer& ObjectInitializer)
	: Super(ObjectInitializer)
	, bWantsInitializeComponent(false)
{
	PrimaryComponentTick.Target = this;
	PrimaryComponentTick.TickGroup = TG_DuringPhysics;
	PrimaryComponentTick.bCanEverTick = false;
	PrimaryComponentTick.bStartWithTickEnabled = true;
}

void UActorComponent::PostInitProperties()
{
	Super::PostInitProperties();
	OwnerPrivate = GetTypedOuter<AActor>();
	if (OwnerPrivate && !HasAnyFlags(RF_ClassDefaultObject))
	{
		OwnerPrivate->AddOwnedComponent(this);
	}
}

void UActorComponent::RegisterComponent()
{
	AActor* Owner = GetOwner();
	UWorld* World = Owner ? Owner->GetWorld() : nullptr;
	if (World)
	{
		RegisterComponentWithWorld(World);
	}
}

void UActorComponent::RegisterComponentWithWorld(UWorld* InWorld)
{
	if (bRegistered || InWorld == nullptr)
	{
		return;
	}
	WorldPrivate = InWorld;
	bRegistered = true;
	InWorld->HostAddComponent(this);
	OnRegister();

	// A component added to an actor that is already playing joins in at once.
	AActor* Owner = GetOwner();
	if (Owner && (Owner->HasActorBegunPlay() || Owner->IsActorBeginningPlay()))
	{
		if (bWantsInitializeComponent && !bHasBeenInitialized)
		{
			InitializeComponent();
		}
		if (!bHasBegunPlay)
		{
			RegisterComponentTickFunctions(true);
			BeginPlay();
		}
	}
}

void UActorComponent::UnregisterComponent()
{
	if (!bRegistered)
	{
		return;
	}
	if (bHasBegunPlay)
	{
		EndPlay(EEndPlayReason::RemovedFromWorld);
	}
	RegisterComponentTickFunctions(false);
	OnUnregister();
	if (WorldPrivate)
	{
		WorldPrivate->HostRemoveComponent(this);
	}
	WorldPrivate = nullptr;
	bRegistered = false;
}

void UActorComponent::DestroyComponent(bool bPromoteChildren)
{
	if (bHasBegunPlay)
	{
		EndPlay(EEndPlayReason::Destroyed);
	}
	if (bHasBeenInitialized)
	{
		UninitializeComponent();
	}
	UnregisterComponent();
	if (AActor* Owner = GetOwner())
	{
		Owner->RemoveOwnedComponent(this);
	}
	MarkAsGarbage();
}

void UActorComponent::BeginPlay()
{
	bHasBegunPlay = true;
}

void UActorComponent::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
	bHasBegunPlay = false;
}

void UActorComponent::InitializeComponent()
{
	bHasBeenInitialized = true;
}

void UActorComponent::UninitializeComponent()
{
	bHasBeenInitialized = false;
}

void UActorComponent::TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction)
{
}

void UActorComponent::SetComponentTickEnabled(bool bEnabled)
{
	PrimaryComponentTick.SetTickFunctionEnable(bEnabled);
}

bool UActorComponent::IsComponentTickEnabled() const
{
	return PrimaryComponentTick.IsTickFunctionEnabled();
}

void UActorComponent::SetComponentTickInterval(float TickInterval)
{
	PrimaryComponentTick.TickInterval = TickInterval;
}

float UActorComponent::GetComponentTickInterval() const
{
	return PrimaryComponentTick.TickInterval;
}

void UActorComponent::AddTickPrerequisiteActor(AActor* PrerequisiteActor)
{
	if (PrerequisiteActor)
	{
		PrimaryComponentTick.AddPrerequisite(PrerequisiteActor, PrerequisiteActor->PrimaryActorTick);
	}
}

void UActorComponent::AddTickPrerequisiteComponent(UActorComponent* PrerequisiteComponent)
{
	if (PrerequisiteComponent)
	{
		PrimaryComponentTick.AddPrerequisite(PrerequisiteComponent, PrerequisiteComponent->PrimaryComponentTick);
	}
}

void UActorComponent::RegisterComponentTickFunctions(bool bRegister)
{
	if (bRegister)
	{
		if (PrimaryComponentTick.bCanEverTick && WorldPrivate)
		{
			PrimaryComponentTick.Target = this;
			PrimaryComponentTick.RegisterTickFunction(WorldPrivate);
		}
	}
	else
	{
		PrimaryComponentTick.UnRegisterTickFunction();
	}
	// A skeletal mesh also runs its animation each frame: pre-update on the game thread in the
	// movement's group, then update and evaluation with every other mesh of the world.
	if (WorldPrivate && IsA<USkeletalMeshComponent>())
	{
		WorldPrivate->HostSetAnimationTick(static_cast<USkeletalMeshComponent*>(this), bRegister);
	}
}

void UActorComponent::OnRegister()
{
}

void UActorComponent::OnUnregister()
{
}
