// The Mannequin's locomotion cycles, posed frame by frame in component space and stored as local
// tracks. Planted feet stay level at their reference height and travel straight back at the
// cycle's ground speed; a swinging foot comes forward on a smooth arc.
#include "HostContent/MannequinRig.h"

#include "Animation/AnimSequence.h"
#include "Animation/Skeleton.h"
#include "UObject/Package.h"
#include "UObject/UObjectGlobals.h"

namespace HostContent
{
	// A stance fraction of 1 keeps both feet in AnkleTarget's stance branch for the whole cycle,
	// so no foot is lifted. The bob runs twice per period, once a second here.
	FLocomotionCycle IdleCycle()
	{
		FLocomotionCycle Cycle;
		Cycle.PeriodSeconds = 2.0;
		Cycle.StanceFraction = 1.0;
		Cycle.PelvisDropCm = 1.0 * MannequinScale;
		Cycle.PelvisBobCm = 0.5 * MannequinScale;
		Cycle.ArmSwingDeg = 2.0;
		Cycle.ChestBendDeg = 2.0;
		return Cycle;
	}

	// The feet run half a cycle apart, so with 0.62 of the cycle on the ground for each, both are
	// down for 2 * 0.62 - 1 = 0.24 of it.
	FLocomotionCycle WalkCycle()
	{
		FLocomotionCycle Cycle;
		// A whole number of frames, so MakeLocomotionSequence's rounding does not change the
		// period.
		Cycle.PeriodSeconds = 33.0 / LocomotionFrameRate;
		Cycle.StanceFraction = 0.62;
		Cycle.HalfStrideCm = 20.0 * MannequinScale;
		Cycle.FootLiftCm = 12.0 * MannequinScale;
		Cycle.PelvisDropCm = 4.5 * MannequinScale;
		Cycle.PelvisBobCm = 1.5 * MannequinScale;
		Cycle.ArmSwingDeg = 18.0;
		Cycle.ChestBendDeg = 1.5;
		return Cycle;
	}

	// With a stance below one half there are moments with no foot down: 1 - 2 * 0.38 = 0.24 of the
	// cycle. The negative bob puts the pelvis lowest at mid-stance.
	FLocomotionCycle RunCycle()
	{
		FLocomotionCycle Cycle;
		Cycle.PeriodSeconds = 21.0 / LocomotionFrameRate;
		Cycle.StanceFraction = 0.38;
		Cycle.HalfStrideCm = 26.0 * MannequinScale;
		Cycle.FootLiftCm = 24.0 * MannequinScale;
		Cycle.PelvisDropCm = 10.0 * MannequinScale;
		Cycle.PelvisBobCm = -3.0 * MannequinScale;
		Cycle.ArmSwingDeg = 35.0;
		Cycle.ChestBendDeg = 3.0;
		return Cycle;
	}

	// Ankle position in component space at a phase of the cycle. Phase may be any number, as only
	// its fraction counts: 1.2 acts as 0.2. The foot lands at 0, HalfStrideCm ahead of its rest
	// position.
	FVector AnkleTarget(const FLocomotionCycle& Cycle, const FVector& RestAnkle, double Phase)
	{
		const double P = Phase - FMath::FloorToDouble(Phase);
		const double Stance = FMath::Clamp(Cycle.StanceFraction, 0.01, 1.0);
		FVector Ankle = RestAnkle;
		// A full stance must not reach the swing branch, which divides by 1 - Stance.
		if (P < Stance || Stance >= 1.0)
		{
			// Linear in P, so a planted foot moves back at constant speed: for the walk, +20 at P
			// = 0, 0 at 0.31 and close to -20 at 0.62, times the scale.
			Ankle.X += Cycle.HalfStrideCm * (1.0 - 2.0 * P / Stance);
		}
		else
		{
			const double S = (P - Stance) / (1.0 - Stance);
			// Smoothstep starts and ends the swing at the stance's end points. For the walk at P =
			// 0.81, S is 0.5 and Eased 0.5, so the foot passes its rest X at the full lift.
			const double Eased = S * S * (3.0 - 2.0 * S);
			Ankle.X += Cycle.HalfStrideCm * (2.0 * Eased - 1.0);
			Ankle.Z += Cycle.FootLiftCm * FMath::Sin(UE_DOUBLE_PI * S);
		}
		return Ankle;
	}

