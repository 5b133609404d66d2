#include "Animation/AnimNode_Root.h"

void FAnimNode_Root::Initialize_AnyThread(const FAnimationInitializeContext& Context)
{
	FAnimNode_Base::Initialize_AnyThread(Context);
	Result.Initialize(Context);
}

void FAnimNode_Root::CacheBones_AnyThread(const FAnimationCacheBonesContext& Context)
{
	Result.CacheBones(Context);
}

void FAnimNode_Root::Update_AnyThread(const FAnimationUpdateContext& Context)
{
	Result.Update(Context);
}

void FAnimNode_Root::Evaluate_AnyThread(FPoseContext& Output)
{
	Result.Evaluate(Output);
}

void FAnimNode_Root::GatherDebugData(FNodeDebugData& DebugData)
{
	DebugData.AddDebugItem(DebugData.GetNodeName(this));
	Result.GatherDebugData(DebugData);
}
