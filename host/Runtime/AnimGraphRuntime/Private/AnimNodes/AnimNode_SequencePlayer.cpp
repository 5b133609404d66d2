#include "AnimNodes/AnimNode_SequencePlayer.h"

#include "Animation/AnimInstanceProxy.h"
#include "Animation/AnimSequenceBase.h"
#include "Animation/AnimationPoseData.h"

void FAnimNode_SequencePlayerBase::Initialize_AnyThread(const FAnimationInitializeContext& Context)
{
	FAnimNode_AssetPlayerBase::Initialize_AnyThread(Context);
	const UAnimSequenceBase* CurrentSequence = GetSequence();
	const float Length = CurrentSequence ? CurrentSequence->GetPlayLength() : 0.f;
	InternalTimeAccumulator = FMath::Clamp(GetStartPosition(), 0.f, Length);
}

void FAnimNode_SequencePlayerBase::UpdateAssetPlayer(const FAnimationUpdateContext& Context)
{
	const UAnimSequenceBase* CurrentSequence = GetSequence();
	if (CurrentSequence == nullptr)
	{
		return;
	}
	const float Length = CurrentSequence->GetPlayLength();
	if (Length <= 0.f)
	{
		InternalTimeAccumulator = 0.f;
		return;
	}
	float Time = InternalTimeAccumulator + Context.GetDeltaTime() * GetPlayRate() * CurrentSequence->RateScale;
	if (IsLooping())
	{
		Time = FMath::Fmod(Time, Length);
		if (Time < 0.f)
		{
			Time += Length;
		}
	}
	else
	{
		Time = FMath::Clamp(Time, 0.f, Length);
	}
	InternalTimeAccumulator = Time;
}

void FAnimNode_SequencePlayerBase::Evaluate_AnyThread(FPoseContext& Output)
{
	const UAnimSequenceBase* CurrentSequence = GetSequence();
	if (CurrentSequence == nullptr || Output.AnimInstanceProxy == nullptr || !Output.AnimInstanceProxy->IsSkeletonCompatible(CurrentSequence->GetSkeleton()))
	{
		Output.ResetToRefPose();
		return;
	}
	FAnimationPoseData PoseData(Output);
	CurrentSequence->GetAnimationPose(PoseData, FAnimExtractContext(double(InternalTimeAccumulator), false, IsLooping()));
}

void FAnimNode_SequencePlayerBase::GatherDebugData(FNodeDebugData& DebugData)
{
	const UAnimSequenceBase* CurrentSequence = GetSequence();
	FString DebugLine = DebugData.GetNodeName(this);
	DebugLine += FString::Printf(TEXT("('%s' Play Time: %.3f)"), CurrentSequence ? *CurrentSequence->GetName() : TEXT("NULL"), InternalTimeAccumulator);
	DebugData.AddDebugItem(DebugLine, true);
}

UAnimationAsset* FAnimNode_SequencePlayerBase::GetAnimAsset() const
{
	return GetSequence();
}

bool FAnimNode_SequencePlayer::SetSequence(UAnimSequenceBase* InSequence)
{
	Sequence = InSequence;
	return true;
}

UAnimSequenceBase* FAnimNode_SequencePlayer::GetSequence() const
{
	return Sequence;
}
