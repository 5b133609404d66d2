// The IK Rig asset: a copy of a skeleton's hierarchy and reference pose, a retarget root and named
// bone chains (the retarget definition). Edited through UIKRigController in the editor.
#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "UObject/SoftObjectPtr.h"
#include "BoneContainer.h"
#include "IKRigDefinition.generated.h"

class USkeletalMesh;
struct FReferenceSkeleton;

/** A run of bones from StartBone down to EndBone (EndBone's ancestors up to StartBone). */
USTRUCT(BlueprintType)
struct IKRIG_API FBoneChain
{
	GENERATED_BODY()

	FBoneChain() = default;
	FBoneChain(FName InName, const FName& InStartBone, const FName& InEndBone)
		: ChainName(InName)
	{
		StartBone.BoneName = InStartBone;
		EndBone.BoneName = InEndBone;
	}

	UPROPERTY(VisibleAnywhere, Category = BoneChain)
	FName ChainName = NAME_None;

	UPROPERTY(VisibleAnywhere, Category = BoneChain)
	FBoneReference StartBone;

	UPROPERTY(VisibleAnywhere, Category = BoneChain)
	FBoneReference EndBone;

	UPROPERTY(VisibleAnywhere, Category = IK)
	FName IKGoalName = NAME_None;
};

/** The retarget root and chains of a rig, in the order they were added. */
USTRUCT()
struct IKRIG_API FRetargetDefinition
{
	GENERATED_BODY()

	UPROPERTY(VisibleAnywhere, Category = RetargetDefinition)
	FName RootBone = NAME_None;

	UPROPERTY(VisibleAnywhere, Category = RetargetDefinition)
	TArray<FBoneChain> BoneChains;

	/** The chain of that name (engine-name comparison), or null. */
	FBoneChain* GetEditableBoneChainByName(FName ChainName);
	const FBoneChain* GetBoneChainByName(FName ChainName) const;
};

/** The rig's copy of a skeleton: names, parents and the component-space reference pose. */
USTRUCT()
struct IKRIG_API FIKRigSkeleton
{
	GENERATED_BODY()

	UPROPERTY()
	TArray<FName> BoneNames;

	UPROPERTY()
	TArray<int32> ParentIndices;

	/** Component-space reference transform of every bone, cm. */
	UPROPERTY()
	TArray<FTransform> RefPoseGlobal;

	/** Copies the reference skeleton. */
	void SetInputSkeleton(const FReferenceSkeleton& RefSkeleton);

	/** Index of the bone (engine-name comparison), or INDEX_NONE. */
	int32 GetBoneIndexFromName(const FName InName) const;

	/** True when Ancestor is BoneIndex or above it. */
	bool IsSelfOrAncestorOf(int32 Ancestor, int32 BoneIndex) const;

	void Reset();
};

UCLASS(BlueprintType)
class IKRIG_API UIKRigDefinition : public UObject
{
	GENERATED_BODY()

public:
	UIKRigDefinition(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

	/** The mesh the rig was made for (kept by path, as the editor's preview mesh). */
	UPROPERTY(AssetRegistrySearchable, EditAnywhere, Category = PreviewMesh)
	TSoftObjectPtr<USkeletalMesh> PreviewSkeletalMesh;

	const FIKRigSkeleton& GetSkeleton() const { return Skeleton; }
	FIKRigSkeleton& GetSkeletonWriteable() { return Skeleton; }

	const TArray<FBoneChain>& GetRetargetChains() const { return RetargetDefinition.BoneChains; }
	const FName& GetRetargetRoot() const { return RetargetDefinition.RootBone; }
	const FBoneChain* GetRetargetChainByName(FName ChainName) const { return RetargetDefinition.GetBoneChainByName(ChainName); }

	USkeletalMesh* GetPreviewMesh() const;

	FRetargetDefinition& HostGetRetargetDefinitionWriteable() { return RetargetDefinition; }

private:
	UPROPERTY()
	FIKRigSkeleton Skeleton;

	UPROPERTY()
	FRetargetDefinition RetargetDefinition;
};
