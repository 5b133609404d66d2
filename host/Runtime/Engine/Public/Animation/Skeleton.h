// The skeleton asset: the bone hierarchy that meshes and animations share.
#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "ReferenceSkeleton.h"
#include "Skeleton.generated.h"

class USkeletalMesh;
class FObjectPreSaveContext;

/**
 * Host: one bone of a reference skeleton as it is saved with a skeleton or mesh asset (the engine
 * serialises the reference skeleton natively; the host saves reflected properties).
 */
USTRUCT()
struct ENGINE_API FHostSavedBone
{
	GENERATED_BODY()

	UPROPERTY()
	FName Name;

	UPROPERTY()
	int32 ParentIndex = INDEX_NONE;

	/** Reference transform relative to the parent, cm. */
	UPROPERTY()
	FTransform LocalTransform = FTransform::Identity;
};

namespace UE::Engine::Host
{
	/** The saved form of a reference skeleton, bone by bone. */
	ENGINE_API void SaveBones(const FReferenceSkeleton& RefSkeleton, TArray<FHostSavedBone>& OutBones);
	/** Rebuilds a reference skeleton from its saved form (bones the modifier refuses are left out). */
	ENGINE_API void LoadBones(const TArray<FHostSavedBone>& Bones, FReferenceSkeleton& OutRefSkeleton);
}

UCLASS(hidecategories = Object, BlueprintType)
class ENGINE_API USkeleton : public UObject
{
	GENERATED_BODY()

public:
	USkeleton(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

	/** Bones of the skeleton with their reference pose. */
	const FReferenceSkeleton& GetReferenceSkeleton() const { return ReferenceSkeleton; }

	/**
	 * Adds every bone of the mesh to the skeleton. An empty skeleton takes the mesh's bones as they
	 * are; otherwise missing bones are appended under their parent (matched by name). Fails, changing
	 * nothing, when the hierarchies disagree: a shared bone with another parent, or a new bone whose
	 * parent the skeleton lacks.
	 */
	bool MergeAllBonesToBoneTree(const USkeletalMesh* InSkelMesh, bool bShowProgress = true);

	/**
	 * Takes the mesh's reference pose for every skeleton bone the mesh also has (matched by name);
	 * bones only the skeleton has keep their pose.
	 */
	void UpdateReferencePoseFromMesh(const USkeletalMesh* InSkelMesh);

	/** Skeleton bone of the same name as a mesh bone, or INDEX_NONE. */
	int32 GetSkeletonBoneIndexFromMeshBoneIndex(const USkeletalMesh* InSkelMesh, const int32 MeshBoneIndex) const;

	/** Mesh bone of the same name as a skeleton bone, or INDEX_NONE. */
	int32 GetMeshBoneIndexFromSkeletonBoneIndex(const USkeletalMesh* InSkelMesh, const int32 SkeletonBoneIndex) const;

	/** The bones are saved in HostSavedBones and read back from it. */
	virtual void PreSave(FObjectPreSaveContext SaveContext) override;
	virtual void PostLoad() override;

protected:
	FReferenceSkeleton ReferenceSkeleton;

	UPROPERTY()
	TArray<FHostSavedBone> HostSavedBones;
};
