// Gait node, worker thread: the four-legged evaluation. Stride clock and foot phases, body bob, pitch, roll and back
// flex over the traced ground, idle life, a sprung tail, head and neck, then the legs and the output transforms.
#include "AnimNode_QuivaraGait.h"

#include "Gait/QVGaitConstants.h"
#include "Gait/QVQuadrupedBoneRules.h"
#include "Gait/QVQuadrupedFootPlacement.h"
#include "Gait/QVQuadrupedGait.h"
#include "Gait/QVQuadrupedRig.h"
#include "Gait/QVRigBones.h"
#include "Gait/QVRigidFrame.h"

namespace
{
	using namespace QVGait;

	// sqrt(196.2 x hip height) is the speed scale of an animal; these shares of it stand, fade idle life and look ahead.
	constexpr double SpeedScaleGravity = 196.2;
	constexpr double StandShare = 0.03;
	constexpr double IdleFadeRate = 2.857142857142857; // idle life is gone by 0.35 of the speed scale
	constexpr double LookShare = 0.1;
	constexpr double TailSpeedShare = 0.6;

	constexpr double TurnStepShare = 0.6;
	constexpr double LeadSwitchTurnRate = 0.25; // rad/s

	// Following rates, 1/s: the hind rest and the body turn follow at 4, the head turn (like the hoof tilt) at 12.5.
	enum EFollowRate : int32
	{
		FollowTurnRate,
		FollowIdle,
		FollowFour,
		FollowGround,
		FollowBodyGround,
		FollowAccel,
		FollowAccelPitch,
		FollowLean,
		FollowHeadTurn,
		FollowRateCount,
	};
	constexpr double FollowRates[FollowRateCount] = { 2.0, 2.5, 4.0, 20.0, 11.11111111111111, 6.666666666666667, 5.0, 5.555555555555555, 12.5 };
	static_assert(FollowRates[FollowHeadTurn] == QuadrupedSlopeRate, "the hoof tilt shares the head turn's rate");

	// Foot phases are pulled toward the gait's offsets by this many times the phase error per second; a slowly stepping
	// foot in the air is carried on by this much more per second so that it never hangs.
	constexpr double PhasePull = 6.0;
	constexpr double SlowSwingCarry = 1.6;
	constexpr double SlowStepShare = 0.3;

	// A planted hoof further than this share of the hip height beyond the leg's reach is off the ground: it steps.
	constexpr double OutOfReachShare = 0.005;

	// Idle clocks: breathing (0.22 Hz), a 7-second rest of each hind leg in every 28 seconds, a neck dip of 4.5 s every
	// 23 s, and a tail swish every 4.7 s.
	constexpr double BreathRate = 1.3823008060455322;
	constexpr double RestPeriod = 7.0;
	constexpr double RestFade = 1.3;
	constexpr double DipOffset = 9.0;
	constexpr double DipPeriod = 23.0;
	constexpr double DipLength = 4.5;
	constexpr double DipFade = 1.2;
	constexpr double SwishPeriod = 4.7;
	constexpr double SwishOffset = 1.5;
	constexpr double SwishLength = 1.1;

	constexpr double MinDeltaForAccel = 0.001;
	constexpr double MaxAccelShare = 0.6;
	constexpr double AccelPitchShare = 0.09;
	constexpr double LeanShare = 0.85;
	constexpr double MaxLean = 0.3;
	constexpr double HindRestRoll = 0.045;

	const FName& StandGaitName()
	{
		static const FName Name(StandName);
		return Name;
	}

	/** 0 outside [0, Length], else a smoothstep fade of Fade seconds at both ends. */
	double SmoothWindow(double T, double Length, double Fade)
	{
		if (T < 0.0 || T > Length)
		{
			return 0.0;
		}
		return Smoothstep(FMath::Clamp(T / Fade, 0.0, 1.0)) * Smoothstep(FMath::Clamp((Length - T) / Fade, 0.0, 1.0));
	}
}

