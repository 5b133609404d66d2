/*
 * Builds the list of anim graph nodes a user can place and carries out a chosen entry. The list
 * comes from the loaded node classes, so a new concrete node class appears without being
 * registered here; an entry's class is all that placing needs.
 */
#include "Templates/Casts.h"
#include "HostOnly/AnimGraphActionMenu.h"

#include "AnimGraphNode_Base.h"
#include "AnimGraphNode_Root.h"
#include "EdGraph/EdGraph.h"
#include "UObject/Class.h"

TArray<UE::AnimGraph::Host::FAnimGraphNodeAction> UE::AnimGraph::Host::GetAnimGraphActions()
{
	TArray<UObject*> Classes;
	GetObjectsOfClass(UClass::StaticClass(), Classes, true);
	TArray<FAnimGraphNodeAction> Actions;
	for (UObject* Object : Classes)
	{
		UClass* Class = static_cast<UClass*>(Object);
		// The output pose comes with the graph; it is never placed from the menu.
		if (!Class->IsChildOf(UAnimGraphNode_Base::StaticClass()) || Class->HasAnyClassFlags(CLASS_Abstract | CLASS_Deprecated)
			|| Class->IsChildOf(UAnimGraphNode_Root::StaticClass()))
		{
			continue;
		}
		// Titles and categories come from the class default object, so no node has to be created
		// to list it.
		const UAnimGraphNode_Base* Default = static_cast<const UAnimGraphNode_Base*>(Class->GetDefaultObject());
		FAnimGraphNodeAction& Action = Actions.AddDefaulted_GetRef();
		Action.NodeClass = Class;
		Action.Category = Default->GetNodeCategory();
		Action.MenuTitle = Default->GetNodeTitle(ENodeTitleType::MenuTitle);
		Action.Tooltip = Default->GetTooltipText();
	}
	Actions.Sort([](const FAnimGraphNodeAction& A, const FAnimGraphNodeAction& B)
		{
			// Category decides first, then title, both ignoring case: "Animation|Sequences"
			// precedes "Convert Spaces", where "Component To Local" precedes "Local To Component".
			const int32 ByCategory = A.Category.Compare(B.Category, ESearchCase::IgnoreCase);
			return ByCategory != 0 ? ByCategory < 0 : A.MenuTitle.ToString().Compare(B.MenuTitle.ToString(), ESearchCase::IgnoreCase) < 0;
		});
	return Actions;
}

UAnimGraphNode_Base* UE::AnimGraph::Host::PerformAnimGraphAction(UEdGraph* Graph, const FAnimGraphNodeAction& Action, int32 X, int32 Y)
{
	if (Graph == nullptr || Action.NodeClass == nullptr)
	{
		return nullptr;
	}
	// Records the graph for undo before the node is added.
	Graph->Modify();
	UAnimGraphNode_Base* Node = NewObject<UAnimGraphNode_Base>(Graph, Action.NodeClass, NAME_None, RF_Transactional);
	Graph->AddNode(Node, true, true);
	Node->CreateNewGuid();
	Node->PostPlacedNewNode();
	Node->AllocateDefaultPins();
	Node->NodePosX = X;
	Node->NodePosY = Y;
	return Node;
}
