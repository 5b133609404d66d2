// Small animation types shared by poses, nodes and animation assets.
#pragma once

#include "CoreMinimal.h"
#include "UObject/ObjectMacros.h"
#include "UObject/Class.h"
#include "AnimTypes.generated.h"

/** Weights at or below this are irrelevant: a node or blend with such a weight is skipped. */
#define ZERO_ANIMWEIGHT_THRESH (0.00001f)

/** Tests on blend weights. */
struct FAnimWeight
{
	/** A weight that contributes: strictly above the threshold. */
	static FORCEINLINE bool IsRelevant(float InWeight) { return InWeight > ZERO_ANIMWEIGHT_THRESH; }

	/** A weight treated as one. */
	static FORCEINLINE bool IsFullWeight(float InWeight) { return InWeight >= (1.f - ZERO_ANIMWEIGHT_THRESH); }

	static FORCEINLINE float GetSmallestRelevantWeight() { return 2.f * ZERO_ANIMWEIGHT_THRESH; }
};

/**
 * Raw keys of one bone track, relative to the bone's parent, cm. Each array holds one key per
 * frame, or a single key that holds for the whole sequence.
 */
USTRUCT(BlueprintType)
struct ENGINE_API FRawAnimSequenceTrack
{
	GENERATED_BODY()

	/** Position keys. */
	UPROPERTY()
	TArray<FVector3f> PosKeys;

	/** Rotation keys. */
	UPROPERTY()
	TArray<FQuat4f> RotKeys;

	/** Scale keys. */
	UPROPERTY()
	TArray<FVector3f> ScaleKeys;

	/** True when any key is not a number. */
	bool ContainsNaN() const;
};
