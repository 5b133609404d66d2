// Meshes for the retarget tests: variants of the Mannequin made in code (bones left out, a bone
// renamed, a spine bent) and the sample Hero read from its FBX file, each in a package of its own.
#pragma once

#include "CoreMinimal.h"
#include "Templates/Function.h"

class USkeletalMesh;
class USkeleton;
struct FReferenceSkeleton;

namespace RetargetTest
{
	/**
	 * A mesh /Game/<Folder>/<Name> with its own skeleton (<Name>_Skeleton beside it) holding the
	 * Mannequin's bones for which Keep is true (a bone left out takes its children with it), renamed
	 * by Rename, and each spine bone (spine_01..spine_05) bent forward by SpineBendDeg about its parent.
	 */
	USkeletalMesh* MakeMannequinVariant(const FString& Folder, const FString& Name, TFunction<bool(const FString&)> Keep, TFunction<FString(const FString&)> Rename,
		double SpineBendDeg = 0.0);

	/** The sample Hero (samples/Hero/Hero.fbx) as /Game/<Folder>/Hero with its own skeleton Hero_Skeleton. */
	USkeletalMesh* ImportHero(const FString& Folder);

	/** True for the Mannequin's finger and thumb bones. */
	bool IsFingerBone(const FString& Bone);

	/** Component-space position of a bone in a mesh's reference pose, cm. */
	FVector RefPosition(const USkeletalMesh& Mesh, FName Bone);
}
