#include "Gait/QVQuadrupedRig.h"

#include "Gait/QVGaitConstants.h"
#include "Gait/QVRigBones.h"
#include "Gait/QVRigidFrame.h"
#include "Math/NumericLimits.h"

namespace QVGait
{
	namespace
	{
		// A tail of fewer bones than this borrows a "hair_" child as its next joint.
		constexpr int32 MinTailJoints = 2;

		// The shoulder pivot sits this share of the hip height above the fore thigh_b joint.
		constexpr double ShoulderRaise = 0.22;

		// Share of the hip height kept in hand when testing whether a leg reaches.
		constexpr double ReachSlack = 0.004;

		// Stride reach search: interval (share of the hip height), bisection steps and the share of the reach used.
		constexpr double ReachSearchSpan = 1.5;
		constexpr int32 ReachSearchSteps = 22;
		constexpr double UsableReachShare = 0.9;

		// Each stride table row lowers the body by this share of the hip height more than the last.
		constexpr double StrideDropStep = 0.01;

		// A valid rig stands more than this high, cm.
		constexpr double MinHipHeight = 1.0;

		enum ESegment : int32
		{
			SegThighB = 0,
			SegThigh = 1,
			SegLeg = 2,
			SegFoot = 3,
			SegToes = 4,
		};

		bool IsHairBone(const FName& Name)
		{
			return Name.ToString().StartsWith(HairPrefix, ESearchCase::IgnoreCase);
		}
	}

