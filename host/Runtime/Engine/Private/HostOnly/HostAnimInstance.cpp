#include "HostOnly/HostAnimInstance.h"

UHostAnimInstance::UHostAnimInstance(const FObjectInitializer& ObjectInitializer)
	: Super(ObjectInitializer)
{
	RebuildGraph();
}

void UHostAnimInstance::ClearGraph()
{
	PoseSource.Reset();
	ComponentSpaceNodes.Reset();
	ComponentSpaceInputs.Reset();
	RebuildGraph();
}

void UHostAnimInstance::NativeInitializeAnimation()
{
	Super::NativeInitializeAnimation();
	bHasBeenInitialized = true;
}

void UHostAnimInstance::RebuildGraph()
{
	TArray<FAnimNode_Base*> AllNodes;
	AllNodes.Add(&Root);
	if (ComponentSpaceNodes.Num() == 0)
	{
		// Without component-space nodes there is nothing to convert for: the pose source feeds the
		// output directly, as a graph of a pose and the output pose compiles.
		Root.Result.SetLinkNode(PoseSource.Get());
		if (PoseSource)
		{
			AllNodes.Add(PoseSource.Get());
		}
		GetProxyOnGameThread<FAnimInstanceProxy>().HostSetGraph(&Root, AllNodes);
		if (bHasBeenInitialized)
		{
			InitializeAnimation();
		}
		return;
	}
	AllNodes.Add(&ComponentToLocal);

	Root.Result.SetLinkNode(&ComponentToLocal);
	FAnimNode_Base* Upstream = &LocalToComponent;
	// Each node reads the one added before it; the first reads the converted pose source.
	for (int32 Index = 0; Index < ComponentSpaceNodes.Num(); ++Index)
	{
		ComponentSpaceInputs[Index]->SetLinkNode(Upstream);
		Upstream = ComponentSpaceNodes[Index].Get();
	}
	ComponentToLocal.ComponentPose.SetLinkNode(Upstream);
	LocalToComponent.LocalPose.SetLinkNode(PoseSource.Get());

	for (int32 Index = ComponentSpaceNodes.Num() - 1; Index >= 0; --Index)
	{
		AllNodes.Add(ComponentSpaceNodes[Index].Get());
	}
	AllNodes.Add(&LocalToComponent);
	if (PoseSource)
	{
		AllNodes.Add(PoseSource.Get());
	}

	GetProxyOnGameThread<FAnimInstanceProxy>().HostSetGraph(&Root, AllNodes);
	if (bHasBeenInitialized)
	{
		InitializeAnimation();
	}
}
