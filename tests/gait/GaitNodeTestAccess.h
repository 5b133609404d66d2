// White-box access to the gait node's private state for the node tests (the node names this struct its friend).
#pragma once

#include "AnimNode_QuivaraGait.h"
#include "Animation/AnimInstanceProxy.h"
#include "Animation/AnimNodeBase.h"
#include "BoneContainer.h"
#include "Gait/QVMultiLegRig.h"

struct FQuivaraGaitNodeTestAccess
{
	static void InitializeBoneReferences(FAnimNode_QuivaraGait& Node, const FBoneContainer& Bones)
	{
		Node.InitializeBoneReferences(Bones);
	}

	static bool IsValidToEvaluate(FAnimNode_QuivaraGait& Node, const FBoneContainer& Bones)
	{
		return Node.IsValidToEvaluate(nullptr, Bones);
	}

	static void Evaluate(FAnimNode_QuivaraGait& Node, FAnimInstanceProxy& Proxy, float DeltaTime, TArray<FBoneTransform>& Out)
	{
		Node.DeltaTime = DeltaTime;
		FComponentSpacePoseContext Context(&Proxy);
		Out.Reset();
		Node.EvaluateSkeletalControl_AnyThread(Context, Out);
	}

	static const FQuadrupedSolver& Quadruped(const FAnimNode_QuivaraGait& Node) { return Node.Quadruped; }
	static const FMultiLegSolver* MultiLeg(const FAnimNode_QuivaraGait& Node) { return Node.MultiLeg.Get(); }
	static bool* FootPlanted(FAnimNode_QuivaraGait& Node) { return Node.bFootPlanted; }
	static bool* SwingStarted(FAnimNode_QuivaraGait& Node) { return Node.bSwingStarted; }
	static double* FootPhase(FAnimNode_QuivaraGait& Node) { return Node.FootPhase; }
	static double& Scale(FAnimNode_QuivaraGait& Node) { return Node.Scale; }
	static double BuiltScale(const FAnimNode_QuivaraGait& Node) { return Node.BuiltScale; }
	static const FVector& OwnerVelocity(const FAnimNode_QuivaraGait& Node) { return Node.OwnerVelocity; }
	static double TurnRate(const FAnimNode_QuivaraGait& Node) { return Node.TurnRate; }
	static const double* GroundHeight(const FAnimNode_QuivaraGait& Node) { return Node.GroundHeight; }
	static const FVector* GroundNormal(const FAnimNode_QuivaraGait& Node) { return Node.GroundNormal; }
	static const FVector* FootTarget(const FAnimNode_QuivaraGait& Node) { return Node.FootTarget; }
	static bool FeetValid(const FAnimNode_QuivaraGait& Node) { return Node.bFeetValid; }
};
