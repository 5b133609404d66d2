/*
 * Keeps null and duplicate nodes from being added to a graph, and rebuilds node pins and links
 * after loading or duplication. Modify runs before the node list changes, so that the earlier
 * state can still be recorded.
 */
#include "EdGraph/EdGraph.h"

#include "EdGraph/EdGraphNode.h"
#include "EdGraph/EdGraphPin.h"
#include "EdGraph/EdGraphSchema.h"

UEdGraph::UEdGraph(const FObjectInitializer& ObjectInitializer)
	: Super(ObjectInitializer)
{
}

const UEdGraphSchema* UEdGraph::GetSchema() const
{
	UClass* SchemaClass = Schema.Get();
	return SchemaClass ? static_cast<const UEdGraphSchema*>(SchemaClass->GetDefaultObject()) : nullptr;
}

void UEdGraph::AddNode(UEdGraphNode* NodeToAdd, bool bUserAction, bool bSelectNewNode)
{
	if (NodeToAdd == nullptr || Nodes.Contains(NodeToAdd))
	{
		return;
	}
	Modify();
	Nodes.Add(NodeToAdd);
	NotifyGraphChanged();
}

bool UEdGraph::RemoveNode(UEdGraphNode* NodeToRemove, bool bBreakAllLinks)
{
	if (NodeToRemove == nullptr || !Nodes.Contains(NodeToRemove))
	{
		return false;
	}
	Modify();
	if (bBreakAllLinks)
	{
		NodeToRemove->BreakAllNodeLinks();
	}
	Nodes.Remove(NodeToRemove);
	NotifyGraphChanged();
	return true;
}

void UEdGraph::NotifyGraphChanged()
{
}

void UEdGraph::PostLoad()
{
	Super::PostLoad();
	HostRestoreNodePins();
}

void UEdGraph::PostDuplicate(bool bDuplicateForPIE)
{
	Super::PostDuplicate(bDuplicateForPIE);
	HostRestoreNodePins();
}

void UEdGraph::HostRestoreNodePins()
{
	for (UEdGraphNode* Node : Nodes)
	{
		// Nodes that already restored their pins in their own PostLoad or PostDuplicate are
		// skipped.
		if (Node && Node->Pins.Num() == 0 && Node->HostSavedPins.Num() > 0)
		{
			Node->HostRestorePinsFromSaved();
		}
	}
	// A second pass, because resolving a link looks up a pin on another node, which must already
	// have been restored.
	for (UEdGraphNode* Node : Nodes)
	{
		if (Node)
		{
			Node->HostResolveSavedLinks();
		}
	}
}
