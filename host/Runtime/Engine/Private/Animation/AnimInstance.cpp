#include "Animation/AnimInstance.h"

#include "Components/SkeletalMeshComponent.h"
#include "Engine/SkeletalMesh.h"

UAnimInstance::UAnimInstance(const FObjectInitializer& ObjectInitializer)
	: Super(ObjectInitializer)
{
}

UAnimInstance::~UAnimInstance()
{
	// The proxy's destructor is virtual, so a derived proxy is freed whole.
	delete AnimInstanceProxy;
	AnimInstanceProxy = nullptr;
}

USkeletalMeshComponent* UAnimInstance::GetSkelMeshComponent() const
{
	UObject* Outer = GetOuter();
	return Outer && Outer->IsA<USkeletalMeshComponent>() ? static_cast<USkeletalMeshComponent*>(Outer) : nullptr;
}

AActor* UAnimInstance::GetOwningActor() const
{
	const USkeletalMeshComponent* Component = GetSkelMeshComponent();
	return Component ? Component->GetOwner() : nullptr;
}

void UAnimInstance::InitializeAnimation(bool bInDeferRootNodeInitialization)
{
	FAnimInstanceProxy& Proxy = GetProxyOnGameThread<FAnimInstanceProxy>();
	Proxy.Initialize(this);
	RecalcRequiredBones();
	NativeInitializeAnimation();
	if (!bInDeferRootNodeInitialization)
	{
		Proxy.InitializeRootNode();
	}
}

void UAnimInstance::UninitializeAnimation()
{
	GetProxyOnGameThread<FAnimInstanceProxy>().Uninitialize(this);
}

void UAnimInstance::UpdateAnimation(float DeltaSeconds, bool bNeedsValidRootMotion, EUpdateAnimationFlag UpdateFlag)
{
	GetProxyOnGameThread<FAnimInstanceProxy>().PreUpdate(this, DeltaSeconds);
	NativeUpdateAnimation(DeltaSeconds);
}

void UAnimInstance::ParallelUpdateAnimation()
{
	GetProxyOnAnyThread<FAnimInstanceProxy>().UpdateAnimation();
}

void UAnimInstance::ParallelEvaluateAnimation(bool bForceRefPose, const USkeletalMesh* InSkeletalMesh, FParallelEvaluationData& OutEvaluationData)
{
	FAnimInstanceProxy& Proxy = GetProxyOnAnyThread<FAnimInstanceProxy>();
	FPoseContext EvaluationContext(&Proxy);
	if (bForceRefPose || !Proxy.GetRequiredBones().IsValid())
	{
		EvaluationContext.ResetToRefPose();
	}
	else
	{
		Proxy.EvaluateAnimation(EvaluationContext);
	}
	ensureMsgf(!EvaluationContext.ContainsNaN(), TEXT("Animation evaluation produced a NaN pose"));
	OutEvaluationData.OutPose.MoveBonesFrom(EvaluationContext.Pose);
}

void UAnimInstance::PostEvaluateAnimation()
{
	NativePostEvaluateAnimation();
	GetProxyOnGameThread<FAnimInstanceProxy>().FlushQueuedDebugDrawItems(HostDrawnDebugItems);
}

void UAnimInstance::RecalcRequiredBones()
{
	USkeletalMeshComponent* Component = GetSkelMeshComponent();
	USkeletalMesh* Mesh = Component ? Component->GetSkeletalMeshAsset() : nullptr;
	GetProxyOnGameThread<FAnimInstanceProxy>().RecalcRequiredBones(Component, Mesh);
}

void UAnimInstance::ResetDynamics(ETeleportType InTeleportType)
{
	GetProxyOnGameThread<FAnimInstanceProxy>().ResetDynamics(InTeleportType);
}

void UAnimInstance::HostGatherDebugData(FNodeDebugData& DebugData)
{
	GetProxyOnGameThread<FAnimInstanceProxy>().GatherDebugData(DebugData);
}

FAnimInstanceProxy* UAnimInstance::CreateAnimInstanceProxy()
{
	return new FAnimInstanceProxy(this);
}

FAnimInstanceProxy* UAnimInstance::GetOrCreateProxy()
{
	if (AnimInstanceProxy == nullptr)
	{
		AnimInstanceProxy = CreateAnimInstanceProxy();
	}
	return AnimInstanceProxy;
}