	namespace
	{
		/** Knee position of a two-bone leg from Hip to Ankle, bending toward Forward. */
		FVector SolveKnee(const FVector& Hip, const FVector& Ankle, double UpperLength, double LowerLength, const FVector& Forward)
		{
			const FVector ToAnkle = Ankle - Hip;
			const double MaxReach = (UpperLength + LowerLength) * 0.9999;
			const double MinReach = FMath::Abs(UpperLength - LowerLength) * 1.0001;
			// Kept just short of a straight leg, so the knee still has a bend; an ankle out of
			// reach gives a knee on the line toward it.
			const double Reach = FMath::Clamp(ToAnkle.Size(), MinReach, MaxReach);
			const FVector Along = ToAnkle.GetSafeNormal();
			const FVector Bend = (Forward - Along * FVector::DotProduct(Forward, Along)).GetSafeNormal();
			// Law of cosines. With lengths 3 and 4 and a reach of 5, CosHip is 18 / 30 = 0.6 and
			// SinHip 0.8: the knee lies 1.8 along the line and 2.4 toward Forward, 4 from the
			// ankle.
			const double CosHip = FMath::Clamp((UpperLength * UpperLength + Reach * Reach - LowerLength * LowerLength) / (2.0 * UpperLength * Reach), -1.0, 1.0);
			const double SinHip = FMath::Sqrt(FMath::Max(0.0, 1.0 - CosHip * CosHip));
			return Hip + (Along * CosHip + Bend * SinHip) * UpperLength;
		}

		/** Turns Bone's global rotation so that its child at ChildLocal points at Goal. */
		void AimAt(FTransform& Bone, const FVector& ChildLocal, const FVector& Goal)
		{
			// Bone's translation must be final before the call, because the aim is measured from
			// it. The shortest turn is applied in component space, on top of the rotation the bone
			// already has.
			const FVector Current = Bone.TransformVectorNoScale(ChildLocal).GetSafeNormal();
			const FVector Wanted = (Goal - Bone.GetTranslation()).GetSafeNormal();
			Bone.SetRotation((FQuat::FindBetweenNormals(Current, Wanted) * Bone.GetRotation()).GetNormalized());
		}

		// One side's bones. A name that is not found stays INDEX_NONE, which no bone index in the
		// loop equals, so that bone is simply not posed.
		struct FLegBones
		{
			int32 Thigh = INDEX_NONE;
			int32 Calf = INDEX_NONE;
			int32 Foot = INDEX_NONE;
			int32 UpperArm = INDEX_NONE;
		};
	}

