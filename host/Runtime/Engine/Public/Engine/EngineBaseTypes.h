// Tick functions and the enums of a frame: what kind of tick runs, in which group a tick
// function runs, and the input events a key goes through.
#pragma once

#include "CoreMinimal.h"
#include "UObject/WeakObjectPtrTemplates.h"

class AActor;
class UActorComponent;
class UObject;
class UWorld;

/** What a world tick does. */
enum ELevelTick
{
	/** Update the level time only. */
	LEVELTICK_TimeOnly = 0,
	/** Update time and viewports. */
	LEVELTICK_ViewportsOnly = 1,
	/** Update all. */
	LEVELTICK_All = 2,
	/** Delta time is zero, we are paused. Components don't tick. */
	LEVELTICK_PauseTick = 3,
};

/** The groups a frame's tick functions run in, in this order. */
enum ETickingGroup : int
{
	/** Any item that needs to be executed before physics simulation starts. */
	TG_PrePhysics,
	/** Special tick group that starts physics simulation. */
	TG_StartPhysics,
	/** Any item that can be run in parallel with our physics simulation work. */
	TG_DuringPhysics,
	/** Special tick group that ends physics simulation. */
	TG_EndPhysics,
	/** Any item that needs rigid body and cloth simulation to be complete before being executed. */
	TG_PostPhysics,
	/** Any item that needs the update work to be done before being ticked. */
	TG_PostUpdateWork,
	/** Catchall for anything demoted to the end. */
	TG_LastDemotable,
	/** Special tick group that is not actually a tick group. */
	TG_NewlyCreated,
	TG_MAX,
};

/** The events a key or axis goes through. */
enum EInputEvent : int
{
	IE_Pressed = 0,
	IE_Released = 1,
	IE_Repeat = 2,
	IE_DoubleClick = 3,
	IE_Axis = 4,
	IE_MAX = 5,
};

/**
 * Something the world calls once per frame in its tick group, after the tick functions it
 * depends on (its prerequisites). The world runs every tick function on the game thread, in the
 * order the functions were registered unless a prerequisite says otherwise.
 */
struct ENGINE_API FTickFunction
{
	FTickFunction();
	virtual ~FTickFunction();

	FTickFunction(const FTickFunction&) = delete;
	FTickFunction& operator=(const FTickFunction&) = delete;

	/** The group this function runs in; a prerequisite in a later group delays it to that group. */
	ETickingGroup TickGroup = TG_PrePhysics;
	/** The group the function must finish in; the host runs every function within one group. */
	ETickingGroup EndTickGroup = TG_PrePhysics;

	/** Ticks even when the world is paused. */
	uint8 bTickEvenWhenPaused : 1;
	/** False: the function never ticks, whatever SetTickFunctionEnable says. */
	uint8 bCanEverTick : 1;
	/** Enabled when it is registered (when its target begins play). */
	uint8 bStartWithTickEnabled : 1;
	uint8 bAllowTickOnDedicatedServer : 1;
	uint8 bHighPriority : 1;

	/** Seconds between ticks; 0 or less ticks every frame. The delta passed is the time since the last tick. */
	float TickInterval = 0.f;

	void SetTickFunctionEnable(bool bInEnabled);
	bool IsTickFunctionEnabled() const { return bTickEnabled; }

	/** Ticks after TargetTickFunction in every frame both run; TargetObject owns it (the order lapses when it is gone). */
	void AddPrerequisite(UObject* TargetObject, struct FTickFunction& TargetTickFunction);
	void RemovePrerequisite(UObject* TargetObject, struct FTickFunction& TargetTickFunction);

	/** Joins a world's tick (the engine takes the level); enabled then when bStartWithTickEnabled. */
	void RegisterTickFunction(UWorld* InWorld);
	void UnRegisterTickFunction();
	bool IsTickFunctionRegistered() const { return RegisteredWorld != nullptr; }

	/** The work of one tick. DeltaTime is seconds since this function's last tick. */
	virtual void ExecuteTick(float DeltaTime, ELevelTick TickType) = 0;
	/** A name for logs. */
	virtual FString DiagnosticMessage();

	// ---- Host: what the world's tick uses.

	/** The prerequisites whose owners still exist. */
	void HostGetPrerequisites(TArray<FTickFunction*>& OutPrerequisites) const;
	/** True when the interval has elapsed with this frame's DeltaTime; OutDeltaTime is the delta to pass. */
	bool HostIsDue(float DeltaTime, float& OutDeltaTime) const;
	/** A frame passed without a tick. */
	void HostAdvance(float DeltaTime);
	/** Runs one tick and restarts the interval. */
	void HostRunTick(float DeltaTime, ELevelTick TickType);
	/** The world is going away: the function is no longer registered with it. */
	void HostForgetWorld() { RegisteredWorld = nullptr; }

private:
	struct FPrerequisite
	{
		FTickFunction* Function = nullptr;
		TWeakObjectPtr<UObject> Object;
	};

	TArray<FPrerequisite> Prerequisites;
	UWorld* RegisteredWorld = nullptr;
	float TimeSinceLastTick = 0.f;
	bool bTickEnabled = false;
	/** SetTickFunctionEnable was called: registration keeps what it said when enabling. */
	bool bExplicitlySet = false;
	bool bHasTicked = false;
};

/** The primary tick of an actor: AActor::TickActor. */
struct ENGINE_API FActorTickFunction : public FTickFunction
{
	AActor* Target = nullptr;

	virtual void ExecuteTick(float DeltaTime, ELevelTick TickType) override;
	virtual FString DiagnosticMessage() override;
};

/** The primary tick of a component: UActorComponent::TickComponent. */
struct ENGINE_API FActorComponentTickFunction : public FTickFunction
{
	UActorComponent* Target = nullptr;

	virtual void ExecuteTick(float DeltaTime, ELevelTick TickType) override;
	virtual FString DiagnosticMessage() override;
};
