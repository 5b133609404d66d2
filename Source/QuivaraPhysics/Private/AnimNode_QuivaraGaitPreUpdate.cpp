// Gait node, game thread: owner motion, turn rate, component scale and the ground traces under the feet. Everything here
// is stored in plain node members that the evaluation reads later in the same frame; no trace is made elsewhere.
#include "AnimNode_QuivaraGait.h"

#include "Animation/AnimInstance.h"
#include "CollisionQueryParams.h"
#include "Components/SkeletalMeshComponent.h"
#include "Engine/HitResult.h"
#include "Engine/World.h"
#include "GameFramework/Actor.h"
#include "Gait/QVGaitConstants.h"
#include "Gait/QVMultiLegRig.h"
#include "Gait/QVQuadrupedRig.h"
#include "Gait/QVRigidFrame.h"

namespace
{
	// Shortest frame time (s) over which displacement and turning are measured.
	constexpr double MinMeasureTime = 0.0001;

	// Foot traces start and end this far (cm) beyond the step limit.
	constexpr double FootTraceSlack = 5.0;

	// The many-legged body trace reaches this many hip heights below the pelvis.
	constexpr double MultiLegBodyTraceDepth = 2.5;

	// Ground steeper than 60 degrees counts as level for the hoof tilt.
	constexpr double MinNormalUp = 0.5;

	/**
	 * A velocity the gait can work with: every component within the single-precision range. NaN, infinite or larger
	 * values (a broken movement, a division by a zero time) count as no velocity reported.
	 */
	bool IsUsableVelocity(const FVector& Velocity)
	{
		constexpr double Largest = 3.4028234663852886e38; // the largest single-precision value
		return FMath::Abs(Velocity.X) <= Largest && FMath::Abs(Velocity.Y) <= Largest && FMath::Abs(Velocity.Z) <= Largest;
	}

	FCollisionQueryParams MakeGroundQueryParams(const AActor* Owner)
	{
		return FCollisionQueryParams(SCENE_QUERY_STAT(QuivaraGait), false, Owner);
	}

	/**
	 * The part of a rise (cm) of the body's ground that the component made with it: the component riding up a ramp
	 * or a step on its floor. Zero when only one of them moved (a jump, a landing, ground passing under a body in
	 * the air) or when they moved in opposite directions.
	 */
	double SharedRise(double GroundRise, double ComponentRise)
	{
		if (GroundRise * ComponentRise <= 0.0)
		{
			return 0.0;
		}
		return GroundRise > 0.0 ? FMath::Min(GroundRise, ComponentRise) : FMath::Max(GroundRise, ComponentRise);
	}

	/**
	 * A smoothed ground height, measured from the body's ground, after that ground rose by Rise under the body: it
	 * is lowered by as much so that what it stands for stays where it is in the world, within the step limit.
	 * Smoothing then softens changes of the terrain under a foot and never the body's own climb.
	 */
	void CarryAgainstRise(double& Height, double Rise, double StepLimit)
	{
		Height = FMath::Clamp(Height - Rise, -StepLimit, StepLimit);
	}

	/** Height of the ground under (X, Y) relative to the body's ground, within +/- the step limit; false on a miss. */
	bool TraceFootGround(const UWorld& World, const FCollisionQueryParams& Params, ECollisionChannel Channel, double X, double Y, double Z, double StepLimit,
		double BodyGroundZ, double& OutHeight, FVector& OutNormal)
	{
		FHitResult Hit;
		const FVector Start(X, Y, Z + StepLimit + FootTraceSlack);
		const FVector End(X, Y, Z - StepLimit - FootTraceSlack);
		if (!World.LineTraceSingleByChannel(Hit, Start, End, Channel, Params))
		{
			return false;
		}
		OutHeight = FMath::Clamp(Hit.ImpactPoint.Z - BodyGroundZ, -StepLimit, StepLimit);
		OutNormal = Hit.ImpactNormal;
		return true;
	}
}