	UAnimSequence* MakeLocomotionSequence(USkeleton* Skeleton, const FReferenceSkeleton& RefSkeleton, const FLocomotionCycle& Cycle, UObject* Outer, FName Name)
	{
		const int32 NumBones = RefSkeleton.GetNum();
		const TArray<FTransform>& RefLocal = RefSkeleton.GetRefBonePose();
		TArray<FTransform> RefGlobal;
		RefGlobal.SetNum(NumBones);
		// One pass is enough because a reference skeleton lists parents before their children.
		for (int32 Bone = 0; Bone < NumBones; ++Bone)
		{
			const int32 Parent = RefSkeleton.GetParentIndex(Bone);
			RefGlobal[Bone] = Parent == INDEX_NONE ? RefLocal[Bone] : RefLocal[Bone] * RefGlobal[Parent];
		}
		const int32 Pelvis = RefSkeleton.FindBoneIndex(TEXT("pelvis"));
		const int32 Chest = RefSkeleton.FindBoneIndex(TEXT("spine_03"));
		FLegBones Legs[2];
		const TCHAR* Sides[2] = { TEXT("l"), TEXT("r") };
		for (int32 Side = 0; Side < 2; ++Side)
		{
			Legs[Side].Thigh = RefSkeleton.FindBoneIndex(*FString::Printf(TEXT("thigh_%s"), Sides[Side]));
			Legs[Side].Calf = RefSkeleton.FindBoneIndex(*FString::Printf(TEXT("calf_%s"), Sides[Side]));
			Legs[Side].Foot = RefSkeleton.FindBoneIndex(*FString::Printf(TEXT("foot_%s"), Sides[Side]));
			Legs[Side].UpperArm = RefSkeleton.FindBoneIndex(*FString::Printf(TEXT("upperarm_%s"), Sides[Side]));
		}

		const int32 NumFrames = FMath::Max(1, FMath::RoundToInt32(Cycle.PeriodSeconds * LocomotionFrameRate));
		TArray<FRawAnimSequenceTrack> Tracks;
		Tracks.SetNum(NumBones);
		TArray<FTransform> Global;
		Global.SetNum(NumBones);
		const FVector Forward(1.0, 0.0, 0.0);
		const FVector Across(0.0, 1.0, 0.0);
		// Writes NumFrames + 1 keys. The modulo gives the last key phase 0 again, so it equals the
		// first and the loop closes: the walk has 34 keys, and key 33 repeats key 0.
		for (int32 Key = 0; Key <= NumFrames; ++Key)
		{
			const double Phase = double(Key % NumFrames) / NumFrames;
			for (int32 Bone = 0; Bone < NumBones; ++Bone)
			{
				const int32 Parent = RefSkeleton.GetParentIndex(Bone);
				// Starts from the parent as posed in this frame, so the pelvis, chest and leg
				// changes carry down to their children.
				Global[Bone] = Parent == INDEX_NONE ? RefLocal[Bone] : RefLocal[Bone] * Global[Parent];
				if (Bone == Pelvis)
				{
					// Highest (or lowest, for a negative bob) at each foot's mid-stance.
					const double MidStance = 0.5 * FMath::Min(Cycle.StanceFraction, 1.0);
					// Two peaks per cycle, one for each foot: for the walk at phases 0.31 and
					// 0.81, where the pelvis is 3 below its reference height, and 6 at its lowest,
					// times the scale.
					const double Bob = Cycle.PelvisBobCm * FMath::Cos(2.0 * UE_DOUBLE_TWO_PI * (Phase - MidStance));
					Global[Bone].SetTranslation(RefGlobal[Bone].GetTranslation() + FVector(0.0, 0.0, Bob - Cycle.PelvisDropCm));
				}
				else if (Bone == Chest)
				{
					const FQuat Bend(Across, FMath::DegreesToRadians(Cycle.ChestBendDeg * FMath::Sin(UE_DOUBLE_TWO_PI * Phase * 2.0)));
					Global[Bone].SetRotation((Bend * Global[Bone].GetRotation()).GetNormalized());
				}
				for (int32 Side = 0; Side < 2; ++Side)
				{
					const FLegBones& Leg = Legs[Side];
					const double SidePhase = Phase + 0.5 * Side;
					if (Bone == Leg.Thigh && Leg.Calf != INDEX_NONE && Leg.Foot != INDEX_NONE)
					{
						// Taken from the reference pose, not the current one, so the pelvis bob
						// does not move a planted foot.
						const FVector Ankle = AnkleTarget(Cycle, RefGlobal[Leg.Foot].GetTranslation(), SidePhase);
						const double Upper = RefLocal[Leg.Calf].GetTranslation().Size();
						const double Lower = RefLocal[Leg.Foot].GetTranslation().Size();
						AimAt(Global[Bone], RefLocal[Leg.Calf].GetTranslation(), SolveKnee(Global[Bone].GetTranslation(), Ankle, Upper, Lower, Forward));
					}
					else if (Bone == Leg.Calf && Leg.Foot != INDEX_NONE)
					{
						// The thigh, posed earlier in this pass, has put the knee where the calf's
						// length reaches the same target.
						AimAt(Global[Bone], RefLocal[Leg.Foot].GetTranslation(), AnkleTarget(Cycle, RefGlobal[Leg.Foot].GetTranslation(), SidePhase));
					}
					else if (Bone == Leg.Foot)
					{
						// Drops the rotation inherited from the calf, which keeps the sole level.
						Global[Bone].SetRotation(RefGlobal[Bone].GetRotation());
					}
					else if (Bone == Leg.UpperArm)
					{
						// Each arm swings forward with the other side's leg.
						const double Angle = Cycle.ArmSwingDeg * FMath::Sin(UE_DOUBLE_TWO_PI * SidePhase);
						const FQuat Swing(Across, FMath::DegreesToRadians(Angle));
						Global[Bone].SetRotation((Swing * Global[Bone].GetRotation()).GetNormalized());
					}
				}
			}
			for (int32 Bone = 0; Bone < NumBones; ++Bone)
			{
				const int32 Parent = RefSkeleton.GetParentIndex(Bone);
				// Posing was done in component space, while tracks hold transforms relative to the
				// parent.
				FTransform Local = Parent == INDEX_NONE ? Global[Bone] : Global[Bone].GetRelativeTransform(Global[Parent]);
				Local.NormalizeRotation();
				Tracks[Bone].PosKeys.Add(FVector3f(Local.GetTranslation()));
				Tracks[Bone].RotKeys.Add(FQuat4f(Local.GetRotation()));
				Tracks[Bone].ScaleKeys.Add(FVector3f(1.f, 1.f, 1.f));
			}
		}

		UAnimSequence* Sequence = NewObject<UAnimSequence>(Outer ? Outer : GetTransientPackage(), Name, RF_Public | RF_Standalone);
		Sequence->SetSkeleton(Skeleton);
		// Must be the rate NumFrames was computed with, or the cycle would play at another speed.
		Sequence->HostSetFrameRate(LocomotionFrameRate);
		for (int32 Bone = 0; Bone < NumBones; ++Bone)
		{
			Sequence->HostSetBoneTrackKeys(RefSkeleton.GetBoneName(Bone), Tracks[Bone]);
		}
		return Sequence;
	}
}
