// The skeleton asset: the bone hierarchy that meshes and animations share.
#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "ReferenceSkeleton.h"
#include "HostOnly/HostSavedBones.h"
#include "Skeleton.generated.h"

class USkeletalMesh;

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

	/** The bones go into the saved package with the skeleton and come back when it loads. */
	virtual void PreSave(FObjectPreSaveContext SaveContext) override;
	virtual void PostLoad() override;

protected:
	FReferenceSkeleton ReferenceSkeleton;

private:
	/** Host: the reference skeleton as saved. */
	UPROPERTY()
	TArray<FHostSavedBone> HostSavedBones;
};
