// Converts a local-space pose (input "LocalPose") into component space (output "ComponentPose").
#pragma once

#include "CoreMinimal.h"
#include "AnimGraphNode_Base.h"
#include "Animation/AnimNodeSpaceConversions.h"
#include "AnimGraphNode_LocalToComponentSpace.generated.h"

UCLASS(MinimalAPI)
class UAnimGraphNode_LocalToComponentSpace : public UAnimGraphNode_Base
{
	GENERATED_BODY()

public:
	ANIMGRAPH_API UAnimGraphNode_LocalToComponentSpace(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

	UPROPERTY(EditAnywhere, Category = Settings)
	FAnimNode_ConvertLocalToComponentSpace Node;

	ANIMGRAPH_API virtual FText GetNodeTitle(ENodeTitleType::Type TitleType) const override;
	ANIMGRAPH_API virtual FText GetTooltipText() const override;
	ANIMGRAPH_API virtual FLinearColor GetNodeTitleColor() const override;
	ANIMGRAPH_API virtual FString GetNodeCategory() const override;

protected:
	ANIMGRAPH_API virtual void CreateOutputPins() override;
};
