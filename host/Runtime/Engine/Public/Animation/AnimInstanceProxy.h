// The part of an anim instance that the animation worker threads see: everything the graph
// reads during update and evaluation is copied here on the game thread first.
#pragma once

#include "CoreMinimal.h"
#include "EngineDefines.h"
#include "BoneContainer.h"
#include "Engine/EngineTypes.h"
#include "Animation/AnimNodeBase.h"

class UAnimInstance;
class UObject;
class USkeleton;
class USkeletalMeshComponent;

/** Kinds of queued debug drawing. */
namespace EDrawDebugItemType
{
	enum Type
	{
		DirectionalArrow,
		Sphere,
		Line,
		OnScreenMessage,
		CoordinateSystem,
		Point,
		Circle,
		Cone,
	};
}

/** One debug primitive queued during evaluation and drawn on the game thread afterwards. World space, cm. */
struct FQueuedDrawDebugItem
{
	EDrawDebugItemType::Type ItemType = EDrawDebugItemType::Line;
	FVector StartLoc = FVector::ZeroVector;
	FVector EndLoc = FVector::ZeroVector;
	FVector Center = FVector::ZeroVector;
	float Radius = 0.f;
	float Size = 0.f;
	int32 Segments = 0;
	FColor Color = FColor(255, 255, 255, 255);
	bool bPersistentLines = false;
	float LifeTime = -1.f;
	float Thickness = 0.f;
	ESceneDepthPriorityGroup DepthPriority = SDPG_World;
};

/**
 * Worker-thread view of an anim instance: the component transform and LOD copied in the
 * game-thread pre-update (fixed while the graph updates and evaluates), the required bones, the
 * graph's root node and the queue of debug drawing.
 */
struct ENGINE_API FAnimInstanceProxy
{
public:
	FAnimInstanceProxy();
	explicit FAnimInstanceProxy(UAnimInstance* Instance);
	virtual ~FAnimInstanceProxy();

	FAnimInstanceProxy(const FAnimInstanceProxy&) = delete;
	FAnimInstanceProxy& operator=(const FAnimInstanceProxy&) = delete;

	/** The anim instance this proxy belongs to. */
	UObject* GetAnimInstanceObject() { return AnimInstanceObject; }
	const UObject* GetAnimInstanceObject() const { return AnimInstanceObject; }

	/** Skeleton of the mesh being animated (may be null). */
	USkeleton* GetSkeleton() const { return Skeleton; }

	/**
	 * True when assets made for InSkeleton can play on this instance. The host keeps no lists of
	 * compatible skeletons: only the instance's own skeleton is compatible.
	 */
	bool IsSkeletonCompatible(USkeleton const* InSkeleton) const { return InSkeleton != nullptr && InSkeleton == Skeleton; }

	/** Component being animated. Read it from worker threads only for what does not change during evaluation. */
	USkeletalMeshComponent* GetSkelMeshComponent() const { return SkeletalMeshComponent; }

	/** Bones evaluated at the current LOD. */
	const FBoneContainer& GetRequiredBones() const { return RequiredBones; }
	FBoneContainer& GetRequiredBones() { return RequiredBones; }

	/** Component-to-world transform, copied on the game thread in the pre-update of this frame. */
	const FTransform& GetComponentTransform() const { return ComponentTransform; }

	/** Component-to-parent transform, copied with the component transform. */
	const FTransform& GetComponentRelativeTransform() const { return ComponentRelativeTransform; }

	/** Owner's actor-to-world transform (identity without an owner), copied with the component transform. */
	const FTransform& GetActorTransform() const { return ActorTransform; }

	/** Seconds of this frame's update. */
	float GetDeltaSeconds() const { return CurrentDeltaSeconds; }

	/** LOD index the component is drawn at this frame. */
	int32 GetLODLevel() const { return LODLevel; }

	/** The graph's output node, or null when the instance has no graph. */
	FAnimNode_Base* GetRootNode() { return RootNode; }

#if ENABLE_DRAW_DEBUG
	/** Queues a line, world space, cm. Drawn on the game thread after evaluation. */
	void AnimDrawDebugLine(const FVector& StartLoc, const FVector& EndLoc, const FColor& Color, bool bPersistentLines = false, float LifeTime = -1.f, float Thickness = 0.f, ESceneDepthPriorityGroup DepthPriority = SDPG_World);

