#include "Gait/QVQuadrupedFootPlacement.h"

#include "Gait/QVGaitConstants.h"
#include "Gait/QVQuadrupedLegSolver.h"
#include "Gait/QVQuadrupedRig.h"
#include "Gait/QVRigidFrame.h"
#include "Gait/QVTrigMemo.h"

namespace QVGait
{
	namespace
	{
		// Hoof tilt from the ground normal: followed at this rate (1/s), limited to this many radians, with the normal's
		// up part floored so that steep ground cannot flip the hoof.
		constexpr double MaxSlope = 0.6;
		constexpr double MinHoofNormalUp = 0.2;

		// An anchor further than this many hip heights from its rest point (rig X-Z plane) is dropped, e.g. after a teleport.
		constexpr double QuadrupedAnchorReach = 1.2;

		// Push-off through the last 28 percent of the stance (3.5714... = 1 / 0.28).
		constexpr double PushOffStart = 0.72;
		constexpr double PushOffRate = 3.571428571428571;
		constexpr double PushOffShape = 1.6500000000000001;
		constexpr double PushOffFall = 1.1;
		constexpr double PushOffLift = 0.035;
		constexpr double PushOffPitch = 1.2;

		// A resting hind hoof is lifted and set forward by this share of the hip height, and curls and pitches more.
		constexpr double MinHindRest = 0.001;
		constexpr double HindRestShift = 0.05;
		constexpr double HindRestCurl = 0.55;
		constexpr double HindRestPitch = 0.85;

		// The hoof covers the horizontal distance of a swing by 88 percent of it (1.13636... = 1 / 0.88).
		constexpr double SwingTravelRate = 1.1363636363636365;
		constexpr double ArcShape = 0.75;
		constexpr double ForeLift = 1.15;
		constexpr double HindLift = 0.9;
		constexpr double SlowLift = 0.15;
		constexpr double FullLiftRate = 1.6666666666666667; // x 0.01: full lift from 51 cm/s
		constexpr double RiseLift = 0.6;
		constexpr double ForeSwingCurl = 1.05;
		constexpr double HindSwingCurl = 0.85;
		constexpr double SwingCurlRate = 1.25;
		constexpr double SwingPitch = 1.6;

		constexpr double MinStanceDuty = 1e-6;
		constexpr double TinyFrequency = 1e-6;

	}

