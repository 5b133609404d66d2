#include "Gait/QVQuadrupedEvaluation.h"

#include "Gait/QVGaitConstants.h"
#include "Gait/QVQuadrupedBoneRules.h"
#include "Gait/QVQuadrupedFootPlacement.h"
#include "Gait/QVQuadrupedRig.h"
#include "Gait/QVRigBones.h"
#include "Gait/QVRigidFrame.h"
#include "Gait/QVTrigMemo.h"

#include <cstring>

namespace QVGait
{
	namespace
	{
		constexpr double FollowRates[QuadrupedFollowRateCount] = { 2.0, 2.5, 4.0, 20.0, 11.11111111111111, 6.666666666666667, 5.0, 5.555555555555555, 12.5, QuadrupedLandingRate };
		static_assert(FollowRates[FollowHeadTurn] == QuadrupedSlopeRate, "the hoof tilt shares the head turn's rate");

		// sqrt(196.2 x hip height) is the speed scale of an animal; these shares of it stand, fade idle life, look
		// ahead and lift the tail.
		constexpr double SpeedScaleGravity = 196.2;
		constexpr double StandShare = 0.03;
		constexpr double IdleFadeRate = 2.857142857142857; // idle life is gone by 0.35 of the speed scale
		constexpr double LookShare = 0.1;
		constexpr double TailSpeedShare = 0.6;

		// Turning on the spot counts as walking at this share of (turn rate x hip height x TurnStepping).
		constexpr double QuadrupedTurnStepShare = 0.6;
		// The lead changes when the smoothed turn rate passes this, rad/s.
		constexpr double LeadSwitchTurnRate = 0.25;

		// Foot phases are pulled toward the gait's offsets by this many times the phase error per second; a slowly
		// stepping foot in the air is carried on by this much more per second so that it never hangs; the pull and
		// the carry reach their full and no share when the stride rate reaches this share of the natural rate.
		constexpr double PhasePull = 6.0;
		constexpr double SlowSwingCarry = 1.6;
		constexpr double SlowStepShare = 0.3;
		constexpr double TinyFrequency = 1e-6;

		// Idle clocks: breathing (0.22 Hz), a 7-second rest of each hind leg in every 28 seconds (the second and
		// fourth windows), a neck dip of 4.5 s every 23 s, and a tail swish every 4.7 s.
		constexpr double BreathRate = 1.3823008060455322;
		constexpr double RestPeriod = 7.0;
		constexpr double RestWindows = 4.0;
		constexpr double RestFade = 1.3;
		constexpr double DipOffset = 9.0;
		constexpr double DipPeriod = 23.0;
		constexpr double DipLength = 4.5;
		constexpr double DipFade = 1.2;
		constexpr double SwishPeriod = 4.7;
		constexpr double SwishOffset = 1.5;
		constexpr double SwishLength = 1.1;

		// Breathing lifts the body by this share of the hip height and flexes the back by this many radians.
		constexpr double BreathBob = 0.004;
		constexpr double BreathFlex = 0.012;

		constexpr double MinDeltaForAccel = 0.001;
		constexpr double MaxAccelShare = 0.6;
		constexpr double AccelPitchShare = 0.09;
		constexpr double LeanShare = 0.85;
		constexpr double MaxLean = 0.3;
		constexpr double HindRestRoll = 0.045;
		// Below this the ground pitch measures the body over a fore-to-hind distance of at least 1 cm.
		constexpr double MinRestSpan = 1.0;

		// Roll and neck carriage grow to their full amount by 80 cm/s: 1.25 per metre per second.
		constexpr double PerMetre = 0.01;
		constexpr double FullMotionGain = 1.25;

		/** Share (0 to 1) of the full roll and neck carriage at an effective speed, cm/s. */
		FORCEINLINE double FullMotionShare(double Speed)
		{
			return FMath::Min(Speed * PerMetre * FullMotionGain, 1.0);
		}

