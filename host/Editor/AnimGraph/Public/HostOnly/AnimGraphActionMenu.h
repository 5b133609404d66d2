// Host-only: the anim graph's menu of actions, headless. It lists every anim graph node class a
// user can place (not abstract, not the output pose) with its category and menu title, sorted by
// category and then title, and places the chosen one. Plugin code never includes this header.
#pragma once

#include "CoreMinimal.h"

class UAnimGraphNode_Base;
class UClass;
class UEdGraph;

namespace UE::AnimGraph::Host
{
	struct FAnimGraphNodeAction
	{
		UClass* NodeClass = nullptr;
		FString Category;
		FText MenuTitle;
		FText Tooltip;
	};

	ANIMGRAPH_API TArray<FAnimGraphNodeAction> GetAnimGraphActions();

	/** Places a new node of the action's class in the graph at (X, Y), as choosing it in the menu does. */
	ANIMGRAPH_API UAnimGraphNode_Base* PerformAnimGraphAction(UEdGraph* Graph, const FAnimGraphNodeAction& Action, int32 X, int32 Y);
}
