// White-box access to the physics node's private state and stages for tests.
#pragma once

#include "AnimNode_QuivaraPhysics.h"

struct FQuivaraPhysicsNodeTestAccess
{
	using FChain = FAnimNode_QuivaraPhysics::FChain;
	using FRuntimeCapsule = FAnimNode_QuivaraPhysics::FRuntimeCapsule;

	static void BuildChains(FAnimNode_QuivaraPhysics& Node, const FBoneContainer& RequiredBones) { Node.BuildChains(RequiredBones); }
	static void InitializeBoneReferences(FAnimNode_QuivaraPhysics& Node, const FBoneContainer& RequiredBones)
	{
		Node.InitializeBoneReferences(RequiredBones);
	}
	static bool IsValidToEvaluate(FAnimNode_QuivaraPhysics& Node, const FBoneContainer& RequiredBones)
	{
		return Node.IsValidToEvaluate(nullptr, RequiredBones);
	}
	static void Evaluate(FAnimNode_QuivaraPhysics& Node, FComponentSpacePoseContext& Output, TArray<FBoneTransform>& OutBoneTransforms)
	{
		Node.EvaluateSkeletalControl_AnyThread(Output, OutBoneTransforms);
	}
	static void StepChains(FAnimNode_QuivaraPhysics& Node, float Dt) { Node.StepChains(Dt); }
	static float EffectiveJiggle(const FAnimNode_QuivaraPhysics& Node) { return Node.EffectiveJiggle(); }
	static float RestFloor(const FAnimNode_QuivaraPhysics& Node, const FChain& Chain, int32 Joint, int32 Capsule, int32 Mode)
	{
		return Node.RestFloor(Chain, Joint, Capsule, Mode);
	}
	static float CapRadius(const FAnimNode_QuivaraPhysics& Node, const FRuntimeCapsule& Capsule, float T, bool bHair)
	{
		return Node.CapRadius(Capsule, T, bHair);
	}

	static TArray<FChain>& Chains(FAnimNode_QuivaraPhysics& Node) { return Node.Chains; }
	static TArray<FRuntimeCapsule>& RuntimeCapsules(FAnimNode_QuivaraPhysics& Node) { return Node.RuntimeCapsules; }
	static const TArray<FVector>& RefCapsuleA(const FAnimNode_QuivaraPhysics& Node) { return Node.RefCapsuleA; }
	static const TArray<FVector>& RefCapsuleB(const FAnimNode_QuivaraPhysics& Node) { return Node.RefCapsuleB; }
	static float& LastDeltaTime(FAnimNode_QuivaraPhysics& Node) { return Node.LastDeltaTime; }
	static float& StepAccumulator(FAnimNode_QuivaraPhysics& Node) { return Node.StepAccumulator; }
	static float& WindTime(FAnimNode_QuivaraPhysics& Node) { return Node.WindTime; }
	static float WorldScale(const FAnimNode_QuivaraPhysics& Node) { return Node.WorldScale; }
	static bool NeighboursBuilt(const FAnimNode_QuivaraPhysics& Node) { return Node.bNeighboursBuilt; }
	static bool CapsuleStartsValid(const FAnimNode_QuivaraPhysics& Node) { return Node.bCapsuleStartsValid; }
};