	bool BuildQuadrupedRig(FQuadrupedSolver& Solver, const TArray<FName>& Names, const TArray<int32>& Parents, const TArray<FTransform>& Pose)
	{
		Solver.bValid = false;
		Solver.BoneNames = Names;
		Solver.BoneParents = Parents;

		const int32 BoneCount = Names.Num();
		if (Parents.Num() != BoneCount || Pose.Num() != BoneCount)
		{
			return false;
		}
		NormaliseParents(Solver.BoneParents);

		Solver.PelvisBone = FindBone(Names, FName(PelvisName));
		const int32 HeadBone = FindBone(Names, FName(HeadName));
		if (Solver.PelvisBone == INDEX_NONE || HeadBone == INDEX_NONE)
		{
			return false;
		}

		int32 LegBones[QuadrupedLegCount][LegSegmentCount];
		for (int32 LegIndex = 0; LegIndex < QuadrupedLegCount; ++LegIndex)
		{
			for (int32 Segment = 0; Segment < LegSegmentCount; ++Segment)
			{
				const FString BoneName = FString::Printf(TEXT("%s_%s_%s"), LegSegmentNames[Segment], LegWords[LegIndex][0], LegWords[LegIndex][1]);
				LegBones[LegIndex][Segment] = FindBone(Names, FName(*BoneName));
				if (LegBones[LegIndex][Segment] == INDEX_NONE)
				{
					return false;
				}
			}
		}

		// Body frame: forward from hind to fore feet refined by the head, up from the feet to the pelvis.
		const FVector T0 = Pose[LegBones[ForeLeft][SegToes]].GetTranslation();
		const FVector T1 = Pose[LegBones[ForeRight][SegToes]].GetTranslation();
		const FVector T2 = Pose[LegBones[HindLeft][SegToes]].GetTranslation();
		const FVector T3 = Pose[LegBones[HindRight][SegToes]].GetTranslation();
		const FVector P = Pose[Solver.PelvisBone].GetTranslation();
		const FVector H = Pose[HeadBone].GetTranslation();

		const FVector ForeHind = SafeNormal((T0 + T1) - (T2 + T3));
		const FVector FeetCentre = (T0 + T1 + T2 + T3) / 4.0;
		const FVector OverFeet = P - FeetCentre;
		const FVector Up = SafeNormal(OverFeet - FVector::DotProduct(OverFeet, ForeHind) * ForeHind);
		const FVector ToHead = H - P;
		const FVector Forward = SafeNormal(ToHead - FVector::DotProduct(ToHead, Up) * Up);
		const FVector Side = SafeNormal(FVector::CrossProduct(Up, Forward));
		if (Up.IsNearlyZero() || Forward.IsNearlyZero())
		{
			return false;
		}
		Solver.BodyFrame = FrameFromColumns(Side, Up, Forward, P);

		const FRigidFrame InvBody = InverseFrame(Solver.BodyFrame);
		ResetFrames(Solver.RigRefFrames, BoneCount);
		ResetFrames(Solver.LocalRefFrames, BoneCount);
		Solver.RefScales.SetNum(BoneCount);
		Solver.BoneFlags.Reset();
		Solver.BoneFlags.SetNumZeroed(BoneCount);
		for (int32 Bone = 0; Bone < BoneCount; ++Bone)
		{
			Solver.RigRefFrames[Bone] = ComposeFrames(InvBody, FrameFromQuatTranslation(Pose[Bone]));
			Solver.RefScales[Bone] = Pose[Bone].GetScale3D();
		}

		for (int32 Bone = 0; Bone < BoneCount; ++Bone)
		{
			if (IsHairBone(Names[Bone]) || Solver.BoneParents[Bone] == INDEX_NONE)
			{
				Solver.BoneFlags[Bone] = BoneLeftAlone;
			}
		}

		for (int32 Bone = 0; Bone < BoneCount; ++Bone)
		{
			const int32 Parent = Solver.BoneParents[Bone];
			if (Parent != INDEX_NONE)
			{
				Solver.LocalRefFrames[Bone] = ComposeFrames(InverseFrame(Solver.RigRefFrames[Parent]), Solver.RigRefFrames[Bone]);
			}
		}

		double LowestToes = Solver.RigRefFrames[LegBones[0][SegToes]].Origin[1];
		for (int32 LegIndex = 1; LegIndex < QuadrupedLegCount; ++LegIndex)
		{
			LowestToes = FMath::Min(LowestToes, Solver.RigRefFrames[LegBones[LegIndex][SegToes]].Origin[1]);
		}
		Solver.HipHeight = Solver.RigRefFrames[Solver.PelvisBone].Origin[1] - LowestToes;
		if (!(Solver.HipHeight > MinHipHeight))
		{
			return false;
		}

		for (int32 LegIndex = 0; LegIndex < QuadrupedLegCount; ++LegIndex)
		{
			FQuadrupedLeg& Leg = Solver.Legs[LegIndex];
			const int32* Bones = LegBones[LegIndex];
			Leg.ThighBBone = Bones[SegThighB];
			Leg.ThighBone = Bones[SegThigh];
			Leg.LegBone = Bones[SegLeg];
			Leg.FootBone = Bones[SegFoot];
			Leg.ToesBone = Bones[SegToes];
			for (int32 Segment = SegThigh; Segment < LegSegmentCount; ++Segment)
			{
				Solver.BoneFlags[Bones[Segment]] = BoneLegSolved;
			}
			Leg.bFore = LegIndex < HindLeft;

			const FVector QThighB = GetOrigin(Solver.RigRefFrames[Bones[SegThighB]]);
			const FVector QThigh = GetOrigin(Solver.RigRefFrames[Bones[SegThigh]]);
			const FVector QLeg = GetOrigin(Solver.RigRefFrames[Bones[SegLeg]]);
			const FVector QFoot = GetOrigin(Solver.RigRefFrames[Bones[SegFoot]]);
			const FVector QToes = GetOrigin(Solver.RigRefFrames[Bones[SegToes]]);
			Leg.Pivot = Leg.bFore ? QThighB + FVector(0.0, ShoulderRaise * Solver.HipHeight, 0.0) : QThighB;
			Leg.UpperLength = (QLeg - QThigh).Size();
			Leg.LowerLength = (QFoot - QLeg).Size();
			Leg.BendHint = Leg.bFore ? FVector(0.0, 0.0, 1.0) : FVector(0.0, 0.0, -1.0);
			Leg.ToeOffset = QToes - QFoot;
			Leg.RestPoint = QToes;
		}

		Solver.NeckChain.Reset();
		Solver.TailChain.Reset();
		for (const TCHAR* NeckName : NeckBoneNames)
		{
			const int32 Bone = FindBone(Names, FName(NeckName));
			if (Bone != INDEX_NONE)
			{
				Solver.NeckChain.Add(Bone);
			}
		}
		for (const TCHAR* TailName : TailBoneNames)
		{
			const int32 Bone = FindBone(Names, FName(TailName));
			if (Bone != INDEX_NONE)
			{
				Solver.TailChain.Add(Bone);
			}
		}

		// A one-bone tail borrows its first "hair_" child as a second joint, so that it can still bend.
		while (Solver.TailChain.Num() > 0 && Solver.TailChain.Num() < MinTailJoints)
		{
			const int32 Last = Solver.TailChain.Last();
			int32 Accepted = INDEX_NONE;
			for (int32 Bone = 0; Bone < BoneCount; ++Bone)
			{
				if (Solver.BoneParents[Bone] == Last && IsHairBone(Names[Bone]) && !Solver.TailChain.Contains(Bone))
				{
					Accepted = Bone;
					break;
				}
			}
			if (Accepted == INDEX_NONE)
			{
				break;
			}
			Solver.TailChain.Add(Accepted);
			Solver.BoneFlags[Accepted] = BoneOrdinary;
		}

		Solver.Spine01Bone = FindBone(Names, FName(Spine01Name));
		Solver.Spine02Bone = FindBone(Names, FName(Spine02Name));

		Solver.StrideDrop.Reset();
		Solver.StrideReach.Reset();
		for (int32 Row = 0; Row < StrideTableRows; ++Row)
		{
			const double Drop = Solver.HipHeight * StrideDropStep * Row;
			Solver.StrideDrop.Add(Drop);
			Solver.StrideReach.Add(LegReachSearch(Solver, Drop));
		}

		Solver.bValid = true;
		return true;
	}

