// A sample animal as a player's character in a host world: a Character whose mesh is animated by
// the gait node alone, optionally with the ride component, possessed by a player controller whose
// keys the demo presses.
#pragma once

#include "CoreMinimal.h"
#include "DemoFeet.h"

class ACharacter;
class APlayerController;
class FHostWorld;
class UCharacterMovementComponent;
class UQuivaraRideComponent;
class USkeletalMesh;
class USkeletalMeshComponent;
struct FAnimNode_QuivaraGait;

struct FDemoCreatureOptions
{
	/** The capsule; the mesh hangs by its half height below the capsule's centre, so it stands on the floor. */
	float CapsuleRadius = 34.0f;
	float CapsuleHalfHeight = 88.0f;
	/** Adds the ride component, which takes over the movement's top speed and acceleration. */
	bool bWithRide = false;
	/** The movement's top walking speed (the ride keeps it as its normal speed), cm/s. */
	float MaxWalkSpeed = 600.0f;
	/** How quickly it speeds up with a key held and slows without, cm/s^2. */
	float MaxAcceleration = 2048.0f;
	float BrakingDeceleration = 2048.0f;
};

struct FDemoGaitCreature
{
	ACharacter* Character = nullptr;
	UCharacterMovementComponent* Movement = nullptr;
	USkeletalMeshComponent* Mesh = nullptr;
	FAnimNode_QuivaraGait* Gait = nullptr;
	UQuivaraRideComponent* Ride = nullptr;
	APlayerController* Player = nullptr;
	TArray<FDemoFoot> Feet;
	/** The rig's hip height in the reference pose, cm (the gait node measures the same). */
	double HipHeight = 0.0;

	/**
	 * Spawns the character standing at Location (its floor point) facing +X and begins play. False,
	 * with OutError set, when the mesh is not a four-legged or many-legged rig.
	 */
	bool Spawn(FHostWorld& World, USkeletalMesh* SkeletalMesh, const FVector& Location, const FDemoCreatureOptions& Options, FString& OutError);

	/** World position of a foot's ground point after the last frame. */
	FVector FootWorld(int32 Foot) const;

	/** World position of the floor under the character's capsule. */
	FVector FloorLocation() const;

	/** Ground speed, cm/s. */
	double GetSpeed() const;

	/** The gait the node reports after the last frame ("walk", "stand", ...). */
	FString GetGait() const;
};
