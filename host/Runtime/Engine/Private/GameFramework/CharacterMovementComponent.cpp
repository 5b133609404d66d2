#include "GameFramework/CharacterMovementComponent.h"

#include "CollisionQueryParams.h"
#include "Components/CapsuleComponent.h"
#include "Engine/World.h"
#include "GameFramework/Character.h"
#include "GameFramework/Controller.h"

namespace
{
	/** Shortest time step simulated, s. */
	constexpr float MinTickTime = 1.e-6f;

	/** Below this speed braking stops the character, cm/s. */
	constexpr double BrakeToStopVelocity = 10.0;

	/** Rotations closer than this per axis count as reached, degrees. */
	constexpr double RotationTolerance = 1.e-3;

	/** How far a turn of Rate degrees (per this step) takes Current toward Desired, by the shorter way round. */
	double FixedTurn(double Current, double Desired, double Rate)
	{
		if (Rate == 0.0)
		{
			return FRotator::ClampAxis(Current);
		}
		if (Rate >= 360.0)
		{
			return FRotator::ClampAxis(Desired);
		}
		const double Difference = FRotator::NormalizeAxis(Desired - Current);
		return FRotator::ClampAxis(Current + FMath::Clamp(Difference, -Rate, Rate));
	}

	double AxisDeltaRotation(double Rate, float DeltaTime)
	{
		// A negative rate turns at once.
		return Rate >= 0.0 ? FMath::Min(Rate * DeltaTime, 360.0) : 360.0;
	}
}

// ---- FFindFloorResult

FFindFloorResult::FFindFloorResult()
	: bBlockingHit(false)
	, bWalkableFloor(false)
	, bLineTrace(false)
{
}

void FFindFloorResult::Clear()
{
	bBlockingHit = false;
	bWalkableFloor = false;
	bLineTrace = false;
	FloorDist = 0.f;
	LineDist = 0.f;
	HitResult.Reset(1.f, false);
}

// ---- UCharacterMovementComponent

UCharacterMovementComponent::UCharacterMovementComponent(const FObjectInitializer& ObjectInitializer)
	: Super(ObjectInitializer)
{
	SetWalkableFloorAngle(44.765f);
}

void UCharacterMovementComponent::SetUpdatedComponent(USceneComponent* NewUpdatedComponent)
{
	Super::SetUpdatedComponent(NewUpdatedComponent);
	CharacterOwner = (PawnOwner && PawnOwner->IsA<ACharacter>()) ? static_cast<ACharacter*>(PawnOwner) : nullptr;
}

float UCharacterMovementComponent::GetMaxSpeed() const
{
	switch (MovementMode)
	{
	case MOVE_Walking:
	case MOVE_NavWalking:
	case MOVE_Falling:
		return MaxWalkSpeed;
	default:
		return 0.f;
	}
}

float UCharacterMovementComponent::GetMaxBrakingDeceleration() const
{
	switch (MovementMode)
	{
	case MOVE_Walking:
	case MOVE_NavWalking:
		return BrakingDecelerationWalking;
	case MOVE_Falling:
		return BrakingDecelerationFalling;
	default:
		return 0.f;
	}
}

float UCharacterMovementComponent::GetMinAnalogSpeed() const
{
	switch (MovementMode)
	{
	case MOVE_Walking:
	case MOVE_NavWalking:
	case MOVE_Falling:
		return MinAnalogWalkSpeed;
	default:
		return 0.f;
	}
}

void UCharacterMovementComponent::SetWalkableFloorAngle(float InWalkableFloorAngle)
{
	WalkableFloorAngle = FMath::Clamp(InWalkableFloorAngle, 0.f, 90.f);
	WalkableFloorZ = static_cast<float>(FMath::Cos(FMath::DegreesToRadians(double(WalkableFloorAngle))));
}

