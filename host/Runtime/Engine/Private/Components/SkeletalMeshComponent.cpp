#include "Components/SkeletalMeshComponent.h"

#include "Animation/AnimInstance.h"
#include "Engine/SkeletalMesh.h"

USkeletalMeshComponent::USkeletalMeshComponent(const FObjectInitializer& ObjectInitializer)
	: Super(ObjectInitializer)
{
}

void USkeletalMeshComponent::SetSkeletalMesh(USkeletalMesh* NewMesh, bool bReinitPose)
{
	if (NewMesh == SkeletalMeshAsset)
	{
		return;
	}
	SkeletalMeshAsset = NewMesh;
	bRequiredBonesUpToDate = false;
	// Until the first evaluation the bones stand in the reference pose.
	FillComponentSpaceTransforms(nullptr, BoneSpaceTransforms, ComponentSpaceTransforms);
	InitAnim(bReinitPose);
}

void USkeletalMeshComponent::OnRegister()
{
	Super::OnRegister();
	if (SkeletalMeshAsset && ComponentSpaceTransforms.Num() != SkeletalMeshAsset->GetRefSkeleton().GetNum())
	{
		bRequiredBonesUpToDate = false;
		FillComponentSpaceTransforms(nullptr, BoneSpaceTransforms, ComponentSpaceTransforms);
	}
	if (SkeletalMeshAsset && !AnimScriptInstance)
	{
		InitAnim(false);
	}
}

UClass* USkeletalMeshComponent::GetAnimClass() const
{
	return AnimClass.Get();
}

void USkeletalMeshComponent::SetAnimInstanceClass(UClass* NewClass)
{
	if (NewClass == AnimClass.Get())
	{
		return;
	}
	AnimClass = NewClass;
	AnimScriptInstance = nullptr;
	InitAnim(true);
}

void USkeletalMeshComponent::SetAnimationMode(EAnimationMode::Type InAnimationMode, bool bForceInitAnimScriptInstance)
{
	const bool bChanged = AnimationMode != InAnimationMode;
	AnimationMode = InAnimationMode;
	if (bChanged || bForceInitAnimScriptInstance)
	{
		InitAnim(bForceInitAnimScriptInstance);
	}
}

void USkeletalMeshComponent::InitAnim(bool bForceReinit)
{
	// Templates (class defaults, Blueprint components) only store their settings; instances animate.
	if (SkeletalMeshAsset == nullptr || IsTemplate())
	{
		return;
	}
	const int32 LODIndex = GetPredictedLODLevel();
	if (!bRequiredBonesUpToDate || LODIndex != RequiredBonesLOD)
	{
		RecalcRequiredBones(LODIndex);
	}
	InitializeAnimScriptInstance(bForceReinit);
}

bool USkeletalMeshComponent::InitializeAnimScriptInstance(bool bForceReinit, bool bInDeferRootNodeInitialization)
{
	if (SkeletalMeshAsset == nullptr)
	{
		return false;
	}
	bool bInitialized = false;
	UClass* Class = AnimClass.Get();
	if (Class && (AnimScriptInstance == nullptr || AnimScriptInstance->GetClass() != Class))
	{
		AnimScriptInstance = NewObject<UAnimInstance>(this, Class);
		AnimScriptInstance->InitializeAnimation(bInDeferRootNodeInitialization);
		bInitialized = true;
	}
	else if (AnimScriptInstance && bForceReinit)
	{
		AnimScriptInstance->InitializeAnimation(bInDeferRootNodeInitialization);
		bInitialized = true;
	}

	UClass* PostProcessClass = GetPostProcessClassToRun();
	if (PostProcessClass == nullptr)
	{
		PostProcessAnimInstance = nullptr;
	}
	else if (PostProcessAnimInstance == nullptr || PostProcessAnimInstance->GetClass() != PostProcessClass)
	{
		PostProcessAnimInstance = NewObject<UAnimInstance>(this, PostProcessClass);
		PostProcessAnimInstance->InitializeAnimation(bInDeferRootNodeInitialization);
		bInitialized = true;
	}
	else if (bForceReinit)
	{
		PostProcessAnimInstance->InitializeAnimation(bInDeferRootNodeInitialization);
		bInitialized = true;
	}
	return bInitialized;
}

UClass* USkeletalMeshComponent::GetPostProcessClassToRun() const
{
	if (bDisablePostProcessBlueprint || SkeletalMeshAsset == nullptr)
	{
		return nullptr;
	}
	UClass* PostProcessClass = SkeletalMeshAsset->GetPostProcessAnimBlueprint().Get();
	// A mesh whose main class is its post-process class runs that graph once.
	if (PostProcessClass && PostProcessClass == AnimClass.Get())
	{
		return nullptr;
	}
	return PostProcessClass;
}

void USkeletalMeshComponent::SetDisablePostProcessBlueprint(bool bInDisablePostProcess)
{
	if (bInDisablePostProcess == bDisablePostProcessBlueprint)
	{
		return;
	}
	bDisablePostProcessBlueprint = bInDisablePostProcess;
	InitializeAnimScriptInstance(false);
}

void USkeletalMeshComponent::TickAnimation(float DeltaTime, bool bNeedsValidRootMotion)
{
	if (SkeletalMeshAsset == nullptr)
	{
		return;
	}
	const int32 LODIndex = GetPredictedLODLevel();
	if (!bRequiredBonesUpToDate || LODIndex != RequiredBonesLOD)
	{
		RecalcRequiredBones(LODIndex);
	}
	if (AnimScriptInstance)
	{
		AnimScriptInstance->UpdateAnimation(DeltaTime, bNeedsValidRootMotion);
	}
	if (PostProcessAnimInstance)
	{
		PostProcessAnimInstance->UpdateAnimation(DeltaTime, bNeedsValidRootMotion);
	}
}