	FQuadrupedFootGoal PlaceQuadrupedFoot(const FQuadrupedSolver& Rig, int32 LegIndex, const FQuadrupedFootFrame& Frame, FQuadrupedFootState& State)
	{
		const FQuadrupedLeg& Leg = Rig.Legs[LegIndex];
		const FQuadrupedGaitParams& G = Frame.Gait;
		// Rig space to world space and back, each one frame.
		FRigidFrame OwnToWorld;
		FRigidFrame OwnToRig;
		if (Frame.WorldFromRig == nullptr)
		{
			OwnToWorld = RigToWorldFrame(Rig.BodyFrame, Frame.ComponentTransform);
		}
		const FRigidFrame& ToWorld = Frame.WorldFromRig != nullptr ? *Frame.WorldFromRig : OwnToWorld;
		if (Frame.RigFromWorld == nullptr)
		{
			OwnToRig = InverseFrame(ToWorld);
		}
		const FRigidFrame& ToRig = Frame.RigFromWorld != nullptr ? *Frame.RigFromWorld : OwnToRig;
		const double H = Rig.HipHeight;
		const double Phase = State.Phase;
		const double Duty = G.DutyFactor;
		const double Stance = G.StanceLength;
		const FVector& Rest = Leg.RestPoint;
		const FVector& D = Frame.Direction;
		const double E = Frame.Speed;

		const FVector Normal = RotateVector(ToRig, State.GroundNormal);
		const double SlopeShare = Frame.SlopeShare != nullptr ? *Frame.SlopeShare : FollowShare(QuadrupedSlopeRate, Frame.DeltaTime);
		State.Slope += (FMath::Clamp(Atan2Of(State.TiltMemo, Normal.Z, FMath::Max(Normal.Y, MinHoofNormalUp)), -MaxSlope, MaxSlope) - State.Slope) * SlopeShare;

		FQuadrupedFootGoal Goal;
		if (!IsQuadrupedFootInAir(Phase, Duty, State.bSwingStarted, State.Swing))
		{
			// Stance: the hoof lands half a stance ahead of its rest point and leaves half a stance behind it; a hoof
			// coming out of a swing lands where that swing was taking it.
			if (!State.bPlanted)
			{
				State.PlantedFoot = State.bSwingStarted ? State.FootTarget : TransformPoint(ToWorld, Rest + (0.5 - Phase / Duty) * Stance * D);
				State.bPlanted = true;
			}
			State.bSwingStarted = false;

			FVector Planted = TransformPoint(ToRig, State.PlantedFoot);
			if (PlanarDistance(Planted, Rest) > QuadrupedAnchorReach * H)
			{
				State.PlantedFoot = TransformPoint(ToWorld, Rest);
				Planted = Rest;
			}
			State.FootTarget = TransformPoint(ToWorld, Planted);
			State.LiftOffGround = State.SmoothedGround;

			const double Progress = Phase / FMath::Max(Duty, MinStanceDuty);
			const double SpeedShare = FMath::Min(E * 0.01, 1.0);
			const double W = FMath::Clamp((Progress - PushOffStart) * PushOffRate, 0.0, 1.0);
			const double Push = (PushOffShape - PushOffFall * W) * W * W * SpeedShare;

			Goal.Target = FVector(Planted.X, Rest.Y + State.SmoothedGround + PushOffLift * H * Push, Planted.Z);
			Goal.ToeCurl = Push - FMath::Sin(Pi * Progress) * G.SwingCurl * SpeedShare;
			Goal.FootPitch = Frame.BodyPitch + State.Slope + PushOffPitch * Push;

			if (!Leg.bFore && State.HindRest > MinHindRest)
			{
				const double R = State.HindRest;
				Goal.Target.Y += HindRestShift * H * R;
				Goal.Target.Z += HindRestShift * H * R;
				Goal.ToeCurl += HindRestCurl * R;
				Goal.FootPitch += HindRestPitch * R;
			}
			return Goal;
		}

		// Swing: from the lift-off point toward a landing point half a stance ahead of where the body will be at touchdown.
		if (!State.bSwingStarted)
		{
			State.SwingStart = State.bPlanted ? State.PlantedFoot : TransformPoint(ToWorld, Rest);
			State.Swing = FQuadrupedSwingMemory{ Duty, 0.0, 0.0 };
		}
		State.bPlanted = false;

		// Swing progress against the duty factor the swing began with: a gait change in mid-air (the duty factor falls
		// from a canter's to a gallop's) would otherwise throw the hoof forward along its arc.
		const double SwingDuty = FMath::Min(State.Swing.Duty, Phase);
		const double S = (Phase - SwingDuty) / (1.0 - SwingDuty);
		const double TimeLeft = (1.0 - S) * (1.0 - SwingDuty) / FMath::Max(G.StrideFrequency, TinyFrequency);
		const double SwingSeconds = (1.0 - SwingDuty) / FMath::Max(G.StrideFrequency, TinyFrequency);
		const FVector V = Frame.Velocity;

		// The lift-off point falls behind as the body runs on; only a start further off than that (a teleport) is
		// given up for the rest point. At a gallop the body covers several hip heights in one swing; the run-on kept
		// is the largest of the swing, so that a sudden stop does not give up the start of a swing in mid-air.
		FVector Start = TransformPoint(ToRig, State.SwingStart);
		State.Swing.RunOn = FMath::Max(State.Swing.RunOn, 0.5 * Stance + FMath::Sqrt(V.X * V.X + V.Z * V.Z) * FMath::Clamp(S, 0.0, 1.0) * SwingSeconds);
		if (PlanarDistance(Start, Rest) > QuadrupedAnchorReach * H + State.Swing.RunOn)
		{
			Start = Rest;
		}
		// The landing point stands still in the world while the body keeps its speed; when the speed changes (a sudden
		// stop) it moves there at a rate rather than at once, so the hoof in the air is not thrown about.
		const FVector Predicted = TransformPoint(ToWorld, FVector(Rest.X + 0.5 * Stance * D.X + V.X * TimeLeft, Rest.Y, Rest.Z + 0.5 * Stance * D.Z + V.Z * TimeLeft));
		// A prediction further off than an anchor may be (a teleport) is taken at once.
		const double LandingShare = Frame.LandingShare != nullptr ? *Frame.LandingShare : FollowShare(QuadrupedLandingRate, Frame.DeltaTime);
		const bool bFollow = State.bSwingStarted && FVector::Dist(Predicted, State.FootTarget) <= QuadrupedAnchorReach * H;
		State.FootTarget = bFollow ? State.FootTarget + (Predicted - State.FootTarget) * LandingShare : Predicted;
		State.bSwingStarted = true;
		FVector Landing = TransformPoint(ToRig, State.FootTarget);
		Landing.Y = Rest.Y;

		const double Travel = Smoothstep(FMath::Clamp(S * SwingTravelRate, 0.0, 1.0));
		const double Base = (1.0 - Travel) * State.LiftOffGround + Rest.Y + Travel * State.SmoothedGround;
		const double Arc = FMath::Sin(Pi * FMath::Pow(FMath::Clamp(S, 0.0, 1.0), ArcShape));
		// The lift grows with speed and, once a swing has it, keeps it to the end of that swing.
		State.Swing.Lift = FMath::Max(State.Swing.Lift, FMath::Min(E * 0.01 * FullLiftRate + SlowLift, 1.0));
		const double Lift = Frame.StepHeightScale * (Leg.bFore ? ForeLift : HindLift) * G.StepHeight * State.Swing.Lift;
		const double Rise = RiseLift * FMath::Max(State.SmoothedGround - State.LiftOffGround, 0.0);

		Goal.Target = FVector(Travel * Landing.X + (1.0 - Travel) * Start.X, Base + Arc * (Lift + Rise), Travel * Landing.Z + (1.0 - Travel) * Start.Z);
		Goal.ToeCurl = FMath::Sin(Pi * FMath::Min(SwingCurlRate * S, 1.0)) * (Leg.bFore ? ForeSwingCurl : HindSwingCurl);
		Goal.FootPitch = SwingPitch * Goal.ToeCurl;
		return Goal;
	}

