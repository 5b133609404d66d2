// Characters for the benchmarks: the Hero sample, and synthetic bodies with a chosen number of
// skirt chains, joints per chain and body capsules, each on a skeletal mesh component with a
// run cycle and the physics node.
#pragma once

#include "CoreMinimal.h"

class USkeletalMesh;
class USkeletalMeshComponent;
struct FAnimNode_QuivaraPhysics;
struct FHostRunCyclePoseSource;

namespace BenchRigs
{
	/** The Hero sample's mesh, imported once. */
	USkeletalMesh* HeroMesh();

	/** A body on the Mannequin bone names with NumChains skirt strips of JointsPerChain joints around the hips. */
	USkeletalMesh* MakeSkirtedBody(int32 NumChains, int32 JointsPerChain);

	struct FCharacter
	{
		USkeletalMeshComponent* Component = nullptr;
		FHostRunCyclePoseSource* Body = nullptr;
		/** Null for a body animation without physics. */
		FAnimNode_QuivaraPhysics* Physics = nullptr;
	};

	/** A component on the mesh with a run cycle and, when bWithPhysics, the physics node at its defaults. */
	FCharacter MakeCharacter(USkeletalMesh* Mesh, bool bWithPhysics = true);

	/** The node's capsules replaced by Count of its default capsules, repeated in order as needed. */
	void SetCapsuleCount(FAnimNode_QuivaraPhysics& Node, int32 Count);

	/** Joints of the chains the node found (sum of joints over chains), after the first evaluation. */
	int32 CountChainJoints(const USkeletalMeshComponent& Component, const FAnimNode_QuivaraPhysics& Node);
}
