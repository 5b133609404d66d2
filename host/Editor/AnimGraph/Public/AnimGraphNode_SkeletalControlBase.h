// The base of skeletal control graph nodes: input "ComponentPose" and output "Pose", both
// component space, and the alpha input of the current alpha type.
#pragma once

#include "CoreMinimal.h"
#include "AnimGraphNode_Base.h"
#include "AnimGraphNode_SkeletalControlBase.generated.h"

struct FAnimNode_SkeletalControlBase;

UCLASS(Abstract)
class ANIMGRAPH_API UAnimGraphNode_SkeletalControlBase : public UAnimGraphNode_Base
{
	GENERATED_BODY()

public:
	UAnimGraphNode_SkeletalControlBase(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

	virtual FText GetNodeTitle(ENodeTitleType::Type TitleType) const override;
	virtual FLinearColor GetNodeTitleColor() const override;
	virtual FText GetTooltipText() const override;
	virtual FString GetNodeCategory() const override;

protected:
	/** The control's one-line description, the default title. */
	virtual FText GetControllerDescription() const;

	/** The embedded runtime node. */
	virtual const FAnimNode_SkeletalControlBase* GetNode() const;

	virtual void CreateOutputPins() override;
	/** Of the three alpha inputs, only the one of the node's alpha input type is a pin. */
	virtual bool ShouldShowPropertyAsPin(const FProperty* Property) const override;
};
