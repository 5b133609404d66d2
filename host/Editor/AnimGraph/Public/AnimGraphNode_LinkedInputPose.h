// The input pose of a linked or post-process anim graph: output "Pose" (local space).
#pragma once

#include "CoreMinimal.h"
#include "AnimGraphNode_Base.h"
#include "Animation/AnimNode_LinkedInputPose.h"
#include "AnimGraphNode_LinkedInputPose.generated.h"

UCLASS(MinimalAPI)
class UAnimGraphNode_LinkedInputPose : public UAnimGraphNode_Base
{
	GENERATED_BODY()

public:
	ANIMGRAPH_API UAnimGraphNode_LinkedInputPose(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

	UPROPERTY(EditAnywhere, Category = Inputs)
	FAnimNode_LinkedInputPose Node;

	ANIMGRAPH_API virtual FText GetNodeTitle(ENodeTitleType::Type TitleType) const override;
	ANIMGRAPH_API virtual FText GetTooltipText() const override;
	ANIMGRAPH_API virtual FLinearColor GetNodeTitleColor() const override;
	ANIMGRAPH_API virtual FString GetNodeCategory() const override;
};
