// Plays an animation sequence: the update advances the play position by the frame time (scaled
// by the play rate and the sequence's rate scale), looping or holding at the end; the evaluation
// samples the sequence there. A sequence made for another skeleton plays as the reference pose.
#pragma once

#include "CoreMinimal.h"
#include "UObject/ObjectMacros.h"
#include "UObject/ObjectPtr.h"
#include "Animation/AnimNode_AssetPlayerBase.h"
#include "AnimNode_SequencePlayer.generated.h"

class UAnimSequenceBase;

USTRUCT(BlueprintInternalUseOnly)
struct ANIMGRAPHRUNTIME_API FAnimNode_SequencePlayerBase : public FAnimNode_AssetPlayerBase
{
	GENERATED_BODY()

	FAnimNode_SequencePlayerBase() = default;

	virtual void Initialize_AnyThread(const FAnimationInitializeContext& Context) override;
	virtual void UpdateAssetPlayer(const FAnimationUpdateContext& Context) override;
	virtual void Evaluate_AnyThread(FPoseContext& Output) override;
	virtual void GatherDebugData(FNodeDebugData& DebugData) override;
	virtual UAnimationAsset* GetAnimAsset() const override;

	/** The sequence played, or null. */
	virtual UAnimSequenceBase* GetSequence() const { return nullptr; }
	virtual float GetPlayRate() const { return 1.f; }
	virtual float GetStartPosition() const { return 0.f; }
	virtual bool IsLooping() const { return true; }
};

USTRUCT(BlueprintInternalUseOnly)
struct ANIMGRAPHRUNTIME_API FAnimNode_SequencePlayer : public FAnimNode_SequencePlayerBase
{
	GENERATED_BODY()

	/** The animation sequence asset to play. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = Settings, meta = (PinHiddenByDefault))
	TObjectPtr<UAnimSequenceBase> Sequence;

	/** The play rate multiplier. Can be negative, which will cause the animation to play in reverse. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = Settings, meta = (PinHiddenByDefault))
	float PlayRate = 1.f;

	/** Should the animation loop back to the start when it reaches the end? */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = Settings, meta = (PinHiddenByDefault))
	bool bLoopAnimation = true;

	/** The start position [range: 0 - sequence length] to use when initializing. When looping, play will still jump back to the beginning when reaching the end. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = Settings, meta = (PinHiddenByDefault))
	float StartPosition = 0.f;

	FAnimNode_SequencePlayer() = default;

	bool SetSequence(UAnimSequenceBase* InSequence);

	virtual UAnimSequenceBase* GetSequence() const override;
	virtual float GetPlayRate() const override { return PlayRate; }
	virtual float GetStartPosition() const override { return StartPosition; }
	virtual bool IsLooping() const override { return bLoopAnimation; }
};
