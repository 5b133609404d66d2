// The IK Retargeter asset: a source and a target IK Rig, the mapping of target chains to source
// chains with their settings, and one retarget pose per side. Edited through
// UIKRetargeterController in the editor.
#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "UObject/ObjectPtr.h"
#include "Retargeter/IKRetargetSettings.h"
#include "IKRetargeter.generated.h"

class UIKRigDefinition;

UENUM()
enum class ERetargetSourceOrTarget : uint8
{
	Source,
	Target,
};

/** The rotation offset of one bone in a retarget pose. */
USTRUCT()
struct IKRIG_API FIKRetargetPoseBoneOffset
{
	GENERATED_BODY()

	UPROPERTY()
	FName BoneName = NAME_None;

	/** Local rotation offset, applied after the bone's reference local rotation. */
	UPROPERTY()
	FQuat Rotation = FQuat::Identity;
};

/**
 * A retarget pose: the reference pose with per-bone local rotation offsets and a translation of the
 * retarget root. The engine keeps the offsets in a map; the host keeps them in a list (saved with
 * the asset), one entry per bone.
 */
USTRUCT()
struct IKRIG_API FIKRetargetPose
{
	GENERATED_BODY()

	/** Offset of the bone, identity when it has none. */
	FQuat GetDeltaRotationForBone(const FName BoneName) const;
	void SetDeltaRotationForBone(FName BoneName, const FQuat& RotationDelta);

	FVector GetRootTranslationDelta() const { return RootTranslationOffset; }
	void SetRootTranslationDelta(const FVector& TranslationDelta) { RootTranslationOffset = TranslationDelta; }

	const TArray<FIKRetargetPoseBoneOffset>& GetAllDeltaRotations() const { return BoneRotationOffsets; }

	void ResetPose()
	{
		BoneRotationOffsets.Reset();
		RootTranslationOffset = FVector::ZeroVector;
	}

private:
	UPROPERTY()
	FVector RootTranslationOffset = FVector::ZeroVector;

	UPROPERTY()
	TArray<FIKRetargetPoseBoneOffset> BoneRotationOffsets;
};

/**
 * The settings of one target chain and the source chain it follows (None when unmapped). The engine
 * keeps these as objects inside the retargeter; the host keeps a list of values.
 */
USTRUCT()
struct IKRIG_API FRetargetChainMap
{
	GENERATED_BODY()

	UPROPERTY(VisibleAnywhere, Category = "Chain Mapping")
	FName SourceChain = NAME_None;

	UPROPERTY(VisibleAnywhere, Category = "Chain Mapping")
	FName TargetChain = NAME_None;

	UPROPERTY(EditAnywhere, Category = Settings)
	FTargetChainSettings Settings;
};

UCLASS(BlueprintType)
class IKRIG_API UIKRetargeter : public UObject
{
	GENERATED_BODY()

public:
	UIKRetargeter(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

	/** The rig of one side, or null. */
	const UIKRigDefinition* GetIKRig(const ERetargetSourceOrTarget SourceOrTarget) const;
	UIKRigDefinition* GetIKRigWriteable(const ERetargetSourceOrTarget SourceOrTarget) const;

	/** One entry per target chain, in the target rig's chain order. */
	const TArray<FRetargetChainMap>& GetAllChainSettings() const { return ChainSettings; }
	TArray<FRetargetChainMap>& HostGetAllChainSettingsWriteable() { return ChainSettings; }

	/** The entry of a target chain, or null. */
	const FRetargetChainMap* GetChainMapByName(const FName& TargetChainName) const;
	FRetargetChainMap* HostGetChainMapByNameWriteable(const FName& TargetChainName);

	/** The current retarget pose of one side. */
	const FIKRetargetPose& GetCurrentRetargetPose(const ERetargetSourceOrTarget SourceOrTarget) const
	{
		return SourceOrTarget == ERetargetSourceOrTarget::Source ? SourceRetargetPose : TargetRetargetPose;
	}
	FIKRetargetPose& HostGetCurrentRetargetPoseWriteable(const ERetargetSourceOrTarget SourceOrTarget)
	{
		return SourceOrTarget == ERetargetSourceOrTarget::Source ? SourceRetargetPose : TargetRetargetPose;
	}

	void HostSetIKRig(const ERetargetSourceOrTarget SourceOrTarget, UIKRigDefinition* Rig);

private:
	UPROPERTY(EditAnywhere, Category = Source)
	TObjectPtr<UIKRigDefinition> SourceIKRigAsset;

	UPROPERTY(EditAnywhere, Category = Target)
	TObjectPtr<UIKRigDefinition> TargetIKRigAsset;

	UPROPERTY()
	TArray<FRetargetChainMap> ChainSettings;

	UPROPERTY()
	FIKRetargetPose SourceRetargetPose;

	UPROPERTY()
	FIKRetargetPose TargetRetargetPose;
};
