// Four-legged foot placement: planted hooves held at world points through stance, arcs to a predicted landing point
// through swing, hoof tilt from the traced ground, then the leg solve. Worker thread (evaluation), once per leg per frame.
#pragma once

#include "CoreMinimal.h"
#include "QVGaitRig.h"
#include "Gait/QVQuadrupedGait.h"
#include "Gait/QVQuadrupedLegSolver.h"

namespace QVGait
{
	/** What all four legs of one evaluation share. Rig space is X = side, Y = up, Z = forward. */
	struct FQuadrupedFootFrame
	{
		const FQuadrupedGaitParams& Gait;

		/** Body rotation of this frame (zero origin). */
		const FRigidFrame& BodyRot;

		/** Component to world, with unit scale. */
		const FTransform& ComponentTransform;

		/** Rig-space velocity, cm/s. */
		FVector Velocity;

		/** Motion direction in rig space (0, 0, 1 when standing). */
		FVector Direction;

		/** Effective speed (ground speed or turn stepping), cm/s. */
		double Speed;

		/** Body pitch of this frame, radians. */
		double BodyPitch;

		/** Clamped time step, seconds. */
		double DeltaTime;

		/** The node's StepHeightScale. */
		double StepHeightScale;

		/** When set: RigToWorldFrame of the rig's BodyFrame and ComponentTransform and its inverse, worked out once (else each foot works them out). */
		const FRigidFrame* WorldFromRig = nullptr;
		const FRigidFrame* RigFromWorld = nullptr;

		/** When set: FollowShare of the hoof tilt's rate over DeltaTime (else each foot works it out). */
		const double* SlopeShare = nullptr;

		/** When set: FollowShare of QuadrupedLandingRate over DeltaTime (else each swinging foot works it out). */
		const double* LandingShare = nullptr;
	};

	/** One leg's state between frames (the node's per-leg members) and this frame's ground under it. */
	struct FQuadrupedFootState
	{
		/** The leg's phase, already advanced this frame. */
		double Phase;

		double& Slope;
		bool& bPlanted;
		bool& bSwingStarted;
		FVector& PlantedFoot;
		FVector& SwingStart;
		double& LiftOffGround;
		FVector& FootTarget;

		/** What the leg remembers of its present swing. */
		FQuadrupedSwingMemory& Swing;

		/** Smoothed ground height under the leg, cm. */
		double SmoothedGround;

		/** Traced ground normal under the leg, world space. */
		FVector GroundNormal;

		/** Idle rest of a hind leg (0 for fore legs). */
		double HindRest;

		/** When set: the hoof tilt's arc tangent through this memo. */
		FGaitAtan2Memo* TiltMemo = nullptr;
	};

	/** Where the toes joint should go this frame (rig space) and the toe curl and foot pitch, radians. */
	struct FQuadrupedFootGoal
	{
		FVector Target;
		double ToeCurl;
		double FootPitch;
	};

	/**
	 * Whether a foot at Phase is in the air: from the duty factor on, and a swing already under way stays in the air
	 * until its phase wraps even when the duty factor rises past it (slowing from a canter to a walk), rather than
	 * planting the hoof wherever it is in mid-air.
	 */
	inline bool IsQuadrupedFootInAir(double Phase, double Duty, bool bSwingStarted, const FQuadrupedSwingMemory& Swing)
	{
		return Phase >= Duty || (bSwingStarted && Phase >= Swing.Duty);
	}

	/** Advances one leg's stance or swing and returns its goal; updates the slope, anchors and foot target in State. */
	FQuadrupedFootGoal PlaceQuadrupedFoot(const FQuadrupedSolver& Rig, int32 LegIndex, const FQuadrupedFootFrame& Frame, FQuadrupedFootState& State);

	/**
	 * Places the leg's thigh_b under its posed parent and solves the leg toward Goal; marks the five leg bones done.
	 * A thigh_b without a parent starts from its reference frame. Returns how far (cm) the foot stops short of the
	 * goal because the leg cannot reach it.
	 */
	double PoseQuadrupedLeg(const FQuadrupedSolver& Rig, int32 LegIndex, const FQuadrupedFootGoal& Goal, const FRigidFrame& BodyRot, TArray<FRigidFrame>& Pose,
		TArray<bool>& Done);

	/** The hoof tilt's following rate, 1/s. */
	inline constexpr double QuadrupedSlopeRate = 12.5;

	/** The rate (1/s) at which a swing's landing point moves to a new prediction. */
	inline constexpr double QuadrupedLandingRate = 20.0;

	/** What PoseQuadrupedLeg reads of the rig alone, for one leg (FQuadrupedLegConstants): worked out once per rig build. */
	FQuadrupedLegConstants MakeQuadrupedLegConstants(const FQuadrupedSolver& Rig, int32 LegIndex);

	/**
	 * What the four leg poses of one evaluation share: the leg solves' shared values, and the last motion of a leg's
	 * parent from its reference frame (legs that hang from the same bone share it), with the parent it is of.
	 */
	struct FQuadrupedLegsOfFrame
	{
		FQuadrupedLegShared Solve;
		int32 DeltaParent = INDEX_NONE;
		FRigidFrame Delta;
	};

	/** PoseQuadrupedLeg with the leg's rig constants given, and (when given) what the evaluation's legs share. */
	double PoseQuadrupedLeg(const FQuadrupedSolver& Rig, int32 LegIndex, const FQuadrupedFootGoal& Goal, const FRigidFrame& BodyRot, TArray<FRigidFrame>& Pose,
		TArray<bool>& Done, const FQuadrupedLegConstants& Constants, FQuadrupedLegsOfFrame* Frame = nullptr);

}
