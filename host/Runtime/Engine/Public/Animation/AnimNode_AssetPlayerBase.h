// The base of nodes that play an animation asset over time: an accumulated play position that the
// update advances and the evaluation samples.
#pragma once

#include "CoreMinimal.h"
#include "UObject/ObjectMacros.h"
#include "Animation/AnimNodeBase.h"
#include "AnimNode_AssetPlayerBase.generated.h"

class UAnimationAsset;

USTRUCT(BlueprintInternalUseOnly)
struct ENGINE_API FAnimNode_AssetPlayerBase : public FAnimNode_Base
{
	GENERATED_BODY()

	FAnimNode_AssetPlayerBase() = default;

	virtual void Initialize_AnyThread(const FAnimationInitializeContext& Context) override;

	/** Advances the play position (UpdateAssetPlayer) and remembers the branch weight. */
	virtual void Update_AnyThread(const FAnimationUpdateContext& Context) override;

	/** Advances the play position by the frame's time. */
	virtual void UpdateAssetPlayer(const FAnimationUpdateContext& Context) {}

	/** The asset played, or null. */
	virtual UAnimationAsset* GetAnimAsset() const { return nullptr; }

	/** Play position, seconds into the asset. */
	virtual float GetAccumulatedTime() const { return InternalTimeAccumulator; }
	virtual void SetAccumulatedTime(float NewTime) { InternalTimeAccumulator = NewTime; }
	virtual float GetCurrentAssetTime() const { return GetAccumulatedTime(); }

	/** Length of the asset played, seconds; 0 without one. */
	virtual float GetCurrentAssetLength() const;

	/** Weight of the branch this node was last updated in. */
	float GetCachedBlendWeight() const { return BlendWeight; }

protected:
	float InternalTimeAccumulator = 0.f;
	float BlendWeight = 0.f;
};