void FAnimNode_QuivaraGait::EvaluateQuadruped_AnyThread(TArray<FBoneTransform>& OutBoneTransforms, double InDeltaTime, const FTransform& ComponentTransform)
{
	const FQuadrupedSolver& Rig = Quadruped;
	const double Dt = InDeltaTime;
	const double H = Rig.HipHeight;
	const double SpeedScale = FMath::Sqrt(SpeedScaleGravity * H);
	const double BMS = BodyMotionScale;
	const int32 BoneCount = Rig.BoneNames.Num();
	if (!QuadrupedBoneRulesFit(BoneCount))
	{
		BuildQuadrupedTables();
	}
	const FRigidFrame& InvBody = QuadrupedInverseBody;

	// The following shares of this step length; a step as long as the last reuses them.
	if (!(FollowSharesDt == Dt))
	{
		for (int32 Rate = 0; Rate < QuadrupedFollowRateCount; ++Rate)
		{
			FollowShares[Rate] = FollowShare(FollowRates[Rate], Dt);
		}
		FollowSharesDt = Dt;
	}
	const auto Follow = [this](double& Value, double Target, EFollowRate Rate)
	{
		FollowByShare(Value, Target, FollowShares[Rate]);
	};

	// Speed in rig space, and the effective speed that also counts turning on the spot.
	const double Override = UsableSpeedOverride(SpeedOverride);
	const FVector V = Override >= 0.0 ? FVector(0.0, 0.0, Override)
		: RotateVector(InvBody, ComponentTransform.GetRotation().UnrotateVector(OwnerVelocity));
	const double GroundSpeed = FMath::Sqrt(V.X * V.X + V.Z * V.Z);
	const FVector Direction = GroundSpeed > 1.0 ? FVector(V.X / GroundSpeed, 0.0, V.Z / GroundSpeed) : FVector(0.0, 0.0, 1.0);
	const double E = FMath::Max(FMath::Abs(TurnRate) * H * (TurnStepping * TurnStepShare), GroundSpeed);

	// Gait; the lead changes only on a clear turn, so a wobbling turn does not swap leads.
	Follow(SmoothedTurnRate, TurnRate, FollowTurnRate);
	if (SmoothedTurnRate > LeadSwitchTurnRate)
	{
		bLeftLead = false;
	}
	else if (SmoothedTurnRate < -LeadSwitchTurnRate)
	{
		bLeftLead = true;
	}
	FQuadrupedGaitParams G;
	QuadrupedGaitBlend(Rig, G, E, MaxStepRateBoost, bLeftLead);
	CurrentGait = E >= StandShare * SpeedScale ? G.GaitName : StandGaitName();

	// Idle clocks.
	IdleClock += Dt;
	const double T = IdleClock;
	Follow(IdleAmount, FMath::Clamp(1.0 - IdleFadeRate * E / SpeedScale, 0.0, 1.0) * IdleLife, FollowIdle);
	const double Breath = FMath::Sin(T * BreathRate);
	{
		const int32 Segment = static_cast<int32>(FMath::Fmod(T / RestPeriod, 4.0));
		const double Window = SmoothWindow(FMath::Fmod(T, RestPeriod), RestPeriod, RestFade) * IdleAmount;
		Follow(HindRest[0], Segment == 1 ? Window : 0.0, FollowFour);
		Follow(HindRest[1], Segment == 3 ? Window : 0.0, FollowFour);
	}
	const double Dip = SmoothWindow(FMath::Fmod(T + DipOffset, DipPeriod), DipLength, DipFade) * IdleAmount;
	const double SwishTime = FMath::Fmod(T + SwishOffset, SwishPeriod);
	const int64 SwishCount = static_cast<int64>(T * (1.0 / SwishPeriod) + SwishOffset / SwishPeriod);
	const double SwishSide = (SwishCount % 2) != 0 ? 1.0 : -1.0;

	// Stride clock and foot phases.
	const double F = G.StrideFrequency;
	CyclePhase = Wrap01(CyclePhase + F * Dt);
	const double M = FMath::Clamp(F / FMath::Max(SlowStepShare * G.NaturalFrequency, 1e-6), 0.0, 1.0);
	for (int32 Leg = 0; Leg < QuadrupedLegCount; ++Leg)
	{
		// The gait's offsets are lags: a foot with offset o lands o of a stride after the stride starts.
		const double Error = Wrap01(CyclePhase - G.FootPhase[Leg] - FootPhase[Leg] + 0.5) - 0.5;
		FootPhase[Leg] = Wrap01(FootPhase[Leg] + PulledAdvance(F * Dt, PhasePull * M * Dt * Error, !IsQuadrupedFootInAir(FootPhase[Leg], G.DutyFactor, bSwingStarted[Leg], SwingMemory[Leg])));
		if (M < 1.0 && IsQuadrupedFootInAir(FootPhase[Leg], G.DutyFactor, bSwingStarted[Leg], SwingMemory[Leg]))
		{
			FootPhase[Leg] += (1.0 - M) * SlowSwingCarry * Dt;
			if (FootPhase[Leg] >= 1.0)
			{
				FootPhase[Leg] = 0.0;
			}
		}
	}

	// Body motion.
	const double Theta = CyclePhase * TwoPi;
	const double Phi = G.BodyPhase * TwoPi;
	const double Bob = FMath::Cos(G.BobsPerStride * (Theta - Phi)) * G.BobAmplitude * BMS - G.Crouch + IdleAmount * H * Breath * 0.004;
	const double Flex = FMath::Sin(Theta - (Phi + HalfPi)) * G.FlexAmplitude * BMS + IdleAmount * 0.012 * Breath;
	for (int32 Leg = 0; Leg < QuadrupedLegCount; ++Leg)
	{
		Follow(SmoothedGround[Leg], GroundHeight[Leg], FollowGround);
	}
	const double ForeMean = (SmoothedGround[ForeLeft] + SmoothedGround[ForeRight]) / 2.0;
	const double HindMean = (SmoothedGround[HindLeft] + SmoothedGround[HindRight]) / 2.0;
	Follow(HindGround, HindMean, FollowBodyGround);
	Follow(GroundPitch, FMath::Atan2(ForeMean - HindMean, FMath::Max(Rig.Legs[ForeLeft].RestPoint.Z - Rig.Legs[HindLeft].RestPoint.Z, 1.0)), FollowBodyGround);
	Follow(SmoothedAccel, (E - PreviousSpeed) / FMath::Max(Dt, MinDeltaForAccel), FollowAccel);
	PreviousSpeed = E;
	Follow(AccelPitch, -FMath::Clamp(SmoothedAccel / Gravity, -MaxAccelShare, MaxAccelShare) * AccelPitchShare * BMS, FollowAccelPitch);
	Follow(Lean, FMath::Clamp(FMath::Atan(GroundSpeed * TurnRate / Gravity) * LeanShare, -MaxLean, MaxLean), FollowLean);

	const double Pitch = FMath::Sin(Theta - Phi) * G.PitchAmplitude * BMS + GroundPitch + AccelPitch;
	const double Roll = FMath::Sin(Theta) * G.RollAmplitude * BMS * FMath::Min(E * 0.01 * 1.25, 1.0) + Lean - HindRest[0] * HindRestRoll
		+ HindRest[1] * HindRestRoll;
	const FRigidFrame BodyRot = ComposeFrames(AxisAngleMatrix(FVector(0.0, 0.0, 1.0), Roll), AxisAngleMatrix(FVector(1.0, 0.0, 0.0), -Pitch));
	const FVector SideAxis = RotateVector(BodyRot, FVector(1.0, 0.0, 0.0));
	const FVector BodyUp = RotateVector(BodyRot, FVector(0.0, 1.0, 0.0));

	// Tail springs: the root joint trails, lifts and swings most; joints further out follow softer.
	const int32 TailCount = Rig.TailChain.Num();
	if (TailLiftAngle.Num() != TailCount)
	{
		TailLiftAngle.Init(0.0, TailCount);
		TailLiftSpeed.Init(0.0, TailCount);
		TailSwingAngle.Init(0.0, TailCount);
		TailSwingSpeed.Init(0.0, TailCount);
	}
	{
		const double Q = FMath::Min(E / FMath::Max(TailSpeedShare * SpeedScale, 1.0), 1.0);
		const double JointCount = FMath::Max(TailCount, 1);
		const double TailFlowD = TailFlow;
		// The acceleration's share of the lift, the same for every joint.
		const double AccelLift = FMath::Clamp(SmoothedAccel * (-0.5 / Gravity), -0.5, 0.5) / JointCount;
		for (int32 Joint = 0; Joint < TailCount; ++Joint)
		{
			const bool bRoot = Joint == 0;
			const double I = Joint;
			const double LiftTarget = (AccelLift + G.TailLift * (bRoot ? 1.0 : 0.05) * Q
				+ (bRoot ? 0.1 : 0.03) * FMath::Sin(G.BobsPerStride * Theta - 0.9 * I) * Q) * TailFlowD;
			const double SwingTarget = (FMath::Sin(Theta - 0.6 * I) * G.TailSwing * (bRoot ? 1.0 : 0.25) * Q
				+ FMath::Clamp(TurnRate * (-0.2), -0.45, 0.45) * (bRoot ? 1.0 : 0.4)) * TailFlowD;
			const double SwishT = SwishTime - 0.07 * I;
			const double Swish = (SwishT > 0.0 && SwishT < SwishLength)
				? (FMath::Sin(SwishT * 11.423973603682084) * 0.35 + 1.0) * FMath::Sin(SwishT * 2.855993400920521) : 0.0;
			const double IdleSwing = (FMath::Sin(T * 1.3194689512252806 - 0.6 * I) * (bRoot ? 0.08 : 0.04) + (bRoot ? 0.75 : 0.32) * SwishSide * Swish) * IdleAmount;
			const double IdleLift = (FMath::Abs(Swish) * (bRoot ? 0.18 : 0.04) + 0.05) * IdleAmount;
			const double Stiffness = 90.0 / (0.7 * I + 1.0);
			const double Damping = 0.8 * FMath::Sqrt(Stiffness);
			TailLiftSpeed[Joint] += ((IdleLift + LiftTarget - TailLiftAngle[Joint]) * Stiffness - Damping * TailLiftSpeed[Joint]) * Dt;
			TailLiftAngle[Joint] += Dt * TailLiftSpeed[Joint];
			TailSwingSpeed[Joint] += ((IdleSwing + SwingTarget - TailSwingAngle[Joint]) * Stiffness - Damping * TailSwingSpeed[Joint]) * Dt;
			TailSwingAngle[Joint] += Dt * TailSwingSpeed[Joint];
			// A still tail (no flow, no idle life) settles on zero.
			SnapSettled(TailLiftSpeed[Joint]);
			SnapSettled(TailLiftAngle[Joint]);
			SnapSettled(TailSwingSpeed[Joint]);
			SnapSettled(TailSwingAngle[Joint]);
		}
	}

	// Head turn: the head looks into the motion and the turn first, the back follows it.
	const double Look = GroundSpeed > SpeedScale * LookShare ? FMath::Atan2(V.X, FMath::Max(0.2 * GroundSpeed, V.Z)) : 0.0;
	const double IdleLook = (FMath::Sin(T * 2.3247786283493044 + 1.3) * 0.14 + FMath::Sin(T * 0.8168141126632691) * 0.32) * IdleAmount;
	Follow(HeadTurn, FMath::Clamp((IdleLook + Look - TurnRate * 0.3) * static_cast<double>(TurnLead), -1.0, 1.0), FollowHeadTurn);
	Follow(BodyTurn, HeadTurn, FollowFour);
	if (HeadBone == INDEX_NONE)
	{
		static const FName HeadFName(HeadName);
		HeadBone = FindBone(Rig.BoneNames, HeadFName);
	}
	if (EarLeftBone == INDEX_NONE)
	{
		static const FName EarLeftFName(EarLeftName);
		static const FName EarRightFName(EarRightName);
		EarLeftBone = FindBone(Rig.BoneNames, EarLeftFName);
		EarRightBone = FindBone(Rig.BoneNames, EarRightFName);
	}

	// Bone pass from the reference pose (leg bones are posed below).
	// Frames are written before they are read (the parents of the legs are seen to below), so the pose array needs no
	// clearing; the done bits do.
	TArray<FRigidFrame>& Pose = EvalPose;
	TArray<bool>& Done = EvalDone;
	ResetFrames(Pose, BoneCount);
	Done.SetNumUninitialized(BoneCount);
	for (bool& bDone : Done)
	{
		bDone = false;
	}
	const int32 NeckCount = Rig.NeckChain.Num();
	const double NeckShare = FMath::Max(NeckCount, 1);
	// Full roll and neck carriage from 80 cm/s.
	const double SpeedShare = FMath::Min(E * 0.01 * 1.25, 1.0);

	// Turns of the bone pass that are the same for every bone they apply to.
	const FUnitAxis SideUnit = MakeUnitAxis(SideAxis);
	const FUnitAxis UpUnit = MakeUnitAxis(BodyUp);
	const double NeckNod = FMath::Sin(G.BobsPerStride * Theta + 1.2) * G.NodAmplitude * BMS / NeckShare;
	const double NeckTurn = HeadTurn * 0.45 / NeckShare;
	const double NeckCarriage = (SpeedShare * G.NeckPitch * BMS - AccelPitch * 1.6 + Dip * 0.55
		+ (FMath::Sin(T * 0.5026548385620118) * 0.09 + FMath::Sin(T * 1.4451326608657837 + 2.0) * 0.05) * IdleAmount) / NeckShare;
	const bool bEarsMove = IdleAmount > 0.01;

	// Every rig array holds BoneCount entries (the rig builder sizes them so).
	const uint8* Flags = Rig.BoneFlags.GetData();
	const int32* Parents = Rig.BoneParents.GetData();
	const FRigidFrame* RefFrames = Rig.RigRefFrames.GetData();
	const FRigidFrame* LocalFrames = Rig.LocalRefFrames.GetData();
	const uint8* Rules = QuadrupedBoneRules.GetData();
	const int32* ChainIndices = QuadrupedBoneChainIndices.GetData();
	FRigidFrame* PoseData = Pose.GetData();
	bool* DoneData = Done.GetData();
	for (int32 Bone = 0; Bone < BoneCount; ++Bone)
	{
		if (Flags[Bone] == BoneLegSolved)
		{
			continue;
		}
		const int32 Parent = Parents[Bone];
		if (Parent != INDEX_NONE && !DoneData[Parent])
		{
			continue;
		}

		if ((Rules[Bone] & BoneFrameUnread) != 0)
		{
			DoneData[Bone] = true;
			continue;
		}
		FRigidFrame& Frame = PoseData[Bone];
		const uint8 Rule = Rules[Bone];
		if (Rule == BoneRulePelvis)
		{
			// The pelvis ignores its parent: the body turns about the rig origin and rides on the hind ground.
			Frame = ComposeAboutPivot(RefFrames[Bone], BodyRot, FVector::ZeroVector);
			Frame.Origin[1] += Bob + HindGround;
			DoneData[Bone] = true;
			continue;
		}
		Frame = Parent == INDEX_NONE ? RefFrames[Bone] : ComposeFrames(PoseData[Parent], LocalFrames[Bone]);
		if (Rule == BoneRuleSpine01)
		{
			if (Flex != 0.0)
			{
				TurnAboutOrigin(Frame, SideUnit, -Flex);
			}
			TurnAboutOrigin(Frame, UpUnit, BodyTurn * 0.12);
		}
		else if (Rule == BoneRuleSpine02)
		{
			if (Flex != 0.0)
			{
				TurnAboutOrigin(Frame, SideUnit, Flex);
			}
			TurnAboutOrigin(Frame, UpUnit, BodyTurn * 0.18);
		}
		else if (Rule == BoneRuleNeck)
		{
			TurnAboutOrigin(Frame, SideUnit, 0.5 * (ChainIndices[Bone] == 0 ? NeckCount * NeckNod : NeckNod));
			TurnAboutOrigin(Frame, UpUnit, NeckTurn);
			TurnAboutOrigin(Frame, SideUnit, NeckCarriage);
		}
		else if ((Bone == EarLeftBone || Bone == EarRightBone) && bEarsMove)
		{
			const double Beta = Bone == EarLeftBone ? 0.0 : 2.1;
			const double Twitch = FMath::Pow(FMath::Max(FMath::Sin(Beta + T * 1.8221237897872924), 0.0), 16.0);
			TurnAboutOrigin(Frame, UpUnit, (FMath::Sin(Beta + T * 1.6964600801467897) * 0.25 + Twitch * 0.45) * IdleAmount);
		}
		else if (Bone == HeadBone)
		{
			TurnAboutOrigin(Frame, UpUnit, HeadTurn * 0.2);
			if (Dip > 0.01)
			{
				TurnAboutOrigin(Frame, SideUnit, Dip * 0.35);
			}
		}
		else if (ChainIndices[Bone] != INDEX_NONE)
		{
			const int32 TailIndex = ChainIndices[Bone];
			TurnAboutOrigin(Frame, SideUnit, TailLiftAngle[TailIndex]);
			TurnAboutOrigin(Frame, UpUnit, TailSwingAngle[TailIndex]);
		}
		DoneData[Bone] = true;
	}

	// Legs. A leg swings from its parent's frame as this frame posed it, or from the identity when it was not posed.
	for (const FQuadrupedLeg& Leg : Rig.Legs)
	{
		const int32 Parent = Rig.BoneParents.IsValidIndex(Leg.ThighBBone) ? Parents[Leg.ThighBBone] : INDEX_NONE;
		if (Parent != INDEX_NONE && !DoneData[Parent])
		{
			PoseData[Parent] = IdentityFrame;
		}
	}
	const FQuadrupedFootFrame FootFrame{ G, BodyRot, ComponentTransform, V, Direction, E, Pitch, Dt, StepHeightScale, &InvBody, &FollowShares[FollowHeadTurn] };
	for (int32 Leg = 0; Leg < QuadrupedLegCount; ++Leg)
	{
		FQuadrupedFootState State{ FootPhase[Leg], FootSlope[Leg], bFootPlanted[Leg], bSwingStarted[Leg], PlantedFoot[Leg], SwingStart[Leg], LiftOffGround[Leg],
			FootTarget[Leg], SwingMemory[Leg], SmoothedGround[Leg], GroundNormal[Leg], Leg >= HindLeft ? HindRest[Leg - HindLeft] : 0.0 };
		const FQuadrupedFootGoal Goal = PlaceQuadrupedFoot(Rig, Leg, FootFrame, State);
		const double ShortBy = PoseQuadrupedLeg(Rig, Leg, Goal, BodyRot, Pose, Done, FQuadrupedLegConstants{ QuadrupedLegParentInverse[Leg], QuadrupedLegRestSwing[Leg] });
		if (bFootPlanted[Leg] && ShortBy > OutOfReachShare * H)
		{
			// A planted hoof the leg cannot reach (left behind by a turn on the spot, say) would hang in the air for as
			// long as the animal stands: it lifts and steps down at its rest point.
			FootPhase[Leg] = G.DutyFactor;
		}
	}

	// Bones below the legs (under the hooves) and anything else hanging from a posed bone.
	for (int32 Bone = 0; Bone < BoneCount; ++Bone)
	{
		const int32 Parent = Parents[Bone];
		if (!DoneData[Bone] && Parent != INDEX_NONE && DoneData[Parent])
		{
			if ((Rules[Bone] & BoneFrameUnread) == 0)
			{
				PoseData[Bone] = ComposeFrames(PoseData[Parent], LocalFrames[Bone]);
			}
			DoneData[Bone] = true;
		}
	}
	bFeetValid = true;

	const FVector* RefScales = Rig.RefScales.GetData();
	const int32 OutputCount = FMath::Min(BoneCount, RigBoneCompactIndices.Num());
	OutBoneTransforms.Reserve(OutBoneTransforms.Num() + OutputCount);
	for (int32 Bone = 0; Bone < OutputCount; ++Bone)
	{
		if (Flags[Bone] == BoneLeftAlone || !DoneData[Bone])
		{
			continue;
		}
		FTransform Transform = ComposedFrameToTransform(Rig.BodyFrame, PoseData[Bone], RefScales[Bone]);
		Transform.SetTranslation(Transform.GetTranslation() / BuiltScale);
		OutBoneTransforms.Add(FBoneTransform(FCompactPoseBoneIndex(RigBoneCompactIndices[Bone]), Transform));
	}
}

bool FAnimNode_QuivaraGait::QuadrupedBoneRulesFit(int32 BoneCount) const
{
	return QuadrupedBoneRules.Num() == BoneCount && QuadrupedBoneChainIndices.Num() == BoneCount;
}

void FAnimNode_QuivaraGait::BuildQuadrupedTables()
{
	static_assert(QuadrupedFollowRateCount == FollowRateCount, "one following share per rate");
	BuildQuadrupedBoneRules(Quadruped, QuadrupedBoneRules, QuadrupedBoneChainIndices);
	QuadrupedInverseBody = InverseFrame(Quadruped.BodyFrame);
	for (int32 Leg = 0; Leg < QuadrupedLegCount; ++Leg)
	{
		const FQuadrupedLegConstants Constants = MakeQuadrupedLegConstants(Quadruped, Leg);
		QuadrupedLegParentInverse[Leg] = Constants.ParentInverse;
		QuadrupedLegRestSwing[Leg] = Constants.RestSwing;
	}
}