		// Tail springs. Values of the root joint and of the joints further out (Root | Outer).
		struct FTailShares
		{
			double Root;
			double Outer;
		};
		constexpr double TailAccelLift = -0.5;          // lift per g of smoothed acceleration (the tail trails)
		constexpr double MaxTailAccelLift = 0.5;
		constexpr FTailShares TailLiftShare = { 1.0, 0.05 };
		constexpr FTailShares TailBobLift = { 0.1, 0.03 };
		constexpr double TailBobLagCos = 0.6216099682706644; // cosine and sine of the lag of the bob's phase per joint, 0.9 rad
		constexpr double TailBobLagSin = 0.7833269096274834;
		constexpr FTailShares TailSwingShare = { 1.0, 0.25 };
		constexpr double TailSwingLagCos = 0.8253356149096783; // ... of the stride's and the idle sway's phase, 0.6 rad
		constexpr double TailSwingLagSin = 0.5646424733950354;
		constexpr double TailTurnSwing = -0.2;          // swing per rad/s of turning (the tail swings out of the turn)
		constexpr double MaxTailTurnSwing = 0.45;
		constexpr FTailShares TailTurnShare = { 1.0, 0.4 };
		constexpr double SwishLag = 0.07;               // s per joint
		constexpr double SwishRippleRate = 11.423973603682084;
		constexpr double SwishRipple = 0.35;
		constexpr double SwishSweepRate = 2.855993400920521; // a half sine over the swish's 1.1 s
		constexpr double IdleSwayRate = 1.3194689512252806;
		constexpr FTailShares IdleSway = { 0.08, 0.04 };
		constexpr FTailShares SwishSwing = { 0.75, 0.32 };
		constexpr FTailShares SwishLift = { 0.18, 0.04 };
		constexpr double IdleTailLift = 0.05;
		constexpr double TailStiffness = 90.0;          // 1/s^2 at the root, softer by 0.7 per joint
		constexpr double TailStiffnessFall = 0.7;
		constexpr double TailDamping = 0.8;             // x sqrt(stiffness)

		// Head turn: the look ahead counts motion across at least this share of the ground speed forward; idle looks
		// around; turning turns the head against the turn rate.
		constexpr double LookForwardShare = 0.2;
		constexpr double IdleLookRate = 2.3247786283493044;
		constexpr double IdleLookPhase = 1.3;
		constexpr double IdleLook = 0.14;
		constexpr double IdleGlanceRate = 0.8168141126632691;
		constexpr double IdleGlance = 0.32;
		constexpr double HeadTurnRate = 0.3;
		constexpr double MaxHeadTurn = 1.0;

		// Bone pass: shares of the body turn taken by the two spine bones; the neck's nod phase and its share of the
		// head turn; the neck carriage's acceleration pitch, dip and idle sway; ear flicks; the head's share of the
		// turn and of the dip.
		constexpr double Spine01Turn = 0.12;
		constexpr double Spine02Turn = 0.18;
		constexpr double NeckNodPhase = 1.2;
		constexpr double NeckNodShare = 0.5;
		constexpr double NeckTurnShare = 0.45;
		constexpr double NeckAccelPitch = 1.6;
		constexpr double NeckDip = 0.55;
		constexpr double NeckSwayRate = 0.5026548385620118;
		constexpr double NeckSway = 0.09;
		constexpr double NeckBobRate = 1.4451326608657837;
		constexpr double NeckBobPhase = 2.0;
		constexpr double NeckBob = 0.05;
		constexpr double MinIdleForEars = 0.01;
		constexpr double RightEarPhase = 2.1;
		constexpr double EarTwitchRate = 1.8221237897872924;
		constexpr double EarTwitchSharpness = 16.0;
		constexpr double EarTwitch = 0.45;
		constexpr double EarTurnRate = 1.6964600801467897;
		constexpr double EarTurn = 0.25;
		constexpr double HeadTurnShare = 0.2;
		constexpr double MinDipForHead = 0.01;
		constexpr double HeadDip = 0.35;

		/** 0 outside [0, Length], else a smoothstep fade of Fade seconds at both ends. */
		double SmoothWindow(double T, double Length, double Fade)
		{
			if (T < 0.0 || T > Length)
			{
				return 0.0;
			}
			return Smoothstep(FMath::Clamp(T / Fade, 0.0, 1.0)) * Smoothstep(FMath::Clamp((Length - T) / Fade, 0.0, 1.0));
		}

		FORCEINLINE void Follow(double& Value, double Target, const double* FollowShares, EQuadrupedFollowRate Rate)
		{
			FollowByShare(Value, Target, FollowShares[Rate]);
		}

		/** The sine and cosine of a phase, turned back by a fixed lag (given by its cosine and sine) at each Next. */
		struct FPhaseLag
		{
			FPhaseLag(double Phase, double InLagCos, double InLagSin)
				: FPhaseLag(FMath::Sin(Phase), FMath::Cos(Phase), InLagCos, InLagSin)
			{
			}

