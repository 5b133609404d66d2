// An animation sequence: per-bone tracks of local transforms at a fixed frame rate.
// The engine keeps the raw tracks in a data model object edited through a controller; the host
// keeps them on the sequence itself (its Host… functions), saved with the asset.
#pragma once

#include "CoreMinimal.h"
#include "BoneIndices.h"
#include "Animation/AnimTypes.h"
#include "Animation/AnimSequenceBase.h"
#include "AnimSequence.generated.h"

struct FAnimationPoseData;

/** One bone's raw track, named by the bone. */
USTRUCT()
struct ENGINE_API FBoneAnimationTrack
{
	GENERATED_BODY()

	UPROPERTY()
	FRawAnimSequenceTrack InternalTrackData;

	/** Index of the bone in the skeleton when the track was added (informative: tracks are found by name). */
	UPROPERTY()
	int32 BoneTreeIndex = INDEX_NONE;

	UPROPERTY()
	FName Name;
};

UCLASS(BlueprintType)
class ENGINE_API UAnimSequence : public UAnimSequenceBase
{
	GENERATED_BODY()

public:
	UAnimSequence(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

	/** (keys − 1) / frame rate, seconds; 0 for fewer than two keys. */
	virtual float GetPlayLength() const override;

	/** Keys per track (one per frame). */
	int32 GetNumberOfSampledKeys() const { return HostNumberOfKeys; }

	/** Local transforms of the required bones at the context's time (reference pose where no track). */
	void GetBonePose(FAnimationPoseData& OutAnimationPoseData, const FAnimExtractContext& ExtractionContext, bool bForceUseRawData = false) const;

	virtual void GetAnimationPose(FAnimationPoseData& OutAnimationPoseData, const FAnimExtractContext& ExtractionContext) const override;

	/** Local transform of one skeleton bone at Time (the skeleton's reference pose when it has no track). */
	void GetBoneTransform(FTransform& OutAtom, FSkeletonPoseBoneIndex BoneIndex, double Time, bool bUseRawData) const;

	// ---- Host data model -------------------------------------------------------------------

	/** Frames per second of every track. */
	double HostGetFrameRate() const { return HostFrameRate; }
	void HostSetFrameRate(double InFrameRate) { HostFrameRate = InFrameRate; }

	/**
	 * Adds (or replaces) the track of a bone. A track's arrays hold either NumberOfKeys keys or one;
	 * the first track fixes the key count and a later track of another count is refused (false).
	 */
	bool HostSetBoneTrackKeys(FName BoneName, const FRawAnimSequenceTrack& Track);

	/** Tracks in the order they were added. */
	const TArray<FBoneAnimationTrack>& HostGetBoneTracks() const { return HostBoneTracks; }

	/** Index of the bone's track (engine-name comparison), or INDEX_NONE. */
	int32 HostFindTrackIndex(FName BoneName) const;

	/** The track's local transform at Time (clamped to the sequence), keys interpolated linearly. */
	FTransform HostEvaluateTrack(int32 TrackIndex, double Time) const;

	/** Removes every track. */
	void HostRemoveAllTracks();

private:
	UPROPERTY()
	TArray<FBoneAnimationTrack> HostBoneTracks;

	UPROPERTY()
	double HostFrameRate = 30.0;

	UPROPERTY()
	int32 HostNumberOfKeys = 0;
};
