// Script-facing saving helpers over FEditorFileUtils.
#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "EditorLoadingAndSavingUtils.generated.h"

class UPackage;

UCLASS(transient)
class UNREALED_API UEditorLoadingAndSavingUtils : public UObject
{
	GENERATED_BODY()

public:
	/** Saves the packages (with bOnlyDirty, the dirty ones); true when all were written. */
	static bool SavePackages(const TArray<UPackage*>& PackagesToSave, bool bOnlyDirty);
	static void GetDirtyContentPackages(TArray<UPackage*>& OutDirtyPackages);
	static void GetDirtyMapPackages(TArray<UPackage*>& OutDirtyPackages);
};
