// Bookkeeping of Blueprint edits: marking them for recompile, finding the Blueprint of a graph
// or node, making graphs.
#pragma once

#include "CoreMinimal.h"
#include "Templates/SubclassOf.h"
#include "UObject/UnrealType.h"

class UBlueprint;
class UEdGraph;
class UEdGraphNode;
class UEdGraphSchema;

class UNREALED_API FBlueprintEditorUtils
{
public:
	/** A value or setting changed: the Blueprint needs a compile (Status BS_Dirty) and its package is dirty. */
	static void MarkBlueprintAsModified(UBlueprint* Blueprint, FPropertyChangedEvent PropertyChangedEvent = FPropertyChangedEvent(nullptr));
	/** Nodes, pins or links changed: as MarkBlueprintAsModified. */
	static void MarkBlueprintAsStructurallyModified(UBlueprint* Blueprint);

	/** The Blueprint that holds the node's graph (walking the outers); null when none. */
	static UBlueprint* FindBlueprintForNode(const UEdGraphNode* Node);
	static UBlueprint* FindBlueprintForNodeChecked(const UEdGraphNode* Node);
	static UBlueprint* FindBlueprintForGraph(const UEdGraph* Graph);

	/** A new graph named GraphName inside ParentScope (not yet added to any graph list). */
	static UEdGraph* CreateNewGraph(UObject* ParentScope, const FName& GraphName, TSubclassOf<UEdGraph> GraphClass,
		TSubclassOf<UEdGraphSchema> SchemaClass);
};
