// An editor graph: nodes on a canvas and the schema that rules what may connect.
#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "Templates/SubclassOf.h"
#include "EdGraph/EdGraphNode.h"
#include "EdGraph.generated.h"

class UEdGraphSchema;

UCLASS()
class ENGINE_API UEdGraph : public UObject
{
	GENERATED_BODY()

public:
	UEdGraph(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

	/** The class whose default object rules this graph's connections. */
	UPROPERTY()
	TSubclassOf<UEdGraphSchema> Schema;

	UPROPERTY()
	TArray<TObjectPtr<UEdGraphNode>> Nodes;

	UPROPERTY()
	bool bEditable = true;

	UPROPERTY()
	bool bAllowDeletion = true;

	UPROPERTY()
	bool bAllowRenaming = true;

	const UEdGraphSchema* GetSchema() const;

	/** Adds a node made with this graph as its outer (the node is selected in an editor when bSelectNewNode). */
	void AddNode(UEdGraphNode* NodeToAdd, bool bUserAction = false, bool bSelectNewNode = true);
	/** Removes a node, breaking its links; false when it is not in the graph. */
	bool RemoveNode(UEdGraphNode* NodeToRemove, bool bBreakAllLinks = true);

	template <class NodeType>
	void GetNodesOfClass(TArray<NodeType*>& OutNodes) const
	{
		for (UEdGraphNode* Node : Nodes)
		{
			if (Node && Node->IsA(NodeType::StaticClass()))
			{
				OutNodes.Add(static_cast<NodeType*>(Node));
			}
		}
	}

	void NotifyGraphChanged();

	/** After the nodes restored their pins on load: their saved links are made. */
	virtual void PostLoad() override;
	/** A copy's nodes get their pins back and relink them among the copied nodes, as after a load. */
	virtual void PostDuplicate(bool bDuplicateForPIE) override;

private:
	/** Live pins made from the saved ones where a node has none, then linked as saved. */
	void HostRestoreNodePins();
};
