/*
 * Guards both ends of an import: the destination is checked before assets are made, and afterwards
 * packages are saved with failures written into the caller's report text.
 */
#include "Import/QVImportSaving.h"

#include "FileHelpers.h"
#include "Misc/PackageName.h"
#include "UObject/Package.h"

namespace UE::QVImport
{
	bool CheckDestinationFolder(const FString& DestPath, const FString& AssetName, FString& OutError)
	{
		const FString Folder = DestPath.TrimStartAndEnd();
		// The path is refused, not corrected: stray spaces or a trailing slash fail, because
		// callers go on to use DestPath exactly as given. An empty AssetName is replaced by
		// "Asset" just to form a testable package name.
		if (Folder == DestPath && !Folder.IsEmpty() && !Folder.EndsWith(TEXT("/"))
			&& FPackageName::IsValidLongPackageName(Folder / (AssetName.IsEmpty() ? FString(TEXT("Asset")) : AssetName)))
		{
			return true;
		}
		OutError = FString::Printf(TEXT("The import folder \"%s\" is not a content folder. Set it to one such as /Game/Quivara."), *DestPath);
		return false;
	}

	void AppendNotSaved(const TArray<FString>& Names, FString& Details)
	{
		if (Names.Num() > 0)
		{
			Details += TEXT(", could not save: ") + FString::Join(Names, TEXT(", "));
		}
	}

	bool SavePackages(const TArray<UPackage*>& Packages, FString& Details)
	{
		TArray<UPackage*> Failed;
		if (FEditorFileUtils::PromptForCheckoutAndSave(Packages, false, false, &Failed) == FEditorFileUtils::PR_Success)
		{
			return true;
		}
		TArray<FString> Names;
		for (UPackage* Package : Failed)
		{
			Names.AddUnique(FPackageName::GetShortName(Package));
		}
		// A save can end without success and name no package; then all the requested ones are
		// reported.
		if (Names.Num() == 0)
		{
			for (UPackage* Package : Packages)
			{
				if (Package)
				{
					Names.AddUnique(FPackageName::GetShortName(Package));
				}
			}
		}
		AppendNotSaved(Names, Details);
		return false;
	}
}
