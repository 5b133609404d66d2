// The editor side of the procedural gait node: shown in Animation Blueprints as "Quivara Gait";
// its Node settings are what the Animation Blueprint compiler copies.
#pragma once

#include "CoreMinimal.h"
#include "AnimGraphNode_SkeletalControlBase.h"
#include "AnimNode_QuivaraGait.h"
#include "AnimGraphNode_QuivaraGait.generated.h"

/**
 * AnimGraph node for Quivara Gait (Animation > Quivara > Quivara Gait).
 */
UCLASS()
class QUIVARAPHYSICSEDITOR_API UAnimGraphNode_QuivaraGait : public UAnimGraphNode_SkeletalControlBase
{
	GENERATED_BODY()

public:
	UPROPERTY(EditAnywhere, Category = "Settings")
	FAnimNode_QuivaraGait Node;

	virtual ~UAnimGraphNode_QuivaraGait();

	// UEdGraphNode interface
	virtual FText GetNodeTitle(ENodeTitleType::Type TitleType) const override;
	virtual FLinearColor GetNodeTitleColor() const override;
	virtual FText GetTooltipText() const override;
	// End of UEdGraphNode interface

	// UAnimGraphNode_Base interface
	virtual FString GetNodeCategory() const override;
	// End of UAnimGraphNode_Base interface

protected:
	// UAnimGraphNode_SkeletalControlBase interface
	virtual FText GetControllerDescription() const override;
	virtual const FAnimNode_SkeletalControlBase* GetNode() const override
	{
		return &Node;
	}
	// End of UAnimGraphNode_SkeletalControlBase interface
};
