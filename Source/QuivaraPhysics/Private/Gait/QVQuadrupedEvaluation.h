// The stages of one four-legged evaluation, in the order the node runs them: motion and gait, idle clocks, stride
// clock and foot phases, body motion, tail springs, head and neck turn, the bone pass, and the completion of the pose
// below the legs. Each stage reads its inputs and the node's members it updates through a small struct of references.
// Worker thread (evaluation); Core only.
#pragma once

#include "CoreMinimal.h"
#include "Gait/QVQuadrupedGait.h"
#include "Gait/QVRigidFrame.h"
#include "QVGaitRig.h"

namespace QVGait
{
	/** The smoothed values' following rates, 1/s; the node keeps one share (1 - e^(-rate x dt)) of each per step length. */
	enum EQuadrupedFollowRate : int32
	{
		FollowTurnRate,
		FollowIdle,
		FollowHindRest,   // also the body turn
		FollowGround,
		FollowBodyGround, // hind ground and ground pitch
		FollowAccel,
		FollowAccelPitch,
		FollowLean,
		FollowHeadTurn,   // also the hoof tilt
		FollowLanding,    // a swinging hoof's landing point
		QuadrupedFollowRateCount,
	};

	/** Each rate of EQuadrupedFollowRate, 1/s. */
	double QuadrupedFollowRate(EQuadrupedFollowRate Rate);

	/** What the node's settings and game-thread inputs give the motion stage. */
	struct FQuadrupedMotionInput
	{
		const FQuadrupedSolver& Rig;
		/** InverseFrame of the rig's BodyFrame. */
		const FRigidFrame& InverseBody;
		/** Component to world, with unit scale. */
		const FTransform& ComponentTransform;
		/** World velocity of the owner (cm/s) and its yaw rate (rad/s). */
		const FVector& OwnerVelocity;
		double TurnRate;
		double SpeedOverride;
		double TurnStepping;
		double MaxStepRateBoost;
		/** When set: the last gait blend, reused when its speed, cap and lead repeat and else replaced. */
		FQuadrupedGaitCache* GaitCache = nullptr;
	};

	/** This frame's motion in rig space and its gait. */
	struct FQuadrupedMotion
	{
		/** Rig-space velocity, cm/s. */
		FVector Velocity;
		/** Its size across the ground, and its direction ((0, 0, 1) below 1 cm/s). */
		double GroundSpeed;
		FVector Direction;
		/** The effective speed: the ground speed, or turning on the spot counted as a walk. */
		double Speed;
		/** sqrt(196.2 x hip height): the animal's speed scale, cm/s. */
		double SpeedScale;
		/** Below a walk: the blend still steps slowly, but the animal is said to stand. */
		bool bStanding;
		FQuadrupedGaitParams Gait;
	};

	/** The lead (left or right) of the canter and gallop, changed only by a clear turn. */
	struct FQuadrupedLeadState
	{
		double& SmoothedTurnRate;
		bool& bLeftLead;
	};

	/** Speed and direction in rig space, the effective speed, the lead and the gait of this frame. */
	FQuadrupedMotion QuadrupedMotion(const FQuadrupedMotionInput& Input, const FQuadrupedLeadState& Lead, const double* FollowShares);

	/** The idle clocks' state in the node. */
	struct FQuadrupedIdleState
	{
		double& Clock;
		/** How much idle life shows (0 moving, up to the node's IdleLife standing). */
		double& Amount;
		/** Resting hind_l and hind_r (0 to 1). */
		double (&HindRest)[2];
	};

	/** What the idle clocks give the rest of the frame. */
	struct FQuadrupedIdle
	{
		/** The idle clock, seconds (breathing is the sine of BreathRate x this). */
		double Time;
		/** The neck's dip, 0 to the idle amount. */
		double Dip;
		/** Time into the present tail swish, seconds, and the side it sweeps to (+1 or -1). */
		double SwishTime;
		double SwishSide;
	};

	/** Breathing, the hind rests, the neck dip and the tail swish; idle life fades out with speed. */
	FQuadrupedIdle AdvanceQuadrupedIdle(const FQuadrupedIdleState& State, double Dt, const FQuadrupedMotion& Motion, double IdleLife, const double* FollowShares);

	/** The stride clock's state in the node. */
	struct FQuadrupedStrideState
	{
		double& CyclePhase;
		double (&FootPhase)[4];
		const bool (&bSwingStarted)[4];
		const FQuadrupedSwingMemory (&Swing)[4];
	};

	/** Advances the stride clock and pulls each foot's phase toward its lag behind it. */
	void AdvanceQuadrupedStride(const FQuadrupedStrideState& State, const FQuadrupedGaitParams& Gait, double Dt);

	/** The body's smoothed values in the node. */
	struct FQuadrupedBodyState
	{
		const double (&GroundHeight)[4];
		double (&SmoothedGround)[4];
		double& HindGround;
		double& GroundPitch;
		double& SmoothedAccel;
		double& PreviousSpeed;
		double& AccelPitch;
		double& Lean;
		double IdleAmount;
		const double (&HindRest)[2];
		/** When set: the ground pitch's arc tangent through its memo. */
		FQuadrupedTrigMemos* Memos = nullptr;
	};

