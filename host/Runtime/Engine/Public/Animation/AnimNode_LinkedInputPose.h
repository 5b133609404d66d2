// The input pose of a linked or post-process anim graph: the pose handed in from outside the
// graph (for a post-process graph, the output of the component's main animation).
#pragma once

#include "CoreMinimal.h"
#include "UObject/ObjectMacros.h"
#include "Animation/AnimNodeBase.h"
#include "AnimNode_LinkedInputPose.generated.h"

USTRUCT(BlueprintInternalUseOnly)
struct ENGINE_API FAnimNode_LinkedInputPose : public FAnimNode_Base
{
	GENERATED_BODY()

	/** "InPose". */
	static const FName DefaultInputPoseName;

	/** The name of this input, as callers see it. */
	UPROPERTY(EditAnywhere, Category = "Inputs")
	FName Name;

	UPROPERTY()
	FName Graph;

	FAnimNode_LinkedInputPose();

	/** Outputs the pose handed to the instance (UAnimInstance::HostSetLinkedInputPose), else the reference pose. */
	virtual void Evaluate_AnyThread(FPoseContext& Output) override;
	virtual void GatherDebugData(FNodeDebugData& DebugData) override;
};
