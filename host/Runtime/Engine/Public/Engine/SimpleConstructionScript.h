// The components a Blueprint adds to its actors, as a tree of nodes each holding a component
// template. Spawning an actor of the Blueprint's class makes a copy of every template.
#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "SimpleConstructionScript.generated.h"

class AActor;
class UActorComponent;
class UBlueprint;
class UClass;
class USCS_Node;

UCLASS()
class ENGINE_API USimpleConstructionScript : public UObject
{
	GENERATED_BODY()

public:
	USimpleConstructionScript(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

	/** Makes a node with a new template of the class named after the variable (unique in this script); not yet added. */
	USCS_Node* CreateNode(UClass* NewComponentClass, FName NewComponentVariableName = NAME_None);

	/** Adds a node at the top of the tree (attached to the actor's root, or to a native parent named on it). */
	void AddNode(USCS_Node* Node);
	/** Removes a node and its children from the tree and the node list. */
	void RemoveNode(USCS_Node* Node, bool bValidateSceneRootNodes = true);

	const TArray<USCS_Node*>& GetRootNodes() const { return RootNodes; }
	/** Every node, parents before their children. */
	const TArray<USCS_Node*>& GetAllNodes() const { return AllNodes; }
	USCS_Node* FindSCSNode(const FName InName) const;

	/**
	 * Makes the actor's copy of every template (named by its node), attaches scene components to
	 * their parents (the actor's root when none is named) and makes a scene component the root
	 * when the actor has none.
	 */
	void ExecuteScriptOnActor(AActor* Actor, const FTransform& RootTransform);

	/** Host: the node list, kept in step with the tree by AddNode/RemoveNode and by USCS_Node's child edits. */
	void HostAddToAllNodes(USCS_Node* Node);
	void HostRemoveFromAllNodes(USCS_Node* Node);

	/** Host: the construction script of a class, if a Blueprint made it (set by the Blueprint compiler). */
	static USimpleConstructionScript* HostFindForClass(const UClass* Class);
	static void HostSetForClass(const UClass* Class, USimpleConstructionScript* Script);

	/** Host: makes every construction script of the class and its parents run on the actor (parents first). */
	static void HostRunConstructionScripts(AActor* Actor, const FTransform& RootTransform);

private:
	UPROPERTY()
	TArray<USCS_Node*> RootNodes;

	UPROPERTY()
	TArray<USCS_Node*> AllNodes;
};
