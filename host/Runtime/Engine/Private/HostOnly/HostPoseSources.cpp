#include "HostOnly/HostPoseSources.h"

#include "Animation/AnimInstanceProxy.h"

void FHostRefPoseSource::Evaluate_AnyThread(FPoseContext& Output)
{
	Output.ResetToRefPose();
}

void FHostRefPoseSource::GatherDebugData(FNodeDebugData& DebugData)
{
	DebugData.AddDebugItem(TEXT("Host Reference Pose"), true);
}

void FHostRunCyclePoseSource::Initialize_AnyThread(const FAnimationInitializeContext& Context)
{
	FAnimNode_Base::Initialize_AnyThread(Context);
	Phase = FMath::Fmod((double)StartPhase, 1.0);
	if (Phase < 0.0)
	{
		Phase += 1.0;
	}
}

FHostRunCyclePoseSource::FDrivenBone FHostRunCyclePoseSource::ResolveBone(const FBoneContainer& RequiredBones, const FName& BoneName, const TArray<FQuat>& RefRotations) const
{
	FDrivenBone Bone;
	const int32 MeshIndex = RequiredBones.GetPoseBoneIndexForBoneName(BoneName);
	if (MeshIndex == INDEX_NONE)
	{
		return Bone;
	}
	Bone.BoneIndex = RequiredBones.MakeCompactPoseIndex(FMeshPoseBoneIndex(MeshIndex));
	if (Bone.BoneIndex.IsValid())
	{
		const FCompactPoseBoneIndex ParentIndex = RequiredBones.GetParentBoneIndex(Bone.BoneIndex);
		Bone.ParentRefRotation = ParentIndex.IsValid() ? RefRotations[ParentIndex.GetInt()] : FQuat::Identity;
	}
	return Bone;
}

void FHostRunCyclePoseSource::CacheBones_AnyThread(const FAnimationCacheBonesContext& Context)
{
	const FBoneContainer& RequiredBones = Context.AnimInstanceProxy->GetRequiredBones();
	// Component-space reference rotations, parents first.
	const int32 NumBones = RequiredBones.GetCompactPoseNumBones();
	TArray<FQuat> RefRotations;
	RefRotations.SetNum(NumBones);
	for (int32 Index = 0; Index < NumBones; ++Index)
	{
		const FCompactPoseBoneIndex BoneIndex(Index);
		const FCompactPoseBoneIndex ParentIndex = RequiredBones.GetParentBoneIndex(BoneIndex);
		const FQuat Local = RequiredBones.GetRefPoseTransform(BoneIndex).GetRotation();
		RefRotations[Index] = ParentIndex.IsValid() ? RefRotations[ParentIndex.GetInt()] * Local : Local;
	}
	Pelvis = ResolveBone(RequiredBones, PelvisBone, RefRotations);
	for (int32 Side = 0; Side < 2; ++Side)
	{
		Thighs[Side] = ResolveBone(RequiredBones, ThighBones[Side], RefRotations);
		Calves[Side] = ResolveBone(RequiredBones, CalfBones[Side], RefRotations);
		UpperArms[Side] = ResolveBone(RequiredBones, UpperArmBones[Side], RefRotations);
	}
}

void FHostRunCyclePoseSource::Update_AnyThread(const FAnimationUpdateContext& Context)
{
	Phase = FMath::Fmod(Phase + (double)Context.GetDeltaTime() * (double)CycleRate, 1.0);
	if (Phase < 0.0)
	{
		Phase += 1.0;
	}
}

void FHostRunCyclePoseSource::RotateAboutComponentAxis(FCompactPose& Pose, const FDrivenBone& Bone, double AngleDeg) const
{
	if (!Bone.BoneIndex.IsValid())
	{
		return;
	}
	// A turn about a component-space axis, expressed in the parent's reference frame, applied
	// before the bone's own local rotation: component rotation becomes Turn × reference.
	const FVector SwingAxis = (ForwardAxis ^ UpAxis).GetSafeNormal();
	if (SwingAxis.IsNearlyZero())
	{
		return;
	}
	const FVector AxisInParent = Bone.ParentRefRotation.UnrotateVector(SwingAxis);
	const FQuat Turn(AxisInParent, FMath::DegreesToRadians(AngleDeg));
	FTransform& Local = Pose[Bone.BoneIndex];
	FQuat Rotation = Turn * Local.GetRotation();
	Rotation.Normalize();
	Local.SetRotation(Rotation);
}

void FHostRunCyclePoseSource::Evaluate_AnyThread(FPoseContext& Output)
{
	Output.ResetToRefPose();
	FCompactPose& Pose = Output.Pose;
	const double Angle = UE_DOUBLE_TWO_PI * Phase;
	const double Swing = FMath::Sin(Angle);
	for (int32 Side = 0; Side < 2; ++Side)
	{
		// The right side runs half a cycle behind the left.
		const double SideSwing = Side == 0 ? Swing : -Swing;
		const double SideCos = Side == 0 ? FMath::Cos(Angle) : -FMath::Cos(Angle);
		RotateAboutComponentAxis(Pose, Thighs[Side], LegSwingDeg * SideSwing);
		// The knee folds (foot back) while the leg swings forward, most at mid-swing.
		RotateAboutComponentAxis(Pose, Calves[Side], -KneeBendDeg * FMath::Max(0.0, SideCos));
		RotateAboutComponentAxis(Pose, UpperArms[Side], -ArmSwingDeg * SideSwing);
	}
	if (Pelvis.BoneIndex.IsValid())
	{
		// Two bobs per cycle: highest at each mid-stance.
		const double Bob = PelvisBobCm * 0.5 * (1.0 - FMath::Cos(2.0 * Angle));
		const FVector UpInParent = Pelvis.ParentRefRotation.UnrotateVector(UpAxis.GetSafeNormal());
		FTransform& Local = Pose[Pelvis.BoneIndex];
		Local.SetTranslation(Local.GetTranslation() + UpInParent * Bob);
	}
}