void UCharacterMovementComponent::SetWalkableFloorZ(float InWalkableFloorZ)
{
	WalkableFloorZ = FMath::Clamp(InWalkableFloorZ, 0.f, 1.f);
	WalkableFloorAngle = static_cast<float>(FMath::RadiansToDegrees(FMath::Acos(double(WalkableFloorZ))));
}

bool UCharacterMovementComponent::IsWalkable(const FHitResult& Hit) const
{
	return Hit.IsValidBlockingHit() && Hit.ImpactNormal.Z >= WalkableFloorZ;
}

void UCharacterMovementComponent::SetMovementMode(EMovementMode NewMovementMode, uint8 NewCustomMode)
{
	if (MovementMode == NewMovementMode)
	{
		return;
	}
	MovementMode = NewMovementMode;
	if (IsMovingOnGround())
	{
		Velocity.Z = 0.0;
	}
	else
	{
		CurrentFloor.Clear();
	}
}

float UCharacterMovementComponent::GetCapsuleHalfHeight() const
{
	if (UpdatedComponent && UpdatedComponent->IsA<UCapsuleComponent>())
	{
		return static_cast<const UCapsuleComponent*>(UpdatedComponent)->GetScaledCapsuleHalfHeight();
	}
	return 0.f;
}

void UCharacterMovementComponent::FindFloor(const FVector& CapsuleLocation, FFindFloorResult& OutFloorResult, bool bCanUseCachedLocation,
	const FHitResult* DownwardSweepResult) const
{
	OutFloorResult.Clear();
	const UWorld* World = GetWorld();
	if (!World)
	{
		return;
	}
	const double Bottom = CapsuleLocation.Z - GetCapsuleHalfHeight();
	const FVector Start(CapsuleLocation.X, CapsuleLocation.Y, Bottom + MaxStepHeight);
	const FVector End(CapsuleLocation.X, CapsuleLocation.Y, Bottom - MaxStepHeight);
	// The character's own geometry never holds it up.
	const FCollisionQueryParams Params(SCENE_QUERY_STAT(CharacterFindFloor), false, GetOwner());
	FHitResult Hit;
	if (World->LineTraceSingleByChannel(Hit, Start, End, ECC_Pawn, Params))
	{
		OutFloorResult.bBlockingHit = true;
		OutFloorResult.bLineTrace = true;
		OutFloorResult.bWalkableFloor = IsWalkable(Hit);
		OutFloorResult.FloorDist = static_cast<float>(Bottom - Hit.ImpactPoint.Z);
		OutFloorResult.LineDist = OutFloorResult.FloorDist;
		OutFloorResult.HitResult = Hit;
	}
}

FVector UCharacterMovementComponent::ConstrainInputAcceleration(const FVector& InputAcceleration) const
{
	if (InputAcceleration.Z != 0.0 && (IsMovingOnGround() || IsFalling()))
	{
		return FVector(InputAcceleration.X, InputAcceleration.Y, 0.0);
	}
	return InputAcceleration;
}

FVector UCharacterMovementComponent::ScaleInputAcceleration(const FVector& InputAcceleration) const
{
	return InputAcceleration.GetClampedToMaxSize(1.0) * GetMaxAcceleration();
}

void UCharacterMovementComponent::TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction)
{
	// The input of this frame is used up whether or not the character moves.
	const FVector InputVector = ConsumeInputVector();
	Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
	if (!UpdatedComponent || !PawnOwner || DeltaTime < MinTickTime)
	{
		return;
	}
	Acceleration = ScaleInputAcceleration(ConstrainInputAcceleration(InputVector));
	const double MaxAccel = GetMaxAcceleration();
	AnalogInputModifier = MaxAccel > 0.0 ? static_cast<float>(FMath::Clamp(Acceleration.Size() / MaxAccel, 0.0, 1.0)) : 0.f;
	PerformMovement(DeltaTime);
}