			/** From the phase's sine and cosine, already taken. */
			FPhaseLag(double PhaseSin, double PhaseCos, double InLagCos, double InLagSin)
				: Sin(PhaseSin)
				, Cos(PhaseCos)
				, LagCos(InLagCos)
				, LagSin(InLagSin)
			{
			}

			/** sin(a - lag) and cos(a - lag) from those of a. */
			void Next()
			{
				const double S = Sin * LagCos - Cos * LagSin;
				Cos = Cos * LagCos + Sin * LagSin;
				Sin = S;
			}

			double Sin;
			double Cos;
			double LagCos;
			double LagSin;
		};

		FORCEINLINE double ByJoint(const FTailShares& Shares, bool bRoot)
		{
			return bRoot ? Shares.Root : Shares.Outer;
		}
	}

	double QuadrupedFollowRate(EQuadrupedFollowRate Rate)
	{
		return FollowRates[FMath::Clamp<int32>(Rate, 0, QuadrupedFollowRateCount - 1)];
	}

	FQuadrupedMotion QuadrupedMotion(const FQuadrupedMotionInput& Input, const FQuadrupedLeadState& Lead, const double* FollowShares)
	{
		const FQuadrupedSolver& Rig = Input.Rig;
		const double H = Rig.HipHeight;
		FQuadrupedMotion Motion;
		Motion.SpeedScale = FMath::Sqrt(SpeedScaleGravity * H);

		// Speed in rig space, and the effective speed that also counts turning on the spot.
		const double Override = UsableSpeedOverride(Input.SpeedOverride);
		const FVector V = Override >= 0.0 ? FVector(0.0, 0.0, Override)
			: RotateVector(Input.InverseBody, Input.ComponentTransform.GetRotation().UnrotateVector(Input.OwnerVelocity));
		const double GroundSpeed = FMath::Sqrt(V.X * V.X + V.Z * V.Z);
		Motion.Velocity = V;
		Motion.GroundSpeed = GroundSpeed;
		Motion.Direction = GroundSpeed > 1.0 ? FVector(V.X / GroundSpeed, 0.0, V.Z / GroundSpeed) : FVector(0.0, 0.0, 1.0);
		Motion.Speed = FMath::Max(FMath::Abs(Input.TurnRate) * H * (Input.TurnStepping * QuadrupedTurnStepShare), GroundSpeed);

		// Gait; the lead changes only on a clear turn, so a wobbling turn does not swap leads.
		Follow(Lead.SmoothedTurnRate, Input.TurnRate, FollowShares, FollowTurnRate);
		if (Lead.SmoothedTurnRate > LeadSwitchTurnRate)
		{
			Lead.bLeftLead = false;
		}
		else if (Lead.SmoothedTurnRate < -LeadSwitchTurnRate)
		{
			Lead.bLeftLead = true;
		}
		FQuadrupedGaitCache* Cache = Input.GaitCache;
		if (Cache == nullptr)
		{
			QuadrupedGaitBlend(Rig, Motion.Gait, Motion.Speed, Input.MaxStepRateBoost, Lead.bLeftLead);
		}
		else
		{
			// The blend depends on nothing else that changes between frames.
			if (!Cache->bValid || !(Cache->Speed == Motion.Speed) || !(Cache->StepRateCap == Input.MaxStepRateBoost) || Cache->bLeftLead != Lead.bLeftLead)
			{
				QuadrupedGaitBlend(Rig, Cache->Gait, Motion.Speed, Input.MaxStepRateBoost, Lead.bLeftLead);
				Cache->Speed = Motion.Speed;
				Cache->StepRateCap = Input.MaxStepRateBoost;
				Cache->bLeftLead = Lead.bLeftLead;
				Cache->bValid = true;
			}
			Motion.Gait = Cache->Gait;
		}
		Motion.bStanding = !(Motion.Speed >= StandShare * Motion.SpeedScale);
		return Motion;
	}

