// What a trace found: where it hit, the surface normal there, what it hit, and how far along
// the trace.
#pragma once

#include "CoreMinimal.h"
#include "Engine/ActorInstanceHandle.h"
#include "Engine/NetSerialization.h"
#include "UObject/WeakObjectPtrTemplates.h"

class AActor;
class UPrimitiveComponent;

/** One hit of a trace. A line trace reports Location = ImpactPoint and Normal = ImpactNormal. */
struct ENGINE_API FHitResult
{
	/** Face of a complex (triangle) shape that was hit, or INDEX_NONE. */
	int32 FaceIndex;

	/** Fraction of the way from TraceStart to TraceEnd where the hit is, in [0, 1); 1 without a hit. */
	float Time;

	/** Distance from TraceStart to Location (0 for an initial overlap). */
	float Distance;

	/** Where the trace stopped; for a line trace, the impact point. */
	FVector_NetQuantize Location;

	/** Where the surface was hit. */
	FVector_NetQuantize ImpactPoint;

	/** Normal of the trace's shape at the hit; for a line trace, the surface normal. */
	FVector_NetQuantizeNormal Normal;

	/** Normal of the surface hit. */
	FVector_NetQuantizeNormal ImpactNormal;

	FVector_NetQuantize TraceStart;
	FVector_NetQuantize TraceEnd;

	/** How far the shape must move along Normal to leave an initial overlap. */
	float PenetrationDepth;

	/** Index of the shape within the primitive that was hit. */
	int32 MyItem;
	int32 Item;
	uint8 ElementIndex;

	/** The hit came from a blocking response. */
	uint8 bBlockingHit : 1;

	/** The trace started inside what it hit (an initial blocking overlap): Time 0. */
	uint8 bStartPenetrating : 1;

	/** The actor hit (the owner of the primitive). */
	FActorInstanceHandle HitObjectHandle;

	/** The primitive component hit, when it is one (static host geometry is not a component). */
	TWeakObjectPtr<UPrimitiveComponent> Component;

	FName BoneName;
	FName MyBoneName;

	FHitResult();
	explicit FHitResult(float InTime);
	explicit FHitResult(EForceInit InInit);
	explicit FHitResult(ENoInit NoInit);
	FHitResult(FVector Start, FVector End);

	/** Empty result: no hit, Time 1, every vector zero. */
	void Init();
	/** Empty result that remembers the trace's ends. */
	void Init(FVector Start, FVector End);

	/** Clears the result to no hit at InTime, keeping the trace's ends when asked. */
	void Reset(float InTime = 1.f, bool bPreserveTraceData = true);

	AActor* GetActor() const;
	UPrimitiveComponent* GetComponent() const;
	/** A blocking hit that did not start inside its shape. */
	bool IsValidBlockingHit() const { return bBlockingHit && !bStartPenetrating; }
	/** Alias of Item for hits against instanced geometry. */
	int32 GetItem() const { return Item; }
};