void USkeletalMeshComponent::RefreshBoneTransforms(FActorComponentTickFunction* TickFunction)
{
	ParallelAnimationEvaluation();
	CompleteParallelAnimationEvaluation(true);
}

void USkeletalMeshComponent::ParallelAnimationEvaluation()
{
	bHasEvaluatedPose = false;
	if ((AnimScriptInstance == nullptr && PostProcessAnimInstance == nullptr) || SkeletalMeshAsset == nullptr)
	{
		return;
	}
	if (AnimScriptInstance)
	{
		AnimScriptInstance->ParallelUpdateAnimation();
		FParallelEvaluationData EvaluationData{ EvaluatedPose };
		AnimScriptInstance->ParallelEvaluateAnimation(false, SkeletalMeshAsset, EvaluationData);
	}
	if (PostProcessAnimInstance)
	{
		// The post-process graph's input pose is the main animation's output (the reference
		// pose without a main instance).
		PostProcessAnimInstance->ParallelUpdateAnimation();
		FAnimInstanceProxy& PostProcessProxy = PostProcessAnimInstance->GetProxyOnAnyThread<FAnimInstanceProxy>();
		PostProcessProxy.HostSetLinkedInputPose(AnimScriptInstance ? &EvaluatedPose : nullptr);
		FParallelEvaluationData PostProcessData{ PostProcessEvaluatedPose };
		PostProcessAnimInstance->ParallelEvaluateAnimation(false, SkeletalMeshAsset, PostProcessData);
		PostProcessProxy.HostSetLinkedInputPose(nullptr);
		EvaluatedPose.MoveBonesFrom(PostProcessEvaluatedPose);
	}
	FillComponentSpaceTransforms(&EvaluatedPose, EvaluatedBoneSpaceTransforms, EvaluatedComponentSpaceTransforms);
	bHasEvaluatedPose = true;
}

void USkeletalMeshComponent::CompleteParallelAnimationEvaluation(bool bDoPostAnimEvaluation)
{
	if (bHasEvaluatedPose)
	{
		Swap(BoneSpaceTransforms, EvaluatedBoneSpaceTransforms);
		Swap(ComponentSpaceTransforms, EvaluatedComponentSpaceTransforms);
		bHasEvaluatedPose = false;
	}
	if (bDoPostAnimEvaluation && AnimScriptInstance)
	{
		AnimScriptInstance->PostEvaluateAnimation();
	}
	if (bDoPostAnimEvaluation && PostProcessAnimInstance)
	{
		PostProcessAnimInstance->PostEvaluateAnimation();
	}
}

void USkeletalMeshComponent::RecalcRequiredBones(int32 LODIndex)
{
	if (SkeletalMeshAsset)
	{
		SkeletalMeshAsset->HostGetRequiredBones(LODIndex, RequiredBones);
	}
	else
	{
		RequiredBones.Reset();
	}
	RequiredBonesLOD = LODIndex;
	bRequiredBonesUpToDate = true;
	if (AnimScriptInstance)
	{
		AnimScriptInstance->RecalcRequiredBones();
	}
	if (PostProcessAnimInstance)
	{
		PostProcessAnimInstance->RecalcRequiredBones();
	}
}

void USkeletalMeshComponent::ResetAnimInstanceDynamics(ETeleportType InTeleportType)
{
	if (AnimScriptInstance)
	{
		AnimScriptInstance->ResetDynamics(InTeleportType);
	}
	if (PostProcessAnimInstance)
	{
		PostProcessAnimInstance->ResetDynamics(InTeleportType);
	}
}

void USkeletalMeshComponent::OnUpdateTransform(EUpdateTransformFlags UpdateTransformFlags, ETeleportType Teleport)
{
	Super::OnUpdateTransform(UpdateTransformFlags, Teleport);
	// Teleports reach the graph's nodes that keep simulated state.
	if (Teleport != ETeleportType::None)
	{
		ResetAnimInstanceDynamics(Teleport);
	}
}

void USkeletalMeshComponent::OnLODChanged()
{
	bRequiredBonesUpToDate = false;
}

void USkeletalMeshComponent::FillComponentSpaceTransforms(const FCompactPose* InEvaluatedPose, TArray<FTransform>& OutBoneSpace, TArray<FTransform>& OutComponentSpace) const
{
	if (SkeletalMeshAsset == nullptr)
	{
		OutBoneSpace.Reset();
		OutComponentSpace.Reset();
		return;
	}
	const FReferenceSkeleton& RefSkeleton = SkeletalMeshAsset->GetRefSkeleton();
	OutBoneSpace = RefSkeleton.GetRefBonePose();
	if (InEvaluatedPose && InEvaluatedPose->GetNumBones() > 0)
	{
		const TArray<FBoneIndexType>& MeshIndices = InEvaluatedPose->GetBoneContainer().GetBoneIndicesArray();
		for (const FCompactPoseBoneIndex CompactIndex : InEvaluatedPose->ForEachBoneIndex())
		{
			OutBoneSpace[MeshIndices[CompactIndex.GetInt()]] = (*InEvaluatedPose)[CompactIndex];
		}
	}
	const int32 NumBones = OutBoneSpace.Num();
	OutComponentSpace.SetNum(NumBones);
	for (int32 BoneIndex = 0; BoneIndex < NumBones; ++BoneIndex)
	{
		const int32 ParentIndex = RefSkeleton.GetParentIndex(BoneIndex);
		OutComponentSpace[BoneIndex] = ParentIndex == INDEX_NONE ? OutBoneSpace[BoneIndex] : OutBoneSpace[BoneIndex] * OutComponentSpace[ParentIndex];
	}
}