	/** Queues a wire sphere, world space, cm. */
	void AnimDrawDebugSphere(const FVector& Center, float Radius, int32 Segments, const FColor& Color, bool bPersistentLines = false, float LifeTime = -1.f, float Thickness = 0.f, ESceneDepthPriorityGroup DepthPriority = SDPG_World);

	/** Queues a point, world space, cm. */
	void AnimDrawDebugPoint(const FVector& Loc, float Size, const FColor& Color, bool bPersistentLines = false, float LifeTime = -1.f, ESceneDepthPriorityGroup DepthPriority = SDPG_World);
#endif

	/**
	 * Host: sets the graph run by this proxy: its root (local-space output) and every node of the
	 * graph, from which the pre-update, dynamics-reset and instance-initialisation lists are made.
	 * The engine builds these from the compiled Animation Blueprint class.
	 */
	void HostSetGraph(FAnimNode_Base* InRootNode, const TArray<FAnimNode_Base*>& InAllNodes);

	/**
	 * Host: the local pose that linked input pose nodes hand on during this instance's
	 * evaluation (for a post-process instance, the component's main animation output); null
	 * gives them the reference pose. The pose must outlive the evaluation.
	 */
	void HostSetLinkedInputPose(const FCompactPose* InPose) { LinkedInputPose = InPose; }
	const FCompactPose* HostGetLinkedInputPose() const { return LinkedInputPose; }

	/** Host: the debug items queued by the evaluation in progress (emptied when it is drawn). */
	const TArray<FQueuedDrawDebugItem>& HostGetQueuedDrawDebugItems() const { return QueuedDrawDebugItems; }

protected:
	friend class UAnimInstance;

	/** Game thread: binds to the instance, its component and skeleton, and reads the graph's node lists. */
	virtual void Initialize(UAnimInstance* InAnimInstance);
	virtual void Uninitialize(UAnimInstance* InAnimInstance);

	/** Calls Initialize_AnyThread on the root node; bone caches are rebuilt at the next update. */
	void InitializeRootNode();

	/** Game thread: copies the component state and runs the nodes' PreUpdate. */
	virtual void PreUpdate(UAnimInstance* InAnimInstance, float DeltaSeconds);

	/** Worker hook before the graph update. */
	virtual void Update(float DeltaSeconds) {}

	/** Any thread: rebuilds bone caches when needed, then updates the graph. */
	void UpdateAnimation();
	virtual void UpdateAnimationNode(const FAnimationUpdateContext& InContext);

	/** Native evaluation hook; true when it produced the pose, skipping the graph. */
	virtual bool Evaluate(FPoseContext& Output) { return false; }

	/** Any thread: rebuilds bone caches when needed, then evaluates the graph into Output. */
	void EvaluateAnimation(FPoseContext& Output);
	virtual void EvaluateAnimationNode(FPoseContext& Output);

	/** Calls CacheBones_AnyThread on the root when the required bones changed since the last call. */
	void CacheBones();

	/** Game thread: rebuilds the required bones from the component and marks the bone caches stale. */
	void RecalcRequiredBones(USkeletalMeshComponent* Component, UObject* Asset);

	/** Game thread: passes a teleport to the nodes that asked for it. */
	void ResetDynamics(ETeleportType InTeleportType);

	/** Game thread, after evaluation: moves the queued debug items out. */
	void FlushQueuedDebugDrawItems(TArray<FQueuedDrawDebugItem>& OutDrawnItems);

	void GatherDebugData(FNodeDebugData& DebugData);

	UObject* AnimInstanceObject = nullptr;
	USkeletalMeshComponent* SkeletalMeshComponent = nullptr;
	USkeleton* Skeleton = nullptr;

	FTransform ComponentTransform = FTransform::Identity;
	FTransform ComponentRelativeTransform = FTransform::Identity;
	FTransform ActorTransform = FTransform::Identity;
	float CurrentDeltaSeconds = 0.f;
	int32 LODLevel = 0;

	FBoneContainer RequiredBones;
	bool bBoneCachesInvalidated = true;

	FAnimNode_Base* RootNode = nullptr;
	TArray<FAnimNode_Base*> AllNodes;
	/** Nodes that answered HasPreUpdate when the graph was set. */
	TArray<FAnimNode_Base*> GameThreadPreUpdateNodes;
	/** Nodes that answered NeedsDynamicReset when the graph was set. */
	TArray<FAnimNode_Base*> DynamicResetNodes;

	TArray<FQueuedDrawDebugItem> QueuedDrawDebugItems;

	const FCompactPose* LinkedInputPose = nullptr;
};
