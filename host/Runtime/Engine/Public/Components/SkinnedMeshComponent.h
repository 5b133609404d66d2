// A mesh component deformed by bones: holds the mesh asset, the LOD choice and the
// component-space bone transforms of the last evaluation.
#pragma once

#include "CoreMinimal.h"
#include "Components/MeshComponent.h"
#include "Engine/SkeletalMesh.h"
#include "SkinnedMeshComponent.generated.h"

class USkeletalMesh;

/** Space of a bone query. */
namespace EBoneSpaces
{
	enum Type
	{
		/** Set absolute position of bone in world space. */
		WorldSpace,
		/** Set position of bone in components reference frame. */
		ComponentSpace,
	};
}

/** How a mesh's animation ticks while it is not rendered. */
UENUM()
enum class EVisibilityBasedAnimTickOption : uint8
{
	/** Tick the pose and refresh the bones whether rendered or not. */
	AlwaysTickPoseAndRefreshBones,
	/** Tick the pose whether rendered or not; refresh the bones only when rendered. */
	AlwaysTickPose,
	/** Tick only montages and skip the pose while not rendered. */
	OnlyTickMontagesWhenNotRendered,
	/** Tick the pose only when rendered. */
	OnlyTickPoseWhenRendered,
};

UCLASS(abstract)
class ENGINE_API USkinnedMeshComponent : public UMeshComponent
{
	GENERATED_BODY()

public:
	USkinnedMeshComponent(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

	/** Component-space transform of every bone of the mesh's reference skeleton, from the last evaluation. */
	const TArray<FTransform>& GetComponentSpaceTransforms() const { return ComponentSpaceTransforms; }
	int32 GetNumComponentSpaceTransforms() const { return ComponentSpaceTransforms.Num(); }

	/** Number of bones of the mesh, 0 without a mesh. */
	int32 GetNumBones() const;

	/** Mesh bone index by name (ignoring case), or INDEX_NONE. */
	int32 GetBoneIndex(FName BoneName) const;
	FName GetBoneName(int32 BoneIndex) const;
	FName GetParentBone(FName BoneName) const;

	/** World transform of a bone from the last evaluation. */
	FTransform GetBoneTransform(int32 BoneIndex) const { return GetBoneTransform(BoneIndex, GetComponentTransform()); }
	FTransform GetBoneTransform(int32 BoneIndex, const FTransform& LocalToWorld) const;

	FVector GetBoneLocation(FName BoneName, EBoneSpaces::Type Space = EBoneSpaces::WorldSpace) const;
	FQuat GetBoneQuaternion(FName BoneName, EBoneSpaces::Type Space = EBoneSpaces::WorldSpace) const;

	/** Bones are the sockets of a skinned mesh; an unknown name answers the component transform. */
	virtual FTransform GetSocketTransform(FName InSocketName, ERelativeTransformSpace TransformSpace = RTS_World) const override;

	/** Forces an LOD: 0 = automatic (LOD 0 on the host), N = LOD N - 1. */
	void SetForcedLOD(int32 InNewForcedLOD);
	int32 GetForcedLOD() const { return ForcedLodModel; }

	/** LOD index used for this frame. */
	int32 GetPredictedLODLevel() const;

	/** How the animation ticks while the mesh is not rendered (the host always ticks and refreshes). */
	UPROPERTY(EditAnywhere, AdvancedDisplay, BlueprintReadWrite, Category = Optimization)
	EVisibilityBasedAnimTickOption VisibilityBasedAnimTickOption = EVisibilityBasedAnimTickOption::AlwaysTickPoseAndRefreshBones;

protected:
	/** The mesh drawn; set through USkeletalMeshComponent::SetSkeletalMesh. */
	UPROPERTY(EditAnywhere, Category = Mesh)
	USkeletalMesh* SkeletalMeshAsset = nullptr;

	/** Forced LOD, 1-based; 0 = automatic. */
	UPROPERTY(EditAnywhere, Category = LOD)
	int32 ForcedLodModel = 0;

	TArray<FTransform> ComponentSpaceTransforms;

	/** Called when the forced LOD changes. */
	virtual void OnLODChanged() {}
};