	/** This frame's body pose. */
	struct FQuadrupedBodyPose
	{
		/** The stride clock as an angle (2π x cycle phase), and its sine and cosine. */
		double Theta;
		double ThetaSin;
		double ThetaCos;
		/** Body height offset (cm) and back flex (rad). */
		double Bob;
		double Flex;
		/** Body pitch, radians, and the body rotation (roll after pitch) with its side and up axes made unit (MakeUnitAxis). */
		double Pitch;
		FRigidFrame Rotation;
		FUnitAxis SideUnit;
		FUnitAxis UpUnit;
	};

	/** Bob, back flex, ground following, acceleration pitch, lean into turns, pitch and roll. */
	FQuadrupedBodyPose MoveQuadrupedBody(const FQuadrupedSolver& Rig, const FQuadrupedBodyState& State, const FQuadrupedMotion& Motion, const FQuadrupedIdle& Idle,
		double CyclePhase, double Dt, double TurnRate, double BodyMotionScale, const double* FollowShares);

	/** The tail springs in the node: one entry per tail bone, root end first. */
	struct FQuadrupedTailState
	{
		TArray<double>& LiftAngle;
		TArray<double>& LiftSpeed;
		TArray<double>& SwingAngle;
		TArray<double>& SwingSpeed;
	};

	/** What drives the tail this frame. */
	struct FQuadrupedTailInput
	{
		const FQuadrupedMotion& Motion;
		const FQuadrupedIdle& Idle;
		/** The stride clock's angle (FQuadrupedBodyPose::Theta) and its sine and cosine. */
		double Theta;
		double ThetaSin;
		double ThetaCos;
		double SmoothedAccel;
		double IdleAmount;
		double TurnRate;
		double TailFlow;
		double Dt;
	};

	/** The tail's sprung joints: the root trails, lifts and swings most, joints further out follow softer. */
	void AdvanceQuadrupedTail(const FQuadrupedSolver& Rig, const FQuadrupedTailState& State, const FQuadrupedTailInput& Input);

	/** The head turn and the cached head and ear bones in the node. */
	struct FQuadrupedHeadState
	{
		double& HeadTurn;
		double& BodyTurn;
		int32& HeadBone;
		int32& EarLeftBone;
		int32& EarRightBone;
		/** When set: the look's arc tangent through its memo. */
		FQuadrupedTrigMemos* Memos = nullptr;
	};

	/** The head looks into the motion and the turn first, the back follows it; finds the head and ear bones once. */
	void TurnQuadrupedHead(const FQuadrupedSolver& Rig, const FQuadrupedHeadState& State, const FQuadrupedMotion& Motion, const FQuadrupedIdle& Idle,
		double IdleAmount, double TurnRate, double TurnLead, const double* FollowShares);

	/** What the bone pass reads. */
	struct FQuadrupedBonePass
	{
		const FQuadrupedSolver& Rig;
		/** Per bone: its fixed rule and chain position (QVQuadrupedBoneRules.h). */
		const TArray<uint8>& Rules;
		const TArray<int32>& ChainIndices;
		/** The bones the pass poses and what is done after it (BuildQuadrupedBoneOrder over Rules). */
		const FQuadrupedBoneOrder& Order;
		const FQuadrupedMotion& Motion;
		const FQuadrupedIdle& Idle;
		const FQuadrupedBodyPose& Body;
		double HindGround;
		double AccelPitch;
		double IdleAmount;
		double HeadTurn;
		double BodyTurn;
		int32 HeadBone;
		int32 EarLeftBone;
		int32 EarRightBone;
		const TArray<double>& TailLiftAngle;
		const TArray<double>& TailSwingAngle;
		double BodyMotionScale;
	};

	/**
	 * Poses every bone of the pass's order from the reference pose: the pelvis with the body, the spine's flex and
	 * turn, the neck's nod, turn and carriage, ear flicks, the head, the tail; Pose and Done get one entry per bone,
	 * Done the order's DoneAfterBody.
	 */
	void PoseQuadrupedBody(const FQuadrupedBonePass& Pass, TArray<FRigidFrame>& Pose, TArray<bool>& Done);

	/** Gives a leg's parent an identity frame when the bone pass did not pose it, so that the leg swings from there. */
	void PrepareQuadrupedLegParents(const FQuadrupedSolver& Rig, TArray<FRigidFrame>& Pose, const TArray<bool>& Done);

	/** Poses the bones below the legs (under the hooves) and anything else hanging from a posed bone: the order's CompletedBones. */
	void CompleteQuadrupedPose(const FQuadrupedSolver& Rig, const FQuadrupedBoneOrder& Order, TArray<FRigidFrame>& Pose, TArray<bool>& Done);
}
