// Gait node, worker thread: the four-legged evaluation. Stride clock and foot phases, body bob, pitch, roll and back
// flex over the traced ground, idle life, a sprung tail, head and neck, then the legs and the output transforms.
#include "AnimNode_QuivaraGait.h"

#include "Gait/QVGaitConstants.h"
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

	// Following rates, 1/s.
	constexpr double TurnRateSmoothing = 2.0;
	constexpr double IdleRate = 2.5;
	constexpr double HindRestRate = 4.0;
	constexpr double GroundRate = 20.0;
	constexpr double BodyGroundRate = 11.11111111111111;
	constexpr double AccelRate = 6.666666666666667;
	constexpr double AccelPitchRate = 5.0;
	constexpr double LeanRate = 5.555555555555555;
	constexpr double HeadTurnRate = 12.5;
	constexpr double BodyTurnRate = 4.0;

	// Foot phases are pulled toward the gait's offsets by this many times the phase error per second; a slowly stepping
	// foot in the air is carried on by this much more per second so that it never hangs.
	constexpr double PhasePull = 6.0;
	constexpr double SlowSwingCarry = 1.6;
	constexpr double SlowStepShare = 0.3;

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

	/** Turns Frame by Angle about Axis through its own origin. */
	void TurnInPlace(FRigidFrame& Frame, const FVector& Axis, double Angle)
	{
		Frame = ComposeAboutPivot(Frame, AxisAngleMatrix(Axis, Angle), GetOrigin(Frame));
	}
}

