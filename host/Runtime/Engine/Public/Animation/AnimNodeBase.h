// The animation graph's node interface: the contexts passed down the graph on each pass
// (initialise, cache bones, update, evaluate), the links between nodes, the debug text
// collector, and FAnimNode_Base, the base of every node.
#pragma once

#include "CoreMinimal.h"
#include "UObject/ObjectMacros.h"
#include "UObject/Class.h"
#include "BonePose.h"
#include "Engine/EngineTypes.h"
#include "Animation/AnimTypes.h"
#include "AnimNodeBase.generated.h"

class UAnimInstance;
class UObject;
struct FAnimInstanceProxy;
struct FAnimNode_Base;
struct FAnimationUpdateSharedContext;

/** What every graph pass carries: the instance proxy the graph runs for. */
struct ENGINE_API FAnimationBaseContext
{
public:
	/** The proxy of the evaluating instance; its required bones, component transform and debug queue. */
	FAnimInstanceProxy* AnimInstanceProxy;

	FAnimationBaseContext();
	FAnimationBaseContext(const FAnimationBaseContext& InContext) = default;
	FAnimationBaseContext& operator=(const FAnimationBaseContext& InContext) = default;

	/** The anim instance object behind the proxy (may be null for a bare proxy). */
	UObject* GetAnimInstanceObject() const;

	int32 GetCurrentNodeId() const { return CurrentNodeId; }
	int32 GetPreviousNodeId() const { return PreviousNodeId; }
	void SetNodeId(int32 InNodeId)
	{
		PreviousNodeId = CurrentNodeId;
		CurrentNodeId = InNodeId;
	}
	void SetNodeIds(const FAnimationBaseContext& InContext)
	{
		CurrentNodeId = InContext.CurrentNodeId;
		PreviousNodeId = InContext.PreviousNodeId;
	}

protected:
	explicit FAnimationBaseContext(FAnimInstanceProxy* InAnimInstanceProxy, FAnimationUpdateSharedContext* InSharedContext = nullptr);

	int32 CurrentNodeId = INDEX_NONE;
	int32 PreviousNodeId = INDEX_NONE;
};

/** Context of Initialize_AnyThread. */
struct ENGINE_API FAnimationInitializeContext : public FAnimationBaseContext
{
public:
	explicit FAnimationInitializeContext(FAnimInstanceProxy* InAnimInstanceProxy, FAnimationUpdateSharedContext* InSharedContext = nullptr)
		: FAnimationBaseContext(InAnimInstanceProxy, InSharedContext)
	{
	}
};

/** Context of CacheBones_AnyThread: the proxy's required bones have just changed. */
struct ENGINE_API FAnimationCacheBonesContext : public FAnimationBaseContext
{
public:
	explicit FAnimationCacheBonesContext(FAnimInstanceProxy* InAnimInstanceProxy)
		: FAnimationBaseContext(InAnimInstanceProxy)
	{
	}
};

/** Context of Update_AnyThread: the frame's delta time and the weight of the branch being updated. */
struct ENGINE_API FAnimationUpdateContext : public FAnimationBaseContext
{
public:
	explicit FAnimationUpdateContext(FAnimInstanceProxy* InAnimInstanceProxy = nullptr)
		: FAnimationBaseContext(InAnimInstanceProxy)
	{
	}

	FAnimationUpdateContext(FAnimInstanceProxy* InAnimInstanceProxy, float InDeltaTime, FAnimationUpdateSharedContext* InSharedContext = nullptr)
		: FAnimationBaseContext(InAnimInstanceProxy, InSharedContext)
		, DeltaTime(InDeltaTime)
	{
	}

	/** A copy for a child branch with its weight multiplied. */
	FAnimationUpdateContext FractionalWeight(float WeightMultiplier) const
	{
		FAnimationUpdateContext Result(*this);
		Result.CurrentWeight = CurrentWeight * WeightMultiplier;
		return Result;
	}

	FAnimationUpdateContext FractionalWeightAndRootMotion(float WeightMultiplier, float RootMotionMultiplier) const
	{
		FAnimationUpdateContext Result(*this);
		Result.CurrentWeight = CurrentWeight * WeightMultiplier;
		Result.RootMotionWeightModifier = RootMotionWeightModifier * RootMotionMultiplier;
		return Result;
	}

	FAnimationUpdateContext FractionalWeightAndTime(float WeightMultiplier, float TimeMultiplier) const
	{
		FAnimationUpdateContext Result(*this);
		Result.CurrentWeight = CurrentWeight * WeightMultiplier;
		Result.DeltaTime = DeltaTime * TimeMultiplier;
		return Result;
	}

