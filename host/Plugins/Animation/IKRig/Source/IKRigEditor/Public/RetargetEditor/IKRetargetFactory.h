// Makes new IK Retargeter assets (no rigs assigned yet).
#pragma once

#include "CoreMinimal.h"
#include "Factories/Factory.h"
#include "IKRetargetFactory.generated.h"

UCLASS(MinimalAPI, HideCategories = Object)
class UIKRetargetFactory : public UFactory
{
	GENERATED_BODY()

public:
	IKRIGEDITOR_API UIKRetargetFactory(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

	IKRIGEDITOR_API virtual UObject* FactoryCreateNew(UClass* Class, UObject* InParent, FName Name, EObjectFlags Flags, UObject* Context, FFeedbackContext* Warn) override;
	IKRIGEDITOR_API virtual bool ShouldShowInNewMenu() const override { return true; }
	IKRIGEDITOR_API virtual FText GetDisplayName() const override;
	IKRIGEDITOR_API virtual FString GetDefaultNewAssetName() const override { return TEXT("RTG_NewRetargeter"); }
};
