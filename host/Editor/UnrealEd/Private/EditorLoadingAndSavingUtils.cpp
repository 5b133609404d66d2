/*
 * Forwards saving and dirty-package queries to FEditorFileUtils, asking for no prompt, and reduces
 * the save's return code to a bool that is false when a package failed to save.
 */
#include "FileHelpers.h"
#include "UObject/Package.h"

bool UEditorLoadingAndSavingUtils::SavePackages(const TArray<UPackage*>& PackagesToSave, bool bOnlyDirty)
{
	return FEditorFileUtils::PromptForCheckoutAndSave(PackagesToSave, bOnlyDirty, false) == FEditorFileUtils::PR_Success;
}

void UEditorLoadingAndSavingUtils::GetDirtyContentPackages(TArray<UPackage*>& OutDirtyPackages)
{
	FEditorFileUtils::GetDirtyContentPackages(OutDirtyPackages);
}

void UEditorLoadingAndSavingUtils::GetDirtyMapPackages(TArray<UPackage*>& OutDirtyPackages)
{
	FEditorFileUtils::GetDirtyWorldPackages(OutDirtyPackages);
}
