// Host-only local-space pose sources for driving skeletal controls in tests and the demo:
// the reference pose, a procedural run cycle, and a sampled clip of per-frame local transforms
// (what an imported animation provides). Plugin code never includes this header.
#pragma once

#include "CoreMinimal.h"
#include "Templates/SharedPointer.h"
#include "Animation/AnimNodeBase.h"

/** Outputs the reference pose every frame. */
struct ENGINE_API FHostRefPoseSource : public FAnimNode_Base
{
	virtual void Evaluate_AnyThread(FPoseContext& Output) override;
	virtual void GatherDebugData(FNodeDebugData& DebugData) override;
};

/**
 * A simple procedural run: thighs swing forward and back in opposition, knees bend on the back
 * swing, arms swing against the legs, the pelvis bobs twice per cycle. Rotations are made about
 * the component-space swing axis (Forward × Up) relative to each bone's parent in the reference
 * pose, so the cycle works for any bone orientation convention. Bones missing from the skeleton
 * are left out. Angles in degrees, lengths in cm, rate in cycles per second.
 */
struct ENGINE_API FHostRunCyclePoseSource : public FAnimNode_Base
{
	/** Full cycles (a left and a right step) per second. */
	float CycleRate = 1.4f;
	/** Peak thigh swing from the reference pose. */
	float LegSwingDeg = 30.f;
	/** Peak knee bend. */
	float KneeBendDeg = 60.f;
	/** Peak upper-arm swing. */
	float ArmSwingDeg = 25.f;
	/** Pelvis rise above its reference height at the top of the bob. */
	float PelvisBobCm = 2.5f;
	/** Component-space direction of travel of the mesh. */
	FVector ForwardAxis = FVector(1.0, 0.0, 0.0);
	/** Component-space up. */
	FVector UpAxis = FVector(0.0, 0.0, 1.0);
	/** Phase at initialisation, in cycles. */
	float StartPhase = 0.f;

	FName PelvisBone = TEXT("pelvis");
	FName ThighBones[2] = { TEXT("thigh_l"), TEXT("thigh_r") };
	FName CalfBones[2] = { TEXT("calf_l"), TEXT("calf_r") };
	FName UpperArmBones[2] = { TEXT("upperarm_l"), TEXT("upperarm_r") };

	/** Current phase in cycles, 0..1. */
	double GetPhase() const { return Phase; }

	virtual void Initialize_AnyThread(const FAnimationInitializeContext& Context) override;
	virtual void CacheBones_AnyThread(const FAnimationCacheBonesContext& Context) override;
	virtual void Update_AnyThread(const FAnimationUpdateContext& Context) override;
	virtual void Evaluate_AnyThread(FPoseContext& Output) override;
	virtual void GatherDebugData(FNodeDebugData& DebugData) override;

private:
	struct FDrivenBone
	{
		FCompactPoseBoneIndex BoneIndex;
		/** Component-space rotation of the bone's parent in the reference pose. */
		FQuat ParentRefRotation = FQuat::Identity;
	};

	FDrivenBone ResolveBone(const FBoneContainer& RequiredBones, const FName& BoneName, const TArray<FQuat>& RefRotations) const;
	void RotateAboutComponentAxis(FCompactPose& Pose, const FDrivenBone& Bone, double AngleDeg) const;

	double Phase = 0.0;
	FDrivenBone Pelvis;
	FDrivenBone Thighs[2];
	FDrivenBone Calves[2];
	FDrivenBone UpperArms[2];
};

/** Local transforms of named bones over evenly spaced frames. */
struct ENGINE_API FHostAnimationClip
{
	/** Frames per second. */
	double FrameRate = 30.0;
	/** Bone of each track. */
	TArray<FName> TrackBoneNames;
	/** Per track, per frame: the bone's transform relative to its parent, cm. Every track has the same frame count. */
	TArray<TArray<FTransform>> TrackFrames;

	int32 GetNumFrames() const { return TrackFrames.Num() > 0 ? TrackFrames[0].Num() : 0; }

	/** Seconds from the first frame to the last. */
	double GetPlayLength() const { return (GetNumFrames() > 1 && FrameRate > 0.0) ? (GetNumFrames() - 1) / FrameRate : 0.0; }

	/** True when the clip can be played; otherwise OutError says why. */
	bool IsValid(FString* OutError = nullptr) const;
};

/**
 * Plays a clip: bones with a track take the track's transform, interpolated between the two
 * nearest frames; bones without one keep the reference pose. An invalid clip plays as the
 * reference pose.
 */
struct ENGINE_API FHostSampledPoseSource : public FAnimNode_Base
{
	TSharedPtr<const FHostAnimationClip> Clip;
	float PlayRate = 1.f;
	bool bLoop = true;
	/** Seconds into the clip at initialisation. */
	double StartTime = 0.0;

	double GetCurrentTime() const { return CurrentTime; }

	virtual void Initialize_AnyThread(const FAnimationInitializeContext& Context) override;
	virtual void CacheBones_AnyThread(const FAnimationCacheBonesContext& Context) override;
	virtual void Update_AnyThread(const FAnimationUpdateContext& Context) override;
	virtual void Evaluate_AnyThread(FPoseContext& Output) override;
	virtual void GatherDebugData(FNodeDebugData& DebugData) override;

private:
	double WrapTime(double Time) const;

	double CurrentTime = 0.0;
	/** Compact index per track, INDEX_NONE for bones not required. */
	TArray<int32> TrackCompactIndices;
	bool bClipValid = false;
};
