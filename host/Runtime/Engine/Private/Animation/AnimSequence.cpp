#include "Animation/AnimSequence.h"

#include "Animation/AnimationPoseData.h"
#include "Animation/AnimNodeBase.h"
#include "Animation/Skeleton.h"
#include "BoneContainer.h"

bool FRawAnimSequenceTrack::ContainsNaN() const
{
	for (const FVector3f& Key : PosKeys)
	{
		if (Key.ContainsNaN())
		{
			return true;
		}
	}
	for (const FQuat4f& Key : RotKeys)
	{
		if (Key.ContainsNaN())
		{
			return true;
		}
	}
	for (const FVector3f& Key : ScaleKeys)
	{
		if (Key.ContainsNaN())
		{
			return true;
		}
	}
	return false;
}

UAnimationAsset::UAnimationAsset(const FObjectInitializer& ObjectInitializer)
	: Super(ObjectInitializer)
{
}

FAnimationPoseData::FAnimationPoseData(FPoseContext& InPoseContext)
	: Pose(InPoseContext.Pose)
{
}

UAnimSequenceBase::UAnimSequenceBase(const FObjectInitializer& ObjectInitializer)
	: Super(ObjectInitializer)
{
}

void UAnimSequenceBase::GetAnimationPose(FAnimationPoseData& OutAnimationPoseData, const FAnimExtractContext& ExtractionContext) const
{
	OutAnimationPoseData.GetPose().ResetToRefPose();
}

UAnimSequence::UAnimSequence(const FObjectInitializer& ObjectInitializer)
	: Super(ObjectInitializer)
{
	bLoop = true;
}

float UAnimSequence::GetPlayLength() const
{
	return (HostNumberOfKeys > 1 && HostFrameRate > 0.0) ? float((HostNumberOfKeys - 1) / HostFrameRate) : 0.f;
}

void UAnimSequence::GetAnimationPose(FAnimationPoseData& OutAnimationPoseData, const FAnimExtractContext& ExtractionContext) const
{
	GetBonePose(OutAnimationPoseData, ExtractionContext);
}

void UAnimSequence::GetBonePose(FAnimationPoseData& OutAnimationPoseData, const FAnimExtractContext& ExtractionContext, bool bForceUseRawData) const
{
	FCompactPose& Pose = OutAnimationPoseData.GetPose();
	Pose.ResetToRefPose();
	if (!Pose.IsValid())
	{
		return;
	}
	const FBoneContainer& Bones = Pose.GetBoneContainer();
	for (int32 TrackIndex = 0; TrackIndex < HostBoneTracks.Num(); ++TrackIndex)
	{
		const int32 MeshIndex = Bones.GetPoseBoneIndexForBoneName(HostBoneTracks[TrackIndex].Name);
		if (MeshIndex == INDEX_NONE)
		{
			continue;
		}
		const FCompactPoseBoneIndex CompactIndex = Bones.MakeCompactPoseIndex(FMeshPoseBoneIndex(MeshIndex));
		if (CompactIndex.IsValid())
		{
			Pose[CompactIndex] = HostEvaluateTrack(TrackIndex, ExtractionContext.CurrentTime);
		}
	}
}

void UAnimSequence::GetBoneTransform(FTransform& OutAtom, FSkeletonPoseBoneIndex BoneIndex, double Time, bool bUseRawData) const
{
	const USkeleton* Skeleton = GetSkeleton();
	if (Skeleton == nullptr || !Skeleton->GetReferenceSkeleton().IsValidIndex(BoneIndex.GetInt()))
	{
		OutAtom = FTransform::Identity;
		return;
	}
	const FReferenceSkeleton& RefSkeleton = Skeleton->GetReferenceSkeleton();
	const int32 TrackIndex = HostFindTrackIndex(RefSkeleton.GetBoneName(BoneIndex.GetInt()));
	OutAtom = TrackIndex == INDEX_NONE ? RefSkeleton.GetRefBonePose()[BoneIndex.GetInt()] : HostEvaluateTrack(TrackIndex, Time);
}

