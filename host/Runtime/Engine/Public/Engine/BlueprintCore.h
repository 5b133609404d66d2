// The part of a Blueprint that exists in every build: the class compiled from it.
#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "Templates/SubclassOf.h"
#include "BlueprintCore.generated.h"

UCLASS()
class ENGINE_API UBlueprintCore : public UObject
{
	GENERATED_BODY()

public:
	UBlueprintCore(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

	/** The class made by the last successful compile, "<Name>_C" in the Blueprint's package; null before or after a failed one. */
	UPROPERTY(Transient)
	TSubclassOf<UObject> GeneratedClass;
};
