#include "Animation/AnimInstance.h"
#include "Templates/Casts.h"

#include "Components/SkeletalMeshComponent.h"
#include "Engine/SkeletalMesh.h"
#include "Animation/AnimBlueprintGeneratedClass.h"
#include "UObject/UnrealType.h"

UAnimInstance::UAnimInstance(const FObjectInitializer& ObjectInitializer)
	: Super(ObjectInitializer)
{
}

UAnimInstance::~UAnimInstance()
{
	HostDestroyCompiledGraph();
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
	HostInstantiateCompiledGraph();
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

void UAnimInstance::HostInstantiateCompiledGraph()
{
	const UAnimBlueprintGeneratedClass* AnimClass = nullptr;
	for (const UClass* Class = GetClass(); Class && !AnimClass; Class = Class->GetSuperClass())
	{
		AnimClass = Cast<UAnimBlueprintGeneratedClass>(Class);
	}
	if (AnimClass == nullptr)
	{
		return;
	}
	if (AnimClass == HostCompiledFrom && AnimClass->HostCompileSerial == HostCompiledSerial)
	{
		return;
	}
	HostDestroyCompiledGraph();
	HostCompiledFrom = AnimClass;
	HostCompiledSerial = AnimClass->HostCompileSerial;

	const TArray<UAnimBlueprintGeneratedClass::FHostCompiledNode>& Compiled = AnimClass->HostGetCompiledNodes();
	TArray<FAnimNode_Base*> AllNodes;
	for (const UAnimBlueprintGeneratedClass::FHostCompiledNode& Source : Compiled)
	{
		FHostNodeCopy& Copy = HostCompiledNodes.AddDefaulted_GetRef();
		Copy.Struct = Source.Struct;
		Copy.Memory = UE::Engine::Host::AllocateAnimNodeMemory(Source.Struct);
		Source.Struct->CopyScriptStruct(Copy.Memory, Source.Memory);
		AllNodes.Add(static_cast<FAnimNode_Base*>(Copy.Memory));
	}
	// Pose links hold the index of their input node in the compiled list.
	UScriptStruct* LinkStruct = FPoseLinkBase::StaticStruct();
	for (const FHostNodeCopy& Copy : HostCompiledNodes)
	{
		for (FProperty* Property = Copy.Struct->PropertyLink; Property; Property = Property->PropertyLinkNext)
		{
			const FStructProperty* StructProperty = CastField<FStructProperty>(Property);
			if (StructProperty && StructProperty->Struct && StructProperty->Struct->IsChildOf(LinkStruct))
			{
				FPoseLinkBase* Link = StructProperty->ContainerPtrToValuePtr<FPoseLinkBase>(Copy.Memory);
				Link->SetLinkNode(AllNodes.IsValidIndex(Link->LinkID) ? AllNodes[Link->LinkID] : nullptr);
			}
		}
	}
	FAnimNode_Base* Root = AllNodes.IsValidIndex(AnimClass->RootAnimNodeIndex) ? AllNodes[AnimClass->RootAnimNodeIndex] : nullptr;
	GetProxyOnGameThread<FAnimInstanceProxy>().HostSetGraph(Root, Root ? AllNodes : TArray<FAnimNode_Base*>());
}

void UAnimInstance::HostDestroyCompiledGraph()
{
	if (AnimInstanceProxy && HostCompiledNodes.Num() > 0)
	{
		AnimInstanceProxy->HostSetGraph(nullptr, TArray<FAnimNode_Base*>());
	}
	for (FHostNodeCopy& Copy : HostCompiledNodes)
	{
		UE::Engine::Host::DestroyAnimNode(Copy.Memory);
	}
	HostCompiledNodes.Reset();
	HostCompiledFrom = nullptr;
	HostCompiledSerial = -1;
}
