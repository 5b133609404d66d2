/*
 * Finds modified content packages and saves packages to disk. Both paths share two tests: whether
 * a package is user content, and whether it is a map. The map test splits the dirty lists into
 * content and worlds, and picks the file extension on saving. Saving goes package by package and
 * carries on after a failure.
 */
#include "FileHelpers.h"
#include "Engine/World.h"
#include "Misc/PackageName.h"
#include "UObject/Package.h"
#include "UObject/SavePackage.h"
#include "UObject/UObjectIterator.h"

DEFINE_LOG_CATEGORY_STATIC(LogFileHelpers, Log, All);

namespace
{
	bool IsMapPackage(const UPackage* Package)
	{
		if (Package->ContainsMap())
		{
			return true;
		}
		// A new map may not carry the map flag yet, so a world as the package's asset also counts;
		// SaveOnePackage then sets the flag.
		const UObject* Asset = Package->FindAssetInPackage();
		return Asset && Asset->IsA<UWorld>();
	}

	/** A package of content the user made: under a mount point, not a script, temporary or transient one. */
	bool IsContentPackage(const UPackage* Package)
	{
		if (Package == GetTransientPackage() || Package->HasAnyPackageFlags(PKG_CompiledIn))
		{
			return false;
		}
		// The false leaves out read-only roots, so a package under one is neither listed as dirty
		// nor saved.
		return FPackageName::IsValidLongPackageName(Package->GetName(), false, nullptr);
	}

	bool SaveOnePackage(UPackage* Package)
	{
		if (!IsContentPackage(Package))
		{
			UE_LOG(LogFileHelpers, Error, TEXT("Cannot save %s: it is not a content package"), *Package->GetName());
			return false;
		}
		const bool bMap = IsMapPackage(Package);
		if (bMap)
		{
			Package->SetPackageFlags(PKG_ContainsMap);
		}
		const FString Filename = FPackageName::LongPackageNameToFilename(Package->GetName(),
			bMap ? FPackageName::GetMapPackageExtension() : FPackageName::GetAssetPackageExtension());
		FSavePackageArgs SaveArgs;
		// Every object of the package is written, so nothing the user made is left behind.
		SaveArgs.TopLevelFlags = RF_NoFlags;
		return UPackage::SavePackage(Package, Package->FindAssetInPackage(), *Filename, SaveArgs);
	}

	void CollectDirtyPackages(TArray<UPackage*>& Out, bool bMaps, const FEditorFileUtils::FShouldIgnorePackageFunctionRef* ShouldIgnore)
	{
		for (TObjectIterator<UPackage> It; It; ++It)
		{
			UPackage* Package = *It;
			// Each dirty content package falls in exactly one list: bMaps true takes the maps,
			// false the rest.
			if (!Package->IsDirty() || !IsContentPackage(Package) || IsMapPackage(Package) != bMaps)
			{
				continue;
			}
			if (ShouldIgnore && (*ShouldIgnore)(Package))
			{
				continue;
			}
			Out.Add(Package);
		}
	}
}

FEditorFileUtils::EPromptReturnCode FEditorFileUtils::PromptForCheckoutAndSave(const TArray<UPackage*>& PackagesToSave, bool bCheckDirty, bool bPromptToSave,
	TArray<UPackage*>* OutFailedPackages, bool bAlreadyCheckedOut, bool bCanBeDeclined)
{
	// Stays true when nothing needs saving, so an empty list, or one with just null or skipped
	// clean packages, reports success.
	bool bAllSaved = true;
	for (UPackage* Package : PackagesToSave)
	{
		if (!Package || (bCheckDirty && !Package->IsDirty()))
		{
			continue;
		}
		if (!SaveOnePackage(Package))
		{
			bAllSaved = false;
			if (OutFailedPackages)
			{
				// A failing package that is listed twice is reported once; entries already in the
				// caller's array stay.
				OutFailedPackages->AddUnique(Package);
			}
		}
	}
	return bAllSaved ? PR_Success : PR_Failure;
}

void FEditorFileUtils::GetDirtyContentPackages(TArray<UPackage*>& OutDirtyContentPackages)
{
	CollectDirtyPackages(OutDirtyContentPackages, false, nullptr);
}

void FEditorFileUtils::GetDirtyContentPackages(TArray<UPackage*>& OutDirtyContentPackages, const FShouldIgnorePackageFunctionRef& ShouldIgnorePackage)
{
	CollectDirtyPackages(OutDirtyContentPackages, false, &ShouldIgnorePackage);
}

void FEditorFileUtils::GetDirtyWorldPackages(TArray<UPackage*>& OutDirtyPackages)
{
	CollectDirtyPackages(OutDirtyPackages, true, nullptr);
}