void FHostRunCyclePoseSource::GatherDebugData(FNodeDebugData& DebugData)
{
	DebugData.AddDebugItem(FString::Printf(TEXT("Host Run Cycle (phase %.2f)"), Phase), true);
}

bool FHostAnimationClip::IsValid(FString* OutError) const
{
	auto Fail = [OutError](const FString& Message)
	{
		if (OutError)
		{
			*OutError = Message;
		}
		return false;
	};
	if (!(FrameRate > 0.0) || !FMath::IsFinite(FrameRate))
	{
		return Fail(FString::Printf(TEXT("frame rate %f is not a positive number"), FrameRate));
	}
	if (TrackBoneNames.Num() != TrackFrames.Num())
	{
		return Fail(FString::Printf(TEXT("%d track names for %d tracks"), TrackBoneNames.Num(), TrackFrames.Num()));
	}
	const int32 NumFrames = GetNumFrames();
	if (NumFrames == 0)
	{
		return Fail(TEXT("the clip has no frames"));
	}
	for (int32 Track = 0; Track < TrackFrames.Num(); ++Track)
	{
		if (TrackFrames[Track].Num() != NumFrames)
		{
			return Fail(FString::Printf(TEXT("track %d (%s) has %d frames, not %d"), Track, *TrackBoneNames[Track].ToString(), TrackFrames[Track].Num(), NumFrames));
		}
		for (const FTransform& Key : TrackFrames[Track])
		{
			if (Key.ContainsNaN())
			{
				return Fail(FString::Printf(TEXT("track %d (%s) has a key that is not a number"), Track, *TrackBoneNames[Track].ToString()));
			}
		}
	}
	return true;
}

void FHostSampledPoseSource::Initialize_AnyThread(const FAnimationInitializeContext& Context)
{
	FAnimNode_Base::Initialize_AnyThread(Context);
	bClipValid = Clip.IsValid() && Clip->IsValid();
	CurrentTime = bClipValid ? WrapTime(StartTime) : 0.0;
}

void FHostSampledPoseSource::CacheBones_AnyThread(const FAnimationCacheBonesContext& Context)
{
	TrackCompactIndices.Reset();
	bClipValid = Clip.IsValid() && Clip->IsValid();
	if (!bClipValid)
	{
		return;
	}
	const FBoneContainer& RequiredBones = Context.AnimInstanceProxy->GetRequiredBones();
	for (const FName& BoneName : Clip->TrackBoneNames)
	{
		const int32 MeshIndex = RequiredBones.GetPoseBoneIndexForBoneName(BoneName);
		TrackCompactIndices.Add(MeshIndex == INDEX_NONE ? INDEX_NONE : RequiredBones.MakeCompactPoseIndex(FMeshPoseBoneIndex(MeshIndex)).GetInt());
	}
}

double FHostSampledPoseSource::WrapTime(double Time) const
{
	const double Length = Clip->GetPlayLength();
	if (Length <= 0.0)
	{
		return 0.0;
	}
	if (bLoop)
	{
		double Wrapped = FMath::Fmod(Time, Length);
		return Wrapped < 0.0 ? Wrapped + Length : Wrapped;
	}
	return FMath::Clamp(Time, 0.0, Length);
}

void FHostSampledPoseSource::Update_AnyThread(const FAnimationUpdateContext& Context)
{
	if (bClipValid)
	{
		CurrentTime = WrapTime(CurrentTime + (double)Context.GetDeltaTime() * (double)PlayRate);
	}
}

void FHostSampledPoseSource::Evaluate_AnyThread(FPoseContext& Output)
{
	Output.ResetToRefPose();
	if (!bClipValid || TrackCompactIndices.Num() != Clip->TrackFrames.Num())
	{
		return;
	}
	const int32 NumFrames = Clip->GetNumFrames();
	const double FramePosition = CurrentTime * Clip->FrameRate;
	const int32 Frame0 = FMath::Clamp((int32)FMath::FloorToDouble(FramePosition), 0, NumFrames - 1);
	const int32 Frame1 = FMath::Min(Frame0 + 1, NumFrames - 1);
	const float Alpha = (float)FMath::Clamp(FramePosition - (double)Frame0, 0.0, 1.0);
	for (int32 Track = 0; Track < TrackCompactIndices.Num(); ++Track)
	{
		const int32 CompactIndex = TrackCompactIndices[Track];
		if (CompactIndex == INDEX_NONE)
		{
			continue;
		}
		const TArray<FTransform>& Keys = Clip->TrackFrames[Track];
		FTransform Sample;
		Sample.Blend(Keys[Frame0], Keys[Frame1], Alpha);
		Output.Pose[FCompactPoseBoneIndex(CompactIndex)] = Sample;
	}
}

void FHostSampledPoseSource::GatherDebugData(FNodeDebugData& DebugData)
{
	DebugData.AddDebugItem(FString::Printf(TEXT("Host Sampled Clip (%.3f s)"), CurrentTime), true);
}
