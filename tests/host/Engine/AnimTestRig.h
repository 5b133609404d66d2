// A small biped used by the animation runtime tests: a hip chain with legs, arms, a head and a
// two-joint hair chain. Bone index = order below; positions in cm.
#pragma once

#include "CoreMinimal.h"
#include "ReferenceSkeleton.h"

class USkeletalMesh;
class USkeletalMeshComponent;
class UHostAnimInstance;

namespace AnimTestRig
{
	enum EBone : int32
	{
		Root,
		Pelvis,
		Spine,
		Head,
		ThighL,
		CalfL,
		ThighR,
		CalfR,
		UpperArmL,
		UpperArmR,
		Hair1,
		Hair2,
		NumBones
	};

	/** Fills a reference skeleton with the rig. */
	void BuildReferenceSkeleton(FReferenceSkeleton& OutRefSkeleton);

	/** A mesh with the rig and a skeleton asset made from it; LOD 1 drops the arms. */
	USkeletalMesh* MakeMesh();

	/** A component showing the mesh, animated by a host anim instance (graph still empty). */
	USkeletalMeshComponent* MakeComponent(USkeletalMesh* Mesh);

	/** The component's host anim instance. */
	UHostAnimInstance* GetHostInstance(USkeletalMeshComponent* Component);

	/** True when two transforms agree within Tolerance (rotations compared up to sign). */
	bool NearlyEqual(const FTransform& A, const FTransform& B, double Tolerance = 1e-9);
}
