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

	FCollisionQueryParams MakeGroundQueryParams(const AActor* Owner)
	{
		return FCollisionQueryParams(SCENE_QUERY_STAT(QuivaraGait), false, Owner);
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
	if (QVGait::IsNearlyZeroVector(Velocity) && bHavePrevious && Dt > MinMeasureTime)
	{
		Velocity = (Location - PreviousTransform.GetTranslation()) / Dt;
	}
	OwnerVelocity = Velocity;

	if (bHavePrevious && Dt > MinMeasureTime)
	{
		TurnRate = (Rotation * PreviousTransform.GetRotation().Inverse()).GetTwistAngle(FVector::UpVector) / Dt;
	}

	PreviousTransform = FTransform(Rotation, Location, FVector::OneVector);
	bHavePrevious = true;

	const UWorld* World = Component->GetWorld();
	if (MultiLeg.IsValid())
	{
		TraceMultiLegGround_GameThread(World, Owner);
	}
	else
	{
		TraceQuadrupedGround_GameThread(World, Owner);
	}
}

void FAnimNode_QuivaraGait::TraceQuadrupedGround_GameThread(const UWorld* World, const AActor* Owner)
{
	if (!bFollowGround || !Quadruped.bValid || World == nullptr || !bFeetValid)
	{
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

	// The body's own ground, under the middle of the left legs.
	const FVector Middle = (Quadruped.Legs[QVGait::ForeLeft].RestPoint + Quadruped.Legs[QVGait::HindLeft].RestPoint) / 2.0;
	const FVector BodyPoint = QVGait::RigToWorld(Quadruped.BodyFrame, Unscaled, Middle);
	FHitResult BodyHit;
	const bool bBodyHit = World->LineTraceSingleByChannel(BodyHit, FVector(BodyPoint.X, BodyPoint.Y, BodyPoint.Z + HipHeight),
		FVector(BodyPoint.X, BodyPoint.Y, BodyPoint.Z - HipHeight), Channel, Params);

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

void FAnimNode_QuivaraGait::TraceMultiLegGround_GameThread(const UWorld* World, const AActor* Owner)
{
	FMultiLegSolver& Solver = *MultiLeg;
	const int32 LimbCount = Solver.Limbs.Num();
	if (!bFollowGround || World == nullptr || !Solver.bFeetValid)
	{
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
