// Parameters of a collision query (a trace): its tag and stat for profiling, simple or complex
// collision, the actors and components it ignores, and the responses it has to each channel.
#pragma once

#include "CoreMinimal.h"
#include "Containers/ContainerAllocationPolicies.h"
#include "Engine/EngineTypes.h"
#include "Stats/Stats.h"

class AActor;
class UPrimitiveComponent;

DECLARE_STATS_GROUP(TEXT("CollisionTags"), STATGROUP_CollisionTags, STATCAT_Advanced);

/** The cycle stat of a named scene query. */
#define SCENE_QUERY_STAT_ONLY(X) QUICK_USE_CYCLE_STAT(X, STATGROUP_CollisionTags)
/** The trace tag of a named scene query. */
#define SCENE_QUERY_STAT_NAME_ONLY(X) \
	[]() \
	{ \
		static const FName StaticName(#X); \
		return StaticName; \
	}()
/** The first two arguments of FCollisionQueryParams: the trace tag and its stat. */
#define SCENE_QUERY_STAT(X) SCENE_QUERY_STAT_NAME_ONLY(X), SCENE_QUERY_STAT_ONLY(X)

/** Which primitives a query considers by how they move. */
enum class EQueryMobilityType
{
	Any,
	Static,
	Dynamic,
};

/** Parameters passed to a collision query. */
struct ENGINE_API FCollisionQueryParams
{
	/** Actors to ignore, by id. */
	typedef TArray<uint32, TInlineAllocator<4>> IgnoreSourceObjectsArrayType;
	typedef IgnoreSourceObjectsArrayType IgnoreActorsArrayType;
	/** Components to ignore, by id. */
	typedef TArray<uint32, TInlineAllocator<8>> IgnoreComponentsArrayType;

	/** Tag used to provide extra information or filtering for debugging of the trace (e.g. collision analyzer). */
	FName TraceTag;

	/** Tag used to indicate an owner for this trace. */
	FName OwnerTag;

	/** Whether we should trace against complex collision (triangles) instead of simple shapes. */
	bool bTraceComplex = false;

	/** Whether we want to find out initial overlap or not. If true, it will return if this was initial overlap. */
	bool bFindInitialOverlaps = true;

	/** Whether we want to return the triangle face index for complex static mesh traces. */
	bool bReturnFaceIndex = false;

	/** Whether we want to include the physical material in the results. */
	bool bReturnPhysicalMaterial = false;

	/** Whether to ignore blocking results. */
	bool bIgnoreBlocks = false;

	/** Whether to ignore touch/overlap results. */
	bool bIgnoreTouches = false;

	/** Whether to skip narrow phase checks (only for overlaps). */
	bool bSkipNarrowPhase = false;

	/** Whether to ignore traces to the cluster union and trace against its children instead. */
	bool bTraceIntoSubComponents = true;

	/** Filters the primitives by mobility. The host's static geometry counts as Static. */
	EQueryMobilityType MobilityType = EQueryMobilityType::Any;

	/** The cycle stat the query is timed under. */
	TStatId StatId;

	FCollisionQueryParams();
	FCollisionQueryParams(FName InTraceTag, bool bInTraceComplex = false, const AActor* InIgnoreActor = nullptr);
	FCollisionQueryParams(FName InTraceTag, const TStatId& InStatId, bool bInTraceComplex = false, const AActor* InIgnoreActor = nullptr);

	/** Add an actor for this trace to ignore (null ignores nothing). */
	void AddIgnoredActor(const AActor* InIgnoreActor);
	/** Add an actor by id for this trace to ignore. */
	void AddIgnoredActor(const uint32 InIgnoreActorID);
	void AddIgnoredActors(const TArray<AActor*>& InIgnoreActors);
	void AddIgnoredActors(const TArray<const AActor*>& InIgnoreActors);
	void ClearIgnoredActors();
	const IgnoreActorsArrayType& GetIgnoredActors() const { return IgnoreActors; }
	const IgnoreSourceObjectsArrayType& GetIgnoredSourceObjects() const { return IgnoreActors; }

	/** Add a component for this trace to ignore. */
	void AddIgnoredComponent(const UPrimitiveComponent* InIgnoreComponent);
	void ClearIgnoredComponents();
	const IgnoreComponentsArrayType& GetIgnoredComponents() const { return IgnoreComponents; }

	/** True when the actor is in the ignore list. */
	bool HostIsActorIgnored(const AActor* Actor) const;

	FString ToString() const;

	/** Default parameters, so callers need not construct them every time. */
	static FCollisionQueryParams DefaultQueryParam;

private:
	IgnoreActorsArrayType IgnoreActors;
	IgnoreComponentsArrayType IgnoreComponents;
};

/** The responses of a query to each channel of the primitives it meets. */
struct ENGINE_API FCollisionResponseParams
{
	FCollisionResponseContainer CollisionResponse;

	FCollisionResponseParams(ECollisionResponse DefaultResponse = ECR_Block);
	FCollisionResponseParams(const FCollisionResponseContainer& ResponseContainer);

	/** Block on every channel. */
	static FCollisionResponseParams DefaultResponseParam;
};