void FAnimNode_QuivaraGait::EvaluateQuadruped_AnyThread(TArray<FBoneTransform>& OutBoneTransforms, double InDeltaTime, const FTransform& ComponentTransform)
{
	const FQuadrupedSolver& Rig = Quadruped;
	const double Dt = InDeltaTime;
	const double H = Rig.HipHeight;
	const double SpeedScale = FMath::Sqrt(SpeedScaleGravity * H);
	const double BMS = BodyMotionScale;
	const FRigidFrame InvBody = InverseFrame(Rig.BodyFrame);

	// Speed in rig space, and the effective speed that also counts turning on the spot.
	const double Override = UsableSpeedOverride(SpeedOverride);
	const FVector V = Override >= 0.0 ? FVector(0.0, 0.0, Override)
		: RotateVector(InvBody, ComponentTransform.GetRotation().UnrotateVector(OwnerVelocity));
	const double GroundSpeed = FMath::Sqrt(V.X * V.X + V.Z * V.Z);
	const FVector Direction = GroundSpeed > 1.0 ? FVector(V.X / GroundSpeed, 0.0, V.Z / GroundSpeed) : FVector(0.0, 0.0, 1.0);
	const double E = FMath::Max(FMath::Abs(TurnRate) * H * (TurnStepping * TurnStepShare), GroundSpeed);

	// Gait; the lead changes only on a clear turn, so a wobbling turn does not swap leads.
	FollowAtRate(SmoothedTurnRate, TurnRate, TurnRateSmoothing, Dt);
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
	FollowAtRate(IdleAmount, FMath::Clamp(1.0 - IdleFadeRate * E / SpeedScale, 0.0, 1.0) * IdleLife, IdleRate, Dt);
	const double Breath = FMath::Sin(T * BreathRate);
	{
		const int32 Segment = static_cast<int32>(FMath::Fmod(T / RestPeriod, 4.0));
		const double Window = SmoothWindow(FMath::Fmod(T, RestPeriod), RestPeriod, RestFade) * IdleAmount;
		FollowAtRate(HindRest[0], Segment == 1 ? Window : 0.0, HindRestRate, Dt);
		FollowAtRate(HindRest[1], Segment == 3 ? Window : 0.0, HindRestRate, Dt);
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
		const double Error = Wrap01(G.FootPhase[Leg] + CyclePhase - FootPhase[Leg] + 0.5) - 0.5;
		FootPhase[Leg] = Wrap01(FootPhase[Leg] + F * Dt + PhasePull * M * Dt * Error);
		if (M < 1.0 && FootPhase[Leg] >= G.DutyFactor)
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
		FollowAtRate(SmoothedGround[Leg], GroundHeight[Leg], GroundRate, Dt);
	}
	const double ForeMean = (SmoothedGround[ForeLeft] + SmoothedGround[ForeRight]) / 2.0;
	const double HindMean = (SmoothedGround[HindLeft] + SmoothedGround[HindRight]) / 2.0;
	FollowAtRate(HindGround, HindMean, BodyGroundRate, Dt);
	FollowAtRate(GroundPitch, FMath::Atan2(ForeMean - HindMean, FMath::Max(Rig.Legs[ForeLeft].RestPoint.Z - Rig.Legs[HindLeft].RestPoint.Z, 1.0)),
		BodyGroundRate, Dt);
	FollowAtRate(SmoothedAccel, (E - PreviousSpeed) / FMath::Max(Dt, MinDeltaForAccel), AccelRate, Dt);
	PreviousSpeed = E;
	FollowAtRate(AccelPitch, -FMath::Clamp(SmoothedAccel / Gravity, -MaxAccelShare, MaxAccelShare) * AccelPitchShare * BMS, AccelPitchRate, Dt);
	FollowAtRate(Lean, FMath::Clamp(FMath::Atan(GroundSpeed * TurnRate / Gravity) * LeanShare, -MaxLean, MaxLean), LeanRate, Dt);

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
		for (int32 Joint = 0; Joint < TailCount; ++Joint)
		{
			const bool bRoot = Joint == 0;
			const double I = Joint;
			const double LiftTarget = (FMath::Clamp(SmoothedAccel * (-0.5 / Gravity), -0.5, 0.5) / JointCount + G.TailLift * (bRoot ? 1.0 : 0.05) * Q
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
		}
	}

	// Head turn: the head looks into the motion and the turn first, the back follows it.
	const double Look = GroundSpeed > SpeedScale * LookShare ? FMath::Atan2(V.X, FMath::Max(0.2 * GroundSpeed, V.Z)) : 0.0;
	const double IdleLook = (FMath::Sin(T * 2.3247786283493044 + 1.3) * 0.14 + FMath::Sin(T * 0.8168141126632691) * 0.32) * IdleAmount;
	FollowAtRate(HeadTurn, FMath::Clamp((IdleLook + Look - TurnRate * 0.3) * TurnLead, -1.0, 1.0), HeadTurnRate, Dt);
	FollowAtRate(BodyTurn, HeadTurn, BodyTurnRate, Dt);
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
	const int32 BoneCount = Rig.BoneNames.Num();
	TArray<FRigidFrame>& Pose = EvalPose;
	TArray<bool>& Done = EvalDone;
	ResetFrames(Pose, BoneCount);
	for (FRigidFrame& Frame : Pose)
	{
		Frame = IdentityFrame;
	}
	Done.SetNumUninitialized(BoneCount);
	for (bool& bDone : Done)
	{
		bDone = false;
	}
	const int32 NeckCount = Rig.NeckChain.Num();
	const double NeckShare = FMath::Max(NeckCount, 1);
	// Full roll and neck carriage from 80 cm/s.
	const double SpeedShare = FMath::Min(E * 0.01 * 1.25, 1.0);
	for (int32 Bone = 0; Bone < BoneCount; ++Bone)
	{
		if (Rig.BoneFlags[Bone] == BoneLegSolved)
		{
			continue;
		}
		const int32 Parent = Rig.BoneParents[Bone];
		if (Parent == INDEX_NONE)
		{
			Pose[Bone] = Rig.RigRefFrames[Bone];
		}
		else if (!Done[Parent])
		{
			continue;
		}
		else
		{
			Pose[Bone] = ComposeFrames(Pose[Parent], Rig.LocalRefFrames[Bone]);
		}

		FRigidFrame& Frame = Pose[Bone];
		const int32 NeckIndex = Rig.NeckChain.Find(Bone);
		const int32 TailIndex = Rig.TailChain.Find(Bone);
		if (Bone == Rig.PelvisBone)
		{
			// The pelvis ignores its parent: the body turns about the rig origin and rides on the hind ground.
			Frame = ComposeAboutPivot(Rig.RigRefFrames[Bone], BodyRot, FVector::ZeroVector);
			Frame.Origin[1] += Bob + HindGround;
		}
		else if (Bone == Rig.Spine01Bone)
		{
			if (Flex != 0.0)
			{
				TurnInPlace(Frame, SideAxis, -Flex);
			}
			TurnInPlace(Frame, BodyUp, BodyTurn * 0.12);
		}
		else if (Bone == Rig.Spine02Bone)
		{
			if (Flex != 0.0)
			{
				TurnInPlace(Frame, SideAxis, Flex);
			}
			TurnInPlace(Frame, BodyUp, BodyTurn * 0.18);
		}
		else if (NeckIndex != INDEX_NONE)
		{
			const double Nod = FMath::Sin(G.BobsPerStride * Theta + 1.2) * G.NodAmplitude * BMS / NeckShare;
			TurnInPlace(Frame, SideAxis, 0.5 * (NeckIndex == 0 ? NeckCount * Nod : Nod));
			TurnInPlace(Frame, BodyUp, HeadTurn * 0.45 / NeckShare);
			const double Carriage = SpeedShare * G.NeckPitch * BMS - AccelPitch * 1.6 + Dip * 0.55
				+ (FMath::Sin(T * 0.5026548385620118) * 0.09 + FMath::Sin(T * 1.4451326608657837 + 2.0) * 0.05) * IdleAmount;
			TurnInPlace(Frame, SideAxis, Carriage / NeckShare);
		}
		else if ((Bone == EarLeftBone || Bone == EarRightBone) && IdleAmount > 0.01)
		{
			const double Beta = Bone == EarLeftBone ? 0.0 : 2.1;
			const double Twitch = FMath::Pow(FMath::Max(FMath::Sin(Beta + T * 1.8221237897872924), 0.0), 16.0);
			TurnInPlace(Frame, BodyUp, (FMath::Sin(Beta + T * 1.6964600801467897) * 0.25 + Twitch * 0.45) * IdleAmount);
		}
		else if (Bone == HeadBone)
		{
			TurnInPlace(Frame, BodyUp, HeadTurn * 0.2);
			if (Dip > 0.01)
			{
				TurnInPlace(Frame, SideAxis, Dip * 0.35);
			}
		}
		else if (TailIndex != INDEX_NONE)
		{
			TurnInPlace(Frame, SideAxis, TailLiftAngle[TailIndex]);
			TurnInPlace(Frame, BodyUp, TailSwingAngle[TailIndex]);
		}
		Done[Bone] = true;
	}

	// Legs.
	const FQuadrupedFootFrame FootFrame{ G, BodyRot, ComponentTransform, V, Direction, E, Pitch, Dt, StepHeightScale };
	for (int32 Leg = 0; Leg < QuadrupedLegCount; ++Leg)
	{
		FQuadrupedFootState State{ FootPhase[Leg], FootSlope[Leg], bFootPlanted[Leg], bSwingStarted[Leg], PlantedFoot[Leg], SwingStart[Leg], LiftOffGround[Leg],
			FootTarget[Leg], SmoothedGround[Leg], GroundNormal[Leg], Leg >= HindLeft ? HindRest[Leg - HindLeft] : 0.0 };
		const FQuadrupedFootGoal Goal = PlaceQuadrupedFoot(Rig, Leg, FootFrame, State);
		PoseQuadrupedLeg(Rig, Leg, Goal, BodyRot, Pose, Done);
	}

	// Bones below the legs (under the hooves) and anything else hanging from a posed bone.
	for (int32 Bone = 0; Bone < BoneCount; ++Bone)
	{
		const int32 Parent = Rig.BoneParents[Bone];
		if (!Done[Bone] && Parent != INDEX_NONE && Done[Parent])
		{
			Pose[Bone] = ComposeFrames(Pose[Parent], Rig.LocalRefFrames[Bone]);
			Done[Bone] = true;
		}
	}
	bFeetValid = true;

	for (int32 Bone = 0; Bone < BoneCount; ++Bone)
	{
		if (Rig.BoneFlags[Bone] == BoneLeftAlone || !Done[Bone] || !RigBoneCompactIndices.IsValidIndex(Bone))
		{
			continue;
		}
		FTransform Transform = FrameToTransform(ComposeFrames(Rig.BodyFrame, Pose[Bone]), Rig.RefScales[Bone]);
		Transform.SetTranslation(Transform.GetTranslation() / BuiltScale);
		OutBoneTransforms.Add(FBoneTransform(FCompactPoseBoneIndex(RigBoneCompactIndices[Bone]), Transform));
	}
}
