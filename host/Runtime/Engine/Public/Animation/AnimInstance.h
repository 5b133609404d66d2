// The animation instance of a skeletal mesh component: runs its graph each frame through
// its proxy, pre-update on the game thread, update and evaluation on any thread.
#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "BonePose.h"
#include "Engine/EngineTypes.h"
#include "Animation/AnimInstanceProxy.h"
#include "Animation/Skeleton.h"
#include "AnimInstance.generated.h"

class AActor;
class USkeleton;
class USkeletalMesh;
class USkeletalMeshComponent;

/**
 * How UpdateAnimation schedules the graph update. The host always runs it in the parallel phase
 * (ParallelUpdateAnimation, called by the component's evaluation), so both values behave alike.
 */
enum class EUpdateAnimationFlag : uint8
{
	Default,
	ForceParallelUpdate,
};

/** Where an evaluation writes its result. */
struct FParallelEvaluationData
{
	FCompactPose& OutPose;
};

UCLASS(transient, Blueprintable, BlueprintType)
class ENGINE_API UAnimInstance : public UObject
{
	GENERATED_BODY()

public:
	UAnimInstance(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());
	virtual ~UAnimInstance();

	/** Skeleton of the mesh being animated, set at initialisation. */
	UPROPERTY(transient)
	USkeleton* CurrentSkeleton = nullptr;

	/** The component this instance animates (its outer). */
	USkeletalMeshComponent* GetSkelMeshComponent() const;
	USkeletalMeshComponent* GetOwningComponent() const { return GetSkelMeshComponent(); }

	/** The component's owning actor, or null. */
	AActor* GetOwningActor() const;

	/** Value of an animation curve this frame. The host evaluates no curves, so every curve is absent: 0. */
	float GetCurveValue(FName CurveName) const { return 0.f; }

	/** Game thread: (re)initialises the graph (Initialize_AnyThread on every node); bone caches rebuild at the next update. */
	void InitializeAnimation(bool bInDeferRootNodeInitialization = false);
	void UninitializeAnimation();

	/**
	 * Game thread, once per frame: copies the component state into the proxy and runs the nodes'
	 * PreUpdate, then the native update. The graph update itself runs later, in
	 * ParallelUpdateAnimation.
	 */
	void UpdateAnimation(float DeltaSeconds, bool bNeedsValidRootMotion, EUpdateAnimationFlag UpdateFlag = EUpdateAnimationFlag::Default);

	/** Any thread: the graph update (bone caches first when the required bones changed). */
	void ParallelUpdateAnimation();

	/** Any thread: evaluates the graph into OutEvaluationData.OutPose (the reference pose when bForceRefPose). */
	void ParallelEvaluateAnimation(bool bForceRefPose, const USkeletalMesh* InSkeletalMesh, FParallelEvaluationData& OutEvaluationData);

	/** Game thread, after evaluation: draws (records) the queued debug items. */
	void PostEvaluateAnimation();

	/** Game thread: the component's required bones changed; bone caches rebuild at the next update. */
	void RecalcRequiredBones();

	/** Game thread: passes a teleport to the graph's nodes that want it. */
	void ResetDynamics(ETeleportType InTeleportType);

	virtual void NativeInitializeAnimation() {}
	virtual void NativeUpdateAnimation(float DeltaSeconds) {}
	virtual void NativePostEvaluateAnimation() {}

	template <typename T = FAnimInstanceProxy>
	T& GetProxyOnGameThread()
	{
		return *static_cast<T*>(GetOrCreateProxy());
	}

	template <typename T = FAnimInstanceProxy>
	const T& GetProxyOnGameThread() const
	{
		return *static_cast<const T*>(const_cast<UAnimInstance*>(this)->GetOrCreateProxy());
	}

	template <typename T = FAnimInstanceProxy>
	T& GetProxyOnAnyThread()
	{
		return *static_cast<T*>(GetOrCreateProxy());
	}

	template <typename T = FAnimInstanceProxy>
	const T& GetProxyOnAnyThread() const
	{
		return *static_cast<const T*>(const_cast<UAnimInstance*>(this)->GetOrCreateProxy());
	}

	/** Host: debug items drawn after the last evaluation (one frame's worth), world space. */
	const TArray<FQueuedDrawDebugItem>& HostGetDrawnDebugItems() const { return HostDrawnDebugItems; }

	/** Host: collects the graph's debug text. */
	void HostGatherDebugData(FNodeDebugData& DebugData);

protected:
	/** Makes the proxy on first use; instances with their own proxy type override it. The instance deletes it. */
	virtual FAnimInstanceProxy* CreateAnimInstanceProxy();

private:
	FAnimInstanceProxy* GetOrCreateProxy();

	/**
	 * For an instance of a compiled Animation Blueprint class: copies the class's compiled nodes
	 * (once per compile of the class), links them by their LinkIDs and hands them to the proxy.
	 */
	void HostInstantiateCompiledGraph();
	void HostDestroyCompiledGraph();

	FAnimInstanceProxy* AnimInstanceProxy = nullptr;

	/** This instance's copy of its class's compiled nodes. */
	struct FHostNodeCopy
	{
		UScriptStruct* Struct = nullptr;
		void* Memory = nullptr;
	};
	TArray<FHostNodeCopy> HostCompiledNodes;
	const UClass* HostCompiledFrom = nullptr;
	int32 HostCompiledSerial = -1;
	TArray<FQueuedDrawDebugItem> HostDrawnDebugItems;
};
