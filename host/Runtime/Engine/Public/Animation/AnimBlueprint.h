// An Animation Blueprint: a Blueprint whose anim graph compiles to an animation node graph that
// each anim instance of its generated class runs.
#pragma once

#include "CoreMinimal.h"
#include "Engine/Blueprint.h"
#include "AnimBlueprint.generated.h"

class USkeleton;
class UAnimBlueprintGeneratedClass;

UCLASS(BlueprintType)
class ENGINE_API UAnimBlueprint : public UBlueprint
{
	GENERATED_BODY()

public:
	UAnimBlueprint(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

	/** The skeleton the graph animates. */
	UPROPERTY(AssetRegistrySearchable)
	TObjectPtr<USkeleton> TargetSkeleton;

	/** A template works with any skeleton. */
	UPROPERTY(AssetRegistrySearchable)
	bool bIsTemplate = false;

	UAnimBlueprintGeneratedClass* GetAnimBlueprintGeneratedClass() const;

	virtual UClass* GetBlueprintClass() const override;
};
