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

	/**
	 * Hands the node a bone list as its bone references would (names, parents and the component-space reference pose,
	 * compact index = list index) without going through a bone container, so lists an engine skeleton would refuse
	 * (duplicated names) reach the rig builders too.
	 */
	static void SetBones(FAnimNode_QuivaraGait& Node, const TArray<FName>& Names, const TArray<int32>& Parents, const TArray<FTransform>& Pose)
	{
		Node.RigBoneNames = Names;
		Node.RigBoneParents = Parents;
		Node.RigRefPose = Pose;
		Node.RigBoneCompactIndices.Reset();
		for (int32 Index = 0; Index < Names.Num(); ++Index)
		{
			Node.RigBoneCompactIndices.Add(Index);
		}
		Node.BuildSolvers(Node.Scale);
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

	/** Sets the four-legged smoothed values that decay toward zero while the animal moves (idle life, hind rests, acceleration and its pitch). */
	static void SetDecayingValues(FAnimNode_QuivaraGait& Node, double IdleAmount, double HindRestLeft, double HindRestRight, double SmoothedAccel, double AccelPitch)
	{
		Node.IdleAmount = IdleAmount;
		Node.HindRest[0] = HindRestLeft;
		Node.HindRest[1] = HindRestRight;
		Node.SmoothedAccel = SmoothedAccel;
		Node.AccelPitch = AccelPitch;
	}
};
