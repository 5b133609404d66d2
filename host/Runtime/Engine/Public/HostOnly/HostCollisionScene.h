// Host-only: the static collision geometry of a world, placed by tests and the demo (flat
// ground, ramps and steps as boxes, height fields with holes), and line traces against it.
// Plugin code never includes this header; it reaches the geometry through UWorld's traces.
#pragma once

#include "CoreMinimal.h"
#include "Templates/Function.h"
#include "CollisionQueryParams.h"
#include "Engine/EngineTypes.h"
#include "Engine/HitResult.h"
#include "UObject/WeakObjectPtrTemplates.h"

class AActor;

enum class EHostCollisionShape : uint8
{
	/** Infinite plane; the half-space behind its normal is solid. */
	Plane,
	/** Oriented box. */
	Box,
	/** Grid of heights, two triangles per cell; solid below the surface. */
	HeightField,
};

/** Which traces see a primitive: simple (shape) traces, complex (triangle) traces, or both. */
enum class EHostCollisionComplexity : uint8
{
	SimpleAndComplex,
	SimpleOnly,
	ComplexOnly,
};

/** Heights over an axis-aligned grid. Units: cm. */
struct ENGINE_API FHostHeightField
{
	/** World position of vertex (0, 0); heights are added to its Z. */
	FVector Origin = FVector::ZeroVector;
	/** Spacing of the vertices along X and Y. */
	double CellSize = 100.0;
	/** Vertex counts along X and Y (at least 2 each for any surface). */
	int32 NumX = 0;
	int32 NumY = 0;
	/** NumX * NumY heights, X fastest: Heights[Y * NumX + X]. */
	TArray<double> Heights;
	/** (NumX - 1) * (NumY - 1) flags, X fastest; a hole cell has no surface. Empty: no holes. */
	TArray<bool> HoleCells;

	bool IsValid() const;
	/** Surface height at a world XY; false outside the field or over a hole. */
	bool GetHeightAt(double X, double Y, double& OutZ) const;
	bool IsHole(int32 CellX, int32 CellY) const;
};

/** One piece of static geometry and how it answers queries. */
struct ENGINE_API FHostCollisionPrimitive
{
	FName Name;
	EHostCollisionShape Shape = EHostCollisionShape::Box;
	/** Plane: a point on it (translation) and its normal (the rotated Z axis). Box: centre and rotation. Scale is not used. */
	FTransform Transform = FTransform::Identity;
	/** Box half size along its own axes. */
	FVector BoxExtent = FVector(50.0, 50.0, 50.0);
	FHostHeightField HeightField;

	/** The actor the geometry belongs to (queries that ignore it skip it); none by default. */
	TWeakObjectPtr<AActor> Owner;
	/** The object channel the geometry is on, for the query's responses. */
	ECollisionChannel ObjectType = ECC_WorldStatic;
	/** Its response to each trace channel: Block on every channel by default. */
	FCollisionResponseContainer Responses;
	EHostCollisionComplexity Complexity = EHostCollisionComplexity::SimpleAndComplex;
	bool bEnabled = true;

	FHostCollisionPrimitive& SetName(FName InName);
	FHostCollisionPrimitive& SetOwner(AActor* InOwner);
	FHostCollisionPrimitive& SetObjectType(ECollisionChannel InObjectType);
	FHostCollisionPrimitive& SetResponseToChannel(ECollisionChannel Channel, ECollisionResponse Response);
	FHostCollisionPrimitive& SetResponseToAllChannels(ECollisionResponse Response);
	FHostCollisionPrimitive& SetComplexity(EHostCollisionComplexity InComplexity);

	/** Box: the outward normal of its top face (its rotated Z axis). */
	FVector GetUpVector() const { return Transform.GetRotation().GetAxisZ(); }
};

/** What one trace asked and found, for tests that check how geometry was queried. */
struct ENGINE_API FHostTraceRecord
{
	FName TraceTag;
	FName OwnerTag;
	/** The stat the query was timed under (its name, "STAT_QuivaraGait" style), empty without one. */
	FString StatName;
	ECollisionChannel TraceChannel = ECC_Visibility;
	bool bTraceComplex = false;
	/** Query ids of the ignored actors (AActor::HostGetQueryId). */
	TArray<uint32> IgnoredActorIds;
	FVector Start = FVector::ZeroVector;
	FVector End = FVector::ZeroVector;
	bool bBlockingHit = false;
	FHitResult Hit;
};

class ENGINE_API FHostCollisionScene
{
public:
	using FTraceObserver = TFunction<void(const FHostTraceRecord&)>;

	FHostCollisionScene();
	~FHostCollisionScene();
	FHostCollisionScene(const FHostCollisionScene&) = delete;
	FHostCollisionScene& operator=(const FHostCollisionScene&) = delete;

	/** Infinite plane through Point; solid behind Normal. */
	FHostCollisionPrimitive& AddPlane(const FVector& Point, const FVector& Normal);
	/** Flat ground: the plane Z = Height, facing up. */
	FHostCollisionPrimitive& AddGround(double Height = 0.0);
	/** Box of half size Extent around Center, turned by Rotation. */
	FHostCollisionPrimitive& AddBox(const FVector& Center, const FVector& Extent, const FRotator& Rotation = FRotator::ZeroRotator);
	FHostCollisionPrimitive& AddBox(const FVector& Center, const FVector& Extent, const FQuat& Rotation);
	/**
	 * A ramp: a slab whose top face starts at BottomEdgeCenter and rises at AngleDegrees along
	 * the horizontal Direction for Length (measured along the slope), Width wide, Thickness thick
	 * below the top face.
	 */
	FHostCollisionPrimitive& AddRamp(const FVector& BottomEdgeCenter, const FVector& Direction, double AngleDegrees, double Length, double Width,
		double Thickness = 20.0);
	/** A height field; invalid input (too few vertices, wrong array sizes) gives one that nothing hits. */
	FHostCollisionPrimitive& AddHeightField(const FHostHeightField& HeightField);

	int32 Num() const { return Primitives.Num(); }
	FHostCollisionPrimitive& Get(int32 Index) { return *Primitives[Index]; }
	const FHostCollisionPrimitive& Get(int32 Index) const { return *Primitives[Index]; }
	/** Removes one primitive (references to others stay valid). */
	void Remove(const FHostCollisionPrimitive& Primitive);
	void Reset();

	/**
	 * The nearest blocking hit along Start → End: a primitive blocks when it is enabled, is seen
	 * by the query's complexity, does not belong to an ignored actor, and both its response to
	 * TraceChannel and the query's response to its object type are Block. A trace that starts
	 * inside a solid hits at Time 0 with bStartPenetrating set. OutHit is reset first; false on a
	 * miss (Time 1).
	 */
	bool LineTraceSingle(FHitResult& OutHit, const FVector& Start, const FVector& End, ECollisionChannel TraceChannel,
		const FCollisionQueryParams& Params, const FCollisionResponseParams& ResponseParams) const;

	/** Called after every trace with what it asked and found; returns a handle for RemoveTraceObserver. */
	int32 AddTraceObserver(FTraceObserver Observer);
	void RemoveTraceObserver(int32 Handle);

private:
	FHostCollisionPrimitive& Add(EHostCollisionShape Shape);

	struct FObserver
	{
		int32 Handle = 0;
		FTraceObserver Function;
	};

	TArray<FHostCollisionPrimitive*> Primitives;
	TArray<FObserver> Observers;
	int32 NextObserverHandle = 1;
};
