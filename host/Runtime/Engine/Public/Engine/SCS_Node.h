// One component a Blueprint adds to its actors: the template the Blueprint edits and where it
// attaches (a parent node of the same script, or a native component of the parent class).
#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "SCS_Node.generated.h"

class UActorComponent;
class USimpleConstructionScript;

UCLASS()
class ENGINE_API USCS_Node : public UObject
{
	GENERATED_BODY()

public:
	USCS_Node(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

	/** The component every actor of the class gets a copy of. */
	UPROPERTY()
	UActorComponent* ComponentTemplate = nullptr;

	/** The component class (the template's). */
	UPROPERTY()
	UClass* ComponentClass = nullptr;

	/** Name of the parent component when it is native (or inherited from another Blueprint). */
	UPROPERTY()
	FName ParentComponentOrVariableName;

	UPROPERTY()
	bool bIsParentComponentNative = false;

	/** Nodes attached below this one. */
	UPROPERTY()
	TArray<USCS_Node*> ChildNodes;

	/** The node's variable name, which is also the component's name in each actor. */
	FName GetVariableName() const { return InternalVariableName; }
	void SetVariableName(FName NewName) { InternalVariableName = NewName; }

	/** Attaches a node below this one (the script's node list is updated by the script). */
	void AddChildNode(USCS_Node* InNode, bool bAddToAllNodes = true);
	void RemoveChildNode(USCS_Node* InNode, bool bRemoveFromAllNodes = true);
	const TArray<USCS_Node*>& GetChildNodes() const { return ChildNodes; }

	USimpleConstructionScript* GetSCS() const;

	/** Attaches a native parent by name. */
	void SetParent(FName NativeComponentName)
	{
		ParentComponentOrVariableName = NativeComponentName;
		bIsParentComponentNative = true;
	}

private:
	UPROPERTY()
	FName InternalVariableName;
};
