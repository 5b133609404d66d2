#include "Engine/HitResult.h"

#include "Components/PrimitiveComponent.h"
#include "Engine/ActorInstanceHandle.h"
#include "GameFramework/Actor.h"

// ---- FActorInstanceHandle

FActorInstanceHandle::FActorInstanceHandle(AActor* InActor)
	: Actor(InActor)
{
}

bool FActorInstanceHandle::IsValid() const
{
	return Actor.IsValid();
}

AActor* FActorInstanceHandle::FetchActor() const
{
	return Actor.Get();
}

FName FActorInstanceHandle::GetFName() const
{
	const AActor* Found = Actor.Get();
	return Found ? Found->GetFName() : NAME_None;
}

FString FActorInstanceHandle::GetName() const
{
	return GetFName().ToString();
}

bool FActorInstanceHandle::operator==(const FActorInstanceHandle& Other) const
{
	return Actor.Get() == Other.Actor.Get();
}

// ---- FHitResult

FHitResult::FHitResult()
{
	Init();
}

FHitResult::FHitResult(float InTime)
{
	Init();
	Time = InTime;
}

FHitResult::FHitResult(EForceInit InInit)
{
	Init();
}

FHitResult::FHitResult(ENoInit NoInit)
{
	// The engine leaves the fields as they are; the host clears them all the same.
	Init();
}

FHitResult::FHitResult(FVector Start, FVector End)
{
	Init(Start, End);
}

void FHitResult::Init()
{
	FaceIndex = INDEX_NONE;
	Time = 1.f;
	Distance = 0.f;
	Location = FVector::ZeroVector;
	ImpactPoint = FVector::ZeroVector;
	Normal = FVector::ZeroVector;
	ImpactNormal = FVector::ZeroVector;
	TraceStart = FVector::ZeroVector;
	TraceEnd = FVector::ZeroVector;
	PenetrationDepth = 0.f;
	MyItem = INDEX_NONE;
	Item = INDEX_NONE;
	ElementIndex = 0;
	bBlockingHit = false;
	bStartPenetrating = false;
	HitObjectHandle = FActorInstanceHandle();
	Component = nullptr;
	BoneName = NAME_None;
	MyBoneName = NAME_None;
}

void FHitResult::Init(FVector Start, FVector End)
{
	Init();
	TraceStart = Start;
	TraceEnd = End;
}

void FHitResult::Reset(float InTime, bool bPreserveTraceData)
{
	const FVector SavedStart = TraceStart;
	const FVector SavedEnd = TraceEnd;
	Init();
	Time = InTime;
	if (bPreserveTraceData)
	{
		TraceStart = SavedStart;
		TraceEnd = SavedEnd;
	}
}

AActor* FHitResult::GetActor() const
{
	return HitObjectHandle.FetchActor();
}

UPrimitiveComponent* FHitResult::GetComponent() const
{
	return Component.Get();
}
