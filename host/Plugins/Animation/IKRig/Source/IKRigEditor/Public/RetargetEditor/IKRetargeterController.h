// Edits an IK Retargeter asset: its rigs, the mapping of target chains to source chains with their
// settings, and the retarget poses. One controller per asset.
#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "UObject/WeakObjectPtrTemplates.h"
#include "Retargeter/IKRetargeter.h"
#include "Retargeter/IKRetargetSettings.h"
#include "IKRetargeterController.generated.h"

class UIKRigDefinition;

/** How AutoMapChains pairs target chains with source chains. */
UENUM()
enum class EAutoMapChainType : uint8
{
	/** A source chain of exactly the same name (engine-name comparison, ignoring case). */
	Exact,
	/** The most similar name; the host maps exact names only. */
	Fuzzy,
	/** Every target chain unmapped. */
	Clear,
};

UCLASS(BlueprintType)
class IKRIGEDITOR_API UIKRetargeterController : public UObject
{
	GENERATED_BODY()

public:
	UIKRetargeterController(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

	/** The controller of the retargeter (made on first use), or null for a null retargeter. */
	static UIKRetargeterController* GetController(const UIKRetargeter* InRetargeterAsset);

	UIKRetargeter* GetAsset() const;

	/**
	 * Assigns the rig of one side. The target side gets one chain mapping per target chain (keeping
	 * the mappings and settings of chains it had before); mappings to source chains the new source
	 * rig lacks are cleared.
	 */
	void SetIKRig(const ERetargetSourceOrTarget SourceOrTarget, UIKRigDefinition* IKRig) const;
	const UIKRigDefinition* GetIKRig(const ERetargetSourceOrTarget SourceOrTarget) const;

	/** Pairs chains; with bForceRemap every target chain is paired again, otherwise only unmapped ones. */
	void AutoMapChains(const EAutoMapChainType AutoMapType, const bool bForceRemap) const;

	/** The source chain a target chain follows, None when unmapped or unknown. */
	FName GetSourceChain(const FName& TargetChainName) const;

	/** Settings of a target chain; the defaults for a chain the target rig does not have. */
	FTargetChainSettings GetRetargetChainSettings(const FName& TargetChainName) const;

	/** Replaces the settings of a target chain; false (nothing changed) for a chain the target rig does not have. */
	bool SetRetargetChainSettings(const FName& TargetChainName, const FTargetChainSettings& Settings) const;

	/** Sets a bone's local rotation offset in the current retarget pose of one side. */
	void SetRotationOffsetForRetargetPoseBone(const FName& BoneName, const FQuat& RotationOffset, const ERetargetSourceOrTarget SkeletonMode) const;
	FQuat GetRotationOffsetForRetargetPoseBone(const FName& BoneName, const ERetargetSourceOrTarget SkeletonMode) const;

private:
	TWeakObjectPtr<UIKRetargeter> Asset;
};