	/** Absolute weight of the branch being updated. */
	float GetFinalBlendWeight() const { return CurrentWeight; }

	float GetRootMotionWeightModifier() const { return RootMotionWeightModifier; }

	/** Seconds since the previous update of this instance. */
	float GetDeltaTime() const { return DeltaTime; }

private:
	float CurrentWeight = 1.f;
	float RootMotionWeightModifier = 1.f;
	float DeltaTime = 0.f;
};

/** Context of Evaluate_AnyThread: a local-space pose over the proxy's required bones. */
struct ENGINE_API FPoseContext : public FAnimationBaseContext
{
public:
	FCompactPose Pose;

	/** Binds the pose to the proxy's required bones (transforms start at the identity). */
	explicit FPoseContext(FAnimInstanceProxy* InAnimInstanceProxy, bool bInExpectsAdditivePose = false);

	/** A context for the same proxy; the pose is bound but not copied. */
	FPoseContext(const FPoseContext& SourceContext, bool bInOverrideExpectsAdditivePose = false);

	FPoseContext& operator=(const FPoseContext& Other);

	void ResetToRefPose();
	void ResetToAdditiveIdentity() { Pose.ResetToAdditiveIdentity(); }
	bool ContainsNaN() const { return Pose.ContainsNaN(); }
	bool IsNormalized() const { return Pose.IsNormalized(); }
	bool ExpectsAdditivePose() const { return bExpectsAdditivePose; }

private:
	void Initialize(FAnimInstanceProxy* InAnimInstanceProxy);

	bool bExpectsAdditivePose = false;
};

/** Context of EvaluateComponentSpace_AnyThread: a component-space pose over the proxy's required bones. */
struct ENGINE_API FComponentSpacePoseContext : public FAnimationBaseContext
{
public:
	FCSPose<FCompactPose> Pose;

	/** The pose is left unbound; the input link (or ResetToRefPose) fills it. */
	explicit FComponentSpacePoseContext(FAnimInstanceProxy* InAnimInstanceProxy)
		: FAnimationBaseContext(InAnimInstanceProxy)
	{
	}

	FComponentSpacePoseContext(const FComponentSpacePoseContext& SourceContext) = default;
	FComponentSpacePoseContext& operator=(const FComponentSpacePoseContext& Other) = default;

	/** The local reference pose over the proxy's required bones. */
	void ResetToRefPose();

	bool ContainsNaN() const { return Pose.GetPose().ContainsNaN(); }
	bool IsNormalized() const { return Pose.GetPose().IsNormalized(); }
};

/** One line of flattened debug output. */
struct FFlattenedDebugData
{
	FString DebugLine;
	float AbsWeight = 0.f;
	int32 Indent = 0;
	int32 ChainID = 0;
	bool bPoseSource = false;

	FFlattenedDebugData(const FString& Line, float InAbsWeight, int32 InIndent, int32 InChainID, bool bInPoseSource)
		: DebugLine(Line)
		, AbsWeight(InAbsWeight)
		, Indent(InIndent)
		, ChainID(InChainID)
		, bPoseSource(bInPoseSource)
	{
	}

	bool IsOnActiveBranch() const { return FAnimWeight::IsRelevant(AbsWeight); }
};

/**
 * Debug text collected from a graph: each node adds an item and passes the collector on to its
 * inputs; branching nodes open child chains with their weight.
 */
struct ENGINE_API FNodeDebugData
{
public:
	const UAnimInstance* AnimInstance;

	explicit FNodeDebugData(const UAnimInstance* InAnimInstance);
	FNodeDebugData(const UAnimInstance* InAnimInstance, const float AbsWeight, FString InNodeDescription, FNodeDebugData* InRootNodePtr);

	/** Appends one line for the current node; bPoseSource marks nodes that produce a pose from data. */
	void AddDebugItem(FString DebugData, bool bPoseSource = false);

	/** Opens a child chain (an input of a branching node) under the last item. */
	FNodeDebugData& BranchFlow(float BranchWeight, FString InNodeDescription = FString());

	/** "<StructName><W:<weight>%> <description>", consuming the pending description. */
	template <class Type>
	FString GetNodeName(Type* Node)
	{
		FString FinalString = FString::Printf(TEXT("%s<W:%.1f%%> %s"), *Node->StaticStruct()->GetName(), AbsoluteWeight * 100.f, *NodeDescription);
		NodeDescription.Empty();
		return FinalString;
	}

	/** Lines in graph order, with indents for branches. */
	void GetFlattenedDebugData(TArray<FFlattenedDebugData>& FlattenedDebugData, int32 Indent, int32& ChainID);

	/** All lines, from the top. */
	TArray<FFlattenedDebugData> GetFlattenedDebugData();