	FQuadrupedIdle AdvanceQuadrupedIdle(const FQuadrupedIdleState& State, double Dt, const FQuadrupedMotion& Motion, double IdleLife, const double* FollowShares)
	{
		FQuadrupedIdle Idle;
		State.Clock += Dt;
		const double T = State.Clock;
		Idle.Time = T;
		Follow(State.Amount, FMath::Clamp(1.0 - IdleFadeRate * Motion.Speed / Motion.SpeedScale, 0.0, 1.0) * IdleLife, FollowShares, FollowIdle);
		{
			const int32 Segment = static_cast<int32>(FMath::Fmod(T / RestPeriod, RestWindows));
			const double Window = SmoothWindow(FMath::Fmod(T, RestPeriod), RestPeriod, RestFade) * State.Amount;
			Follow(State.HindRest[0], Segment == 1 ? Window : 0.0, FollowShares, FollowHindRest);
			Follow(State.HindRest[1], Segment == 3 ? Window : 0.0, FollowShares, FollowHindRest);
		}
		Idle.Dip = SmoothWindow(FMath::Fmod(T + DipOffset, DipPeriod), DipLength, DipFade) * State.Amount;
		Idle.SwishTime = FMath::Fmod(T + SwishOffset, SwishPeriod);
		const int64 SwishCount = static_cast<int64>(T * (1.0 / SwishPeriod) + SwishOffset / SwishPeriod);
		Idle.SwishSide = (SwishCount % 2) != 0 ? 1.0 : -1.0;
		return Idle;
	}

	void AdvanceQuadrupedStride(const FQuadrupedStrideState& State, const FQuadrupedGaitParams& G, double Dt)
	{
		const double F = G.StrideFrequency;
		State.CyclePhase = Wrap01(State.CyclePhase + F * Dt);
		const double M = FMath::Clamp(F / FMath::Max(SlowStepShare * G.NaturalFrequency, TinyFrequency), 0.0, 1.0);
		for (int32 Leg = 0; Leg < QuadrupedLegCount; ++Leg)
		{
			// The gait's offsets are lags: a foot with offset o lands o of a stride after the stride starts.
			double& Phase = State.FootPhase[Leg];
			const double Error = Wrap01(State.CyclePhase - G.FootPhase[Leg] - Phase + 0.5) - 0.5;
			Phase = Wrap01(Phase + PulledAdvance(F * Dt, PhasePull * M * Dt * Error, !IsQuadrupedFootInAir(Phase, G.DutyFactor, State.bSwingStarted[Leg], State.Swing[Leg])));
			if (M < 1.0 && IsQuadrupedFootInAir(Phase, G.DutyFactor, State.bSwingStarted[Leg], State.Swing[Leg]))
			{
				Phase += (1.0 - M) * SlowSwingCarry * Dt;
				if (Phase >= 1.0)
				{
					Phase = 0.0;
				}
			}
		}
	}

