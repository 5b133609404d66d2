#include "Gait/QVQuadrupedLegSolver.h"

#include "Gait/QVRigidFrame.h"

namespace QVGait
{
	namespace
	{
		// The leg swings by at least this share of the wanted swing and at most the upper one.
		constexpr double MinSwingShare = 0.45;
		constexpr double MaxSwingShare = 1.3;
		constexpr int32 SwingSearchSteps = 18;

		// Share of the hip height kept in hand when judging a swing reachable.
		constexpr double SwingReachSlack = 0.002;

		// The chain is kept this far (cm) inside full stretch and full fold, so the knee never snaps straight.
		constexpr double ChainMargin = 0.0001;

		constexpr double TinyLength = 1e-9;
	}

	namespace
	{
		/** The turn that carries a bone's reference Segment (toward its child joint, rig space, under BodyRot) onto From -> To. */
		FORCEINLINE FRigidFrame SegmentTurn(const FRigidFrame& BodyRot, const FVector& Segment, const FVector& From, const FVector& To)
		{
			return RotationBetween(RotateVector(BodyRot, Segment), To - From);
		}

		/**
		 * Sets Pose[Bone] to Turn after BodyRot after the bone's reference frame, with Bone's origin at From. Ref is the
		 * rig's reference frames; Bone is a valid index of Ref and Pose (the caller has checked it). With bOutputOnly the
		 * frame's third rotation column is left zero (only the output reads it).
		 */
		FORCEINLINE void PlaceTurned(const FRigidFrame* Ref, const FRigidFrame& BodyRot, FRigidFrame* Pose, int32 Bone, const FRigidFrame& Turn, const FVector& From,
			bool bOutputOnly)
		{
			if (bOutputOnly)
			{
				ComposeTwoColumnsAt(Turn, BodyRot, Ref[Bone], From, Pose[Bone]);
				return;
			}
			FRigidFrame Result = ComposeRotations(Turn, ComposeRotations(BodyRot, Ref[Bone]));
			SetOrigin(Result, From);
			Pose[Bone] = Result;
		}
	}

	FQuadrupedSwingSearch::FQuadrupedSwingSearch(const FQuadrupedSolver& Rig, const FQuadrupedLeg& Leg, const FRigidFrame& InThighBPose, const FUnitAxis& InSide,
		const FVector& InFootTarget, double InSwing, const FVector& InPivot)
		: ThighBPose(InThighBPose)
		, Side(InSide)
		, FootTarget(InFootTarget)
		, Swing(InSwing)
		, Pivot(InPivot)
		, FromPivot(GetOrigin(InThighBPose) - InPivot)
		, ThighJointLocal(GetOrigin(Rig.LocalRefFrames[Leg.ThighBone]))
		, Reach(Leg.UpperLength + Leg.LowerLength - SwingReachSlack * Rig.HipHeight)
	{
	}

	double FQuadrupedSwingSearch::Error(double Fraction, FRigidFrame& OutSwung, FVector* OutThighJoint) const
	{
		const FRigidFrame Q = AxisAngleUnit(Side, Fraction * Swing);
		OutSwung = ComposeRotationsInLanes(Q, ThighBPose);
		SetOrigin(OutSwung, RotateVector(Q, FromPivot) + Pivot);
		const FVector ThighJoint = TransformPoint(OutSwung, ThighJointLocal);
		if (OutThighJoint != nullptr)
		{
			*OutThighJoint = ThighJoint;
		}
		return (ThighJoint - FootTarget).Size() - Reach;
	}

	FRigidFrame FQuadrupedSwingSearch::Find(FVector* OutThighJoint) const
	{
		// Written as the search reads: reachable at the least share, else out of reach at the most, else bisect; the
		// swung thigh_b of the share chosen (and its thigh joint) is the one its trial computed.
		FRigidFrame Swung;
		FRigidFrame Tried;
		FVector ThighJoint;
		FVector TriedJoint;
		if (!(Error(MinSwingShare, Swung, &ThighJoint) <= 0.0) && !(Error(MaxSwingShare, Swung, &ThighJoint) > 0.0))
		{
			double Lo = MinSwingShare;
			double Hi = MaxSwingShare;
			for (int32 Step = 0; Step < SwingSearchSteps; ++Step)
			{
				const double Mid = (Lo + Hi) / 2.0;
				if (Error(Mid, Tried, &TriedJoint) > 0.0)
				{
					Lo = Mid;
				}
				else
				{
					Hi = Mid;
					Swung = Tried;
					ThighJoint = TriedJoint;
				}
			}
		}
		if (OutThighJoint != nullptr)
		{
			*OutThighJoint = ThighJoint;
		}
		return Swung;
	}

