// The file's node tree flattened parents first, with file-space transforms, and the choice of
// which nodes are bones. Private to the reader.
#pragma once

#include "CoreMinimal.h"
#include "HostFbx/HostFbxScene.h"

#include <assimp/scene.h>

namespace HostFbx::Private
{
	/** One node of the file, file space. */
	struct FSceneNode
	{
		const aiNode* Node = nullptr;
		FName Name;
		/** Index of the parent node in the flattened list, INDEX_NONE for the scene root. */
		int32 Parent = INDEX_NONE;
		/** Transform relative to the parent node (row vectors, file units). */
		FMatrix Local = FMatrix::Identity;
		/** Transform relative to the scene (row vectors, file units). */
		FMatrix Global = FMatrix::Identity;
		bool bHasMeshes = false;
		bool bIsBone = false;
		/** Index in the scene's bone list when bIsBone. */
		int32 BoneIndex = INDEX_NONE;
	};

	/** The node tree of a scene, depth first, each node's subtree right after it. */
	struct FSceneGraph
	{
		TArray<FSceneNode> Nodes;

		/** Flattens the scene's tree and computes every global transform. */
		void Build(const aiScene& Scene);

		/**
		 * Marks the bones. Seeds are the skinned (or, without skinning, animated) node names; added
		 * are nodes between two seeds, mesh-less nodes below seeds, and, when the seeds hang from
		 * several separate branches, the nodes joining them up to their lowest common ancestor
		 * below the scene root. False, with OutError set, when that ancestor is the scene root.
		 */
		bool SelectBones(const TSet<FName>& SeedNames, FString& OutError);

		/** Nearest bone among the proper ancestors of a node, INDEX_NONE when none (node indices). */
		int32 FindParentBoneNode(int32 NodeIndex) const;

		/** Node index by name (names compare ignoring case), INDEX_NONE when missing. */
		int32 FindNode(const FName& Name) const;
	};

	/** The engine's row-vector layout of an assimp (column-vector) matrix. */
	FMatrix ToEngineLayout(const aiMatrix4x4& Matrix);
}
