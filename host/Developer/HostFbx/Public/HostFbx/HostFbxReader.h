// Host-only: reads an FBX file with assimp into engine space. Plugin code never includes this header.
#pragma once

#include "CoreMinimal.h"
#include "HostFbx/HostFbxScene.h"

namespace HostFbx
{
	/** What to read. */
	struct FReadOptions
	{
		bool bReadMeshes = true;
		bool bReadAnimations = true;
		/** Frame rate for sampling takes when the file declares none, frames per second. */
		double FallbackFrameRate = 30.0;
	};

	/**
	 * Reads the file at Path. Bones are the nodes that meshes are skinned to, plus any node between
	 * two of them and the mesh-less nodes below them (end bones); nodes above the skeleton (the
	 * scene root, an armature null) are not bones, their transforms are folded into the root bone.
	 * A file without skin clusters takes its bones from the nodes its takes animate. Returns false,
	 * with a reason in OutError and OutScene empty, when the file is missing, unreadable or holds
	 * no skeleton and no mesh; never throws.
	 */
	HOSTFBX_API bool ReadScene(const FString& Path, FHostFbxScene& OutScene, FString& OutError, const FReadOptions& Options = FReadOptions());

	/**
	 * The engine-space transform of a file-space one: axes turned from the file's frame to the
	 * import target's, the unit scaled to cm, then Y mirrored into the left-handed engine space.
	 * FileMatrix uses the engine's matrix layout (row vectors, translation in the last row).
	 */
	HOSTFBX_API FTransform ConvertTransform(const FMatrix& FileMatrix, const FHostFbxAxisSystem& FileAxes);

	/** The engine-space position of a file-space point, cm. */
	HOSTFBX_API FVector ConvertPosition(const FVector& FilePosition, const FHostFbxAxisSystem& FileAxes);
}