	FQuadrupedLegConstants MakeQuadrupedLegConstants(const FQuadrupedSolver& Rig, int32 LegIndex)
	{
		const FQuadrupedLeg& Leg = Rig.Legs[LegIndex];
		FQuadrupedLegConstants Constants{ IdentityFrame, FMath::Atan2(Leg.RestPoint.Z - Leg.Pivot.Z, Leg.Pivot.Y - Leg.RestPoint.Y),
			{ FVector::ZeroVector, FVector::ZeroVector, FVector::ZeroVector } };
		const int32 Chain[4] = { Leg.ThighBone, Leg.LegBone, Leg.FootBone, Leg.ToesBone };
		for (int32 Index = 0; Index < 3; ++Index)
		{
			if (Rig.RigRefFrames.IsValidIndex(Chain[Index]) && Rig.RigRefFrames.IsValidIndex(Chain[Index + 1]))
			{
				Constants.Segments[Index] = GetOrigin(Rig.RigRefFrames[Chain[Index + 1]]) - GetOrigin(Rig.RigRefFrames[Chain[Index]]);
			}
		}
		const int32 Parent = Rig.BoneParents.IsValidIndex(Leg.ThighBBone) ? Rig.BoneParents[Leg.ThighBBone] : INDEX_NONE;
		if (Rig.RigRefFrames.IsValidIndex(Parent))
		{
			Constants.ParentInverse = InverseFrame(Rig.RigRefFrames[Parent]);
		}
		Constants.bMovesNoLegParent = true;
		for (const FQuadrupedLeg& Other : Rig.Legs)
		{
			const int32 OtherParent = Rig.BoneParents.IsValidIndex(Other.ThighBBone) ? Rig.BoneParents[Other.ThighBBone] : INDEX_NONE;
			for (const int32 Bone : { Leg.ThighBBone, Leg.ThighBone, Leg.LegBone, Leg.FootBone, Leg.ToesBone })
			{
				if (OtherParent != INDEX_NONE && Bone == OtherParent)
				{
					Constants.bMovesNoLegParent = false;
				}
			}
		}
		return Constants;
	}