	FQuadrupedBodyPose MoveQuadrupedBody(const FQuadrupedSolver& Rig, const FQuadrupedBodyState& State, const FQuadrupedMotion& Motion, const FQuadrupedIdle& Idle,
		double CyclePhase, double Dt, double TurnRate, double BodyMotionScale, const double* FollowShares)
	{
		const FQuadrupedGaitParams& G = Motion.Gait;
		const double H = Rig.HipHeight;
		const double BMS = BodyMotionScale;
		const double E = Motion.Speed;
		FQuadrupedBodyPose Body;
		const double Theta = CyclePhase * TwoPi;
		const double Phi = G.BodyPhase * TwoPi;
		Body.Theta = Theta;
		// The roll's sine of the stride angle, and its cosine for the tail.
		Body.ThetaSin = FMath::Sin(Theta);
		Body.ThetaCos = FMath::Cos(Theta);
		// Breathing (-1 to 1) adds to the bob and the flex as far as idle life shows.
		const double StrideBob = FMath::Cos(G.BobsPerStride * (Theta - Phi)) * G.BobAmplitude * BMS - G.Crouch;
		const double StrideFlex = FMath::Sin(Theta - (Phi + HalfPi)) * G.FlexAmplitude * BMS;
		if (IdleTermVanishes(State.IdleAmount, StrideBob) && IdleTermVanishes(State.IdleAmount, StrideFlex))
		{
			Body.Bob = StrideBob;
			Body.Flex = StrideFlex;
		}
		else
		{
			const double Breath = FMath::Sin(Idle.Time * BreathRate);
			Body.Bob = StrideBob + State.IdleAmount * H * Breath * BreathBob;
			Body.Flex = StrideFlex + State.IdleAmount * BreathFlex * Breath;
		}
		for (int32 Leg = 0; Leg < QuadrupedLegCount; ++Leg)
		{
			Follow(State.SmoothedGround[Leg], State.GroundHeight[Leg], FollowShares, FollowGround);
		}
		const double ForeMean = (State.SmoothedGround[ForeLeft] + State.SmoothedGround[ForeRight]) / 2.0;
		const double HindMean = (State.SmoothedGround[HindLeft] + State.SmoothedGround[HindRight]) / 2.0;
		Follow(State.HindGround, HindMean, FollowShares, FollowBodyGround);
		Follow(State.GroundPitch, Atan2Of(State.Memos != nullptr ? &State.Memos->GroundPitch : nullptr, ForeMean - HindMean, FMath::Max(Rig.Legs[ForeLeft].RestPoint.Z - Rig.Legs[HindLeft].RestPoint.Z, MinRestSpan)), FollowShares,
			FollowBodyGround);
		Follow(State.SmoothedAccel, (E - State.PreviousSpeed) / FMath::Max(Dt, MinDeltaForAccel), FollowShares, FollowAccel);
		State.PreviousSpeed = E;
		Follow(State.AccelPitch, -FMath::Clamp(State.SmoothedAccel / Gravity, -MaxAccelShare, MaxAccelShare) * AccelPitchShare * BMS, FollowShares, FollowAccelPitch);
		Follow(State.Lean, FMath::Clamp(FMath::Atan(Motion.GroundSpeed * TurnRate / Gravity) * LeanShare, -MaxLean, MaxLean), FollowShares, FollowLean);

		Body.Pitch = FMath::Sin(Theta - Phi) * G.PitchAmplitude * BMS + State.GroundPitch + State.AccelPitch;
		const double Roll = Body.ThetaSin * G.RollAmplitude * BMS * FullMotionShare(E) + State.Lean - State.HindRest[0] * HindRestRoll
			+ State.HindRest[1] * HindRestRoll;
		// Both turns have zero origins: so has their composition (ComposeRotations). Their axes are unit already
		// (AxisAngleMatrix would keep them as they are).
		Body.Rotation = ComposeRotationsInLanes(AxisAngleUnit(UnitAxisOf(FVector(0.0, 0.0, 1.0)), Roll), AxisAngleUnit(UnitAxisOf(FVector(1.0, 0.0, 0.0)), -Body.Pitch));
		Body.SideUnit = MakeUnitAxis(RotateVector(Body.Rotation, FVector(1.0, 0.0, 0.0)));
		Body.UpUnit = MakeUnitAxis(RotateVector(Body.Rotation, FVector(0.0, 1.0, 0.0)));
		return Body;
	}

