// Four-legged leg solver: a whole-leg swing about the shoulder or hip, an exact two-bone solve with a bend hint, and
// the bones turned onto their new segments. Worker thread (evaluation); stateless.
#pragma once

#include "CoreMinimal.h"
#include "QVGaitRig.h"

namespace QVGait
{
	/** What the swing search of one leg solve reads. */
	struct FQuadrupedSwingContext
	{
		const FQuadrupedSolver& Rig;
		const FQuadrupedLeg& Leg;

		/** thigh_b as its parent put it this frame, rig space. */
		const FRigidFrame& ThighBPose;

		/** Where the foot joint should go, rig space. */
		FVector FootTarget;

		/** The body's side axis this frame. */
		FVector SideAxis;

		/** Wanted swing of the whole leg about SideAxis, radians. */
		double Swing;

		/** The leg's pivot moved with thigh_b's parent, rig space. */
		FVector Pivot;

		/** The thigh joint seen from thigh_b. */
		FVector ThighJointLocal;
	};

	/** For a share Fraction of the wanted swing: distance from the swung thigh joint to the foot target less the usable reach (<= 0: reachable). */
	double FootDistanceError(const FQuadrupedSwingContext& Context, double Fraction);

	/** What AimSegment reads and writes. */
	struct FQuadrupedAimContext
	{
		const FQuadrupedSolver& Rig;
		const FRigidFrame& BodyRot;
		TArray<FRigidFrame>& Pose;
	};

	/** Sets Pose[Bone] so that its segment toward Child points from From to To, with Bone's origin at From. */
	void AimSegment(const FQuadrupedAimContext& Context, int32 Bone, int32 Child, const FVector& From, const FVector& To);

	/**
	 * Poses the five bones of one leg so that the toes joint reaches Target (rig space). Pose must already hold this
	 * frame's thigh_b (placed under its parent). ToeCurl turns the foot-to-toes segment, FootPitch sets the toes bone,
	 * both about the body's side axis (radians); Swing is the wanted whole-leg swing about Pivot.
	 */
	void SolveQuadrupedLeg(const FQuadrupedSolver& Rig, TArray<FRigidFrame>& Pose, const FQuadrupedLeg& Leg, const FVector& Target, double ToeCurl,
		const FRigidFrame& BodyRot, double Swing, const FVector& Pivot, double FootPitch);
}