	bool LegReachTest(const FQuadrupedSolver& Solver, const FQuadrupedLeg& Leg, double ForwardOffset, double Drop)
	{
		if (!Solver.RigRefFrames.IsValidIndex(Leg.ThighBBone) || !Solver.LocalRefFrames.IsValidIndex(Leg.ThighBone))
		{
			return false;
		}

		FRigidFrame ThighB = Solver.RigRefFrames[Leg.ThighBBone];
		ThighB.Origin[1] -= Drop;
		const FVector Pivot = Leg.Pivot - FVector(0.0, Drop, 0.0);

		// Swing the leg about the side axis so that the pivot-to-hoof direction follows the moved hoof.
		const FVector& Rest = Leg.RestPoint;
		const double RestAngle = FMath::Atan2(Rest.Z - Leg.Pivot.Z, Leg.Pivot.Y - Rest.Y);
		const double MovedAngle = FMath::Atan2(Rest.Z + ForwardOffset - Leg.Pivot.Z, Leg.Pivot.Y - Drop - Rest.Y);
		const FRigidFrame Swung = ComposeAboutPivot(ThighB, AxisAngleMatrix(FVector(1.0, 0.0, 0.0), RestAngle - MovedAngle), Pivot);

		const FVector ThighJoint = TransformPoint(Swung, GetOrigin(Solver.LocalRefFrames[Leg.ThighBone]));
		const FVector FootGoal = (Rest - Leg.ToeOffset) + FVector(0.0, 0.0, ForwardOffset);
		return Leg.UpperLength + Leg.LowerLength - ReachSlack * Solver.HipHeight >= (ThighJoint - FootGoal).Size();
	}

	double LegReachSearch(const FQuadrupedSolver& Solver, double Drop)
	{
		double Smallest = TNumericLimits<double>::Max();
		for (const FQuadrupedLeg& Leg : Solver.Legs)
		{
			double LegReach = TNumericLimits<double>::Max();
			for (const double Direction : { 1.0, -1.0 })
			{
				if (!LegReachTest(Solver, Leg, 0.0, Drop))
				{
					LegReach = 0.0;
					break;
				}
				double Lo = 0.0;
				double Hi = ReachSearchSpan * Solver.HipHeight;
				for (int32 Step = 0; Step < ReachSearchSteps; ++Step)
				{
					const double Mid = (Lo + Hi) / 2.0;
					if (LegReachTest(Solver, Leg, Direction * Mid, Drop))
					{
						Lo = Mid;
					}
					else
					{
						Hi = Mid;
					}
				}
				LegReach = FMath::Min(LegReach, Lo);
			}
			Smallest = FMath::Min(Smallest, 2.0 * LegReach);
		}
		return UsableReachShare * Smallest;
	}
}
