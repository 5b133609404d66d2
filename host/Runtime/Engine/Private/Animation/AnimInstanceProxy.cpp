#include "Animation/AnimInstanceProxy.h"

#include "Animation/AnimInstance.h"
#include "Components/SkeletalMeshComponent.h"
#include "Engine/SkeletalMesh.h"

FAnimInstanceProxy::FAnimInstanceProxy() = default;

FAnimInstanceProxy::FAnimInstanceProxy(UAnimInstance* Instance)
	: AnimInstanceObject(Instance)
{
}

FAnimInstanceProxy::~FAnimInstanceProxy() = default;

void FAnimInstanceProxy::Initialize(UAnimInstance* InAnimInstance)
{
	AnimInstanceObject = InAnimInstance;
	SkeletalMeshComponent = InAnimInstance->GetSkelMeshComponent();
	USkeletalMesh* Mesh = SkeletalMeshComponent ? SkeletalMeshComponent->GetSkeletalMeshAsset() : nullptr;
	Skeleton = Mesh ? Mesh->GetSkeleton() : nullptr;
	InAnimInstance->CurrentSkeleton = Skeleton;
	if (SkeletalMeshComponent)
	{
		// Initialisation may read the transform before the first pre-update.
		ComponentTransform = SkeletalMeshComponent->GetComponentTransform();
		ComponentRelativeTransform = SkeletalMeshComponent->GetRelativeTransform();
		LODLevel = SkeletalMeshComponent->GetPredictedLODLevel();
	}
	for (FAnimNode_Base* Node : AllNodes)
	{
		if (Node->NeedsOnInitializeAnimInstance())
		{
			Node->OnInitializeAnimInstance(this, InAnimInstance);
		}
	}
}

void FAnimInstanceProxy::Uninitialize(UAnimInstance* InAnimInstance)
{
	QueuedDrawDebugItems.Reset();
}

void FAnimInstanceProxy::InitializeRootNode()
{
	if (RootNode)
	{
		FAnimationInitializeContext InitContext(this);
		RootNode->Initialize_AnyThread(InitContext);
	}
	// Nodes expect CacheBones after every initialisation.
	bBoneCachesInvalidated = true;
}

void FAnimInstanceProxy::PreUpdate(UAnimInstance* InAnimInstance, float DeltaSeconds)
{
	CurrentDeltaSeconds = DeltaSeconds;
	if (SkeletalMeshComponent)
	{
		ComponentTransform = SkeletalMeshComponent->GetComponentTransform();
		ComponentRelativeTransform = SkeletalMeshComponent->GetRelativeTransform();
		LODLevel = SkeletalMeshComponent->GetPredictedLODLevel();
	}
	for (FAnimNode_Base* Node : GameThreadPreUpdateNodes)
	{
		Node->PreUpdate(InAnimInstance);
	}
}

void FAnimInstanceProxy::UpdateAnimation()
{
	CacheBones();
	Update(CurrentDeltaSeconds);
	FAnimationUpdateContext Context(this, CurrentDeltaSeconds);
	UpdateAnimationNode(Context);
}

void FAnimInstanceProxy::UpdateAnimationNode(const FAnimationUpdateContext& InContext)
{
	if (RootNode)
	{
		RootNode->Update_AnyThread(InContext);
	}
}

void FAnimInstanceProxy::EvaluateAnimation(FPoseContext& Output)
{
	CacheBones();
	if (!Evaluate(Output))
	{
		EvaluateAnimationNode(Output);
	}
}

void FAnimInstanceProxy::EvaluateAnimationNode(FPoseContext& Output)
{
	if (RootNode)
	{
		RootNode->Evaluate_AnyThread(Output);
	}
	else
	{
		Output.ResetToRefPose();
	}
}

void FAnimInstanceProxy::CacheBones()
{
	if (!bBoneCachesInvalidated)
	{
		return;
	}
	bBoneCachesInvalidated = false;
	if (RootNode && RequiredBones.IsValid())
	{
		FAnimationCacheBonesContext Context(this);
		RootNode->CacheBones_AnyThread(Context);
	}
}

