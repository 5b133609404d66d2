// The base of anim graph nodes. Each node class embeds one runtime node struct (derived from
// FAnimNode_Base) as a reflected property; its pins come from that struct's reflection: pose
// links become pose input pins, values marked PinShownByDefault (or AlwaysAsPin) become value
// input pins, PinHiddenByDefault and NeverAsPin values get none; an output pose pin "Pose"
// follows unless the node is the graph's sink.
#pragma once

#include "CoreMinimal.h"
#include "K2Node.h"
#include "AnimGraphNode_Base.generated.h"

class FStructProperty;
class UAnimBlueprint;
struct FAnimNode_Base;

UCLASS(Abstract)
class ANIMGRAPH_API UAnimGraphNode_Base : public UK2Node
{
	GENERATED_BODY()

public:
	UAnimGraphNode_Base(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

	/** The category of the node in the anim graph's menu of actions. */
	virtual FString GetNodeCategory() const;
	virtual FText GetMenuCategory() const override;
	virtual FLinearColor GetNodeTitleColor() const override;

	virtual void AllocateDefaultPins() override;

	/** The reflected property holding the runtime node (the first struct property whose struct derives from FAnimNode_Base). */
	FStructProperty* GetFNodeProperty() const;
	UScriptStruct* GetFNodeType() const;
	FAnimNode_Base* GetFNode();

	UAnimBlueprint* GetAnimBlueprint() const;

	/** A sink node (the output pose) has no output pin. */
	virtual bool IsSinkNode() const
	{
		return false;
	}

protected:
	/** Makes the output pins; the base makes a local-space "Pose". */
	virtual void CreateOutputPins();

	/** Whether a value property of the runtime node is shown as a pin. */
	virtual bool ShouldShowPropertyAsPin(const FProperty* Property) const;
};