float UCharacterMovementComponent::GetSimulationTimeStep(float RemainingTime, int32 Iterations) const
{
	if (RemainingTime > MaxSimulationTimeStep && Iterations < MaxSimulationIterations)
	{
		// Halving keeps the last step from being a sliver.
		RemainingTime = FMath::Min(MaxSimulationTimeStep, RemainingTime * 0.5f);
	}
	return FMath::Max(MinTickTime, RemainingTime);
}

void UCharacterMovementComponent::PerformMovement(float DeltaTime)
{
	float RemainingTime = DeltaTime;
	int32 Iterations = 0;
	while (RemainingTime >= MinTickTime && Iterations < MaxSimulationIterations)
	{
		++Iterations;
		const float Step = FMath::Min(GetSimulationTimeStep(RemainingTime, Iterations), RemainingTime);
		RemainingTime -= Step;
		switch (MovementMode)
		{
		case MOVE_Walking:
		case MOVE_NavWalking:
			PhysWalking(Step, Iterations);
			break;
		case MOVE_Falling:
			PhysFalling(Step, Iterations);
			break;
		default:
			RemainingTime = 0.f;
			break;
		}
	}
	PhysicsRotation(DeltaTime);
	UpdateComponentVelocity();
}

void UCharacterMovementComponent::PhysWalking(float DeltaTime, int32 Iterations)
{
	Velocity.Z = 0.0;
	CalcVelocity(DeltaTime, GroundFriction, false, GetMaxBrakingDeceleration());

	const FVector OldLocation = UpdatedComponent->GetComponentLocation();
	const double HalfHeight = GetCapsuleHalfHeight();
	const FVector Delta = Velocity * DeltaTime;

	// Along the floor the character stands on: up a ramp the move rises with it.
	FVector Move(Delta.X, Delta.Y, 0.0);
	if (CurrentFloor.IsWalkableFloor() && !Delta.IsNearlyZero())
	{
		const FVector FloorNormal = CurrentFloor.HitResult.ImpactNormal;
		FVector RampMove(Delta.X, Delta.Y, -(FloorNormal.X * Delta.X + FloorNormal.Y * Delta.Y) / FloorNormal.Z);
		if (!bMaintainHorizontalGroundVelocity)
		{
			RampMove = RampMove.GetSafeNormal() * Delta.Size();
		}
		Move = FVector(RampMove.X, RampMove.Y, 0.0);
	}
	const FVector Target = OldLocation + Move;

	FFindFloorResult NewFloor;
	FindFloor(Target, NewFloor, false);
	const bool bWall = NewFloor.bBlockingHit && (NewFloor.HitResult.bStartPenetrating || (!NewFloor.bWalkableFloor && NewFloor.FloorDist < 0.f));
	if (bWall)
	{
		// Higher than a step, or a slope too steep to climb: the character stops against it.
		Velocity = FVector::ZeroVector;
		FindFloor(OldLocation, CurrentFloor, false);
		return;
	}
	if (NewFloor.IsWalkableFloor())
	{
		UpdatedComponent->SetWorldLocation(FVector(Target.X, Target.Y, NewFloor.HitResult.ImpactPoint.Z + HalfHeight));
		CurrentFloor = NewFloor;
		return;
	}
	// No ground within a step below: off the edge.
	UpdatedComponent->SetWorldLocation(Target);
	SetMovementMode(MOVE_Falling);
}

