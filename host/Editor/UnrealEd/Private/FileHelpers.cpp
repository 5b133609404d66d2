#include "FileHelpers.h"
#include "UObject/Package.h"

FEditorFileUtils::EPromptReturnCode FEditorFileUtils::PromptForCheckoutAndSave(const TArray<UPackage*>& PackagesToSave, bool bCheckDirty, bool bPromptToSave,
	TArray<UPackage*>* OutFailedPackages, bool bAlreadyCheckedOut, bool bCanBeDeclined)
{
	bool bAllSaved = true;
	for (UPackage* Package : PackagesToSave)
	{
		if (!Package || (bCheckDirty && !Package->IsDirty()))
		{
			continue;
		}
		bAllSaved = false;
		if (OutFailedPackages)
		{
			OutFailedPackages->Add(Package);
		}
	}
	return bAllSaved ? PR_Success : PR_Failure;
}

void FEditorFileUtils::GetDirtyContentPackages(TArray<UPackage*>& OutDirtyContentPackages)
{
}

void FEditorFileUtils::GetDirtyContentPackages(TArray<UPackage*>& OutDirtyContentPackages, const FShouldIgnorePackageFunctionRef& ShouldIgnorePackage)
{
}

void FEditorFileUtils::GetDirtyWorldPackages(TArray<UPackage*>& OutDirtyPackages)
{
}
