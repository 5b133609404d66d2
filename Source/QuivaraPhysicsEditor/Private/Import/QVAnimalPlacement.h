// How an imported animal is fitted into the Third Person character: hip height, capsule, mesh
// placement and facing, top speed and the values derived from them. Lengths in cm, speeds in cm/s.
#pragma once

#include "CoreMinimal.h"

struct FReferenceSkeleton;

struct FQVAnimalPlacement
{
	/** Hip height after scaling (at least 10). */
	double HipHeight = 10.0;
	/** Lowest point after scaling (feet or bounds). */
	double Bottom = 0.0;
	/** Mesh yaw that turns the head to face forward, degrees. */
	double Yaw = 0.0;
	float CapsuleRadius = 15.f;
	float CapsuleHalfHeight = 16.f;
	/** Top walking speed (the rig's natural top speed, at least 60). */
	float TopSpeed = 60.f;

	FVector GetMeshLocation() const { return FVector(0.0, 0.0, -CapsuleHalfHeight - Bottom); }
	float GetMaxAcceleration() const { return TopSpeed * 0.2857143f; }
	float GetBrakingDeceleration() const { return TopSpeed * 0.4f; }
	float GetArmLength() const { return float(FMath::Max(4.5 * HipHeight, 400.0)); }
	FVector GetArmSocketOffset() const { return FVector(0.0, 0.0, 0.6 * HipHeight); }
	float GetSprintSpeed() const { return 1.6f * TopSpeed; }
	float GetSprintAcceleration() const { return 0.5f * GetSprintSpeed(); }
};

/**
 * The placement of an animal from its reference skeleton, the component-space reference pose of
 * its bones, the mesh's imported bounds, its natural-size scale and the rig's natural top speed.
 */
FQVAnimalPlacement ComputeAnimalPlacement(const FReferenceSkeleton& RefSkeleton, const TArray<FTransform>& ComponentSpaceRefPose,
	const FBoxSphereBounds& Bounds, float Scale, float NaturalTopSpeed);
