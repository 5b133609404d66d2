// Per-frame evaluation of the physics node.
#include "AnimNode_QuivaraPhysics.h"

#include "Animation/AnimInstanceProxy.h"
#include "QuivaraPhysicsDiagnostics.h"
#include "Stats/Stats.h"

// Only the evaluation is timed; the other two are listed in the Anim group for comparison with other nodes.
DECLARE_CYCLE_STAT(TEXT("QV Physics Evaluate"), STAT_QVPhysicsEvaluate, STATGROUP_Anim);
DECLARE_CYCLE_STAT(TEXT("QV Physics Simulate"), STAT_QVPhysicsSimulate, STATGROUP_Anim);
DECLARE_CYCLE_STAT(TEXT("QV Physics Output"), STAT_QVPhysicsOutput, STATGROUP_Anim);

void FAnimNode_QuivaraPhysics::EvaluateSkeletalControl_AnyThread(FComponentSpacePoseContext& Output, TArray<FBoneTransform>& OutBoneTransforms)
{
	check(OutBoneTransforms.Num() == 0);
	if (Chains.Num() == 0)
	{
		return;
	}
}
