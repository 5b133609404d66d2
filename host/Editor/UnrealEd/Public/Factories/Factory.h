// UFactory: makes new assets of a class (FactoryCreateNew) or imports them from files
// (FactoryCreateFile). Asset tools hand a factory the package to make the asset in.
#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "Templates/SubclassOf.h"
#include "Factory.generated.h"

class FFeedbackContext;

UCLASS(abstract)
class UNREALED_API UFactory : public UObject
{
	GENERATED_BODY()

public:
	UFactory(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

	/** The class of the assets this factory makes. */
	UPROPERTY()
	TSubclassOf<UObject> SupportedClass;

	/** File formats ("fbx;FBX meshes") for import factories. */
	UPROPERTY()
	TArray<FString> Formats;

	UPROPERTY()
	int32 ImportPriority = 100;

	bool bCreateNew = false;
	bool bEditAfterNew = false;
	bool bEditorImport = false;
	bool bText = false;

	/** Makes a new asset named InName in InParent; null when it cannot. The base makes nothing. */
	virtual UObject* FactoryCreateNew(UClass* InClass, UObject* InParent, FName InName, EObjectFlags Flags, UObject* Context, FFeedbackContext* Warn);
	virtual UObject* FactoryCreateNew(UClass* InClass, UObject* InParent, FName InName, EObjectFlags Flags, UObject* Context, FFeedbackContext* Warn,
		FName CallingContext);
	/** Imports Filename into a new asset named InName in InParent. The base imports nothing. */
	virtual UObject* FactoryCreateFile(UClass* InClass, UObject* InParent, FName InName, EObjectFlags Flags, const FString& Filename, const TCHAR* Parms,
		FFeedbackContext* Warn, bool& bOutOperationCanceled);

	virtual bool CanCreateNew() const;
	virtual bool ShouldShowInNewMenu() const;
	/** Asks the user for options; the host has no dialogs, so options stay as set. */
	virtual bool ConfigureProperties();
	virtual bool FactoryCanImport(const FString& Filename);
	virtual FText GetDisplayName() const;
	virtual FString GetDefaultNewAssetName() const;
	virtual UClass* ResolveSupportedClass();
	UClass* GetSupportedClass() const;
	bool DoesSupportClass(UClass* Class);
};
