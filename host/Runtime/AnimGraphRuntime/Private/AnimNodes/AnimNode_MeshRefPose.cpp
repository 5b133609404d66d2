#include "AnimNodes/AnimNode_MeshRefPose.h"

void FAnimNode_MeshRefPose::EvaluateComponentSpace_AnyThread(FComponentSpacePoseContext& Output)
{
	Output.ResetToRefPose();
}

void FAnimNode_MeshRefPose::GatherDebugData(FNodeDebugData& DebugData)
{
	DebugData.AddDebugItem(DebugData.GetNodeName(this));
}
