// The mesh's reference pose in component space: one output pin "Pose" (component space).
#pragma once

#include "CoreMinimal.h"
#include "AnimGraphNode_Base.h"
#include "AnimNodes/AnimNode_MeshRefPose.h"
#include "AnimGraphNode_MeshRefPose.generated.h"

UCLASS(MinimalAPI)
class UAnimGraphNode_MeshRefPose : public UAnimGraphNode_Base
{
	GENERATED_BODY()

public:
	ANIMGRAPH_API UAnimGraphNode_MeshRefPose(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

	UPROPERTY(EditAnywhere, Category = Settings)
	FAnimNode_MeshRefPose Node;

	ANIMGRAPH_API virtual FText GetNodeTitle(ENodeTitleType::Type TitleType) const override;
	ANIMGRAPH_API virtual FText GetTooltipText() const override;
	ANIMGRAPH_API virtual FString GetNodeCategory() const override;

protected:
	ANIMGRAPH_API virtual void CreateOutputPins() override;
};
