// Gait node, worker thread: the many-legged evaluation. The gait and the pose are computed by the many-legged kernel;
// this adapter feeds it the node's settings and motion and writes the bone transforms.
#include "AnimNode_QuivaraGait.h"

#include "Gait/QVGaitConstants.h"
#include "Gait/QVMultiLegGait.h"
#include "Gait/QVMultiLegRig.h"
#include "Gait/QVRigidFrame.h"

void FAnimNode_QuivaraGait::EvaluateMulti(FComponentSpacePoseContext& Output, TArray<FBoneTransform>& OutBoneTransforms, double InDeltaTime,
	const FTransform& ComponentTransform)
{
	FMultiLegSolver& Solver = *MultiLeg;

	const QVGait::FMultiLegFrameInput Input{ InDeltaTime, ComponentTransform, OwnerVelocity, TurnRate, QVGait::UsableSpeedOverride(SpeedOverride), MaxStepRateBoost,
		TurnStepping, StepHeightScale, BodyMotionScale, IdleLife, TurnLead };
	CurrentGait = QVGait::EvaluateMultiLegPose(Solver, Input);

	// Roots are never written; everything else that was posed goes out in ascending compact order.
	const TArray<FRigidFrame>& Frames = Solver.Scratch.Frames;
	const TArray<bool>& Done = Solver.Scratch.Done;
	// Dividing a vector by the build scale multiplies by its reciprocal: taken once for all bones.
	const double InvBuiltScale = 1.0 / BuiltScale;
	for (int32 Bone = 0; Bone < Frames.Num(); ++Bone)
	{
		if (!Done[Bone] || Solver.BoneParents[Bone] == INDEX_NONE || !RigBoneCompactIndices.IsValidIndex(Bone))
		{
			continue;
		}
		FTransform Transform = QVGait::ComposedFrameToTransform(Solver.BodyFrame, Frames[Bone], Solver.RefScales[Bone]);
		Transform.SetTranslation(Transform.GetTranslation() * InvBuiltScale);
		OutBoneTransforms.Add(FBoneTransform(FCompactPoseBoneIndex(RigBoneCompactIndices[Bone]), Transform));
	}
}