	double PoseQuadrupedLeg(const FQuadrupedSolver& Rig, int32 LegIndex, const FQuadrupedFootGoal& Goal, const FRigidFrame& BodyRot, TArray<FRigidFrame>& Pose,
		TArray<bool>& Done)
	{
		return PoseQuadrupedLeg(Rig, LegIndex, Goal, BodyRot, Pose, Done, MakeQuadrupedLegConstants(Rig, LegIndex));
	}

	double PoseQuadrupedLeg(const FQuadrupedSolver& Rig, int32 LegIndex, const FQuadrupedFootGoal& Goal, const FRigidFrame& BodyRot, TArray<FRigidFrame>& Pose,
		TArray<bool>& Done, const FQuadrupedLegConstants& Constants, FQuadrupedLegsOfFrame* Frame)
	{
		const FQuadrupedLeg& Leg = Rig.Legs[LegIndex];
		const int32 ThighB = Leg.ThighBBone;
		if (!Pose.IsValidIndex(ThighB) || !Rig.BoneParents.IsValidIndex(ThighB))
		{
			return 0.0;
		}

		// The pivot moves with thigh_b's parent: Delta is how far that parent has moved from its reference frame.
		const int32 Parent = Rig.BoneParents[ThighB];
		FRigidFrame Delta = IdentityFrame;
		if (Parent == INDEX_NONE)
		{
			Pose[ThighB] = Rig.RigRefFrames[ThighB];
		}
		else
		{
			// The bone pass may have left thigh_b posed just so (bThighBPosed).
			if (!Constants.bThighBPosed)
			{
				Pose[ThighB] = ComposeFramesInLanes(Pose[Parent], Rig.LocalRefFrames[ThighB]);
			}
			if (Frame != nullptr && Frame->DeltaParent == Parent)
			{
				Delta = Frame->Delta;
			}
			else
			{
				Delta = ComposeFramesInLanes(Pose[Parent], Constants.ParentInverse);
				if (Frame != nullptr)
				{
					Frame->DeltaParent = Parent;
					Frame->Delta = Delta;
				}
			}
		}
		const FVector Pivot = TransformPoint(Delta, Leg.Pivot);

		const FVector& Target = Goal.Target;
		const double Swing = Constants.RestSwing - FMath::Atan2(Target.Z - Pivot.Z, Pivot.Y - Target.Y);

		const double ShortBy = SolveQuadrupedLeg(Rig, Pose, Leg, Target, Goal.ToeCurl, BodyRot, Swing, Pivot, Goal.FootPitch, &Constants,
			Frame != nullptr ? &Frame->Solve : nullptr);

		const int32 LegBones[5] = { Leg.ThighBBone, Leg.ThighBone, Leg.LegBone, Leg.FootBone, Leg.ToesBone };
		bool* DoneData = Done.GetData();
		const uint32 DoneCount = static_cast<uint32>(Done.Num());
		for (const int32 Bone : LegBones)
		{
			if (static_cast<uint32>(Bone) < DoneCount)
			{
				DoneData[Bone] = true;
			}
		}
		// A parent motion kept for the next leg holds only while this leg has not moved that parent.
		if (Frame != nullptr && Frame->DeltaParent != INDEX_NONE && !Constants.bMovesNoLegParent)
		{
			for (const int32 Bone : LegBones)
			{
				if (Bone == Frame->DeltaParent)
				{
					Frame->DeltaParent = INDEX_NONE;
				}
			}
		}
		return ShortBy;
	}
}
