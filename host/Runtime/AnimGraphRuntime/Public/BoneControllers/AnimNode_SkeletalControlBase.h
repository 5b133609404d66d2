// Base of skeletal controls: nodes that read a component-space pose and return component-space
// transforms for some bones, which the base blends into the pose by the node's alpha.
#pragma once

#include "CoreMinimal.h"
#include "UObject/ObjectMacros.h"
#include "BonePose.h"
#include "BoneContainer.h"
#include "Animation/AnimNodeBase.h"
#include "Animation/InputScaleBias.h"
#include "AnimNode_SkeletalControlBase.generated.h"

class USkeleton;

USTRUCT(BlueprintInternalUseOnly)
struct ANIMGRAPHRUNTIME_API FAnimNode_SkeletalControlBase : public FAnimNode_Base
{
	GENERATED_BODY()

	/** Input link. */
	UPROPERTY(EditAnywhere, Category = Links)
	FComponentSpacePoseLink ComponentPose;

	/** Highest LOD index at which the control runs; INDEX_NONE = every LOD. */
	UPROPERTY(EditAnywhere, Category = Performance, meta = (DisplayName = "LOD Threshold"))
	int32 LODThreshold = INDEX_NONE;

	/** Weight computed by the last update from the alpha inputs, 0..1. */
	UPROPERTY(Transient)
	float ActualAlpha = 0.f;

	UPROPERTY(EditAnywhere, Category = Alpha)
	EAnimAlphaInputType AlphaInputType = EAnimAlphaInputType::Float;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = Alpha, meta = (PinShownByDefault, DisplayName = "bEnabled"))
	bool bAlphaBoolEnabled = true;

	/** Current strength of the skeletal control. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = Alpha, meta = (PinShownByDefault))
	float Alpha = 1.f;

	UPROPERTY(EditAnywhere, Category = Alpha)
	FInputScaleBias AlphaScaleBias;

	UPROPERTY(EditAnywhere, Category = Alpha, meta = (DisplayName = "Blend Settings"))
	FInputAlphaBoolBlend AlphaBoolBlend;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = Alpha, meta = (PinShownByDefault))
	FName AlphaCurveName;

	UPROPERTY(EditAnywhere, Category = Alpha)
	FInputScaleBiasClamp AlphaScaleBiasClamp;

public:
	FAnimNode_SkeletalControlBase() = default;

	// FAnimNode_Base interface
	virtual void Initialize_AnyThread(const FAnimationInitializeContext& Context) override;

	/** Resolves the node's bone references (InitializeBoneReferences) and caches the input's. */
	virtual void CacheBones_AnyThread(const FAnimationCacheBonesContext& Context) override;

	/**
	 * Updates the input, then computes ActualAlpha; when the node runs at this LOD, the alpha is
	 * relevant and IsValidToEvaluate holds, calls UpdateInternal.
	 */
	virtual void Update_AnyThread(const FAnimationUpdateContext& Context) override final;

	/**
	 * Evaluates the input into Output; when the alpha is relevant and IsValidToEvaluate holds,
	 * collects the control's transforms (EvaluateSkeletalControl_AnyThread, into an empty array)
	 * and blends them into the pose with LocalBlendCSBoneTransforms at ActualAlpha.
	 */
	virtual void EvaluateComponentSpace_AnyThread(FComponentSpacePoseContext& Output) override final;

	virtual void GatherDebugData(FNodeDebugData& DebugData) override;
	virtual int32 GetLODThreshold() const override { return LODThreshold; }
	// End of FAnimNode_Base interface

	void SetAlpha(float InAlpha) { Alpha = InAlpha; }
	float GetAlpha() const { return Alpha; }

protected:
	/** Per-frame work of the control; the base does nothing. */
	virtual void UpdateInternal(const FAnimationUpdateContext& Context);

	/** Updates the input link. */
	virtual void UpdateComponentPose_AnyThread(const FAnimationUpdateContext& Context);

	/** Evaluates the input link into Output. */
	virtual void EvaluateComponentPose_AnyThread(FComponentSpacePoseContext& Output);

	/** Runs before EvaluateSkeletalControl_AnyThread when the control applies; the base does nothing. */
	virtual void EvaluateComponentSpaceInternal(FComponentSpacePoseContext& Context);

	/** Appends component-space transforms, sorted by compact index, for the bones the control moves; the base adds none. */
	virtual void EvaluateSkeletalControl_AnyThread(FComponentSpacePoseContext& Output, TArray<FBoneTransform>& OutBoneTransforms);

	/** Whether the control can run with these bones; the base says no. */
	virtual bool IsValidToEvaluate(const USkeleton* Skeleton, const FBoneContainer& RequiredBones) { return false; }

	/** Appends "(Alpha: x%)" to a debug line. */
	void AddDebugNodeData(FString& OutDebugData);

private:
	/** Resolves the control's bones against new required bones; the base does nothing. */
	virtual void InitializeBoneReferences(const FBoneContainer& RequiredBones) {}

	/** Output array reused by every evaluation. */
	TArray<FBoneTransform> BoneTransforms;
};
