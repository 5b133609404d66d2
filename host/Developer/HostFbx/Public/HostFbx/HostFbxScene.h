// Host-only: what an FBX file holds once read and converted into engine space (centimetres,
// X forward, Y right, Z up, left-handed), as the engine's FBX importer converts it. Plugin code
// never includes this header.
#pragma once

#include "CoreMinimal.h"

/**
 * The coordinate frame a file declares in its global settings: each axis as an index (0 = X,
 * 1 = Y, 2 = Z) and a sign, plus the size of one file unit in centimetres. The defaults are the
 * format's own defaults, used for a file that declares nothing.
 */
struct FHostFbxAxisSystem
{
	int32 UpAxis = 1;
	int32 UpAxisSign = 1;
	int32 FrontAxis = 2;
	int32 FrontAxisSign = 1;
	int32 CoordAxis = 0;
	int32 CoordAxisSign = 1;
	/** Centimetres per file unit (100 for a file written in metres). */
	double UnitScaleFactor = 1.0;

	/** True when the three axes are distinct and every sign is +1 or -1. */
	bool IsValid() const;

	/**
	 * The frame the engine's importer converts every file into before it mirrors Y into the
	 * engine's left-handed space: Z up, front -Y, coord +X, right-handed, one unit = 1 cm.
	 */
	static FHostFbxAxisSystem ImportTarget();
};

/** One bone: a node of the file's skeleton. Transforms in engine space, cm. */
struct FHostFbxBone
{
	FName Name;
	/** Index of the parent bone in FHostFbxScene::Bones (lower than the bone's own), INDEX_NONE for the root. */
	int32 ParentIndex = INDEX_NONE;
	/** Reference transform relative to the parent bone (the root: relative to the scene origin). */
	FTransform LocalTransform = FTransform::Identity;
	/** Reference transform in component space. */
	FTransform GlobalTransform = FTransform::Identity;
	/** The bone is a skin cluster of some mesh (it may still carry no weights). */
	bool bIsSkinCluster = false;
	/** Number of vertex weights of the bone's clusters, over all meshes. */
	int32 NumWeights = 0;
};

/** One mesh in its reference (bind) pose, engine space. */
struct FHostFbxMesh
{
	FString Name;
	/** Vertex positions in component space, cm. */
	TArray<FVector> Positions;
	/** Three vertex indices per triangle, wound for the engine's left-handed space. */
	TArray<int32> TriangleIndices;
	/** Box around every vertex. */
	FBox Bounds = FBox(ForceInit);
	/** Names of the bones the mesh is skinned to, in the file's cluster order. */
	TArray<FName> SkinBones;
};

/** One take of the file: per bone, its local transform at evenly spaced frames. */
struct FHostFbxAnimation
{
	FString Name;
	/** Frames per second of the sampled tracks. */
	double FrameRate = 30.0;
	/** Seconds from the first frame to the last. */
	double Duration = 0.0;
	/** Bone of each track (only bones that the take animates). */
	TArray<FName> TrackBoneNames;
	/** Per track, per frame: local transform relative to the parent bone, engine space, cm. */
	TArray<TArray<FTransform>> TrackFrames;

	int32 GetNumFrames() const { return TrackFrames.Num() > 0 ? TrackFrames[0].Num() : 0; }
};

/** Everything read from one file. */
struct FHostFbxScene
{
	FString SourcePath;
	/** The frame the file declared (after the fall-back to defaults for missing or broken settings). */
	FHostFbxAxisSystem FileAxisSystem;
	/** Bones parents first, each bone's subtree right after it, siblings in file order. */
	TArray<FHostFbxBone> Bones;
	TArray<FHostFbxMesh> Meshes;
	TArray<FHostFbxAnimation> Animations;
	/** Box around every mesh, engine space, cm (invalid without meshes). */
	FBox Bounds = FBox(ForceInit);
	/** Things the reader worked around (broken settings, skipped nodes), one line each. */
	TArray<FString> Warnings;

	/** Index of the bone with this name (ignoring case), or INDEX_NONE. */
	int32 FindBoneIndex(const FName& BoneName) const;
};
