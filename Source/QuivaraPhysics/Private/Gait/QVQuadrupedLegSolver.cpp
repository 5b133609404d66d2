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

	double FootDistanceError(const FQuadrupedSwingContext& Context, double Fraction)
	{
		const FRigidFrame Swung = ComposeAboutPivot(Context.ThighBPose, AxisAngleMatrix(Context.SideAxis, Fraction * Context.Swing), Context.Pivot);
		const double Reach = Context.Leg.UpperLength + Context.Leg.LowerLength - SwingReachSlack * Context.Rig.HipHeight;
		return (TransformPoint(Swung, Context.ThighJointLocal) - Context.FootTarget).Size() - Reach;
	}

	namespace
	{
		/** AimSegment with the body rotation's products taken through Body. */
		void AimSegmentWith(const FQuadrupedAimContext& Context, const FTurner& Body, int32 Bone, int32 Child, const FVector& From, const FVector& To)
		{
			const TArray<FRigidFrame>& Ref = Context.Rig.RigRefFrames;
			const FVector Reference = Body.Rotate(GetOrigin(Ref[Child]) - GetOrigin(Ref[Bone]));
			const FRigidFrame Turn = RotationBetween(Reference, To - From);
			const FRigidFrame Carried = Body.ComposeRotationsWith(Ref[Bone]);
			FRigidFrame Result = Body.Rows.bAny && HasTinyEntry(Carried) ? ComposeRotations<FTinySafe>(Turn, Carried) : ComposeRotations(Turn, Carried);
			SetOrigin(Result, From);
			Context.Pose[Bone] = Result;
		}
	}

	void AimSegment(const FQuadrupedAimContext& Context, int32 Bone, int32 Child, const FVector& From, const FVector& To)
	{
		AimSegmentWith(Context, FTurner(Context.BodyRot), Bone, Child, From, To);
	}

	namespace
	{
		/**
		 * The swing search of one leg solve: FootDistanceError with what does not change between the tried fractions
		 * taken once (the unit side axis, thigh_b's offset from the pivot, the reach), keeping the swung frame of the
		 * last fraction tried.
		 */
		struct FSwingSearch
		{
			const FRigidFrame& ThighBPose;
			const FUnitAxis& Side;
			FVector FootTarget;
			double Swing;
			FVector Pivot;
			FVector FromPivot;
			FVector ThighJointLocal;
			double Reach;

			double Error(double Fraction, FRigidFrame& OutSwung) const
			{
				const FRigidFrame Q = AxisAngleUnit(Side, Fraction * Swing);
				OutSwung = ComposeRotations(Q, ThighBPose);
				SetOrigin(OutSwung, RotateVector(Q, FromPivot) + Pivot);
				return (TransformPoint(OutSwung, ThighJointLocal) - FootTarget).Size() - Reach;
			}
		};
	}

	void SolveQuadrupedLeg(const FQuadrupedSolver& Rig, TArray<FRigidFrame>& Pose, const FQuadrupedLeg& Leg, const FVector& Target, double ToeCurl,
		const FRigidFrame& BodyRot, double Swing, const FVector& Pivot, double FootPitch)
	{
		const int32 Bones[5] = { Leg.ThighBBone, Leg.ThighBone, Leg.LegBone, Leg.FootBone, Leg.ToesBone };
		for (const int32 Bone : Bones)
		{
			if (!Pose.IsValidIndex(Bone) || !Rig.RigRefFrames.IsValidIndex(Bone) || !Rig.LocalRefFrames.IsValidIndex(Bone))
			{
				return;
			}
		}

		// A body rotation with subnormal entries (a walk's pitch on flat ground, once the acceleration pitch has
		// stalled) is multiplied through FTurner: the same results, without the slow subnormal arithmetic.
		const FTurner Body(BodyRot);
		const FVector Side = Body.Rotate(FVector(1.0, 0.0, 0.0));
		const FUnitAxis SideUnit = MakeUnitAxis(Side);
		const FRigidFrame Curl = AxisAngleUnit(SideUnit, ToeCurl);
		const FVector CarriedToes = Body.Rotate(Leg.ToeOffset);
		const FVector ToeVector = Body.Rows.bAny && (HasTinyEntry(Curl) || HasTinyComponent(CarriedToes)) ? RotateVector<FTinySafe>(Curl, CarriedToes)
			: RotateVector(Curl, CarriedToes);
		const FVector FootTarget = Target - ToeVector;
		const FVector ThighJointLocal = GetOrigin(Rig.LocalRefFrames[Leg.ThighBone]);

		// The smallest share of the wanted swing that leaves the foot target within reach of the thigh joint; the swung
		// thigh_b of the share chosen is the one its search computed.
		FRigidFrame SwungThighB;
		{
			const FRigidFrame& ThighBPose = Pose[Leg.ThighBBone];
			const FSwingSearch Search{ ThighBPose, SideUnit, FootTarget, Swing, Pivot, GetOrigin(ThighBPose) - Pivot, ThighJointLocal,
				Leg.UpperLength + Leg.LowerLength - SwingReachSlack * Rig.HipHeight };
			FRigidFrame Tried;
			// Written as the search reads: reachable at the least share, else out of reach at the most, else bisect.
			if (!(Search.Error(MinSwingShare, SwungThighB) <= 0.0) && !(Search.Error(MaxSwingShare, SwungThighB) > 0.0))
			{
				double Lo = MinSwingShare;
				double Hi = MaxSwingShare;
				for (int32 Step = 0; Step < SwingSearchSteps; ++Step)
				{
					const double Mid = (Lo + Hi) / 2.0;
					if (Search.Error(Mid, Tried) > 0.0)
					{
						Lo = Mid;
					}
					else
					{
						Hi = Mid;
						SwungThighB = Tried;
					}
				}
			}
		}
		Pose[Leg.ThighBBone] = SwungThighB;
		const FVector Hip = TransformPoint(SwungThighB, ThighJointLocal);

		// Two-bone solve (law of cosines), the knee bent toward the hint.
		const double A = Leg.UpperLength;
		const double B = Leg.LowerLength;
		const FVector ToFoot = FootTarget - Hip;
		const double Distance = ToFoot.Size();
		const FVector Along = ToFoot / FMath::Max(Distance, TinyLength);
		const double Used = FMath::Max(FMath::Abs(A - B) + ChainMargin, FMath::Min(A + B - ChainMargin, Distance));
		const FVector FootJoint = Hip + Along * Used;
		const FVector Hint = Body.Rotate(Leg.BendHint);
		FVector Bend;
		if (Body.Rows.bAny && HasTinyComponent(Hint))
		{
			// Hint - (Hint · Along) Along, as FVector's operators evaluate it.
			const double Along1 = FTinySafe(Hint.X) * Along.X + FTinySafe(Hint.Y) * Along.Y + FTinySafe(Hint.Z) * Along.Z;
			const FVector Across(FTinySafe(Hint.X) - Along.X * Along1, FTinySafe(Hint.Y) - Along.Y * Along1, FTinySafe(Hint.Z) - Along.Z * Along1);
			Bend = HasTinyComponent(Across) ? SafeNormal<FTinySafe>(Across) : SafeNormal(Across);
		}
		else
		{
			Bend = SafeNormal(Hint - FVector::DotProduct(Hint, Along) * Along);
		}
		// A zero upper segment would divide 0 by 0: the knee then sits on the hip.
		const double Denominator = 2.0 * A * Used;
		const double CosKnee = Denominator < TinyLength ? 1.0 : FMath::Clamp((Used * Used + A * A - B * B) / Denominator, -1.0, 1.0);
		const double SinKnee = FMath::Sqrt(FMath::Max(1.0 - CosKnee * CosKnee, 0.0));
		const FVector Knee = Hip + Along * (CosKnee * A) + Bend * (SinKnee * A);
		const FVector ToesJoint = FootJoint + ToeVector;

		const FQuadrupedAimContext Aim{ Rig, BodyRot, Pose };
		AimSegmentWith(Aim, Body, Leg.ThighBone, Leg.LegBone, Hip, Knee);
		AimSegmentWith(Aim, Body, Leg.LegBone, Leg.FootBone, Knee, FootJoint);
		AimSegmentWith(Aim, Body, Leg.FootBone, Leg.ToesBone, FootJoint, ToesJoint);

		const FRigidFrame ToesPitch = AxisAngleUnit(SideUnit, FootPitch);
		const FRigidFrame CarriedRef = Body.ComposeRotationsWith(Rig.RigRefFrames[Leg.ToesBone]);
		FRigidFrame Toes = Body.Rows.bAny && (HasTinyEntry(ToesPitch) || HasTinyEntry(CarriedRef)) ? ComposeRotations<FTinySafe>(ToesPitch, CarriedRef)
			: ComposeRotations(ToesPitch, CarriedRef);
		SetOrigin(Toes, ToesJoint);
		Pose[Leg.ToesBone] = Toes;
	}
}
