// Host-only: an anim instance whose graph is assembled in code instead of compiled from an
// Animation Blueprint: pose source (local space) → component-space nodes → output.
// Plugin code never includes this header.
#pragma once

#include "CoreMinimal.h"
#include "Templates/UniquePtr.h"
#include "Animation/AnimInstance.h"
#include "Animation/AnimNode_Root.h"
#include "Animation/AnimNodeSpaceConversions.h"
#include "HostAnimInstance.generated.h"

/**
 * The graph is Root ← ComponentToLocal ← node N ← … ← node 1 ← LocalToComponent ← pose source,
 * or Root ← pose source without component-space nodes.
 * Each component-space node type must have an FComponentSpacePoseLink member ComponentPose (every
 * skeletal control has). Without a pose source the reference pose flows in. Editing the graph of an
 * instance that was already initialised initialises it again (as recompiling a Blueprint does).
 */
UCLASS(transient)
class ENGINE_API UHostAnimInstance : public UAnimInstance
{
	GENERATED_BODY()

public:
	UHostAnimInstance(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

	/** Replaces the local-space pose source with a new node built from Args; returns it. */
	template <typename NodeType, typename... ArgTypes>
	NodeType& SetPoseSource(ArgTypes&&... Args)
	{
		NodeType* Node = new NodeType(Forward<ArgTypes>(Args)...);
		PoseSource.Reset(Node);
		RebuildGraph();
		return *Node;
	}

	/** Appends a component-space node (a skeletal control) after the existing ones; returns it. */
	template <typename NodeType, typename... ArgTypes>
	NodeType& AddComponentSpaceNode(ArgTypes&&... Args)
	{
		NodeType* Node = new NodeType(Forward<ArgTypes>(Args)...);
		ComponentSpaceNodes.Emplace(Node);
		ComponentSpaceInputs.Add(&Node->ComponentPose);
		RebuildGraph();
		return *Node;
	}

	/** Removes the pose source and every component-space node. */
	void ClearGraph();

	FAnimNode_Base* GetPoseSource() const { return PoseSource.Get(); }
	int32 GetNumComponentSpaceNodes() const { return ComponentSpaceNodes.Num(); }
	FAnimNode_Base* GetComponentSpaceNode(int32 Index) const { return ComponentSpaceNodes[Index].Get(); }

	virtual void NativeInitializeAnimation() override;

private:
	/** Relinks the chain and hands it to the proxy. */
	void RebuildGraph();

	FAnimNode_Root Root;
	FAnimNode_ConvertComponentToLocalSpace ComponentToLocal;
	FAnimNode_ConvertLocalToComponentSpace LocalToComponent;
	TUniquePtr<FAnimNode_Base> PoseSource;
	TArray<TUniquePtr<FAnimNode_Base>> ComponentSpaceNodes;
	/** The input link of each component-space node, in chain order. */
	TArray<FComponentSpacePoseLink*> ComponentSpaceInputs;
	bool bHasBeenInitialized = false;
};
