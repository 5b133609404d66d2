// The bones an animation evaluates at one level of detail: a subset of a reference skeleton
// ("required bones"), with the compact pose index space built over it.
#pragma once

#include "CoreMinimal.h"
#include "UObject/ObjectMacros.h"
#include "BoneIndices.h"
#include "ReferenceSkeleton.h"
#include "BoneContainer.generated.h"

class UObject;
class USkeleton;
class USkeletalMesh;
struct FBoneContainer;

/**
 * The required bones of one evaluation. Compact index i names the i-th entry of the required-bone
 * array, which is ascending in reference index, so parents always come before their children.
 */
struct ENGINE_API FBoneContainer
{
	FBoneContainer();

	/**
	 * Host construction from a reference skeleton and a required-bone list (for example an LOD
	 * subset). The list is sorted, made unique and completed with missing ancestors; indices
	 * outside the skeleton are dropped. The reference skeleton must outlive the container.
	 */
	FBoneContainer(const FReferenceSkeleton& InRefSkeleton, const TArray<FBoneIndexType>& InRequiredBoneIndexArray);

	/**
	 * Rebuilds the container for an asset: a USkeletalMesh (its reference skeleton, and its
	 * skeleton for the skeleton index mapping) or a USkeleton. Any other asset leaves it invalid.
	 */
	void InitializeTo(const TArray<FBoneIndexType>& InRequiredBoneIndexArray, UObject& InAsset);

	/** True when built over a reference skeleton with at least one required bone. */
	bool IsValid() const { return RefSkeleton != nullptr && BoneIndicesArray.Num() > 0; }

	UObject* GetAsset() const { return Asset; }
	USkeletalMesh* GetSkeletalMeshAsset() const { return AssetSkeletalMesh; }
	USkeleton* GetSkeletonAsset() const { return AssetSkeleton; }

	const FReferenceSkeleton& GetReferenceSkeleton() const
	{
		check(RefSkeleton != nullptr);
		return *RefSkeleton;
	}

	/** Required bones as reference (mesh pose) indices, ascending: the compact-to-mesh map. */
	const TArray<FBoneIndexType>& GetBoneIndicesArray() const { return BoneIndicesArray; }

	/** One flag per reference bone: 1 when it is required. */
	const TArray<uint8>& GetBoneSwitchArray() const { return BoneSwitchArray; }

	/** Number of bones of the whole reference skeleton, not of the required list. */
	int32 GetNumBones() const { return RefSkeleton ? RefSkeleton->GetNum() : 0; }

	/** Number of required bones: the size of a compact pose. */
	int32 GetCompactPoseNumBones() const { return BoneIndicesArray.Num(); }

	/**
	 * Reference (mesh pose) index of the named bone, found by engine-name comparison ignoring case,
	 * or INDEX_NONE. It does not tell whether the bone is required; MakeCompactPoseIndex does.
	 */
	int32 GetPoseBoneIndexForBoneName(const FName& BoneName) const;

	/** True when the reference bone is required. */
	bool Contains(FBoneIndexType NewIndex) const { return BoneSwitchArray.IsValidIndex(NewIndex) && BoneSwitchArray[NewIndex] != 0; }

	/** Parent in the reference skeleton (mesh pose index space). */
	int32 GetParentBoneIndex(const int32 BoneIndex) const;

	/** Parent in compact space; INDEX_NONE for the root. */
	FCompactPoseBoneIndex GetParentBoneIndex(const FCompactPoseBoneIndex& BoneIndex) const { return CompactPoseParentBones[BoneIndex.GetInt()]; }

	const TArray<FCompactPoseBoneIndex>& GetCompactPoseParentBoneArray() const { return CompactPoseParentBones; }

	/** Parent steps from BoneIndex up to ParentBoneIndex in the reference skeleton, or INDEX_NONE. */
	int32 GetDepthBetweenBones(const int32 BoneIndex, const int32 ParentBoneIndex) const;

	bool BoneIsChildOf(const int32 BoneIndex, const int32 ParentBoneIndex) const;
	bool BoneIsChildOf(const FCompactPoseBoneIndex& BoneIndex, const FCompactPoseBoneIndex& ParentBoneIndex) const;

	/** Compact index of a reference bone, or an invalid index when the bone is not required. */
	FCompactPoseBoneIndex MakeCompactPoseIndex(const FMeshPoseBoneIndex& MeshIndex) const;

	/** Reference index of a compact bone. */
	FMeshPoseBoneIndex MakeMeshPoseIndex(const FCompactPoseBoneIndex& BoneIndex) const { return FMeshPoseBoneIndex(BoneIndicesArray[BoneIndex.GetInt()]); }

