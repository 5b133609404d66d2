// Gait node lifecycle: construction, initialisation, bone references and rig building, update, and the natural top speed.
#include "AnimNode_QuivaraGait.h"

#include "Animation/AnimInstanceProxy.h"
#include "Animation/AnimNodeBase.h"
#include "BoneContainer.h"
#include "Gait/QVGaitConstants.h"
#include "Gait/QVMultiLegRig.h"
#include "Gait/QVNaturalTopSpeed.h"
#include "Gait/QVQuadrupedGait.h"
#include "Gait/QVQuadrupedRig.h"
#include "Gait/QVRigidFrame.h"
#include "ReferenceSkeleton.h"

namespace
{
	// Initialisation primes the foot phases with those of a very slow walk.
	constexpr double PrimingSpeed = 1.0;
	constexpr double PrimingStepRateCap = 1.25;
}

FAnimNode_QuivaraGait::FAnimNode_QuivaraGait() = default;
FAnimNode_QuivaraGait::FAnimNode_QuivaraGait(const FAnimNode_QuivaraGait& Other) = default;
FAnimNode_QuivaraGait::FAnimNode_QuivaraGait(FAnimNode_QuivaraGait&& Other) = default;
FAnimNode_QuivaraGait& FAnimNode_QuivaraGait::operator=(const FAnimNode_QuivaraGait& Other) = default;
FAnimNode_QuivaraGait& FAnimNode_QuivaraGait::operator=(FAnimNode_QuivaraGait&& Other) = default;
FAnimNode_QuivaraGait::~FAnimNode_QuivaraGait() = default;

void FAnimNode_QuivaraGait::Initialize_AnyThread(const FAnimationInitializeContext& Context)
{
	FAnimNode_SkeletalControlBase::Initialize_AnyThread(Context);

	CyclePhase = 0.0;
	bHavePrevious = false;
	bHaveBodyGround = false;
	for (int32 Leg = 0; Leg < QVGait::QuadrupedLegCount; ++Leg)
	{
		bFootPlanted[Leg] = false;
		bSwingStarted[Leg] = false;
	}
	if (Quadruped.bValid)
	{
		FQuadrupedGaitParams Gait;
		QVGait::QuadrupedGaitBlend(Quadruped, Gait, PrimingSpeed, PrimingStepRateCap, false);
		// Each foot lags its offset behind the stride clock, which starts at 0.
		for (int32 Leg = 0; Leg < QVGait::QuadrupedLegCount; ++Leg)
		{
			FootPhase[Leg] = QVGait::Wrap01(-Gait.FootPhase[Leg]);
		}
	}
}

bool FAnimNode_QuivaraGait::HasPreUpdate() const
{
	return true;
}

void FAnimNode_QuivaraGait::UpdateInternal(const FAnimationUpdateContext& Context)
{
	FAnimNode_SkeletalControlBase::UpdateInternal(Context);
	DeltaTime = Context.GetDeltaTime();
}

bool FAnimNode_QuivaraGait::IsValidToEvaluate(const USkeleton* Skeleton, const FBoneContainer& RequiredBones)
{
	return bSolversReady && (Quadruped.bValid || MultiLeg.IsValid());
}

void FAnimNode_QuivaraGait::InitializeBoneReferences(const FBoneContainer& RequiredBones)
{
	RigBoneCompactIndices.Reset();

	// Compact-pose bones only: at a reduced LOD the container holds fewer bones than the reference skeleton.
	const int32 BoneCount = RequiredBones.GetCompactPoseNumBones();
	const FReferenceSkeleton& RefSkeleton = RequiredBones.GetReferenceSkeleton();
	const TArray<FBoneIndexType>& MeshIndices = RequiredBones.GetBoneIndicesArray();
	TArray<FName> Names;
	TArray<int32> Parents;
	TArray<FTransform> Pose;
	Names.Reserve(BoneCount);
	Parents.Reserve(BoneCount);
	Pose.Reserve(BoneCount);
	for (int32 Index = 0; Index < BoneCount; ++Index)
	{
		const FCompactPoseBoneIndex CompactIndex(Index);
		const int32 MeshIndex = MeshIndices.IsValidIndex(Index) ? static_cast<int32>(MeshIndices[Index]) : Index;
		const FCompactPoseBoneIndex ParentIndex = RequiredBones.GetParentBoneIndex(CompactIndex);
		const int32 Parent = ParentIndex.IsValid() ? ParentIndex.GetInt() : INDEX_NONE;
		const FTransform& Local = RequiredBones.GetRefPoseTransform(CompactIndex);

		Names.Add(RefSkeleton.GetBoneName(MeshIndex));
		Parents.Add(Parent);
		// Engine multiplication applies the left operand first: the child's local transform, then the parent's.
		Pose.Add(Parent >= 0 && Parent < Index ? Local * Pose[Parent] : Local);
		RigBoneCompactIndices.Add(Index);
	}

	bool bUnchanged = bSolversReady && Names.Num() == RigBoneNames.Num();
	for (int32 Index = 0; bUnchanged && Index < Names.Num(); ++Index)
	{
		bUnchanged = Names[Index] == RigBoneNames[Index];
	}

	RigBoneNames = MoveTemp(Names);
	RigBoneParents = MoveTemp(Parents);
	RigRefPose = MoveTemp(Pose);

	if (!bUnchanged)
	{
		// Cached head and ear indices refer to the old bone list.
		HeadBone = INDEX_NONE;
		EarLeftBone = INDEX_NONE;
		EarRightBone = INDEX_NONE;
	}

	// A refresh with the same bones keeps the planted feet; BuildSolvers itself drops them.
	bool KeptPlanted[QVGait::QuadrupedLegCount];
	bool KeptSwing[QVGait::QuadrupedLegCount];
	for (int32 Leg = 0; Leg < QVGait::QuadrupedLegCount; ++Leg)
	{
		KeptPlanted[Leg] = bFootPlanted[Leg];
		KeptSwing[Leg] = bSwingStarted[Leg];
	}
	BuildSolvers(Scale);
	if (bUnchanged)
	{
		for (int32 Leg = 0; Leg < QVGait::QuadrupedLegCount; ++Leg)
		{
			bFootPlanted[Leg] = KeptPlanted[Leg];
			bSwingStarted[Leg] = KeptSwing[Leg];
		}
	}
}

