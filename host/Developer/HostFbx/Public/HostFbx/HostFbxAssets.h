// Host-only: engine assets from a read FBX scene: the reference skeleton, a skeleton and skeletal
// mesh, and animation clips for the host's sampled pose source. Plugin code never includes this header.
#pragma once

#include "CoreMinimal.h"
#include "Templates/SharedPointer.h"
#include "ReferenceSkeleton.h"
#include "HostFbx/HostFbxScene.h"

class UObject;
class USkeleton;
class USkeletalMesh;
class UAnimSequence;
struct FHostAnimationClip;

namespace HostFbx
{
	/**
	 * Fills OutRefSkeleton with the scene's bones and local reference transforms. False, with
	 * OutError set, when the scene has no bones or a bone is refused (empty or repeated name,
	 * more than one root).
	 */
	HOSTFBX_API bool BuildReferenceSkeleton(const FHostFbxScene& Scene, FReferenceSkeleton& OutRefSkeleton, FString& OutError);

	/**
	 * A skeletal mesh holding the scene's skeleton and bounds, with a skeleton asset: Skeleton when
	 * given (the scene's bones are merged into it; a hierarchy that disagrees fails), else a new one
	 * made from the mesh. Null, with OutError set, on failure.
	 */
	HOSTFBX_API USkeletalMesh* CreateSkeletalMesh(const FHostFbxScene& Scene, UObject* Outer, FName Name, USkeleton* Skeleton, FString& OutError);

	/** Reads the file and makes its skeletal mesh (new skeleton asset, transient outer). */
	HOSTFBX_API USkeletalMesh* ImportSkeletalMesh(const FString& Path, FString& OutError);

	/**
	 * An animation sequence of one take for Skeleton, one track per animated bone the skeleton has
	 * (other tracks are left out), in Outer (transient package when null). Null when the index is
	 * out of range, the skeleton is null or the take has no frames.
	 */
	HOSTFBX_API UAnimSequence* CreateAnimSequence(const FHostFbxScene& Scene, int32 AnimationIndex, USkeleton* Skeleton, UObject* Outer, FName Name);

	/** A clip of one take for the host's sampled pose source; null when the index is out of range. */
	HOSTFBX_API TSharedPtr<FHostAnimationClip> MakeAnimationClip(const FHostFbxScene& Scene, int32 AnimationIndex);
}