void UCharacterMovementComponent::PhysFalling(float DeltaTime, int32 Iterations)
{
	const FVector OldLocation = UpdatedComponent->GetComponentLocation();
	const FVector OldVelocity = Velocity;
	const double HalfHeight = GetCapsuleHalfHeight();

	// Steering in the air: a fraction of the input, no friction.
	const FVector SavedAcceleration = Acceleration;
	Acceleration = FVector(Acceleration.X, Acceleration.Y, 0.0) * AirControl;
	const double VerticalSpeed = Velocity.Z;
	Velocity.Z = 0.0;
	CalcVelocity(DeltaTime, 0.f, false, GetMaxBrakingDeceleration());
	Acceleration = SavedAcceleration;
	Velocity.Z = VerticalSpeed + double(GetGravityZ()) * GravityScale * DeltaTime;

	const FVector Delta = (OldVelocity + Velocity) * (0.5 * DeltaTime);
	const FVector OldBottom = OldLocation - FVector(0.0, 0.0, HalfHeight);
	const FVector NewBottom = OldBottom + Delta;
	const UWorld* World = GetWorld();
	FHitResult Hit;
	const FCollisionQueryParams Params(SCENE_QUERY_STAT(CharacterFalling), false, GetOwner());
	if (Delta.Z < 0.0 && World && World->LineTraceSingleByChannel(Hit, OldBottom, NewBottom, ECC_Pawn, Params) && !Hit.bStartPenetrating)
	{
		// Landed: on the surface, walking again (on any surface: the host does not slide down steep ones).
		UpdatedComponent->SetWorldLocation(Hit.ImpactPoint + FVector(0.0, 0.0, HalfHeight));
		Velocity.Z = 0.0;
		SetMovementMode(DefaultLandMovementMode);
		CurrentFloor.Clear();
		CurrentFloor.bBlockingHit = true;
		CurrentFloor.bLineTrace = true;
		CurrentFloor.bWalkableFloor = IsWalkable(Hit);
		CurrentFloor.HitResult = Hit;
		return;
	}
	UpdatedComponent->SetWorldLocation(OldLocation + Delta);
}

void UCharacterMovementComponent::CalcVelocity(float DeltaTime, float Friction, bool bFluid, float BrakingDeceleration)
{
	if (DeltaTime < MinTickTime)
	{
		return;
	}
	Friction = FMath::Max(0.f, Friction);
	const double MaxSpeed = GetMaxSpeed();
	const double MaxInputSpeed = FMath::Max(MaxSpeed * AnalogInputModifier, double(GetMinAnalogSpeed()));
	const bool bZeroAcceleration = Acceleration.IsZero();
	const bool bVelocityOverMax = IsExceedingMaxSpeed(static_cast<float>(MaxSpeed));

	if (bZeroAcceleration || bVelocityOverMax)
	{
		// Brake without input, or down to the cap when above it.
		const FVector OldVelocity = Velocity;
		ApplyVelocityBraking(DeltaTime, bUseSeparateBrakingFriction ? BrakingFriction : Friction, BrakingDeceleration);
		// Braking toward a lowered cap while still pushing forward stops at the cap, not below it.
		if (bVelocityOverMax && Velocity.SizeSquared() < MaxSpeed * MaxSpeed && FVector::DotProduct(Acceleration, OldVelocity) > 0.0)
		{
			Velocity = OldVelocity.GetSafeNormal() * MaxSpeed;
		}
	}
	else
	{
		// Friction turns the velocity toward the input direction, keeping its speed.
		const FVector AccelDir = Acceleration.GetSafeNormal();
		const double Speed = Velocity.Size();
		Velocity = Velocity - (Velocity - AccelDir * Speed) * FMath::Min(double(DeltaTime) * Friction, 1.0);
	}

	if (!bZeroAcceleration)
	{
		// Above the input's cap (braking toward it) the speed may not grow; below it, up to the cap.
		const double NewMaxInputSpeed = IsExceedingMaxSpeed(static_cast<float>(MaxInputSpeed)) ? Velocity.Size() : MaxInputSpeed;
		Velocity += Acceleration * DeltaTime;
		Velocity = Velocity.GetClampedToMaxSize(NewMaxInputSpeed);
	}
}