void FAnimInstanceProxy::RecalcRequiredBones(USkeletalMeshComponent* Component, UObject* Asset)
{
	if (Component && Asset)
	{
		RequiredBones.InitializeTo(Component->RequiredBones, *Asset);
	}
	else
	{
		RequiredBones = FBoneContainer();
	}
	bBoneCachesInvalidated = true;
}

void FAnimInstanceProxy::ResetDynamics(ETeleportType InTeleportType)
{
	for (FAnimNode_Base* Node : DynamicResetNodes)
	{
		Node->ResetDynamics(InTeleportType);
	}
}

void FAnimInstanceProxy::FlushQueuedDebugDrawItems(TArray<FQueuedDrawDebugItem>& OutDrawnItems)
{
	OutDrawnItems = MoveTemp(QueuedDrawDebugItems);
	QueuedDrawDebugItems.Reset();
}

void FAnimInstanceProxy::GatherDebugData(FNodeDebugData& DebugData)
{
	if (RootNode)
	{
		RootNode->GatherDebugData(DebugData);
	}
}

void FAnimInstanceProxy::HostSetGraph(FAnimNode_Base* InRootNode, const TArray<FAnimNode_Base*>& InAllNodes)
{
	RootNode = InRootNode;
	AllNodes = InAllNodes;
	GameThreadPreUpdateNodes.Reset();
	DynamicResetNodes.Reset();
	// Asked once, when the graph is set (the engine asks once, when the class is loaded).
	for (FAnimNode_Base* Node : AllNodes)
	{
		if (Node->HasPreUpdate())
		{
			GameThreadPreUpdateNodes.Add(Node);
		}
		if (Node->NeedsDynamicReset())
		{
			DynamicResetNodes.Add(Node);
		}
	}
	bBoneCachesInvalidated = true;
}

#if ENABLE_DRAW_DEBUG
void FAnimInstanceProxy::AnimDrawDebugLine(const FVector& StartLoc, const FVector& EndLoc, const FColor& Color, bool bPersistentLines, float LifeTime, float Thickness, ESceneDepthPriorityGroup DepthPriority)
{
	FQueuedDrawDebugItem& Item = QueuedDrawDebugItems.AddDefaulted_GetRef();
	Item.ItemType = EDrawDebugItemType::Line;
	Item.StartLoc = StartLoc;
	Item.EndLoc = EndLoc;
	Item.Color = Color;
	Item.bPersistentLines = bPersistentLines;
	Item.LifeTime = LifeTime;
	Item.Thickness = Thickness;
	Item.DepthPriority = DepthPriority;
}

void FAnimInstanceProxy::AnimDrawDebugSphere(const FVector& Center, float Radius, int32 Segments, const FColor& Color, bool bPersistentLines, float LifeTime, float Thickness, ESceneDepthPriorityGroup DepthPriority)
{
	FQueuedDrawDebugItem& Item = QueuedDrawDebugItems.AddDefaulted_GetRef();
	Item.ItemType = EDrawDebugItemType::Sphere;
	Item.Center = Center;
	Item.Radius = Radius;
	Item.Segments = Segments;
	Item.Color = Color;
	Item.bPersistentLines = bPersistentLines;
	Item.LifeTime = LifeTime;
	Item.Thickness = Thickness;
	Item.DepthPriority = DepthPriority;
}

void FAnimInstanceProxy::AnimDrawDebugPoint(const FVector& Loc, float Size, const FColor& Color, bool bPersistentLines, float LifeTime, ESceneDepthPriorityGroup DepthPriority)
{
	FQueuedDrawDebugItem& Item = QueuedDrawDebugItems.AddDefaulted_GetRef();
	Item.ItemType = EDrawDebugItemType::Point;
	Item.StartLoc = Loc;
	Item.Size = Size;
	Item.Color = Color;
	Item.bPersistentLines = bPersistentLines;
	Item.LifeTime = LifeTime;
	Item.DepthPriority = DepthPriority;
}
#endif