void FAnimNode_QuivaraGait::PreUpdate(const UAnimInstance* InAnimInstance)
{
	if (InAnimInstance == nullptr)
	{
		return;
	}
	const USkeletalMeshComponent* Component = InAnimInstance->GetSkelMeshComponent();
	if (Component == nullptr)
	{
		return;
	}

	const AActor* Owner = Component->GetOwner();
	const FTransform& ComponentTransform = Component->GetComponentTransform();
	const FQuat Rotation = ComponentTransform.GetRotation();
	const FVector Location = ComponentTransform.GetTranslation();
	const FVector Scale3D = ComponentTransform.GetScale3D();
	const double Dt = DeltaTime;

	const float LargestScale = static_cast<float>(FMath::Max3(FMath::Abs(Scale3D.X), FMath::Abs(Scale3D.Y), FMath::Abs(Scale3D.Z)));
	Scale = FMath::Max(static_cast<double>(LargestScale), QVGait::MinComponentScale);

	// An owner that reports no velocity while its component moves (moved by a script) is measured by displacement.
	FVector Velocity = Owner != nullptr ? Owner->GetVelocity() : FVector::ZeroVector;
	if (!IsUsableVelocity(Velocity))
	{
		Velocity = FVector::ZeroVector;
	}
	if (Velocity.IsNearlyZero() && bHavePrevious && Dt > MinMeasureTime)
	{
		Velocity = (Location - PreviousTransform.GetTranslation()) / Dt;
		if (!IsUsableVelocity(Velocity))
		{
			Velocity = FVector::ZeroVector;
		}
	}
	OwnerVelocity = Velocity;

	if (bHavePrevious && Dt > MinMeasureTime)
	{
		TurnRate = (Rotation * PreviousTransform.GetRotation().Inverse()).GetTwistAngle(FVector::UpVector) / Dt;
	}
	const double ComponentRise = bHavePrevious ? Location.Z - PreviousTransform.GetTranslation().Z : 0.0;

	PreviousTransform = FTransform(Rotation, Location, FVector::OneVector);
	bHavePrevious = true;

	const UWorld* World = Component->GetWorld();
	if (MultiLeg.IsValid())
	{
		TraceMultiLegGround_GameThread(World, Owner, ComponentRise);
	}
	else
	{
		TraceQuadrupedGround_GameThread(World, Owner, ComponentRise);
	}
}

void FAnimNode_QuivaraGait::TraceQuadrupedGround_GameThread(const UWorld* World, const AActor* Owner, double ComponentRise)
{
	if (!bFollowGround || !Quadruped.bValid || World == nullptr || !bFeetValid)
	{
		bHaveBodyGround = false;
		for (int32 Leg = 0; Leg < QVGait::QuadrupedLegCount; ++Leg)
		{
			GroundHeight[Leg] = 0.0;
			GroundNormal[Leg] = FVector::UpVector;
		}
		return;
	}

	const double HipHeight = Quadruped.HipHeight;
	const double StepLimit = MaxStepHeight * HipHeight;
	const FTransform& Unscaled = PreviousTransform;
	const FCollisionQueryParams Params = MakeGroundQueryParams(Owner);
	const ECollisionChannel Channel = GroundChannel;

	// The body's own ground: the floor under the component's origin, where the character's movement keeps the
	// component standing. Feet are placed from the component, so their ground is measured from that same floor.
	const FVector BodyPoint = Unscaled.GetTranslation();
	FHitResult BodyHit;
	const bool bBodyHit = World->LineTraceSingleByChannel(BodyHit, FVector(BodyPoint.X, BodyPoint.Y, BodyPoint.Z + HipHeight),
		FVector(BodyPoint.X, BodyPoint.Y, BodyPoint.Z - HipHeight), Channel, Params);
	const double Rise = bBodyHit && bHaveBodyGround ? SharedRise(BodyHit.ImpactPoint.Z - LastBodyGround, ComponentRise) : 0.0;
	bHaveBodyGround = bBodyHit;
	LastBodyGround = bBodyHit ? BodyHit.ImpactPoint.Z : 0.0;
	if (Rise != 0.0)
	{
		for (int32 Leg = 0; Leg < QVGait::QuadrupedLegCount; ++Leg)
		{
			CarryAgainstRise(SmoothedGround[Leg], Rise, StepLimit);
			CarryAgainstRise(LiftOffGround[Leg], Rise, StepLimit);
		}
		CarryAgainstRise(HindGround, Rise, StepLimit);
	}

	for (int32 Leg = 0; Leg < QVGait::QuadrupedLegCount; ++Leg)
	{
		GroundHeight[Leg] = 0.0;
		GroundNormal[Leg] = FVector::UpVector;
		if (!bBodyHit)
		{
			continue;
		}
		const double RestZ = QVGait::RigToWorld(Quadruped.BodyFrame, Unscaled, Quadruped.Legs[Leg].RestPoint).Z;
		double Height = 0.0;
		FVector Normal = FVector::UpVector;
		if (TraceFootGround(*World, Params, Channel, FootTarget[Leg].X, FootTarget[Leg].Y, RestZ, StepLimit, BodyHit.ImpactPoint.Z, Height, Normal))
		{
			GroundHeight[Leg] = Height;
			GroundNormal[Leg] = Normal.Z > MinNormalUp ? Normal : FVector::UpVector;
		}
	}
}