void UCharacterMovementComponent::ApplyVelocityBraking(float DeltaTime, float Friction, float BrakingDeceleration)
{
	if (Velocity.IsZero() || DeltaTime < MinTickTime)
	{
		return;
	}
	const double FrictionValue = FMath::Max(0.0, double(Friction) * FMath::Max(0.f, BrakingFrictionFactor));
	const double Deceleration = FMath::Max(0.f, BrakingDeceleration);
	const bool bZeroFriction = FrictionValue == 0.0;
	const bool bZeroBraking = Deceleration == 0.0;
	if (bZeroFriction && bZeroBraking)
	{
		return;
	}

	const FVector OldVelocity = Velocity;
	const FVector ReverseAcceleration = bZeroBraking ? FVector::ZeroVector : OldVelocity.GetSafeNormal() * -Deceleration;
	const double MaxStep = FMath::Clamp(double(BrakingSubStepTime), 1.0 / 75.0, 1.0 / 20.0);
	double Remaining = DeltaTime;
	while (Remaining >= MinTickTime)
	{
		// Constant deceleration alone integrates exactly in one step; friction needs small ones.
		const double Step = (Remaining > MaxStep && !bZeroFriction) ? FMath::Min(MaxStep, Remaining * 0.5) : Remaining;
		Remaining -= Step;
		Velocity = Velocity + (Velocity * -FrictionValue + ReverseAcceleration) * Step;
		// Braking never reverses the direction.
		if (FVector::DotProduct(Velocity, OldVelocity) <= 0.0)
		{
			Velocity = FVector::ZeroVector;
			return;
		}
	}
	const double SpeedSquared = Velocity.SizeSquared();
	if (SpeedSquared <= UE_KINDA_SMALL_NUMBER || (!bZeroBraking && SpeedSquared <= BrakeToStopVelocity * BrakeToStopVelocity))
	{
		Velocity = FVector::ZeroVector;
	}
}

FRotator UCharacterMovementComponent::GetDeltaRotation(float DeltaTime) const
{
	return FRotator(AxisDeltaRotation(RotationRate.Pitch, DeltaTime), AxisDeltaRotation(RotationRate.Yaw, DeltaTime),
		AxisDeltaRotation(RotationRate.Roll, DeltaTime));
}

FRotator UCharacterMovementComponent::ComputeOrientToMovementRotation(const FRotator& CurrentRotation, float DeltaTime, FRotator& DeltaRotation) const
{
	if (Acceleration.SizeSquared() < UE_KINDA_SMALL_NUMBER)
	{
		// Without input the character keeps facing where it faces.
		return CurrentRotation;
	}
	return Acceleration.GetSafeNormal().Rotation();
}

void UCharacterMovementComponent::PhysicsRotation(float DeltaTime)
{
	if (!(bOrientRotationToMovement || bUseControllerDesiredRotation) || !UpdatedComponent)
	{
		return;
	}
	const FRotator CurrentRotation = UpdatedComponent->GetComponentRotation().GetNormalized();
	FRotator DeltaRotation = GetDeltaRotation(DeltaTime);
	FRotator DesiredRotation = CurrentRotation;
	if (bOrientRotationToMovement)
	{
		DesiredRotation = ComputeOrientToMovementRotation(CurrentRotation, DeltaTime, DeltaRotation);
	}
	else if (const AController* Controller = PawnOwner ? PawnOwner->GetController() : nullptr)
	{
		DesiredRotation = Controller->GetDesiredRotation();
	}
	else
	{
		return;
	}
	// Walking and falling characters stay upright.
	if (IsMovingOnGround() || IsFalling())
	{
		DesiredRotation.Pitch = 0.0;
		DesiredRotation.Roll = 0.0;
	}
	DesiredRotation = DesiredRotation.GetNormalized();
	if (CurrentRotation.Equals(DesiredRotation, RotationTolerance))
	{
		return;
	}
	FRotator NewRotation = CurrentRotation;
	NewRotation.Pitch = FixedTurn(CurrentRotation.Pitch, DesiredRotation.Pitch, DeltaRotation.Pitch);
	NewRotation.Yaw = FixedTurn(CurrentRotation.Yaw, DesiredRotation.Yaw, DeltaRotation.Yaw);
	NewRotation.Roll = FixedTurn(CurrentRotation.Roll, DesiredRotation.Roll, DeltaRotation.Roll);
	UpdatedComponent->SetWorldRotation(NewRotation);
}
