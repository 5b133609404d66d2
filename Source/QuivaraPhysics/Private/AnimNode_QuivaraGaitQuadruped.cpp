// Gait node, worker thread: the four-legged evaluation, stage by stage (QVQuadrupedEvaluation.h): motion and gait,
// idle clocks, stride clock and foot phases, body motion over the traced ground, a sprung tail, head and neck, the
// bone pass, then the legs and the output transforms.
#include "AnimNode_QuivaraGait.h"

#include "QVGaitBoneTransforms.h"
#include "Gait/QVGaitConstants.h"
#include "Gait/QVQuadrupedBoneRules.h"
#include "Gait/QVQuadrupedEvaluation.h"
#include "Gait/QVQuadrupedFootPlacement.h"
#include "Gait/QVQuadrupedGait.h"
#include "Gait/QVQuadrupedRig.h"
#include "Gait/QVRigBones.h"
#include "Gait/QVRigidFrame.h"

namespace
{
	using namespace QVGait;

	// A planted hoof further than this share of the hip height beyond the leg's reach is off the ground: it steps.
	constexpr double OutOfReachShare = 0.005;

	const FName& StandGaitName()
	{
		static const FName Name(StandName);
		return Name;
	}
}

void FAnimNode_QuivaraGait::EvaluateQuadruped_AnyThread(TArray<FBoneTransform>& OutBoneTransforms, double InDeltaTime, const FTransform& ComponentTransform)
{
	const FQuadrupedSolver& Rig = Quadruped;
	const double Dt = InDeltaTime;
	if (!QuadrupedBoneRulesFit(Rig.BoneNames.Num()))
	{
		BuildQuadrupedTables();
	}

	// The following shares of this step length; a step as long as the last reuses them.
	if (!(FollowSharesDt == Dt))
	{
		for (int32 Rate = 0; Rate < QuadrupedFollowRateCount; ++Rate)
		{
			FollowShares[Rate] = FollowShare(QuadrupedFollowRate(static_cast<EQuadrupedFollowRate>(Rate)), Dt);
		}
		FollowSharesDt = Dt;
	}

	const FQuadrupedMotion Motion = QuadrupedMotion(FQuadrupedMotionInput{ Rig, QuadrupedInverseBody, ComponentTransform, OwnerVelocity, TurnRate, SpeedOverride,
		TurnStepping, MaxStepRateBoost, &GaitCache }, FQuadrupedLeadState{ SmoothedTurnRate, bLeftLead }, FollowShares);
	const FQuadrupedGaitParams& G = Motion.Gait;
	CurrentGait = Motion.bStanding ? StandGaitName() : G.GaitName;

	const FQuadrupedIdle Idle = AdvanceQuadrupedIdle(FQuadrupedIdleState{ IdleClock, IdleAmount, HindRest }, Dt, Motion, IdleLife, FollowShares);
	AdvanceQuadrupedStride(FQuadrupedStrideState{ CyclePhase, FootPhase, bSwingStarted, SwingMemory }, G, Dt);
	const FQuadrupedBodyPose Body = MoveQuadrupedBody(Rig, FQuadrupedBodyState{ GroundHeight, SmoothedGround, HindGround, GroundPitch, SmoothedAccel, PreviousSpeed,
		AccelPitch, Lean, IdleAmount, HindRest, &TrigMemos }, Motion, Idle, CyclePhase, Dt, TurnRate, BodyMotionScale, FollowShares);
	AdvanceQuadrupedTail(Rig, FQuadrupedTailState{ TailLiftAngle, TailLiftSpeed, TailSwingAngle, TailSwingSpeed },
		FQuadrupedTailInput{ Motion, Idle, Body.Theta, Body.ThetaSin, Body.ThetaCos, SmoothedAccel, IdleAmount, TurnRate, TailFlow, Dt });
	TurnQuadrupedHead(Rig, FQuadrupedHeadState{ HeadTurn, BodyTurn, HeadBone, EarLeftBone, EarRightBone, &TrigMemos }, Motion, Idle, IdleAmount, TurnRate, TurnLead, FollowShares);

	TArray<FRigidFrame>& Pose = EvalPose;
	TArray<bool>& Done = EvalDone;
	PoseQuadrupedBody(FQuadrupedBonePass{ Rig, QuadrupedBoneRules, QuadrupedBoneChainIndices, QuadrupedBoneOrder, Motion, Idle, Body, HindGround, AccelPitch, IdleAmount, HeadTurn, BodyTurn,
		HeadBone, EarLeftBone, EarRightBone, TailLiftAngle, TailSwingAngle, BodyMotionScale }, Pose, Done);
	PoseQuadrupedLegs_AnyThread(Motion, Body, Dt, ComponentTransform);
	CompleteQuadrupedPose(Rig, QuadrupedBoneOrder, Pose, Done);
	bFeetValid = true;
	WriteQuadrupedOutput_AnyThread(OutBoneTransforms);
}

