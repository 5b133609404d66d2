// The movement of a character: walking on the ground and falling, moved kinematically.
//
// Walking: the input (length at most 1) times MaxAcceleration accelerates the character; ground
// friction turns the velocity toward the input direction; the speed is capped at MaxWalkSpeed
// (times the input's length); without input the character brakes at BrakingDecelerationWalking
// plus friction to a stop; above a lowered cap it brakes down to it. The character follows the
// ground found by a trace under its centre: up and down steps of at most MaxStepHeight and slopes
// up to the walkable floor angle; higher steps and steeper slopes stop it; with no ground within
// MaxStepHeight below it falls under gravity until it lands. With bOrientRotationToMovement the
// character yaws toward its acceleration at RotationRate. Long frames are split in steps of at
// most MaxSimulationTimeStep. Units: cm, cm/s, cm/s^2, degrees, degrees per second.
#pragma once

#include "CoreMinimal.h"
#include "Engine/EngineTypes.h"
#include "Engine/HitResult.h"
#include "GameFramework/PawnMovementComponent.h"
#include "CharacterMovementComponent.generated.h"

class ACharacter;

/** What a floor check found under the character. */
struct ENGINE_API FFindFloorResult
{
	/** Something was hit below. */
	uint32 bBlockingHit : 1;
	/** The hit surface is walkable (normal Z at least the walkable floor Z). */
	uint32 bWalkableFloor : 1;
	/** The floor was found by a line trace (always, on the host). */
	uint32 bLineTrace : 1;
	/** Distance from the capsule's bottom to the floor, cm (negative when the floor is above it). */
	float FloorDist = 0.f;
	float LineDist = 0.f;
	FHitResult HitResult;

	FFindFloorResult();
	bool IsWalkableFloor() const { return bBlockingHit && bWalkableFloor; }
	void Clear();
	float GetDistanceToFloor() const { return FloorDist; }
};