namespace
{
	/** Keys of a track: its longest array; 0 when an array is empty or two arrays hold different counts above one. */
	int32 TrackKeyCount(const FRawAnimSequenceTrack& Track)
	{
		int32 KeyCount = 1;
		for (const int32 Count : { Track.PosKeys.Num(), Track.RotKeys.Num(), Track.ScaleKeys.Num() })
		{
			if (Count == 0 || (Count > 1 && KeyCount > 1 && Count != KeyCount))
			{
				return 0;
			}
			KeyCount = FMath::Max(KeyCount, Count);
		}
		return KeyCount;
	}
}

bool UAnimSequence::HostSetBoneTrackKeys(FName BoneName, const FRawAnimSequenceTrack& Track)
{
	const int32 KeyCount = TrackKeyCount(Track);
	if (KeyCount == 0)
	{
		return false;
	}
	const int32 Existing = HostFindTrackIndex(BoneName);
	int32 OthersKeyCount = 1;
	for (int32 Index = 0; Index < HostBoneTracks.Num(); ++Index)
	{
		if (Index != Existing)
		{
			OthersKeyCount = FMath::Max(OthersKeyCount, TrackKeyCount(HostBoneTracks[Index].InternalTrackData));
		}
	}
	if (KeyCount > 1 && OthersKeyCount > 1 && KeyCount != OthersKeyCount)
	{
		return false;
	}

	FBoneAnimationTrack& Target = Existing != INDEX_NONE ? HostBoneTracks[Existing] : HostBoneTracks.AddDefaulted_GetRef();
	Target.Name = BoneName;
	Target.InternalTrackData = Track;
	const USkeleton* Skeleton = GetSkeleton();
	Target.BoneTreeIndex = Skeleton ? Skeleton->GetReferenceSkeleton().FindBoneIndex(BoneName) : INDEX_NONE;
	HostNumberOfKeys = FMath::Max(KeyCount, OthersKeyCount);
	return true;
}

int32 UAnimSequence::HostFindTrackIndex(FName BoneName) const
{
	for (int32 Index = 0; Index < HostBoneTracks.Num(); ++Index)
	{
		if (HostBoneTracks[Index].Name == BoneName)
		{
			return Index;
		}
	}
	return INDEX_NONE;
}

namespace
{
	template <typename KeyType>
	const KeyType& KeyAt(const TArray<KeyType>& Keys, int32 Frame)
	{
		return Keys[Keys.Num() == 1 ? 0 : FMath::Clamp(Frame, 0, Keys.Num() - 1)];
	}
}

FTransform UAnimSequence::HostEvaluateTrack(int32 TrackIndex, double Time) const
{
	if (!HostBoneTracks.IsValidIndex(TrackIndex))
	{
		return FTransform::Identity;
	}
	const FRawAnimSequenceTrack& Track = HostBoneTracks[TrackIndex].InternalTrackData;
	const double Length = GetPlayLength();
	const double Position = Length > 0.0 ? FMath::Clamp(Time, 0.0, Length) * HostFrameRate : 0.0;
	const int32 Frame = FMath::FloorToInt32(Position);
	const double Alpha = Position - Frame;

	const FVector Pos0(KeyAt(Track.PosKeys, Frame));
	const FVector Pos1(KeyAt(Track.PosKeys, Frame + 1));
	const FQuat Rot0(KeyAt(Track.RotKeys, Frame));
	const FQuat Rot1(KeyAt(Track.RotKeys, Frame + 1));
	const FVector Scale0(KeyAt(Track.ScaleKeys, Frame));
	const FVector Scale1(KeyAt(Track.ScaleKeys, Frame + 1));
	return FTransform(FQuat::Slerp(Rot0, Rot1, Alpha), FMath::Lerp(Pos0, Pos1, Alpha), FMath::Lerp(Scale0, Scale1, Alpha));
}

void UAnimSequence::HostRemoveAllTracks()
{
	HostBoneTracks.Reset();
	HostNumberOfKeys = 0;
}
