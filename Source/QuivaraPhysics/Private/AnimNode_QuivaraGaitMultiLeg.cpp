// Gait node, worker thread: the many-legged evaluation. The gait and the pose are computed by the many-legged kernel;
// this adapter feeds it the node's settings and motion and writes the bone transforms.
#include "AnimNode_QuivaraGait.h"

#include "QVGaitBoneTransforms.h"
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

	// Roots are never written; everything else that was posed goes out in ascending compact order (the rig's output
	// list). The pose and every rig array hold one entry per rig bone: read through their data. Translations go back
	// from the build scale: multiplied by its reciprocal, taken once for all bones.
	const TArray<FRigidFrame>& Frames = Solver.Scratch.Frames;
	QVGait::AppendListedBoneTransforms(Solver.BodyFrame, Frames.GetData(), Solver.RefScales.GetData(), RigBoneCompactIndices.GetData(), Solver.OutputBones,
		FMath::Min(Frames.Num(), RigBoneCompactIndices.Num()), 1.0 / BuiltScale, OutBoneTransforms);
}