	double SolveQuadrupedLeg(const FQuadrupedSolver& Rig, TArray<FRigidFrame>& Pose, const FQuadrupedLeg& Leg, const FVector& Target, double ToeCurl,
		const FRigidFrame& BodyRot, double Swing, const FVector& Pivot, double FootPitch, const FQuadrupedLegConstants* Constants,
		const FQuadrupedLegShared* Shared)
	{
		// Every bone must index the pose and both reference arrays: below the smallest of their sizes.
		const uint32 Known = static_cast<uint32>(FMath::Min(Pose.Num(), FMath::Min(Rig.RigRefFrames.Num(), Rig.LocalRefFrames.Num())));
		// (As unsigned numbers INDEX_NONE is the largest: the largest of the five is below Known when every one is.)
		const uint32 Highest = FMath::Max(FMath::Max(FMath::Max(static_cast<uint32>(Leg.ThighBBone), static_cast<uint32>(Leg.ThighBone)),
			FMath::Max(static_cast<uint32>(Leg.LegBone), static_cast<uint32>(Leg.FootBone))), static_cast<uint32>(Leg.ToesBone));
		if (Highest >= Known)
		{
			return 0.0;
		}

		const FUnitAxis SideUnit = Shared != nullptr ? Shared->SideUnit : MakeUnitAxis(RotateVector(BodyRot, FVector(1.0, 0.0, 0.0)));
		const FVector ToeVector = RotateVector(AxisAngleUnit(SideUnit, ToeCurl), RotateVector(BodyRot, Leg.ToeOffset));
		const FVector FootTarget = Target - ToeVector;
		// Taken here, where nothing waits for it: the toes' own turn.
		const FRigidFrame ToesTurn = AxisAngleUnit(SideUnit, FootPitch);

		// The smallest share of the wanted swing that leaves the foot target within reach of the thigh joint.
		// The hip (the thigh joint) is the one the chosen trial placed.
		FVector Hip;
		FRigidFrame* PoseData = Pose.GetData();
		PoseData[Leg.ThighBBone] = FQuadrupedSwingSearch(Rig, Leg, PoseData[Leg.ThighBBone], SideUnit, FootTarget, Swing, Pivot).Find(&Hip);

		// Two-bone solve (law of cosines), the knee bent toward the hint.
		const double A = Leg.UpperLength;
		const double B = Leg.LowerLength;
		const FVector ToFoot = FootTarget - Hip;
		const double Distance = ToFoot.Size();
		const FVector Along = ToFoot / FMath::Max(Distance, TinyLength);
		const double Used = FMath::Max(FMath::Abs(A - B) + ChainMargin, FMath::Min(A + B - ChainMargin, Distance));
		const FVector FootJoint = Hip + Along * Used;
		const FVector Hint = RotateVector(BodyRot, Leg.BendHint);
		const FVector Bend = SafeNormal(Hint - FVector::DotProduct(Hint, Along) * Along);
		// A zero upper segment would divide 0 by 0: the knee then sits on the hip.
		const double Denominator = 2.0 * A * Used;
		const double CosKnee = Denominator < TinyLength ? 1.0 : FMath::Clamp((Used * Used + A * A - B * B) / Denominator, -1.0, 1.0);
		const double SinKnee = FMath::Sqrt(FMath::Max(1.0 - CosKnee * CosKnee, 0.0));
		const FVector Knee = Hip + Along * (CosKnee * A) + Bend * (SinKnee * A);
		const FVector ToesJoint = FootJoint + ToeVector;

		const FRigidFrame* Ref = Rig.RigRefFrames.GetData();
		const auto Segment = [Ref, Constants](int32 Index, int32 Bone, int32 Child)
		{
			return Constants != nullptr ? Constants->Segments[Index] : GetOrigin(Ref[Child]) - GetOrigin(Ref[Bone]);
		};
		const bool bOutputOnly = Constants != nullptr && Constants->bOutputOnly;
		// The three segments' turns are taken one after another, then the bones placed: their chains of square roots and
		// divisions overlap.
		const FRigidFrame ThighTurn = SegmentTurn(BodyRot, Segment(0, Leg.ThighBone, Leg.LegBone), Hip, Knee);
		const FRigidFrame LegTurn = SegmentTurn(BodyRot, Segment(1, Leg.LegBone, Leg.FootBone), Knee, FootJoint);
		const FRigidFrame FootTurn = SegmentTurn(BodyRot, Segment(2, Leg.FootBone, Leg.ToesBone), FootJoint, ToesJoint);
		PlaceTurned(Ref, BodyRot, PoseData, Leg.ThighBone, ThighTurn, Hip, bOutputOnly);
		PlaceTurned(Ref, BodyRot, PoseData, Leg.LegBone, LegTurn, Knee, bOutputOnly);
		PlaceTurned(Ref, BodyRot, PoseData, Leg.FootBone, FootTurn, FootJoint, bOutputOnly);
		if (bOutputOnly)
		{
			ComposeTwoColumnsAt(ToesTurn, BodyRot, Ref[Leg.ToesBone], ToesJoint, PoseData[Leg.ToesBone]);
		}
		else
		{
			FRigidFrame Toes = ComposeRotations(ToesTurn, ComposeRotations(BodyRot, Ref[Leg.ToesBone]));
			SetOrigin(Toes, ToesJoint);
			PoseData[Leg.ToesBone] = Toes;
		}

		// How far the foot joint stops short of its target: the leg cannot reach further.
		return FMath::Max(Distance - Used, 0.0);
	}
}