void FAnimNode_QuivaraGait::TraceMultiLegGround_GameThread(const UWorld* World, const AActor* Owner, double ComponentRise)
{
	FMultiLegSolver& Solver = *MultiLeg;
	const int32 LimbCount = Solver.Limbs.Num();
	if (!bFollowGround || World == nullptr || !Solver.bFeetValid)
	{
		bHaveBodyGround = false;
		for (int32 Limb = 0; Limb < LimbCount; ++Limb)
		{
			Solver.LimbGround[Limb] = 0.0;
		}
		return;
	}

	const double HipHeight = Solver.HipHeight;
	const double StepLimit = MaxStepHeight * HipHeight;
	const FTransform& Unscaled = PreviousTransform;
	const FCollisionQueryParams Params = MakeGroundQueryParams(Owner);
	const ECollisionChannel Channel = GroundChannel;

	const FVector Pelvis = Unscaled.TransformPosition(QVGait::GetOrigin(Solver.BodyFrame));
	FHitResult BodyHit;
	const bool bBodyHit = World->LineTraceSingleByChannel(BodyHit, FVector(Pelvis.X, Pelvis.Y, Pelvis.Z + HipHeight),
		FVector(Pelvis.X, Pelvis.Y, Pelvis.Z - MultiLegBodyTraceDepth * HipHeight), Channel, Params);
	const double Rise = bBodyHit && bHaveBodyGround ? SharedRise(BodyHit.ImpactPoint.Z - LastBodyGround, ComponentRise) : 0.0;
	bHaveBodyGround = bBodyHit;
	LastBodyGround = bBodyHit ? BodyHit.ImpactPoint.Z : 0.0;
	if (Rise != 0.0)
	{
		for (int32 Limb = 0; Limb < LimbCount; ++Limb)
		{
			CarryAgainstRise(Solver.SmoothedLimbGround[Limb], Rise, StepLimit);
			CarryAgainstRise(Solver.LimbLiftOffGround[Limb], Rise, StepLimit);
		}
		CarryAgainstRise(Solver.BodyHeight, Rise, StepLimit);
	}

	for (int32 Limb = 0; Limb < LimbCount; ++Limb)
	{
		Solver.LimbGround[Limb] = 0.0;
		if (!bBodyHit)
		{
			continue;
		}
		const double TipZ = QVGait::RigToWorld(Solver.BodyFrame, Unscaled, Solver.Limbs[Limb].TipPosition).Z;
		const FVector& Target = Solver.LimbFootTarget[Limb];
		double Height = 0.0;
		FVector Normal = FVector::UpVector;
		if (TraceFootGround(*World, Params, Channel, Target.X, Target.Y, TipZ, StepLimit, BodyHit.ImpactPoint.Z, Height, Normal))
		{
			Solver.LimbGround[Limb] = Height;
		}
	}
}
