#include "Animation/AnimNode_LinkedInputPose.h"

#include "Animation/AnimInstanceProxy.h"

const FName FAnimNode_LinkedInputPose::DefaultInputPoseName(TEXT("InPose"));

FAnimNode_LinkedInputPose::FAnimNode_LinkedInputPose()
	: Name(DefaultInputPoseName)
{
}

void FAnimNode_LinkedInputPose::Evaluate_AnyThread(FPoseContext& Output)
{
	const FCompactPose* InputPose = Output.AnimInstanceProxy ? Output.AnimInstanceProxy->HostGetLinkedInputPose() : nullptr;
	// The handed-in pose was evaluated over the same component's required bones, so compact
	// indices agree; anything else falls back to the reference pose.
	if (InputPose && InputPose->GetNumBones() == Output.Pose.GetNumBones() && Output.Pose.GetNumBones() > 0)
	{
		Output.Pose.CopyBonesFrom(InputPose->GetBones());
	}
	else
	{
		Output.ResetToRefPose();
	}
}

void FAnimNode_LinkedInputPose::GatherDebugData(FNodeDebugData& DebugData)
{
	DebugData.AddDebugItem(DebugData.GetNodeName(this) + FString::Printf(TEXT("(Name: %s)"), *Name.ToString()));
}
