// The base of animations that play over time (sequences, and in the engine also montages).
#pragma once

#include "CoreMinimal.h"
#include "Animation/AnimationAsset.h"
#include "AnimSequenceBase.generated.h"

struct FAnimationPoseData;

UCLASS(abstract, BlueprintType)
class ENGINE_API UAnimSequenceBase : public UAnimationAsset
{
	GENERATED_BODY()

public:
	UAnimSequenceBase(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

	/** Number for tweaking playback rate of this animation globally. */
	UPROPERTY(EditAnywhere, Category = Animation)
	float RateScale = 1.f;

	/** Whether the animation loops where the player does not say. */
	UPROPERTY(EditAnywhere, Category = Animation)
	bool bLoop = false;

	/** Samples the local-space pose at the context's time; bones without a track keep the reference pose. */
	virtual void GetAnimationPose(FAnimationPoseData& OutAnimationPoseData, const FAnimExtractContext& ExtractionContext) const;
};
