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

	void AimSegment(const FQuadrupedAimContext& Context, int32 Bone, int32 Child, const FVector& From, const FVector& To)
	{
		const TArray<FRigidFrame>& Ref = Context.Rig.RigRefFrames;
		const FVector Reference = RotateVector(Context.BodyRot, GetOrigin(Ref[Child]) - GetOrigin(Ref[Bone]));
		const FRigidFrame Turn = RotationBetween(Reference, To - From);
		FRigidFrame Result = ComposeFrames(Turn, ComposeFrames(RotationOnly(Context.BodyRot), RotationOnly(Ref[Bone])));
		SetOrigin(Result, From);
		Context.Pose[Bone] = Result;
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

		const FVector Side = RotateVector(BodyRot, FVector(1.0, 0.0, 0.0));
		const FVector ToeVector = RotateVector(AxisAngleMatrix(Side, ToeCurl), RotateVector(BodyRot, Leg.ToeOffset));
		const FVector FootTarget = Target - ToeVector;
		const FVector ThighJointLocal = GetOrigin(Rig.LocalRefFrames[Leg.ThighBone]);

		// The smallest share of the wanted swing that leaves the foot target within reach of the thigh joint.
		double Share;
		{
			const FQuadrupedSwingContext Context{ Rig, Leg, Pose[Leg.ThighBBone], FootTarget, Side, Swing, Pivot, ThighJointLocal };
			if (FootDistanceError(Context, MinSwingShare) <= 0.0)
			{
				Share = MinSwingShare;
			}
			else if (FootDistanceError(Context, MaxSwingShare) > 0.0)
			{
				Share = MaxSwingShare;
			}
			else
			{
				double Lo = MinSwingShare;
				double Hi = MaxSwingShare;
				for (int32 Step = 0; Step < SwingSearchSteps; ++Step)
				{
					const double Mid = (Lo + Hi) / 2.0;
					if (FootDistanceError(Context, Mid) > 0.0)
					{
						Lo = Mid;
					}
					else
					{
						Hi = Mid;
					}
				}
				Share = Hi;
			}
		}
		const FRigidFrame SwungThighB = ComposeAboutPivot(Pose[Leg.ThighBBone], AxisAngleMatrix(Side, Share * Swing), Pivot);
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
		const FVector Hint = RotateVector(BodyRot, Leg.BendHint);
		const FVector Bend = SafeNormal(Hint - FVector::DotProduct(Hint, Along) * Along);
		// A zero upper segment would divide 0 by 0: the knee then sits on the hip.
		const double Denominator = 2.0 * A * Used;
		const double CosKnee = Denominator < TinyLength ? 1.0 : FMath::Clamp((Used * Used + A * A - B * B) / Denominator, -1.0, 1.0);
		const double SinKnee = FMath::Sqrt(FMath::Max(1.0 - CosKnee * CosKnee, 0.0));
		const FVector Knee = Hip + Along * (CosKnee * A) + Bend * (SinKnee * A);
		const FVector ToesJoint = FootJoint + ToeVector;

		const FQuadrupedAimContext Aim{ Rig, BodyRot, Pose };
		AimSegment(Aim, Leg.ThighBone, Leg.LegBone, Hip, Knee);
		AimSegment(Aim, Leg.LegBone, Leg.FootBone, Knee, FootJoint);
		AimSegment(Aim, Leg.FootBone, Leg.ToesBone, FootJoint, ToesJoint);

		FRigidFrame Toes = ComposeFrames(AxisAngleMatrix(Side, FootPitch), ComposeFrames(RotationOnly(BodyRot), RotationOnly(Rig.RigRefFrames[Leg.ToesBone])));
		SetOrigin(Toes, ToesJoint);
		Pose[Leg.ToesBone] = Toes;
	}
}
