// An arrow showing which way an actor faces (editor aid; draws nothing in the host).
#pragma once

#include "CoreMinimal.h"
#include "Components/PrimitiveComponent.h"
#include "ArrowComponent.generated.h"

UCLASS(ClassGroup = Utility, BlueprintType)
class ENGINE_API UArrowComponent : public UPrimitiveComponent
{
	GENERATED_BODY()

public:
	UArrowComponent(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = ArrowComponent)
	float ArrowSize = 1.f;
};
