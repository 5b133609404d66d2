// Makes new, empty IK Rig assets.
#pragma once

#include "CoreMinimal.h"
#include "Factories/Factory.h"
#include "IKRigDefinitionFactory.generated.h"

UCLASS(MinimalAPI, BlueprintType, HideCategories = Object)
class UIKRigDefinitionFactory : public UFactory
{
	GENERATED_BODY()

public:
	IKRIGEDITOR_API UIKRigDefinitionFactory(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

	IKRIGEDITOR_API virtual UObject* FactoryCreateNew(UClass* Class, UObject* InParent, FName Name, EObjectFlags Flags, UObject* Context, FFeedbackContext* Warn) override;
	IKRIGEDITOR_API virtual bool ShouldShowInNewMenu() const override { return true; }
	IKRIGEDITOR_API virtual FText GetDisplayName() const override;
	IKRIGEDITOR_API virtual FString GetDefaultNewAssetName() const override { return TEXT("IK_NewIKRig"); }
};