UCLASS(BlueprintType)
class ENGINE_API UCharacterMovementComponent : public UPawnMovementComponent
{
	GENERATED_BODY()

public:
	UCharacterMovementComponent(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

	/** Multiplies the world's gravity. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Character Movement (General Settings)")
	float GravityScale = 1.f;

	/** Highest step the character walks up (and down without falling), cm. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Character Movement: Walking")
	float MaxStepHeight = 45.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Character Movement: Jumping / Falling")
	float JumpZVelocity = 420.f;

	/** Fraction of the input acceleration that steers the character while falling. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Character Movement: Jumping / Falling")
	float AirControl = 0.05f;

	/** Top speed when walking, cm/s. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Character Movement: Walking")
	float MaxWalkSpeed = 600.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Character Movement: Walking")
	float MaxWalkSpeedCrouched = 300.f;

	/** Lowest top speed a small analog input gives when walking, cm/s. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Character Movement: Walking")
	float MinAnalogWalkSpeed = 0.f;

	/** Deceleration when walking without input: a constant force against the velocity, cm/s^2. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Character Movement: Walking")
	float BrakingDecelerationWalking = 2048.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Character Movement: Jumping / Falling")
	float BrakingDecelerationFalling = 0.f;

	/** How fast the velocity turns toward the input; with bUseSeparateBrakingFriction off, also the braking friction. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Character Movement: Walking")
	float GroundFriction = 8.f;

	/** Multiplies the friction used when braking (2 for historical reasons; 1 is the true drag equation). */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Character Movement (General Settings)")
	float BrakingFrictionFactor = 2.f;

	/** Friction when braking, used instead of GroundFriction with bUseSeparateBrakingFriction. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Character Movement (General Settings)")
	float BrakingFriction = 0.f;

	/** Braking is integrated in steps of at most this, s (kept between 1/75 and 1/20). */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Character Movement (General Settings)")
	float BrakingSubStepTime = 1.f / 33.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Character Movement (General Settings)")
	bool bUseSeparateBrakingFriction = false;

	/** Most acceleration, cm/s^2. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Character Movement (General Settings)")
	float MaxAcceleration = 2048.f;

	/** Turning speed for bOrientRotationToMovement and bUseControllerDesiredRotation, degrees per second; negative turns at once. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Character Movement (Rotation Settings)")
	FRotator RotationRate = FRotator(0.f, 360.f, 0.f);

	/** Turn toward the acceleration (the input direction) at RotationRate. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Character Movement (Rotation Settings)")
	bool bOrientRotationToMovement = false;

	/** Turn toward the controller's desired rotation at RotationRate. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Character Movement (Rotation Settings)")
	bool bUseControllerDesiredRotation = false;

	/** Walking up a ramp keeps the horizontal speed (faster along the slope); off keeps the speed along the slope. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Character Movement: Walking")
	bool bMaintainHorizontalGroundVelocity = true;

	/** Longest step of one simulation iteration, s. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Character Movement (General Settings)")
	float MaxSimulationTimeStep = 0.05f;

	/** Most iterations per tick; the last one takes whatever time is left. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Character Movement (General Settings)")
	int32 MaxSimulationIterations = 8;

	/** The current movement mode; change it with SetMovementMode. */
	EMovementMode MovementMode = MOVE_Walking;
	/** The mode a character lands in. */
	EMovementMode DefaultLandMovementMode = MOVE_Walking;

	/** What the last floor check found. */
	FFindFloorResult CurrentFloor;

	// ---- Limits

	virtual float GetMaxSpeed() const override;
	virtual float GetMaxAcceleration() const { return MaxAcceleration; }
	virtual float GetMaxBrakingDeceleration() const;
	virtual float GetMinAnalogSpeed() const;
	/** Acceleration of the current input, cm/s^2. */
	FVector GetCurrentAcceleration() const { return Acceleration; }
	/** Length of the current input, 0 to 1. */
	float GetAnalogInputModifier() const { return AnalogInputModifier; }

	/** Steepest walkable slope, degrees from horizontal; sets the walkable floor Z too. */
	void SetWalkableFloorAngle(float InWalkableFloorAngle);
	float GetWalkableFloorAngle() const { return WalkableFloorAngle; }
	void SetWalkableFloorZ(float InWalkableFloorZ);
	float GetWalkableFloorZ() const { return WalkableFloorZ; }
	bool IsWalkable(const FHitResult& Hit) const;

	// ---- State

	void SetMovementMode(EMovementMode NewMovementMode, uint8 NewCustomMode = 0);
	bool IsMovingOnGround() const { return MovementMode == MOVE_Walking || MovementMode == MOVE_NavWalking; }
	bool IsWalking() const { return MovementMode == MOVE_Walking; }
	bool IsFalling() const { return MovementMode == MOVE_Falling; }

	ACharacter* GetCharacterOwner() const { return CharacterOwner; }

	/** Looks for ground under a capsule centre (within MaxStepHeight above its bottom to MaxStepHeight below). */
	virtual void FindFloor(const FVector& CapsuleLocation, FFindFloorResult& OutFloorResult, bool bCanUseCachedLocation,
		const FHitResult* DownwardSweepResult = nullptr) const;

	// ---- Simulation

	/** Updates the velocity for one step: friction toward the acceleration, braking without it, the speed cap. */
	virtual void CalcVelocity(float DeltaTime, float Friction, bool bFluid, float BrakingDeceleration);
	/** Slows the velocity by friction and deceleration, never past zero, in sub-steps of BrakingSubStepTime. */
	virtual void ApplyVelocityBraking(float DeltaTime, float Friction, float BrakingDeceleration);

	/** Turns the character for bOrientRotationToMovement / bUseControllerDesiredRotation. */
	virtual void PhysicsRotation(float DeltaTime);
	/** How far to turn in DeltaTime on each axis (360 for a negative rate). */
	virtual FRotator GetDeltaRotation(float DeltaTime) const;
	/** The rotation to turn toward for bOrientRotationToMovement: the acceleration's direction (the current one without input). */
	virtual FRotator ComputeOrientToMovementRotation(const FRotator& CurrentRotation, float DeltaTime, FRotator& DeltaRotation) const;

	virtual void TickComponent(float DeltaTime, enum ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override;
	virtual void SetUpdatedComponent(USceneComponent* NewUpdatedComponent) override;

protected:
	/** One tick of movement: input → acceleration, the mode's physics, rotation. */
	virtual void PerformMovement(float DeltaTime);
	virtual void PhysWalking(float DeltaTime, int32 Iterations);
	virtual void PhysFalling(float DeltaTime, int32 Iterations);
	/** The step to take with RemainingTime left: at most MaxSimulationTimeStep, all of it on the last iteration. */
	float GetSimulationTimeStep(float RemainingTime, int32 Iterations) const;
	/** Input with its vertical part removed (walking and falling characters move in the plane). */
	virtual FVector ConstrainInputAcceleration(const FVector& InputAcceleration) const;
	/** Input (length clamped to 1) × MaxAcceleration. */
	virtual FVector ScaleInputAcceleration(const FVector& InputAcceleration) const;
	/** Half height of the updated capsule (0 when the updated component is no capsule). */
	float GetCapsuleHalfHeight() const;

	FVector Acceleration = FVector::ZeroVector;
	float AnalogInputModifier = 0.f;
	float WalkableFloorAngle = 44.765f;
	float WalkableFloorZ = 0.71f;
	ACharacter* CharacterOwner = nullptr;
};
