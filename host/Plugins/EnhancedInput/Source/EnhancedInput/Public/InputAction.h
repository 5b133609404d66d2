// An input action: a named value a player produces through key mappings (IA_Move: a 2D axis).
#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "InputAction.generated.h"

UENUM(BlueprintType)
enum class EInputActionValueType : uint8
{
	Boolean,
	Axis1D,
	Axis2D,
	Axis3D,
};

UCLASS(BlueprintType)
class ENHANCEDINPUT_API UInputAction : public UObject
{
	GENERATED_BODY()

public:
	UInputAction(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = Description)
	FText ActionDescription;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = Action)
	EInputActionValueType ValueType = EInputActionValueType::Boolean;
};