	void AdvanceQuadrupedTail(const FQuadrupedSolver& Rig, const FQuadrupedTailState& State, const FQuadrupedTailInput& Input)
	{
		const FQuadrupedGaitParams& G = Input.Motion.Gait;
		const int32 TailCount = Rig.TailChain.Num();
		if (State.LiftAngle.Num() != TailCount)
		{
			State.LiftAngle.Init(0.0, TailCount);
			State.LiftSpeed.Init(0.0, TailCount);
			State.SwingAngle.Init(0.0, TailCount);
			State.SwingSpeed.Init(0.0, TailCount);
		}
		// The four spring arrays are sized together: checked once, read through their data.
		check(State.LiftSpeed.Num() >= TailCount && State.SwingAngle.Num() >= TailCount && State.SwingSpeed.Num() >= TailCount);
		double* LiftAngle = State.LiftAngle.GetData();
		double* LiftSpeed = State.LiftSpeed.GetData();
		double* SwingAngle = State.SwingAngle.GetData();
		double* SwingSpeed = State.SwingSpeed.GetData();
		const double Dt = Input.Dt;
		const double T = Input.Idle.Time;
		const double Theta = Input.Theta;
		const double Q = FMath::Min(Input.Motion.Speed / FMath::Max(TailSpeedShare * Input.Motion.SpeedScale, 1.0), 1.0);
		const double JointCount = FMath::Max(TailCount, 1);
		const double TailFlow = Input.TailFlow;
		// The acceleration's share of the lift, the same for every joint.
		const double AccelLift = FMath::Clamp(Input.SmoothedAccel * (TailAccelLift / Gravity), -MaxTailAccelLift, MaxTailAccelLift) / JointCount;
		// Each joint lags the one before by a fixed angle of the bob's, the stride's and the idle sway's phase: the
		// phases' sines and cosines are turned back by that angle from joint to joint.
		FPhaseLag Bob(G.BobsPerStride * Theta, TailBobLagCos, TailBobLagSin);
		FPhaseLag Stride(Input.ThetaSin, Input.ThetaCos, TailSwingLagCos, TailSwingLagSin);
		FPhaseLag Sway(T * IdleSwayRate, TailSwingLagCos, TailSwingLagSin);
		for (int32 Joint = 0; Joint < TailCount; ++Joint, Bob.Next(), Stride.Next(), Sway.Next())
		{
			const bool bRoot = Joint == 0;
			const double I = Joint;
			const double LiftTarget = (AccelLift + G.TailLift * ByJoint(TailLiftShare, bRoot) * Q
				+ ByJoint(TailBobLift, bRoot) * Bob.Sin * Q) * TailFlow;
			const double SwingTarget = (Stride.Sin * G.TailSwing * ByJoint(TailSwingShare, bRoot) * Q
				+ FMath::Clamp(Input.TurnRate * TailTurnSwing, -MaxTailTurnSwing, MaxTailTurnSwing) * ByJoint(TailTurnShare, bRoot)) * TailFlow;
			const double SwishT = Input.Idle.SwishTime - SwishLag * I;
			const double Swish = (SwishT > 0.0 && SwishT < SwishLength)
				? (FMath::Sin(SwishT * SwishRippleRate) * SwishRipple + 1.0) * FMath::Sin(SwishT * SwishSweepRate) : 0.0;
			const double IdleSwing = (Sway.Sin * ByJoint(IdleSway, bRoot) + ByJoint(SwishSwing, bRoot) * Input.Idle.SwishSide * Swish)
				* Input.IdleAmount;
			const double IdleLift = (FMath::Abs(Swish) * ByJoint(SwishLift, bRoot) + IdleTailLift) * Input.IdleAmount;
			const double Stiffness = TailStiffness / (TailStiffnessFall * I + 1.0);
			const double Damping = TailDamping * FMath::Sqrt(Stiffness);
			LiftSpeed[Joint] += ((IdleLift + LiftTarget - LiftAngle[Joint]) * Stiffness - Damping * LiftSpeed[Joint]) * Dt;
			LiftAngle[Joint] += Dt * LiftSpeed[Joint];
			SwingSpeed[Joint] += ((IdleSwing + SwingTarget - SwingAngle[Joint]) * Stiffness - Damping * SwingSpeed[Joint]) * Dt;
			SwingAngle[Joint] += Dt * SwingSpeed[Joint];
			// A still tail (no flow, no idle life) settles on zero.
			SnapSettled(LiftSpeed[Joint]);
			SnapSettled(LiftAngle[Joint]);
			SnapSettled(SwingSpeed[Joint]);
			SnapSettled(SwingAngle[Joint]);
		}
	}

	void TurnQuadrupedHead(const FQuadrupedSolver& Rig, const FQuadrupedHeadState& State, const FQuadrupedMotion& Motion, const FQuadrupedIdle& Idle,
		double IdleAmount, double TurnRate, double TurnLead, const double* FollowShares)
	{
		const FVector& V = Motion.Velocity;
		const double T = Idle.Time;
		const double Look = Motion.GroundSpeed > Motion.SpeedScale * LookShare
			? Atan2Of(State.Memos != nullptr ? &State.Memos->Look : nullptr, V.X, FMath::Max(LookForwardShare * Motion.GroundSpeed, V.Z)) : 0.0;
		// Looking around joins the look and the turn; without idle life it is a zero that changes neither unless both are zero.
		const double TurnLook = TurnRate * HeadTurnRate;
		const double IdleLookAround = IdleTermVanishes(IdleAmount, Look) || IdleTermVanishes(IdleAmount, TurnLook) ? 0.0
			: (FMath::Sin(T * IdleLookRate + IdleLookPhase) * IdleLook + FMath::Sin(T * IdleGlanceRate) * IdleGlance) * IdleAmount;
		Follow(State.HeadTurn, FMath::Clamp((IdleLookAround + Look - TurnLook) * TurnLead, -MaxHeadTurn, MaxHeadTurn), FollowShares, FollowHeadTurn);
		Follow(State.BodyTurn, State.HeadTurn, FollowShares, FollowHindRest);
		if (State.HeadBone == INDEX_NONE)
		{
			static const FName HeadFName(HeadName);
			State.HeadBone = FindBone(Rig.BoneNames, HeadFName);
		}
		if (State.EarLeftBone == INDEX_NONE)
		{
			static const FName EarLeftFName(EarLeftName);
			static const FName EarRightFName(EarRightName);
			State.EarLeftBone = FindBone(Rig.BoneNames, EarLeftFName);
			State.EarRightBone = FindBone(Rig.BoneNames, EarRightFName);
		}
	}

