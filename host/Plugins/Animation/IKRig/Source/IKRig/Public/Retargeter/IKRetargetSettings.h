// Per-chain settings of an IK Retargeter: how each target chain follows its source chain.
#pragma once

#include "CoreMinimal.h"
#include "UObject/ObjectMacros.h"
#include "UObject/Class.h"
#include "IKRetargetSettings.generated.h"

/** How the rotations of a source chain are copied onto the target chain. */
UENUM()
enum class ERetargetRotationMode : uint8
{
	/** Each target bone takes the source rotation at the same relative position along the chain. */
	Interpolated,
	/** Each target bone takes the rotation of the source bone at the same index (the last source bone past its end). */
	OneToOne,
	/** As one-to-one, counted from the chain's end. */
	OneToOneReversed,
	/** Target bones keep their retarget pose. */
	None,
};

/** How the translations of a source chain are copied onto the target chain. */
UENUM()
enum class ERetargetTranslationMode : uint8
{
	/** Target bones keep their own retarget-pose translations (their bone lengths). */
	None,
	/** Source translation deltas scaled by the height ratio of the retarget roots. */
	GloballyScaled,
	/** Source translations as they are. */
	Absolute,
};

USTRUCT(BlueprintType)
struct IKRIG_API FTargetChainFKSettings
{
	GENERATED_BODY()

	/** Whether to copy the shape of the chain from the source skeleton using the Rotation and Translation modes. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "FK Adjustments")
	bool EnableFK = true;

	/** Determines how rotation is copied from the source chain to the target chain. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "FK Adjustments")
	ERetargetRotationMode RotationMode = ERetargetRotationMode::Interpolated;

	/** Range 0 to 1. Default 1. Blends toward the retargeted rotations from the retarget pose. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "FK Adjustments", meta = (ClampMin = "0.0", ClampMax = "1.0", UIMin = "0.0", UIMax = "1.0"))
	float RotationAlpha = 1.f;

	/** Determines how translation is copied from the source chain to the target chain. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "FK Adjustments")
	ERetargetTranslationMode TranslationMode = ERetargetTranslationMode::None;

	/** Range 0 to 1. Default 1. Blends toward the retargeted translations from the retarget pose. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "FK Adjustments", meta = (ClampMin = "0.0", ClampMax = "1.0", UIMin = "0.0", UIMax = "1.0"))
	float TranslationAlpha = 1.f;

	bool operator==(const FTargetChainFKSettings& Other) const
	{
		return EnableFK == Other.EnableFK && RotationMode == Other.RotationMode && RotationAlpha == Other.RotationAlpha
			&& TranslationMode == Other.TranslationMode && TranslationAlpha == Other.TranslationAlpha;
	}
};

/** Settings of one target chain. The engine also has IK and speed-planting settings here; the host retargets FK only. */
USTRUCT(BlueprintType)
struct IKRIG_API FTargetChainSettings
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = Settings)
	FTargetChainFKSettings FK;

	bool operator==(const FTargetChainSettings& Other) const { return FK == Other.FK; }
};
