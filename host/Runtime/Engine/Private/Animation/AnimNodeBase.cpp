#include "Animation/AnimNodeBase.h"

#include "Animation/AnimInstanceProxy.h"

FAnimationBaseContext::FAnimationBaseContext()
	: AnimInstanceProxy(nullptr)
{
}

FAnimationBaseContext::FAnimationBaseContext(FAnimInstanceProxy* InAnimInstanceProxy, FAnimationUpdateSharedContext* InSharedContext)
	: AnimInstanceProxy(InAnimInstanceProxy)
{
}

UObject* FAnimationBaseContext::GetAnimInstanceObject() const
{
	return AnimInstanceProxy ? AnimInstanceProxy->GetAnimInstanceObject() : nullptr;
}

FPoseContext::FPoseContext(FAnimInstanceProxy* InAnimInstanceProxy, bool bInExpectsAdditivePose)
	: FAnimationBaseContext(InAnimInstanceProxy)
	, bExpectsAdditivePose(bInExpectsAdditivePose)
{
	Initialize(InAnimInstanceProxy);
}

FPoseContext::FPoseContext(const FPoseContext& SourceContext, bool bInOverrideExpectsAdditivePose)
	: FAnimationBaseContext(SourceContext)
	, bExpectsAdditivePose(SourceContext.bExpectsAdditivePose || bInOverrideExpectsAdditivePose)
{
	Initialize(SourceContext.AnimInstanceProxy);
}

FPoseContext& FPoseContext::operator=(const FPoseContext& Other)
{
	if (this != &Other)
	{
		AnimInstanceProxy = Other.AnimInstanceProxy;
		Pose.CopyBonesFrom(Other.Pose);
	}
	return *this;
}

void FPoseContext::Initialize(FAnimInstanceProxy* InAnimInstanceProxy)
{
	if (InAnimInstanceProxy)
	{
		Pose.SetBoneContainer(&InAnimInstanceProxy->GetRequiredBones());
	}
}

void FPoseContext::ResetToRefPose()
{
	Pose.ResetToRefPose();
}

void FComponentSpacePoseContext::ResetToRefPose()
{
	check(AnimInstanceProxy != nullptr);
	Pose.InitPose(&AnimInstanceProxy->GetRequiredBones());
}

FNodeDebugData::FNodeDebugData(const UAnimInstance* InAnimInstance)
	: AnimInstance(InAnimInstance)
{
	RootNodePtr = this;
}

FNodeDebugData::FNodeDebugData(const UAnimInstance* InAnimInstance, const float AbsWeight, FString InNodeDescription, FNodeDebugData* InRootNodePtr)
	: AnimInstance(InAnimInstance)
	, AbsoluteWeight(AbsWeight)
	, NodeDescription(MoveTemp(InNodeDescription))
	, RootNodePtr(InRootNodePtr)
{
}

void FNodeDebugData::AddDebugItem(FString DebugData, bool bPoseSource)
{
	DebugItem& Item = NodeChain.AddDefaulted_GetRef();
	Item.DebugData = MoveTemp(DebugData);
	Item.bPoseSource = bPoseSource;
}

FNodeDebugData& FNodeDebugData::BranchFlow(float BranchWeight, FString InNodeDescription)
{
	if (NodeChain.Num() == 0)
	{
		// A branch before any item hangs from an empty line, so the tree stays well formed.
		NodeChain.AddDefaulted();
	}
	TArray<FNodeDebugData>& Children = NodeChain.Last().ChildNodeChain;
	Children.Add(FNodeDebugData(AnimInstance, BranchWeight * AbsoluteWeight, MoveTemp(InNodeDescription), RootNodePtr));
	return Children.Last();
}

void FNodeDebugData::GetFlattenedDebugData(TArray<FFlattenedDebugData>& FlattenedDebugData, int32 Indent, int32& ChainID)
{
	const int32 CurrentChainID = ChainID;
	for (DebugItem& Item : NodeChain)
	{
		FlattenedDebugData.Add(FFlattenedDebugData(Item.DebugData, AbsoluteWeight, Indent, CurrentChainID, Item.bPoseSource));
		const bool bMultiBranch = Item.ChildNodeChain.Num() > 1;
		const int32 ChildIndent = bMultiBranch ? Indent + 1 : Indent;
		for (FNodeDebugData& Child : Item.ChildNodeChain)
		{
			if (bMultiBranch)
			{
				// Each branch of a blend is its own chain, one indent deeper.
				++ChainID;
			}
			Child.GetFlattenedDebugData(FlattenedDebugData, ChildIndent, ChainID);
		}
	}
}

TArray<FFlattenedDebugData> FNodeDebugData::GetFlattenedDebugData()
{
	TArray<FFlattenedDebugData> Result;
	int32 ChainID = 0;
	GetFlattenedDebugData(Result, 0, ChainID);
	return Result;
}

void FPoseLinkBase::Initialize(const FAnimationInitializeContext& Context)
{
	if (LinkedNode)
	{
		LinkedNode->Initialize_AnyThread(Context);
	}
}

void FPoseLinkBase::CacheBones(const FAnimationCacheBonesContext& Context)
{
	if (LinkedNode)
	{
		LinkedNode->CacheBones_AnyThread(Context);
	}
}

void FPoseLinkBase::Update(const FAnimationUpdateContext& Context)
{
	if (LinkedNode)
	{
		LinkedNode->Update_AnyThread(Context);
	}
}

void FPoseLinkBase::GatherDebugData(FNodeDebugData& DebugData)
{
	if (LinkedNode)
	{
		LinkedNode->GatherDebugData(DebugData);
	}
}

void FPoseLink::Evaluate(FPoseContext& Output)
{
	if (LinkedNode)
	{
		LinkedNode->Evaluate_AnyThread(Output);
	}
	else
	{
		Output.ResetToRefPose();
	}
}

void FComponentSpacePoseLink::EvaluateComponentSpace(FComponentSpacePoseContext& Output)
{
	if (LinkedNode)
	{
		LinkedNode->EvaluateComponentSpace_AnyThread(Output);
	}
	else
	{
		Output.ResetToRefPose();
	}
}

void FAnimNode_Base::Initialize_AnyThread(const FAnimationInitializeContext& Context)
{
}

void FAnimNode_Base::CacheBones_AnyThread(const FAnimationCacheBonesContext& Context)
{
}

void FAnimNode_Base::Update_AnyThread(const FAnimationUpdateContext& Context)
{
}

void FAnimNode_Base::Evaluate_AnyThread(FPoseContext& Output)
{
}

void FAnimNode_Base::EvaluateComponentSpace_AnyThread(FComponentSpacePoseContext& Output)
{
}

void FAnimNode_Base::GatherDebugData(FNodeDebugData& DebugData)
{
	DebugData.AddDebugItem(FString::Printf(TEXT("Non Overriden GatherDebugData! (%s)"), *DebugData.GetNodeName(this)));
}

bool FAnimNode_Base::IsLODEnabled(FAnimInstanceProxy* AnimInstanceProxy)
{
	const int32 NodeLODThreshold = GetLODThreshold();
	return NodeLODThreshold == INDEX_NONE || AnimInstanceProxy == nullptr || AnimInstanceProxy->GetLODLevel() <= NodeLODThreshold;
}
