// Four-legged leg solver: a whole-leg swing about the shoulder or hip, an exact two-bone solve with a bend hint, and
// the bones turned onto their new segments. Worker thread (evaluation); stateless.
#pragma once

#include "CoreMinimal.h"
#include "Gait/QVRigidFrame.h"
#include "QVGaitRig.h"

namespace QVGait
{
	/**
	 * The swing search of one leg solve: how far the whole leg swings about its pivot so that the foot target comes
	 * within reach of the thigh joint. What does not change between the tried shares is taken once.
	 */
	struct FQuadrupedSwingSearch
	{
		/** thigh_b as its parent put it this frame; Side the body's unit side axis; Swing the wanted swing (radians) about Pivot. */
		FQuadrupedSwingSearch(const FQuadrupedSolver& Rig, const FQuadrupedLeg& Leg, const FRigidFrame& InThighBPose, const FUnitAxis& InSide,
			const FVector& InFootTarget, double InSwing, const FVector& InPivot);

		/**
		 * For a share Fraction of the wanted swing: the thigh joint's distance from the foot target less the usable reach
		 * (<= 0: reachable); OutSwung the swung thigh_b, OutThighJoint (when given) the thigh joint under it.
		 */
		double Error(double Fraction, FRigidFrame& OutSwung, FVector* OutThighJoint = nullptr) const;

		/**
		 * thigh_b swung by the smallest share from 0.45 to 1.3 of the wanted swing that is reachable, 1.3 when none is;
		 * OutThighJoint (when given) the thigh joint under it.
		 */
		FRigidFrame Find(FVector* OutThighJoint = nullptr) const;

		const FRigidFrame& ThighBPose;
		const FUnitAxis& Side;
		FVector FootTarget;
		double Swing;
		FVector Pivot;
		FVector FromPivot;
		FVector ThighJointLocal;
		double Reach;
	};

	/** What the leg solves of one evaluation share: the unit side axis of the body rotation (MakeUnitAxis of its X column). */
	struct FQuadrupedLegShared
	{
		FUnitAxis SideUnit;
	};

	/**
	 * Poses the five bones of one leg so that the toes joint reaches Target (rig space). Pose must already hold this
	 * frame's thigh_b (placed under its parent). ToeCurl turns the foot-to-toes segment, FootPitch sets the toes bone,
	 * both about the body's side axis (radians); Swing is the wanted whole-leg swing about Pivot. Returns how far (cm)
	 * the foot stops short of the target because the leg cannot reach it (0 when it does). Constants and Shared, when
	 * given, hold what the solve would work out of the rig and of BodyRot.
	 */
	double SolveQuadrupedLeg(const FQuadrupedSolver& Rig, TArray<FRigidFrame>& Pose, const FQuadrupedLeg& Leg, const FVector& Target, double ToeCurl,
		const FRigidFrame& BodyRot, double Swing, const FVector& Pivot, double FootPitch, const FQuadrupedLegConstants* Constants = nullptr,
		const FQuadrupedLegShared* Shared = nullptr);
}
