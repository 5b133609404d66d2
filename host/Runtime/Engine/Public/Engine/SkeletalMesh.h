// The skeletal mesh asset: its reference skeleton, its skeleton asset and its LOD settings.
// The host keeps no render geometry; bounds are stored as imported.
#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "ReferenceSkeleton.h"
#include "BoneContainer.h"
#include "Animation/Skeleton.h"
#include "Animation/AnimInstance.h"
#include "Templates/SubclassOf.h"
#include "SkeletalMesh.generated.h"

class USkeleton;

/** Settings of one level of detail. */
USTRUCT()
struct ENGINE_API FSkeletalMeshLODInfo
{
	GENERATED_BODY()

	/** Bones dropped at this LOD, with all their children; dropped bones stay dropped at higher LODs. */
	UPROPERTY(EditAnywhere, Category = ReductionSettings)
	TArray<FBoneReference> BonesToRemove;

	/** Screen size below which this LOD is used (informative only: the host picks LODs by forced LOD). */
	UPROPERTY(EditAnywhere, Category = SkeletalMeshLODInfo)
	float ScreenSize = 1.f;
};

/** Properties of a skeletal mesh that the engine's asynchronous build may hold. */
enum class ESkeletalMeshAsyncProperties : uint64
{
	None = 0,
	Skeleton = 1ull << 0,
	RefSkeleton = 1ull << 1,
	PostProcessAnimBlueprint = 1ull << 20,
	All = ~0ull,
};

enum class ESkinnedAssetAsyncPropertyLockType
{
	None = 0,
	ReadOnly = 1,
	WriteOnly = 2,
	ReadWrite = 3,
};

UCLASS(hidecategories = Object, BlueprintType)
class ENGINE_API USkeletalMesh : public UObject
{
	GENERATED_BODY()

public:
	/** A new mesh has one LOD that keeps every bone. */
	USkeletalMesh(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

	USkeleton* GetSkeleton() { return Skeleton; }
	const USkeleton* GetSkeleton() const { return Skeleton; }
	void SetSkeleton(USkeleton* InSkeleton) { Skeleton = InSkeleton; }

	/** The mesh's own bones and reference pose; edit with FReferenceSkeletonModifier. */
	FReferenceSkeleton& GetRefSkeleton() { return RefSkeleton; }
	const FReferenceSkeleton& GetRefSkeleton() const { return RefSkeleton; }

	int32 GetLODNum() const { return LODInfo.Num(); }
	FSkeletalMeshLODInfo& AddLODInfo();
	FSkeletalMeshLODInfo* GetLODInfo(int32 Index) { return LODInfo.IsValidIndex(Index) ? &LODInfo[Index] : nullptr; }
	const FSkeletalMeshLODInfo* GetLODInfo(int32 Index) const { return LODInfo.IsValidIndex(Index) ? &LODInfo[Index] : nullptr; }
	TArray<FSkeletalMeshLODInfo>& GetLODInfoArray() { return LODInfo; }

	/**
	 * The anim instance class run after the main animation of every component showing this mesh
	 * (its linked input pose is that animation's output). Components pick a change up when their
	 * animation is next initialised.
	 */
	/** Waits until an asynchronous build releases the properties; the host builds meshes synchronously, so it returns at once. */
	void WaitUntilAsyncPropertyReleased(ESkeletalMeshAsyncProperties AsyncProperties,
		ESkinnedAssetAsyncPropertyLockType LockType = ESkinnedAssetAsyncPropertyLockType::ReadWrite) const
	{
	}

	void SetPostProcessAnimBlueprint(TSubclassOf<UAnimInstance> InPostProcessAnimBlueprint);
	TSubclassOf<UAnimInstance> GetPostProcessAnimBlueprint() const { return PostProcessAnimBlueprint; }

	/** Bounds of the imported geometry, component space, cm (zero extent until geometry is imported). */
	FBoxSphereBounds GetImportedBounds() const { return ImportedBounds; }
	void SetImportedBounds(const FBoxSphereBounds& InBounds) { ImportedBounds = InBounds; }

	/**
	 * Host: the required bones of an LOD (ascending reference indices, parents included): every
	 * bone except those removed at this or a lower LOD, and their children. An index past the last
	 * LOD uses the last one.
	 */
	void HostGetRequiredBones(int32 LODIndex, TArray<FBoneIndexType>& OutRequiredBones) const;

	/** The bones and bounds are saved in the Host… properties and read back from them. */
	virtual void PreSave(FObjectPreSaveContext SaveContext) override;
	virtual void PostLoad() override;

private:
	UPROPERTY()
	USkeleton* Skeleton = nullptr;

	FReferenceSkeleton RefSkeleton;

	UPROPERTY(EditAnywhere, Category = SkeletalMesh)
	TSubclassOf<UAnimInstance> PostProcessAnimBlueprint;

	UPROPERTY(EditAnywhere, Category = LevelOfDetail)
	TArray<FSkeletalMeshLODInfo> LODInfo;

	FBoxSphereBounds ImportedBounds = FBoxSphereBounds(ForceInit);

	UPROPERTY()
	TArray<FHostSavedBone> HostSavedBones;

	UPROPERTY()
	FVector HostSavedBoundsOrigin = FVector::ZeroVector;

	UPROPERTY()
	FVector HostSavedBoundsExtent = FVector::ZeroVector;

	UPROPERTY()
	double HostSavedSphereRadius = 0.0;
};