void FAnimNode_QuivaraGait::PoseQuadrupedLegs_AnyThread(const QVGait::FQuadrupedMotion& Motion, const QVGait::FQuadrupedBodyPose& Body, double Dt,
	const FTransform& ComponentTransform)
{
	// A leg swings from its parent's frame as the bone pass posed it, or from the identity when it was not posed.
	const FQuadrupedSolver& Rig = Quadruped;
	const FQuadrupedGaitParams& G = Motion.Gait;
	PrepareQuadrupedLegParents(Rig, EvalPose, EvalDone);
	const FRigidFrame WorldFromRig = RigToWorldFrame(Rig.BodyFrame, ComponentTransform);
	const FRigidFrame RigFromWorld = InverseFrame(WorldFromRig);
	const FQuadrupedFootFrame FootFrame{ G, Body.Rotation, ComponentTransform, Motion.Velocity, Motion.Direction, Motion.Speed, Body.Pitch, Dt, StepHeightScale,
		&WorldFromRig, &RigFromWorld, &FollowShares[FollowHeadTurn], &FollowShares[FollowLanding] };
	// The body's unit side axis (its rotation's X column made unit, as the body pose made it), shared by the four solves.
	FQuadrupedLegsOfFrame Legs{ FQuadrupedLegShared{ Body.SideUnit } };
	for (int32 Leg = 0; Leg < QuadrupedLegCount; ++Leg)
	{
		FQuadrupedFootState State{ FootPhase[Leg], FootSlope[Leg], bFootPlanted[Leg], bSwingStarted[Leg], PlantedFoot[Leg], SwingStart[Leg], LiftOffGround[Leg],
			FootTarget[Leg], SwingMemory[Leg], SmoothedGround[Leg], GroundNormal[Leg], Leg >= HindLeft ? HindRest[Leg - HindLeft] : 0.0, &TrigMemos.HoofTilt[Leg] };
		const FQuadrupedFootGoal Goal = PlaceQuadrupedFoot(Rig, Leg, FootFrame, State);
		const double ShortBy = PoseQuadrupedLeg(Rig, Leg, Goal, Body.Rotation, EvalPose, EvalDone,
			QuadrupedLegConstants[Leg], &Legs);
		if (bFootPlanted[Leg] && ShortBy > OutOfReachShare * Rig.HipHeight)
		{
			// A planted hoof the leg cannot reach (left behind by a turn on the spot, say) would hang in the air for as
			// long as the animal stands: it lifts and steps down at its rest point.
			FootPhase[Leg] = G.DutyFactor;
		}
	}
}

void FAnimNode_QuivaraGait::WriteQuadrupedOutput_AnyThread(TArray<FBoneTransform>& OutBoneTransforms) const
{
	const FQuadrupedSolver& Rig = Quadruped;
	const int32 OutputCount = FMath::Min(Rig.BoneNames.Num(), RigBoneCompactIndices.Num());
	// The order's output bones: every bone posed this evaluation that is not left alone. Translations go back from the
	// build scale: multiplied by its reciprocal, taken once for all bones.
	AppendListedBoneTransforms(Rig.BodyFrame, EvalPose.GetData(), Rig.RefScales.GetData(), RigBoneCompactIndices.GetData(), QuadrupedBoneOrder.OutputBones,
		OutputCount, 1.0 / BuiltScale, OutBoneTransforms);
}

bool FAnimNode_QuivaraGait::QuadrupedBoneRulesFit(int32 BoneCount) const
{
	return QuadrupedBoneRules.Num() == BoneCount && QuadrupedBoneChainIndices.Num() == BoneCount && QuadrupedBoneOrder.DoneAfterBody.Num() == BoneCount;
}

void FAnimNode_QuivaraGait::BuildQuadrupedTables()
{
	static_assert(FollowRateCount == QuadrupedFollowRateCount, "one following share per rate");
	BuildQuadrupedBoneRules(Quadruped, QuadrupedBoneRules, QuadrupedBoneChainIndices);
	BuildQuadrupedBoneOrder(Quadruped, QuadrupedBoneRules, QuadrupedBoneOrder);
	QuadrupedInverseBody = InverseFrame(Quadruped.BodyFrame);
	GaitCache.bValid = false;
	for (int32 Leg = 0; Leg < QuadrupedLegCount; ++Leg)
	{
		QuadrupedLegConstants[Leg] = MakeQuadrupedLegConstants(Quadruped, Leg);
		QuadrupedLegConstants[Leg].bOutputOnly = QuadrupedLegFramesOutputOnly(Quadruped, QuadrupedBoneRules, Leg);
		QuadrupedLegConstants[Leg].bThighBPosed = QuadrupedThighBPosedByBodyPass(Quadruped, QuadrupedBoneRules, QuadrupedBoneChainIndices, QuadrupedBoneOrder, Leg);
	}
}
