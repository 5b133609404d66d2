// The reference skeleton of a mesh or skeleton asset: bone names, parents and the local
// reference pose. Built through FReferenceSkeletonModifier, which checks every bone it adds.
#pragma once

#include "CoreMinimal.h"
#include "BoneIndices.h"

class USkeleton;

/** One bone of a reference skeleton: its name and the index of its parent (INDEX_NONE for the root). */
struct FMeshBoneInfo
{
	/** Bone name; compared as an engine name, ignoring case. */
	FName Name;

	/** Index of the parent bone, always lower than the bone's own index; INDEX_NONE for the root. */
	int32 ParentIndex;

#if WITH_EDITORONLY_DATA
	/** Name as it was written in the imported file. */
	FString ExportName;
#endif

	FMeshBoneInfo()
		: Name(NAME_None)
		, ParentIndex(INDEX_NONE)
	{
	}

	FMeshBoneInfo(const FName& InName, const FString& InExportName, int32 InParentIndex)
		: Name(InName)
		, ParentIndex(InParentIndex)
#if WITH_EDITORONLY_DATA
		, ExportName(InExportName)
#endif
	{
	}

	bool operator==(const FMeshBoneInfo& B) const { return Name == B.Name; }
};

/**
 * Bones of a skeleton in parent-first order with their local reference pose.
 * The engine distinguishes "raw" bones (imported) from "final" bones (raw plus virtual bones);
 * the host has no virtual bones, so both views hold the same bones.
 */
struct ENGINE_API FReferenceSkeleton
{
	FReferenceSkeleton() = default;

	/** Number of bones (final view). */
	int32 GetNum() const { return RefBoneInfo.Num(); }

	/** Number of imported bones. */
	int32 GetRawBoneNum() const { return RefBoneInfo.Num(); }

	const TArray<FMeshBoneInfo>& GetRefBoneInfo() const { return RefBoneInfo; }
	const TArray<FMeshBoneInfo>& GetRawRefBoneInfo() const { return RefBoneInfo; }

	/** Local reference transform of every bone (relative to its parent), cm. */
	const TArray<FTransform>& GetRefBonePose() const { return RefBonePose; }
	const TArray<FTransform>& GetRawRefBonePose() const { return RefBonePose; }

	bool IsValidIndex(int32 Index) const { return RefBoneInfo.IsValidIndex(Index); }
	bool IsValidRawIndex(int32 Index) const { return RefBoneInfo.IsValidIndex(Index); }

	FName GetBoneName(const int32 BoneIndex) const { return RefBoneInfo[BoneIndex].Name; }
	int32 GetParentIndex(const int32 BoneIndex) const { return RefBoneInfo[BoneIndex].ParentIndex; }
	int32 GetRawParentIndex(const int32 BoneIndex) const { return RefBoneInfo[BoneIndex].ParentIndex; }

	/** Index of the bone with this name (engine-name comparison, ignoring case), or INDEX_NONE. */
	int32 FindBoneIndex(const FName& BoneName) const;
	int32 FindRawBoneIndex(const FName& BoneName) const { return FindBoneIndex(BoneName); }

	/** True when ParentBoneIndex is a proper ancestor of ChildBoneIndex. */
	bool BoneIsChildOf(const int32 ChildBoneIndex, const int32 ParentBoneIndex) const;

	/** Number of parent steps from BoneIndex up to ParentBoneIndex; INDEX_NONE when it is no ancestor. */
	int32 GetDepthBetweenBones(const int32 BoneIndex, const int32 ParentBoneIndex) const;

	/** Fills Children with the bones whose parent is ParentBoneIndex; returns their count. */
	int32 GetDirectChildBones(int32 ParentBoneIndex, TArray<int32>& Children) const;

	/**
	 * Sorts the array ascending, drops duplicates and indices outside the skeleton, and adds every
	 * missing ancestor, so the result is a valid required-bone list (parents before children).
	 */
	void EnsureParentsExistAndSort(TArray<FBoneIndexType>& InOutBoneUnsortedArray) const;

	/** Removes every bone. */
	void Empty(int32 Size = 0);

	friend struct FReferenceSkeletonModifier;

private:
	TArray<FMeshBoneInfo> RefBoneInfo;
	TArray<FTransform> RefBonePose;
};

/**
 * Edits a reference skeleton. Bones are added parents first; a bone whose name is None or taken,
 * or whose parent does not exist yet, is refused with an error in LogAnimation and not added.
 */
struct ENGINE_API FReferenceSkeletonModifier
{
	/** The skeleton is accepted as the engine's modifier takes it; the host's checks need only the reference skeleton. */
	FReferenceSkeletonModifier(FReferenceSkeleton& InRefSkel, const USkeleton* /*InSkeleton*/)
		: RefSkeleton(InRefSkel)
	{
	}
	~FReferenceSkeletonModifier() = default;

	FReferenceSkeletonModifier(const FReferenceSkeletonModifier&) = delete;
	FReferenceSkeletonModifier& operator=(const FReferenceSkeletonModifier&) = delete;

	/** Appends a bone with its local reference transform. Only the first bone may be a root unless bAllowMultipleRoots. */
	void Add(const FMeshBoneInfo& BoneInfo, const FTransform& BonePose, const bool bAllowMultipleRoots = false);

	/** Replaces the local reference transform of an existing bone. */
	void UpdateRefPoseTransform(const int32 BoneIndex, const FTransform& BonePose);

	int32 FindBoneIndex(const FName& BoneName) const { return RefSkeleton.FindBoneIndex(BoneName); }
	const TArray<FMeshBoneInfo>& GetRefBoneInfo() const { return RefSkeleton.GetRefBoneInfo(); }
	const FReferenceSkeleton& GetReferenceSkeleton() const { return RefSkeleton; }

private:
	FReferenceSkeleton& RefSkeleton;
};
