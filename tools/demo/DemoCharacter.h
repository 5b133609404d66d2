// The demo's character: a sample FBX on a skeletal mesh component whose host anim instance runs a
// procedural body animation followed by the physics node.
#pragma once

#include "CoreMinimal.h"

class USkeletalMesh;
class USkeletalMeshComponent;
class UHostAnimInstance;
struct FAnimNode_QuivaraPhysics;
struct FHostRunCyclePoseSource;

/** One simulated chain as the demo sees it: its kind and its bones, root first (mesh bone indices). */
struct FDemoChain
{
	FString Kind;
	TArray<int32> Bones;
};

struct FDemoCharacter
{
	USkeletalMesh* Mesh = nullptr;
	USkeletalMeshComponent* Component = nullptr;
	UHostAnimInstance* Instance = nullptr;
	/** The body animation (a run cycle whose swing the script scales with speed). */
	FHostRunCyclePoseSource* Body = nullptr;
	/** The physics node, after the body animation. */
	FAnimNode_QuivaraPhysics* Physics = nullptr;

	/** Imports the FBX and assembles the graph; the preset path becomes the node's PresetFile. */
	bool Load(const FString& FbxPath, const FString& PresetPath, FString& OutError);

	/**
	 * Mesh bone indices of the bones the physics node simulates: names "<kind>_<chain>_<joint>"
	 * with a kind of the node and numeric chain and joint parts. Call after the first evaluation,
	 * when the node has added its jiggle kinds.
	 */
	TSet<int32> FindChainBones() const;

	/** The same bones grouped into chains (kind and chain number), joints in ascending order; chains of one joint are left out. */
	TArray<FDemoChain> FindChains() const;

	/** Sets the body animation's swing for a ground speed, cm/s (0 = standing). */
	void SetBodySpeed(double SpeedCmPerSec);
};
