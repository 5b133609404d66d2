// The component tree of an actor Blueprint (its construction script's components).
#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "SimpleConstructionScript.generated.h"

UCLASS()
class ENGINE_API USimpleConstructionScript : public UObject
{
	GENERATED_BODY()

public:
	USimpleConstructionScript(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());
};
