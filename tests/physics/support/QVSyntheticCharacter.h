// Small skeletons built in code for physics node tests: a humanoid with hair and a skirt, and four-legged rigs.
#pragma once

#include "CoreMinimal.h"
#include "Animation/AnimInstanceProxy.h"
#include "Animation/AnimNodeBase.h"
#include "AnimNode_QuivaraPhysics.h"
#include "BoneContainer.h"
#include "BonePose.h"
#include "ReferenceSkeleton.h"

namespace QVPhysicsTest
{
	/** A reference skeleton whose bones are given by component-space positions (identity rotations). */
	struct FSyntheticSkeleton
	{
		FReferenceSkeleton Skeleton;
		TArray<FVector> Positions;

		/** Adds a bone under Parent (nullptr for the root) at a component-space position, cm; returns its index. */
		int32 AddBone(const TCHAR* Name, const TCHAR* Parent, const FVector& Position);

		int32 Find(const TCHAR* Name) const { return Skeleton.FindBoneIndex(FName(Name)); }
	};

	/**
	 * A humanoid standing at the origin facing +X, Z up (Mannequin bone names): pelvis at 95 cm, spine, neck, head at
	 * 160 cm, legs and arms; NumHair hair strands of 3 joints hanging from the back of the head, and NumSkirt skirt
	 * strips of 4 joints in a ring of radius 17 cm around the hips.
	 */
	FSyntheticSkeleton MakeHumanoid(int32 NumHair = 2, int32 NumSkirt = 8);

	/** A four-legged rig (pelvis, spine, neck, head, four legs, a tail); horse-like with subneck bones. */
	FSyntheticSkeleton MakeFourLegged(bool bHorseLike, double HipsToHeadCm);

	/** Every bone of the skeleton, as a required-bone list. */
	TArray<FBoneIndexType> AllBones(const FReferenceSkeleton& Skeleton);

	/** An anim instance proxy whose component transform and required bones a test sets directly. */
	struct FTestProxy : public FAnimInstanceProxy
	{
		void SetComponentTransform(const FTransform& Transform) { ComponentTransform = Transform; }
		void SetRequiredBones(const FBoneContainer& Bones) { RequiredBones = Bones; }
	};

	/**
	 * A physics node on a synthetic skeleton, evaluated directly: the test edits the local pose and the component
	 * transform, then evaluates one frame.
	 */
	class FNodeRig
	{
	public:
		explicit FNodeRig(FSyntheticSkeleton&& InSkeleton);
		FNodeRig(const FNodeRig&) = delete;
		FNodeRig& operator=(const FNodeRig&) = delete;

		FSyntheticSkeleton Skeleton;
		FTestProxy Proxy;
		FAnimNode_QuivaraPhysics Node;
		// Local-space input pose over the required bones; starts at the reference pose.
		FCompactPose LocalPose;
		FTransform ComponentTransform = FTransform::Identity;
		// The bone transforms written by the last evaluation (component space).
		TArray<FBoneTransform> Written;

		/** Discovers the chains (bone-reference initialisation). */
		void Build();

		/** One update of DeltaTime and one evaluation of the node. */
		void Evaluate(float DeltaTime);

		/** Sets bone Name's local translation to its reference offset plus Offset. */
		void OffsetBone(const TCHAR* Name, const FVector& Offset);

		/** Component-space transform of a bone in the current input pose. */
		FTransform InputTransform(int32 CompactIndex);

		/** The written transform of a bone, or nullptr. */
		const FBoneTransform* FindWritten(int32 CompactIndex) const;
	};
}
