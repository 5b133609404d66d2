// The editor side of the secondary-motion physics node: shown in Animation Blueprints as
// "Quivara Physics"; its Node settings are what the Animation Blueprint compiler copies.
#pragma once

#include "CoreMinimal.h"
#include "AnimGraphNode_SkeletalControlBase.h"
#include "AnimNode_QuivaraPhysics.h"
#include "AnimGraphNode_QuivaraPhysics.generated.h"

/**
 * AnimGraph node for Quivara Physics (Animation > Quivara Physics).
 */
UCLASS()
class QUIVARAPHYSICSEDITOR_API UAnimGraphNode_QuivaraPhysics : public UAnimGraphNode_SkeletalControlBase
{
	GENERATED_BODY()

public:
	UPROPERTY(EditAnywhere, Category = "Settings")
	FAnimNode_QuivaraPhysics Node;

	/**
	 * Puts every setting of this node (kinds such as hair, skirt and cape, wind, cloth, collision) back to the plugin defaults.
	 * The body capsules that came with the imported character and its preset file are kept.
	 */
	UFUNCTION(CallInEditor, Category = "Settings")
	void ResetSettingsToDefaults();

	virtual ~UAnimGraphNode_QuivaraPhysics();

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
