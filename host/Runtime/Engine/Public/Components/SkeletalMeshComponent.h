// A skinned mesh component animated by an anim instance. Each frame: TickAnimation on the
// game thread (pre-update), then the graph update and evaluation (on a worker or inline), then
// completion on the game thread (final bone transforms, debug drawing).
#pragma once

#include "CoreMinimal.h"
#include "Templates/SubclassOf.h"
#include "BoneContainer.h"
#include "BonePose.h"
#include "Components/SkinnedMeshComponent.h"
#include "Animation/AnimInstance.h"
#include "SkeletalMeshComponent.generated.h"

class UAnimInstance;
class USkeletalMesh;
struct FActorComponentTickFunction;

/** Where a skeletal mesh component's pose comes from. */
UENUM()
namespace EAnimationMode
{
	enum Type : int
	{
		AnimationBlueprint UMETA(DisplayName = "Use Animation Blueprint"),
		AnimationSingleNode UMETA(DisplayName = "Use Animation Asset"),
		AnimationCustomMode UMETA(Hidden),
	};
}

UCLASS(ClassGroup = (Rendering, Common), BlueprintType)
class ENGINE_API USkeletalMeshComponent : public USkinnedMeshComponent
{
	GENERATED_BODY()

public:
	USkeletalMeshComponent(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

	/** Whether the pose comes from an Animation Blueprint (AnimClass) or a single animation asset. */
	UPROPERTY(EditAnywhere, Category = Animation)
	TEnumAsByte<EAnimationMode::Type> AnimationMode = EAnimationMode::AnimationBlueprint;

	void SetAnimationMode(EAnimationMode::Type InAnimationMode, bool bForceInitAnimScriptInstance = true);
	EAnimationMode::Type GetAnimationMode() const { return AnimationMode; }

	/** Anim instance class made for this component when it initialises its animation. */
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = Animation)
	TSubclassOf<UAnimInstance> AnimClass;

	/** The running anim instance, or null. */
	UPROPERTY(transient)
	UAnimInstance* AnimScriptInstance = nullptr;

	/** The instance of the mesh's post-process anim class, run after the main instance; or null. */
	UPROPERTY(transient)
	UAnimInstance* PostProcessAnimInstance = nullptr;

	/** Leaves the mesh's post-process anim class unrun. */
	UPROPERTY(EditAnywhere, Category = Animation)
	bool bDisablePostProcessBlueprint = false;

	/** Required bones of the current LOD: ascending mesh bone indices, parents included. */
	TArray<FBoneIndexType> RequiredBones;

	USkeletalMesh* GetSkeletalMeshAsset() const { return SkeletalMeshAsset; }

	/** Sets the mesh; the required bones are rebuilt and the animation re-initialised (fully when bReinitPose). */
	void SetSkeletalMesh(USkeletalMesh* NewMesh, bool bReinitPose = true);
	void SetSkeletalMeshAsset(USkeletalMesh* NewMesh) { SetSkeletalMesh(NewMesh, false); }

	UAnimInstance* GetAnimInstance() const { return AnimScriptInstance; }
	UAnimInstance* GetPostProcessInstance() const { return PostProcessAnimInstance; }
	bool GetDisablePostProcessBlueprint() const { return bDisablePostProcessBlueprint; }
	/** Turns the post-process instance off (dropping it) or on (making it). */
	void SetDisablePostProcessBlueprint(bool bInDisablePostProcess);
	UClass* GetAnimClass() const;

	/** Sets the anim instance class and re-initialises the animation with a new instance. */
	void SetAnimInstanceClass(UClass* NewClass);

	/** Makes the anim instance if needed and initialises it (again when bForceReinit). */
	void InitAnim(bool bForceReinit);
	bool InitializeAnimScriptInstance(bool bForceReinit = true, bool bInDeferRootNodeInitialization = false);

	/** Game thread, once per frame: required bones if the LOD or mesh changed, then the instance's pre-update. */
	void TickAnimation(float DeltaTime, bool bNeedsValidRootMotion);

	/** Update and evaluation of this frame on the calling thread, then completion. */
	void RefreshBoneTransforms(FActorComponentTickFunction* TickFunction = nullptr);

	/** Any thread: the graph update and evaluation of this frame, then the component-space transforms. */
	void ParallelAnimationEvaluation();

	/** Game thread, after ParallelAnimationEvaluation: publishes the result and draws the queued debug items. */
	void CompleteParallelAnimationEvaluation(bool bDoPostAnimEvaluation);

	/** Game thread: required bones for an LOD, handed to the anim instance. */
	void RecalcRequiredBones(int32 LODIndex);

	/** Game thread: passes a teleport to the anim graph's nodes. */
	void ResetAnimInstanceDynamics(ETeleportType InTeleportType = ETeleportType::ResetPhysics);

	/** Local transform of every mesh bone from the last evaluation (reference pose for bones not required). */
	const TArray<FTransform>& GetBoneSpaceTransforms() const { return BoneSpaceTransforms; }

	/** Host: LOD index of the current required bones, INDEX_NONE before the first build. */
	int32 HostGetRequiredBonesLOD() const { return RequiredBonesLOD; }

protected:
	/** A component that got its mesh from its template (a Blueprint's component) starts its animation here. */
	virtual void OnRegister() override;
	virtual void OnUpdateTransform(EUpdateTransformFlags UpdateTransformFlags, ETeleportType Teleport = ETeleportType::None) override;
	virtual void OnLODChanged() override;

private:
	/**
	 * Local and component-space transforms of every mesh bone: the evaluated pose for required
	 * bones, the local reference pose for the others (null pose: the reference pose throughout).
	 */
	void FillComponentSpaceTransforms(const FCompactPose* InEvaluatedPose, TArray<FTransform>& OutBoneSpace, TArray<FTransform>& OutComponentSpace) const;

	TArray<FTransform> BoneSpaceTransforms;

	/** The post-process class to run now: the mesh's, unless disabled or the same as the main class. */
	UClass* GetPostProcessClassToRun() const;

	/** Written by the evaluation, published on completion. */
	FCompactPose EvaluatedPose;
	FCompactPose PostProcessEvaluatedPose;
	TArray<FTransform> EvaluatedBoneSpaceTransforms;
	TArray<FTransform> EvaluatedComponentSpaceTransforms;
	bool bHasEvaluatedPose = false;

	bool bRequiredBonesUpToDate = false;
	int32 RequiredBonesLOD = INDEX_NONE;
};
