// Graph nodes that change the space a pose flows in: local to component space before
// skeletal controls, component back to local space after them.
#pragma once

#include "CoreMinimal.h"
#include "UObject/ObjectMacros.h"
#include "Animation/AnimNodeBase.h"
#include "AnimNodeSpaceConversions.generated.h"

/** Evaluates a local-space input and hands it on as a component-space pose. */
USTRUCT(BlueprintInternalUseOnly)
struct ENGINE_API FAnimNode_ConvertLocalToComponentSpace : public FAnimNode_Base
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, EditFixedSize, BlueprintReadWrite, Category = Links)
	FPoseLink LocalPose;

	FAnimNode_ConvertLocalToComponentSpace() = default;

	virtual void Initialize_AnyThread(const FAnimationInitializeContext& Context) override;
	virtual void CacheBones_AnyThread(const FAnimationCacheBonesContext& Context) override;
	virtual void Update_AnyThread(const FAnimationUpdateContext& Context) override;
	virtual void EvaluateComponentSpace_AnyThread(FComponentSpacePoseContext& OutputCSPose) override;
	virtual void GatherDebugData(FNodeDebugData& DebugData) override;
};

/** Evaluates a component-space input and hands it on as a local-space pose. */
USTRUCT(BlueprintInternalUseOnly)
struct ENGINE_API FAnimNode_ConvertComponentToLocalSpace : public FAnimNode_Base
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, EditFixedSize, BlueprintReadWrite, Category = Links)
	FComponentSpacePoseLink ComponentPose;

	FAnimNode_ConvertComponentToLocalSpace() = default;

	virtual void Initialize_AnyThread(const FAnimationInitializeContext& Context) override;
	virtual void CacheBones_AnyThread(const FAnimationCacheBonesContext& Context) override;
	virtual void Update_AnyThread(const FAnimationUpdateContext& Context) override;
	virtual void Evaluate_AnyThread(FPoseContext& Output) override;
	virtual void GatherDebugData(FNodeDebugData& DebugData) override;
};
