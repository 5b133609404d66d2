// Many-legged gait: a wave gait blending into a tripod gait with speed, feet planted in the world, a 2-D FABRIK solve
// per limb. The evaluation runs on the worker thread that evaluates the animation; MultiLegGaitAt also on the editor's
// game thread for the natural top speed.
#pragma once

#include "CoreMinimal.h"
#include "Math/Vector2D.h"
#include "Gait/QVMultiLegRig.h"

namespace QVGait
{
	/** The gait at a speed fraction (1 = full natural speed). */
	FMultiLegGaitParams MultiLegGaitAt(const FMultiLegSolver& Solver, double Fraction);

	/**
	 * Works out the per-limb values the evaluations read from each limb's fixed fields (reference plane, segments and
	 * phase angles) and forgets what earlier evaluations remembered; the rig builder calls it.
	 */
	void PrepareMultiLegLimbs(FMultiLegSolver& Solver);

	/**
	 * The bone lists of the evaluation's passes (FMultiLegSolver::BodyPassBones and the rest): the body pass takes every
	 * ordinary bone that is a root or whose parent it has done, the limbs do their bones, the completion every bone not
	 * yet done under a done parent; every done bone with a parent is written out. PrepareMultiLegLimbs calls it.
	 */
	void BuildMultiLegBoneOrder(FMultiLegSolver& Solver);

	/** MultiLegGaitAt into an existing record, reusing its offset array. */
	void MultiLegGaitInto(const FMultiLegSolver& Solver, double Fraction, FMultiLegGaitParams& Out);

	/**
	 * A limb's offset in the wave gait, in [0, 1): the two limbs of a pair half a cycle apart, the pairs of a side
	 * spread over half a cycle from the back pair (0) forward. Offsets are lags: a limb lands that share of a cycle
	 * after the cycle starts, so the wave runs from the back legs to the front.
	 */
	double MultiLegWaveOffset(const FMultiLegSolver& Solver, const FMultiLegLimb& Limb);

	/** The phase a limb with this offset has when the step cycle is at 0. */
	double MultiLegPhaseAtCycleStart(double Offset);

	/** The Speed of MultiLegGaitAt alone (no phase offsets, nothing allocated). */
	double MultiLegGaitSpeed(const FMultiLegSolver& Solver, double Fraction);

	/** The speed fraction (0 to 1.6) that carries Speed (cm/s). */
	double MultiLegSpeedFraction(const FMultiLegSolver& Solver, double Speed);

	/** FABRIK in a plane: moves Points (root first) so that the last reaches Target within Tolerance, keeping the segment lengths. */
	void SolveFabrik2D(TArray<FVector2D>& Points, const TArray<double>& SegmentLengths, const FVector2D& Target, double Tolerance);

	/** A limb's reference rotations and segments already carried by the pitch (FMultiLegScratch::PitchedRefFrames). */
	struct FMultiLimbPitched
	{
		/** One entry per rig bone. */
		const FRigidFrame* RefFrames;
		/** One entry per joint of the limb. */
		const FVector* RefSegments;
		/** Only the output reads the limb's frames: their third rotation column is left zero. */
		bool bOutputOnly = false;
		/** The pitch's up axis (RotateVector of Pitch and the rig's Y axis), made once for all limbs. */
		const FVector* Up = nullptr;
	};

	/**
	 * Places one limb's bones toward Target (rig space) in the limb's own vertical plane, under the pitch frame Pitch
	 * (a turn about the rig's X axis alone); the root joint hangs from its parent's frame in Frames, which holds one
	 * frame per rig bone. PlanePoints and Joints are working arrays. Pitched holds the limb's references and the up
	 * axis under Pitch.
	 */
	void EvaluateMultiLimb(const FMultiLegSolver& Solver, TArray<FRigidFrame>& Frames, const FMultiLegLimb& Limb, const FVector& Target, const FRigidFrame& Pitch,
		TArray<FVector2D>& PlanePoints, TArray<FVector>& Joints, const FMultiLimbPitched& Pitched);

	/** What one many-legged evaluation reads from the node; every value comes from the node (no defaults here). */
	struct FMultiLegFrameInput
	{
		/** Clamped time step, seconds. */
		double DeltaTime;

		/** Component to world, with unit scale. */
		FTransform ComponentTransform;

		/** Owner velocity, world space, cm/s. */
		FVector OwnerVelocity;

		/** Yaw rate of the component, rad/s. */
		double TurnRate;

		// The node's settings (SpeedOverride already made usable: -1 to follow the owner).
		double SpeedOverride;
		double MaxStepRateBoost;
		double TurnStepping;
		double StepHeightScale;
		double BodyMotionScale;
		double IdleLife;
		double TurnLead;
	};

	/**
	 * Advances the gait by one evaluation and poses the rig: the rig-space frames land in Solver.Scratch.Frames, with
	 * Solver.Scratch.Done telling which were computed. Returns the gait name ("walk", "run" or "stand").
	 */
	FName EvaluateMultiLegPose(FMultiLegSolver& Solver, const FMultiLegFrameInput& Input);
}
