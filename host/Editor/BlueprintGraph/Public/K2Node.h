// The base of the nodes of Blueprint graphs.
#pragma once

#include "CoreMinimal.h"
#include "EdGraph/EdGraphNode.h"
#include "K2Node.generated.h"

UCLASS(abstract)
class BLUEPRINTGRAPH_API UK2Node : public UEdGraphNode
{
	GENERATED_BODY()

public:
	UK2Node(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

	/** A pure node has no execution pins. */
	virtual bool IsNodePure() const
	{
		return false;
	}

	/** The category of the node in the menu of actions ("" = top level). */
	virtual FText GetMenuCategory() const;
};
