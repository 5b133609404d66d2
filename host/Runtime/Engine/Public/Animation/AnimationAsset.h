// The base of animation assets: the skeleton they animate, and what a sample of one is asked for.
#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "UObject/ObjectPtr.h"
#include "AnimationAsset.generated.h"

class USkeleton;

/** What a pose is sampled at: the time in seconds into the asset, and whether it loops. */
struct FAnimExtractContext
{
	/** Seconds from the asset's start. */
	double CurrentTime = 0.0;
	bool bExtractRootMotion = false;
	bool bLooping = false;

	FAnimExtractContext(double InCurrentTime = 0.0, bool InbExtractRootMotion = false, bool InbLooping = false)
		: CurrentTime(InCurrentTime)
		, bExtractRootMotion(InbExtractRootMotion)
		, bLooping(InbLooping)
	{
	}
};

UCLASS(abstract, BlueprintType)
class ENGINE_API UAnimationAsset : public UObject
{
	GENERATED_BODY()

public:
	UAnimationAsset(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

	/** The skeleton whose bones the asset's tracks name. */
	USkeleton* GetSkeleton() const { return Skeleton; }
	void SetSkeleton(USkeleton* NewSkeleton) { Skeleton = NewSkeleton; }

	/** Seconds from the first frame to the last. */
	virtual float GetPlayLength() const { return 0.f; }

private:
	UPROPERTY(AssetRegistrySearchable, Category = Animation, VisibleAnywhere)
	TObjectPtr<USkeleton> Skeleton;
};