	/** Compact index of a bone of the skeleton asset (matched to the mesh by name), or invalid. */
	FCompactPoseBoneIndex GetCompactPoseIndexFromSkeletonIndex(const int32 SkeletonIndex) const;
	FCompactPoseBoneIndex GetCompactPoseIndexFromSkeletonPoseIndex(const FSkeletonPoseBoneIndex& SkeletonIndex) const { return GetCompactPoseIndexFromSkeletonIndex(SkeletonIndex.GetInt()); }

	/** Skeleton asset index of a compact bone, or INDEX_NONE when the skeleton lacks it. */
	int32 GetSkeletonIndex(const FCompactPoseBoneIndex& BoneIndex) const;
	FSkeletonPoseBoneIndex GetSkeletonPoseIndexFromCompactPoseIndex(const FCompactPoseBoneIndex& BoneIndex) const { return FSkeletonPoseBoneIndex(GetSkeletonIndex(BoneIndex)); }
	FSkeletonPoseBoneIndex GetSkeletonPoseIndexFromMeshPoseIndex(const FMeshPoseBoneIndex& MeshIndex) const;
	FMeshPoseBoneIndex GetMeshPoseIndexFromSkeletonPoseIndex(const FSkeletonPoseBoneIndex& SkeletonIndex) const;

	/** Local reference transform of a compact bone. */
	const FTransform& GetRefPoseTransform(const FCompactPoseBoneIndex& BoneIndex) const { return CompactPoseRefPoseBones[BoneIndex.GetInt()]; }

	/** Local reference pose of every reference bone. */
	const TArray<FTransform>& GetRefPoseArray() const { return GetReferenceSkeleton().GetRefBonePose(); }

	/** Local reference pose in compact order. */
	const TArray<FTransform>& GetRefPoseCompactArray() const { return CompactPoseRefPoseBones; }

private:
	void Rebuild(const TArray<FBoneIndexType>& InRequiredBoneIndexArray);

	const FReferenceSkeleton* RefSkeleton = nullptr;
	UObject* Asset = nullptr;
	USkeletalMesh* AssetSkeletalMesh = nullptr;
	USkeleton* AssetSkeleton = nullptr;

	TArray<FBoneIndexType> BoneIndicesArray;
	TArray<uint8> BoneSwitchArray;
	/** Per reference bone: its compact index, or INDEX_NONE. */
	TArray<int32> MeshToCompactIndex;
	TArray<FCompactPoseBoneIndex> CompactPoseParentBones;
	TArray<FTransform> CompactPoseRefPoseBones;
	/** Per compact bone: the skeleton asset's bone of the same name, or INDEX_NONE. */
	TArray<int32> CompactToSkeletonIndex;
	/** Per skeleton asset bone: its compact index, or INDEX_NONE. */
	TArray<int32> SkeletonToCompactIndex;
};

/** A bone chosen by name, resolved against the required bones of an evaluation. */
USTRUCT(BlueprintType)
struct ENGINE_API FBoneReference
{
	GENERATED_BODY()

	/** Name of the bone. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = BoneReference)
	FName BoneName;

	/** Reference (mesh pose) index, set by Initialize; INDEX_NONE when the bone is missing. */
	int32 BoneIndex = INDEX_NONE;

	/** Compact index, set by Initialize; invalid when the bone is not required. */
	FCompactPoseBoneIndex CachedCompactPoseIndex;

	FBoneReference() = default;
	FBoneReference(const FName& InBoneName)
		: BoneName(InBoneName)
	{
	}

	bool operator==(const FBoneReference& Other) const { return BoneName == Other.BoneName; }

	/** Resolves the name; returns true when the bone exists in the reference skeleton. */
	bool Initialize(const FBoneContainer& RequiredBones);

	/** True when the bone exists and is required. */
	bool IsValidToEvaluate(const FBoneContainer& RequiredBones) const;
	bool IsValidToEvaluate() const { return CachedCompactPoseIndex.IsValid(); }

	void InvalidateCachedBoneIndex()
	{
		BoneIndex = INDEX_NONE;
		CachedCompactPoseIndex = FCompactPoseBoneIndex(INDEX_NONE);
	}

	FMeshPoseBoneIndex GetMeshPoseIndex(const FBoneContainer& RequiredBones) const { return FMeshPoseBoneIndex(BoneIndex); }
	FCompactPoseBoneIndex GetCompactPoseIndex(const FBoneContainer& RequiredBones) const { return CachedCompactPoseIndex; }
};