void FAnimNode_QuivaraGait::BuildSolvers(double InScale)
{
	// The rigs are built in the component's scale, so every solver length is in world centimetres.
	TArray<FTransform> ScaledPose = RigRefPose;
	for (FTransform& Transform : ScaledPose)
	{
		Transform.SetTranslation(Transform.GetTranslation() * InScale);
	}
	BuiltScale = InScale;

	bSolversReady = QVGait::BuildQuadrupedRig(Quadruped, RigBoneNames, RigBoneParents, ScaledPose);
	QuadrupedBoneRules.Reset();
	QuadrupedBoneChainIndices.Reset();
	if (bSolversReady)
	{
		BuildQuadrupedTables();
	}
	MultiLeg.Reset();
	if (!bSolversReady)
	{
		TSharedPtr<FMultiLegSolver, ESPMode::ThreadSafe> Solver = MakeShared<FMultiLegSolver, ESPMode::ThreadSafe>();
		if (QVGait::BuildMultiLegRig(*Solver, RigBoneNames, RigBoneParents, ScaledPose))
		{
			MultiLeg = MoveTemp(Solver);
			bSolversReady = true;
		}
	}

	for (int32 Leg = 0; Leg < QVGait::QuadrupedLegCount; ++Leg)
	{
		bFootPlanted[Leg] = false;
		bSwingStarted[Leg] = false;
	}
}

void FAnimNode_QuivaraGait::EvaluateSkeletalControl_AnyThread(FComponentSpacePoseContext& Output, TArray<FBoneTransform>& OutBoneTransforms)
{
	const double Dt = FMath::Clamp(static_cast<double>(DeltaTime), 0.0, QVGait::MaxStepTime);

	if (RigBoneNames.Num() > 0 && FMath::Abs(Scale - BuiltScale) > BuiltScale * QVGait::RebuildScaleShare)
	{
		BuildSolvers(Scale);
	}
	if (!Quadruped.bValid && !MultiLeg.IsValid())
	{
		return;
	}

	FTransform ComponentTransform = Output.AnimInstanceProxy->GetComponentTransform();
	ComponentTransform.SetScale3D(FVector::OneVector);
	if (MultiLeg.IsValid())
	{
		EvaluateMulti(Output, OutBoneTransforms, Dt, ComponentTransform);
		return;
	}
	EvaluateQuadruped_AnyThread(OutBoneTransforms, Dt, ComponentTransform);
}

float FAnimNode_QuivaraGait::MaxNaturalSpeed(const FReferenceSkeleton& Skeleton, float InScale)
{
	const TArray<FMeshBoneInfo>& Info = Skeleton.GetRefBoneInfo();
	const TArray<FTransform>& LocalPose = Skeleton.GetRefBonePose();
	const int32 BoneCount = FMath::Min(Info.Num(), LocalPose.Num());
	TArray<FName> Names;
	TArray<int32> Parents;
	TArray<FTransform> Pose;
	Names.Reserve(BoneCount);
	Parents.Reserve(BoneCount);
	Pose.Reserve(BoneCount);
	for (int32 Index = 0; Index < BoneCount; ++Index)
	{
		Names.Add(Info[Index].Name);
		Parents.Add(Info[Index].ParentIndex);
		Pose.Add(LocalPose[Index]);
	}
	return QVGait::NaturalTopSpeed(Names, Parents, Pose, InScale);
}
