// IK Rigs, an IK Retargeter and the batch retarget that let a character with its own skeleton
// (on the Mannequin bone names) play the animation of the Mannequin: the rigs' retarget chains
// come from one fixed table, the target's retarget pose is matched to the source's spine and head,
// and the engine's batch retarget copies an Animation Blueprint with the sequences it plays.
#pragma once

#include "CoreMinimal.h"

class IAssetTools;
class UAnimBlueprint;
class UIKRetargeter;
class UIKRetargeterController;
class UIKRigDefinition;
class USkeletalMesh;
struct FReferenceSkeleton;

/** One retarget chain: its name, the bones it runs from and to, and a bone past its end (None when there is none). */
struct FQVRetargetChain
{
	const TCHAR* ChainName;
	const TCHAR* StartBone;
	const TCHAR* EndBone;
	/** Used only to align the retarget pose: the segment from the end bone to this bone is aligned too. */
	const TCHAR* ExtraBone;
};

namespace QVRetarget
{
	/** The chains on the UE5 Mannequin bone names, in the order they are added and set. */
	extern const FQVRetargetChain RetargetChainTable[20];

	/**
	 * A new IK Rig PackagePath/AssetName (made unique) for Mesh, with the retarget root "pelvis" and a
	 * chain for every table row whose start and end bones the mesh has (OutChainCount of them). Not
	 * saved. Null with OutError set on failure; a rig made before the failure is discarded.
	 */
	UIKRigDefinition* CreateIKRigForMesh(IAssetTools& Tools, const FString& PackagePath, const FString& AssetName, USkeletalMesh* Mesh, int32& OutChainCount,
		FString& OutError);

	/**
	 * IK Rigs for both meshes and an IK Retargeter between them in DestPath (names made unique):
	 * chains mapped by exact name, one-to-one FK rotation on every table chain, the target's
	 * retarget pose aligned to the source's spine and head; one LogTemp line; the three packages
	 * saved. Null with OutError set on failure (assets made before it are discarded). Packages that
	 * could not be written are named in OutNotSaved when given (the retargeter is still returned).
	 */
	UIKRetargeter* CreateIKRetargeter(USkeletalMesh* SourceMesh, USkeletalMesh* TargetMesh, const FString& DestPath, const FString& AssetName, FString& OutError,
		TArray<FString>* OutNotSaved = nullptr);

	/**
	 * Gives the target's retarget pose rotation offsets so that each segment of its Spine chain
	 * (continued to neck_01) and Head chain points as the source's does; returns how many bones got
	 * an offset.
	 */
	int32 AlignRetargetPose(UIKRetargeterController* Controller, USkeletalMesh* SourceMesh, USkeletalMesh* TargetMesh);

	/** Component-space reference transform of every bone (a bone whose parent does not precede it keeps its local one). */
	void ComputeComponentSpaceRefPose(const FReferenceSkeleton& RefSkeleton, TArray<FTransform>& Out);

	/**
	 * Copies AnimBlueprint and the animation it references onto TargetMesh's skeleton through the
	 * engine's batch retarget, into DestPath with the suffix "_" + AssetName, and saves what this run
	 * made. Returns the copy this run made (null with OutError set when there is none). OutCount:
	 * the animation assets this run made (the copy itself not counted). Packages that could not be
	 * written are named in OutNotSaved when given.
	 */
	UAnimBlueprint* RunBatchRetarget(UAnimBlueprint* AnimBlueprint, USkeletalMesh* SourceMesh, USkeletalMesh* TargetMesh, UIKRetargeter* Retargeter,
		const FString& DestPath, const FString& AssetName, int32& OutCount, FString& OutError, TArray<FString>* OutNotSaved = nullptr);
}