	float GetTotalWeight() const { return AbsoluteWeight; }

private:
	struct DebugItem
	{
		FString DebugData;
		bool bPoseSource = false;
		TArray<FNodeDebugData> ChildNodeChain;
	};

	TArray<DebugItem> NodeChain;
	float AbsoluteWeight = 1.f;
	FString NodeDescription;
	FNodeDebugData* RootNodePtr = nullptr;
};

/** A link from a node to one of its input nodes. */
USTRUCT(BlueprintInternalUseOnly)
struct ENGINE_API FPoseLinkBase
{
	GENERATED_BODY()

	/** Index of the linked node in the compiled graph; INDEX_NONE when linked directly. */
	UPROPERTY()
	int32 LinkID = INDEX_NONE;

	FPoseLinkBase() = default;

	/** Links the input node directly (the host builds graphs this way). */
	void SetLinkNode(FAnimNode_Base* NewLinkNode) { LinkedNode = NewLinkNode; }

	FAnimNode_Base* GetLinkNode() { return LinkedNode; }

	void Initialize(const FAnimationInitializeContext& Context);
	void CacheBones(const FAnimationCacheBonesContext& Context);
	void Update(const FAnimationUpdateContext& Context);
	void GatherDebugData(FNodeDebugData& DebugData);

protected:
	FAnimNode_Base* LinkedNode = nullptr;
};

/** A link to a node evaluated in local space. Unlinked, it yields the reference pose. */
USTRUCT(BlueprintInternalUseOnly)
struct ENGINE_API FPoseLink : public FPoseLinkBase
{
	GENERATED_BODY()

	void Evaluate(FPoseContext& Output);
};

/** A link to a node evaluated in component space. Unlinked, it yields the reference pose. */
USTRUCT(BlueprintInternalUseOnly)
struct ENGINE_API FComponentSpacePoseLink : public FPoseLinkBase
{
	GENERATED_BODY()

	void EvaluateComponentSpace(FComponentSpacePoseContext& Output);
};

/**
 * Base of every animation node. The graph calls Initialize_AnyThread when it is (re)initialised,
 * CacheBones_AnyThread whenever the required bones change, then each frame PreUpdate on the game
 * thread (for nodes whose HasPreUpdate is true), Update_AnyThread and one of the evaluations,
 * the last two possibly on a worker thread.
 */
USTRUCT()
struct ENGINE_API FAnimNode_Base
{
	GENERATED_BODY()

	FAnimNode_Base() = default;
	FAnimNode_Base(const FAnimNode_Base&) = default;
	FAnimNode_Base(FAnimNode_Base&&) = default;
	FAnimNode_Base& operator=(const FAnimNode_Base&) = default;
	FAnimNode_Base& operator=(FAnimNode_Base&&) = default;
	virtual ~FAnimNode_Base() = default;

	virtual void Initialize_AnyThread(const FAnimationInitializeContext& Context);
	virtual void CacheBones_AnyThread(const FAnimationCacheBonesContext& Context);
	virtual void Update_AnyThread(const FAnimationUpdateContext& Context);

	/** Local-space evaluation; the base leaves the pose as it is. */
	virtual void Evaluate_AnyThread(FPoseContext& Output);

	/** Component-space evaluation; the base leaves the pose as it is. */
	virtual void EvaluateComponentSpace_AnyThread(FComponentSpacePoseContext& Output);

	virtual bool CanUpdateInWorkerThread() const { return true; }

	/** Adds this node's debug line and forwards to its inputs. */
	virtual void GatherDebugData(FNodeDebugData& DebugData);

	/** True makes the graph call PreUpdate on the game thread each frame before the update. */
	virtual bool HasPreUpdate() const { return false; }
	virtual void PreUpdate(const UAnimInstance* InAnimInstance) {}

	/** True makes the graph pass teleports to ResetDynamics. */
	virtual bool NeedsDynamicReset() const { return false; }
	virtual void ResetDynamics(ETeleportType InTeleportType) {}

	/** Highest LOD index at which the node still runs; INDEX_NONE = every LOD. */
	virtual int32 GetLODThreshold() const { return INDEX_NONE; }

	/** True makes the graph call OnInitializeAnimInstance on the game thread at instance initialisation. */
	virtual bool NeedsOnInitializeAnimInstance() const { return false; }
	virtual void OnInitializeAnimInstance(const FAnimInstanceProxy* InProxy, const UAnimInstance* InAnimInstance) {}

	/** True when the proxy's LOD level is within the node's LOD threshold. */
	bool IsLODEnabled(FAnimInstanceProxy* AnimInstanceProxy);
};
