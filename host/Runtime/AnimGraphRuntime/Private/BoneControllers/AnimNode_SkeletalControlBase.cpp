#include "BoneControllers/AnimNode_SkeletalControlBase.h"

#include "Animation/AnimInstance.h"
#include "Animation/AnimInstanceProxy.h"
#include "HostOnly/SkeletalControlHooks.h"

#include <atomic>

namespace
{
	std::atomic<UE::Host::FSkeletalControlEvaluateHook> GSkeletalControlEvaluateHook{nullptr};
}

void UE::Host::SetSkeletalControlEvaluateHook(FSkeletalControlEvaluateHook Hook)
{
	GSkeletalControlEvaluateHook.store(Hook, std::memory_order_release);
}

void FAnimNode_SkeletalControlBase::Initialize_AnyThread(const FAnimationInitializeContext& Context)
{
	FAnimNode_Base::Initialize_AnyThread(Context);
	ComponentPose.Initialize(Context);
	AlphaBoolBlend.Reinitialize();
	AlphaScaleBiasClamp.Reinitialize();
}

void FAnimNode_SkeletalControlBase::CacheBones_AnyThread(const FAnimationCacheBonesContext& Context)
{
	FAnimNode_Base::CacheBones_AnyThread(Context);
	InitializeBoneReferences(Context.AnimInstanceProxy->GetRequiredBones());
	ComponentPose.CacheBones(Context);
}

void FAnimNode_SkeletalControlBase::UpdateComponentPose_AnyThread(const FAnimationUpdateContext& Context)
{
	ComponentPose.Update(Context);
}

void FAnimNode_SkeletalControlBase::UpdateInternal(const FAnimationUpdateContext& Context)
{
}

void FAnimNode_SkeletalControlBase::Update_AnyThread(const FAnimationUpdateContext& Context)
{
	UpdateComponentPose_AnyThread(Context);

	ActualAlpha = 0.f;
	if (!IsLODEnabled(Context.AnimInstanceProxy))
	{
		return;
	}
	switch (AlphaInputType)
	{
	case EAnimAlphaInputType::Float:
		ActualAlpha = AlphaScaleBias.ApplyTo(AlphaScaleBiasClamp.ApplyTo(Alpha, Context.GetDeltaTime()));
		break;
	case EAnimAlphaInputType::Bool:
		ActualAlpha = AlphaBoolBlend.ApplyTo(bAlphaBoolEnabled, Context.GetDeltaTime());
		break;
	case EAnimAlphaInputType::Curve:
		if (const UObject* Object = Context.GetAnimInstanceObject(); Object && Object->IsA<UAnimInstance>())
		{
			ActualAlpha = AlphaScaleBiasClamp.ApplyTo(static_cast<const UAnimInstance*>(Object)->GetCurveValue(AlphaCurveName), Context.GetDeltaTime());
		}
		break;
	}
	ActualAlpha = FMath::Clamp<float>(ActualAlpha, 0.f, 1.f);

	if (FAnimWeight::IsRelevant(ActualAlpha) && IsValidToEvaluate(Context.AnimInstanceProxy->GetSkeleton(), Context.AnimInstanceProxy->GetRequiredBones()))
	{
		UpdateInternal(Context);
	}
}

void FAnimNode_SkeletalControlBase::EvaluateComponentPose_AnyThread(FComponentSpacePoseContext& Output)
{
	ComponentPose.EvaluateComponentSpace(Output);
}

void FAnimNode_SkeletalControlBase::EvaluateComponentSpaceInternal(FComponentSpacePoseContext& Context)
{
}

void FAnimNode_SkeletalControlBase::EvaluateSkeletalControl_AnyThread(FComponentSpacePoseContext& Output, TArray<FBoneTransform>& OutBoneTransforms)
{
}

void FAnimNode_SkeletalControlBase::EvaluateComponentSpace_AnyThread(FComponentSpacePoseContext& Output)
{
	const FAnimationBaseContext CachedContext(Output);
	EvaluateComponentPose_AnyThread(Output);

	if (FAnimWeight::IsRelevant(ActualAlpha) && IsValidToEvaluate(Output.AnimInstanceProxy->GetSkeleton(), Output.AnimInstanceProxy->GetRequiredBones()))
	{
		Output.SetNodeIds(CachedContext);
		EvaluateComponentSpaceInternal(Output);

		BoneTransforms.Reset();
		const UE::Host::FSkeletalControlEvaluateHook Hook = GSkeletalControlEvaluateHook.load(std::memory_order_acquire);
		if (Hook != nullptr)
		{
			Hook(true);
		}
		EvaluateSkeletalControl_AnyThread(Output, BoneTransforms);
		if (Hook != nullptr)
		{
			Hook(false);
		}
		if (BoneTransforms.Num() > 0)
		{
			Output.Pose.LocalBlendCSBoneTransforms(BoneTransforms, ActualAlpha);
		}
	}
}

void FAnimNode_SkeletalControlBase::AddDebugNodeData(FString& OutDebugData)
{
	OutDebugData += FString::Printf(TEXT("Alpha: %.1f%%"), ActualAlpha * 100.f);
}

void FAnimNode_SkeletalControlBase::GatherDebugData(FNodeDebugData& DebugData)
{
	FString DebugLine = DebugData.GetNodeName(this);
	DebugLine += TEXT("(");
	AddDebugNodeData(DebugLine);
	DebugLine += TEXT(")");
	DebugData.AddDebugItem(DebugLine);
	ComponentPose.GatherDebugData(DebugData);
}
