// Edits an IK Rig asset: its skeleton (from a mesh), retarget root and retarget chains. One
// controller per asset.
#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "UObject/WeakObjectPtrTemplates.h"
#include "IKRigController.generated.h"

class UIKRigDefinition;
class USkeletalMesh;
struct FBoneChain;

UCLASS(BlueprintType)
class IKRIGEDITOR_API UIKRigController : public UObject
{
	GENERATED_BODY()

public:
	UIKRigController(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

	/** The controller of the rig (made on first use), or null for a null rig. */
	static UIKRigController* GetController(const UIKRigDefinition* InIKRigDefinition);

	/** The rig this controller edits. */
	UIKRigDefinition* GetAsset() const;

	/** Copies the mesh's skeleton into the rig and makes it the preview mesh; false (nothing changed) for a null mesh. */
	bool SetSkeletalMesh(USkeletalMesh* SkeletalMesh, bool bTransact = false) const;
	USkeletalMesh* GetSkeletalMesh() const;

	/** Sets the retarget root; false when the rig's skeleton has no such bone. */
	bool SetRetargetRoot(const FName RootBoneName) const;
	FName GetRetargetRoot() const;

	/**
	 * Adds a retarget chain and returns its name: ChainName, or when taken ChainName with "_N"
	 * appended for the smallest free N >= 1. The bones are not checked (a chain may name bones the
	 * skeleton lacks; the retargeter then skips it). None for a None chain name.
	 */
	FName AddRetargetChain(const FName ChainName, const FName StartBoneName, const FName EndBoneName, const FName GoalName) const;

	/** Removes a chain; false when there is none of that name. */
	bool RemoveRetargetChain(const FName ChainName) const;

	const TArray<FBoneChain>& GetRetargetChains() const;

private:
	TWeakObjectPtr<UIKRigDefinition> Asset;
};