	void PoseQuadrupedBody(const FQuadrupedBonePass& Pass, TArray<FRigidFrame>& Pose, TArray<bool>& Done)
	{
		const FQuadrupedSolver& Rig = Pass.Rig;
		const FQuadrupedGaitParams& G = Pass.Motion.Gait;
		const FQuadrupedBodyPose& Body = Pass.Body;
		const double BMS = Pass.BodyMotionScale;
		const double T = Pass.Idle.Time;
		const double Dip = Pass.Idle.Dip;
		const double IdleAmount = Pass.IdleAmount;
		const int32 BoneCount = Rig.BoneNames.Num();

		// Frames are written before they are read (the parents of the legs are seen to after this pass), so the pose
		// array needs no clearing; the done bits are those the pass leaves, known from the rig.
		ResetFrames(Pose, BoneCount);
		Done.SetNumUninitialized(BoneCount);
		std::memcpy(Done.GetData(), Pass.Order.DoneAfterBody.GetData(), sizeof(bool) * BoneCount);
		const int32 NeckCount = Rig.NeckChain.Num();
		const double NeckShare = FMath::Max(NeckCount, 1);
		const double SpeedShare = FullMotionShare(Pass.Motion.Speed);

		// Turns of the bone pass that are the same for every bone they apply to.
		const FUnitAxis& SideUnit = Body.SideUnit;
		const FUnitAxis& UpUnit = Body.UpUnit;
		const double NeckNod = FMath::Sin(G.BobsPerStride * Body.Theta + NeckNodPhase) * G.NodAmplitude * BMS / NeckShare;
		const double NeckTurnAngle = Pass.HeadTurn * NeckTurnShare / NeckShare;
		const double Carriage = SpeedShare * G.NeckPitch * BMS - Pass.AccelPitch * NeckAccelPitch + Dip * NeckDip;
		const double NeckCarriage = (IdleTermVanishes(IdleAmount, Carriage) ? Carriage
			: Carriage + (FMath::Sin(T * NeckSwayRate) * NeckSway + FMath::Sin(T * NeckBobRate + NeckBobPhase) * NeckBob) * IdleAmount) / NeckShare;
		const bool bEarsMove = IdleAmount > MinIdleForEars;
		// Each turned bone takes one turn made before the pass, off the chain of frames from parent to child: the neck's
		// nod, turn and carriage (the same for every neck bone but the first one's nod), the spine's flex then its share
		// of the body turn, the head's turn then its dip.
		FRigidFrame NeckFirstTurn = IdentityFrame;
		FRigidFrame NeckTurn = IdentityFrame;
		if (NeckCount > 0)
		{
			const FRigidFrame TurnAndCarriage = ComposeRotationsInLanes(AxisAngleUnit(SideUnit, NeckCarriage), AxisAngleUnit(UpUnit, NeckTurnAngle));
			NeckFirstTurn = ComposeRotationsInLanes(TurnAndCarriage, AxisAngleUnit(SideUnit, NeckNodShare * (NeckCount * NeckNod)));
			NeckTurn = ComposeRotationsInLanes(TurnAndCarriage, AxisAngleUnit(SideUnit, NeckNodShare * NeckNod));
		}
		const auto FlexThenTurn = [&SideUnit, &UpUnit](double Flex, double Turn)
		{
			const FRigidFrame Turned = AxisAngleUnit(UpUnit, Turn);
			return Flex != 0.0 ? ComposeRotationsInLanes(Turned, AxisAngleUnit(SideUnit, Flex)) : Turned;
		};
		const FRigidFrame Spine01TurnFrame = FlexThenTurn(-Body.Flex, Pass.BodyTurn * Spine01Turn);
		const FRigidFrame Spine02TurnFrame = FlexThenTurn(Body.Flex, Pass.BodyTurn * Spine02Turn);
		FRigidFrame HeadTurnFrame = AxisAngleUnit(UpUnit, Pass.HeadTurn * HeadTurnShare);
		if (Dip > MinDipForHead)
		{
			HeadTurnFrame = ComposeRotationsInLanes(AxisAngleUnit(SideUnit, Dip * HeadDip), HeadTurnFrame);
		}

		// Every rig array holds BoneCount entries (the rig builder sizes them so). The order lists the bones that are not
		// leg-solved, whose parents the pass poses first and whose frames are read, in bone order.
		const int32* Parents = Rig.BoneParents.GetData();
		const FRigidFrame* RefFrames = Rig.RigRefFrames.GetData();
		const FRigidFrame* LocalFrames = Rig.LocalRefFrames.GetData();
		const uint8* Rules = Pass.Rules.GetData();
		const int32* ChainIndices = Pass.ChainIndices.GetData();
		FRigidFrame* PoseData = Pose.GetData();
		for (const int32 Bone : Pass.Order.BodyBones)
		{
			const int32 Parent = Parents[Bone];
			FRigidFrame& Frame = PoseData[Bone];
			const uint8 Rule = Rules[Bone];
			if (Rule == BoneRulePelvis)
			{
				// The pelvis ignores its parent: the body turns about the rig origin and rides on the hind ground.
				Frame = ComposeAboutPivot(RefFrames[Bone], Body.Rotation, FVector::ZeroVector);
				Frame.Origin[1] += Body.Bob + Pass.HindGround;
				continue;
			}
			if (Parent == INDEX_NONE)
			{
				Frame = RefFrames[Bone];
			}
			else
			{
				ComposeFramesInLanesInto(PoseData[Parent], LocalFrames[Bone], Frame);
			}
			if (Rule == BoneRuleSpine01)
			{
				TurnAboutOriginInLanes(Frame, Spine01TurnFrame);
			}
			else if (Rule == BoneRuleSpine02)
			{
				TurnAboutOriginInLanes(Frame, Spine02TurnFrame);
			}
			else if (Rule == BoneRuleNeck)
			{
				// The chain's first bone takes the whole chain's nod.
				TurnAboutOriginInLanes(Frame, ChainIndices[Bone] == 0 ? NeckFirstTurn : NeckTurn);
			}
			else if ((Bone == Pass.EarLeftBone || Bone == Pass.EarRightBone) && bEarsMove)
			{
				const double Beta = Bone == Pass.EarLeftBone ? 0.0 : RightEarPhase;
				const double Twitch = FMath::Pow(FMath::Max(FMath::Sin(Beta + T * EarTwitchRate), 0.0), EarTwitchSharpness);
				TurnAboutOrigin(Frame, UpUnit, (FMath::Sin(Beta + T * EarTurnRate) * EarTurn + Twitch * EarTwitch) * IdleAmount);
			}
			else if (Bone == Pass.HeadBone)
			{
				TurnAboutOriginInLanes(Frame, HeadTurnFrame);
			}
			else if (ChainIndices[Bone] != INDEX_NONE)
			{
				// A tail joint lifts, then swings.
				const int32 TailIndex = ChainIndices[Bone];
				TurnAboutOriginInLanes(Frame, ComposeRotationsInLanes(AxisAngleUnit(UpUnit, Pass.TailSwingAngle[TailIndex]), AxisAngleUnit(SideUnit, Pass.TailLiftAngle[TailIndex])));
			}
		}
	}

	void PrepareQuadrupedLegParents(const FQuadrupedSolver& Rig, TArray<FRigidFrame>& Pose, const TArray<bool>& Done)
	{
		for (const FQuadrupedLeg& Leg : Rig.Legs)
		{
			const int32 Parent = Rig.BoneParents.IsValidIndex(Leg.ThighBBone) ? Rig.BoneParents[Leg.ThighBBone] : INDEX_NONE;
			if (Parent != INDEX_NONE && !Done[Parent])
			{
				Pose[Parent] = IdentityFrame;
			}
		}
	}

	void CompleteQuadrupedPose(const FQuadrupedSolver& Rig, const FQuadrupedBoneOrder& Order, TArray<FRigidFrame>& Pose, TArray<bool>& Done)
	{
		const int32* Parents = Rig.BoneParents.GetData();
		const FRigidFrame* LocalFrames = Rig.LocalRefFrames.GetData();
		FRigidFrame* PoseData = Pose.GetData();
		bool* DoneData = Done.GetData();
		for (const int32 Bone : Order.CompletedBones)
		{
			PoseData[Bone] = ComposeFrames(PoseData[Parents[Bone]], LocalFrames[Bone]);
			DoneData[Bone] = true;
		}
	}
}
