#include "Engine/EngineBaseTypes.h"

#include "Components/ActorComponent.h"
#include "Engine/World.h"
#include "GameFramework/Actor.h"

FTickFunction::FTickFunction()
	: bTickEvenWhenPaused(false)
	, bCanEverTick(false)
	, bStartWithTickEnabled(true)
	, bAllowTickOnDedicatedServer(true)
	, bHighPriority(false)
{
}

FTickFunction::~FTickFunction()
{
	UnRegisterTickFunction();
}

void FTickFunction::SetTickFunctionEnable(bool bInEnabled)
{
	bTickEnabled = bInEnabled;
	bExplicitlySet = true;
}

void FTickFunction::AddPrerequisite(UObject* TargetObject, FTickFunction& TargetTickFunction)
{
	if (&TargetTickFunction == this)
	{
		return;
	}
	for (const FPrerequisite& Existing : Prerequisites)
	{
		if (Existing.Function == &TargetTickFunction)
		{
			return;
		}
	}
	Prerequisites.Add(FPrerequisite{ &TargetTickFunction, TargetObject });
}

void FTickFunction::RemovePrerequisite(UObject* TargetObject, FTickFunction& TargetTickFunction)
{
	Prerequisites.RemoveAll([&TargetTickFunction](const FPrerequisite& Existing) { return Existing.Function == &TargetTickFunction; });
}

void FTickFunction::HostGetPrerequisites(TArray<FTickFunction*>& OutPrerequisites) const
{
	for (const FPrerequisite& Prerequisite : Prerequisites)
	{
		// A prerequisite whose object is gone no longer orders anything.
		if (Prerequisite.Object.IsValid() || Prerequisite.Object.IsExplicitlyNull())
		{
			OutPrerequisites.Add(Prerequisite.Function);
		}
	}
}

void FTickFunction::RegisterTickFunction(UWorld* InWorld)
{
	if (InWorld == nullptr || RegisteredWorld == InWorld)
	{
		return;
	}
	UnRegisterTickFunction();
	// Enabled at registration when it starts enabled, or when it was enabled by hand before.
	bTickEnabled = bStartWithTickEnabled || (bExplicitlySet && bTickEnabled);
	TimeSinceLastTick = 0.f;
	bHasTicked = false;
	RegisteredWorld = InWorld;
	InWorld->HostRegisterTickFunction(this);
}

void FTickFunction::UnRegisterTickFunction()
{
	if (RegisteredWorld)
	{
		RegisteredWorld->HostUnregisterTickFunction(this);
		RegisteredWorld = nullptr;
	}
}

FString FTickFunction::DiagnosticMessage()
{
	return TEXT("FTickFunction");
}

bool FTickFunction::HostIsDue(float DeltaTime, float& OutDeltaTime) const
{
	const float Elapsed = TimeSinceLastTick + DeltaTime;
	if (TickInterval > 0.f && bHasTicked && Elapsed < TickInterval)
	{
		return false;
	}
	// The first tick after registration passes this frame's delta; later ones the time since the last.
	OutDeltaTime = bHasTicked ? Elapsed : DeltaTime;
	return true;
}

void FTickFunction::HostAdvance(float DeltaTime)
{
	TimeSinceLastTick += DeltaTime;
}

void FTickFunction::HostRunTick(float DeltaTime, ELevelTick TickType)
{
	TimeSinceLastTick = 0.f;
	bHasTicked = true;
	ExecuteTick(DeltaTime, TickType);
}

void FActorTickFunction::ExecuteTick(float DeltaTime, ELevelTick TickType)
{
	if (Target && IsValid(Target) && !Target->IsActorBeingDestroyed())
	{
		Target->TickActor(DeltaTime, TickType, *this);
	}
}

FString FActorTickFunction::DiagnosticMessage()
{
	return Target ? Target->GetFullName() + TEXT("[TickActor]") : FString(TEXT("[TickActor]"));
}

void FActorComponentTickFunction::ExecuteTick(float DeltaTime, ELevelTick TickType)
{
	if (Target && IsValid(Target) && Target->IsRegistered())
	{
		Target->TickComponent(DeltaTime, TickType, this);
	}
}

FString FActorComponentTickFunction::DiagnosticMessage()
{
	return Target ? Target->GetFullName() + TEXT("[TickComponent]") : FString(TEXT("[TickComponent]"));
}
