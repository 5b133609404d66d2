// Makes new Animation Blueprints: a Blueprint of UAnimBlueprint for a skeleton, with its anim
// graph ("AnimGraph", holding the output pose node) and an event graph, compiled.
#pragma once

#include "CoreMinimal.h"
#include "Factories/Factory.h"
#include "Engine/Blueprint.h"
#include "Animation/AnimInstance.h"
#include "AnimBlueprintFactory.generated.h"

class USkeleton;
class USkeletalMesh;

UCLASS(hidecategories = Object, MinimalAPI)
class UAnimBlueprintFactory : public UFactory
{
	GENERATED_BODY()

public:
	ANIMGRAPH_API UAnimBlueprintFactory(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

	UPROPERTY(EditAnywhere, Category = AnimBlueprintFactory)
	TEnumAsByte<EBlueprintType> BlueprintType = BPTYPE_Normal;

	UPROPERTY(EditAnywhere, Category = AnimBlueprintFactory)
	TSubclassOf<UAnimInstance> ParentClass;

	UPROPERTY(EditAnywhere, Category = AnimBlueprintFactory)
	TObjectPtr<USkeleton> TargetSkeleton;

	UPROPERTY(EditAnywhere, Category = AnimBlueprintFactory)
	TObjectPtr<USkeletalMesh> PreviewSkeletalMesh;

	/** A template Animation Blueprint needs no skeleton. */
	UPROPERTY(EditAnywhere, Category = AnimBlueprintFactory)
	bool bTemplate = false;

	/** Null (with an error in Warn) without a skeleton for a non-template, or for a class that is not an Animation Blueprint. */
	ANIMGRAPH_API virtual UObject* FactoryCreateNew(UClass* Class, UObject* InParent, FName Name, EObjectFlags Flags, UObject* Context,
		FFeedbackContext* Warn, FName CallingContext) override;
	ANIMGRAPH_API virtual UObject* FactoryCreateNew(UClass* Class, UObject* InParent, FName Name, EObjectFlags Flags, UObject* Context,
		FFeedbackContext* Warn) override;
};
