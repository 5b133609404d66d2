// Host-only: reading what a package file holds without loading it (for the asset registry's
// scan). The file format itself is private to the object system.
#pragma once

#include "CoreMinimal.h"
#include "UObject/SoftObjectPath.h"

namespace UE::CoreUObject::Host
{
	/** One top-level object of a package file: its name and its class path. */
	struct FPackageAssetSummary
	{
		FName AssetName;
		FTopLevelAssetPath ClassPath;
	};

	/** The top-level objects of a saved package; false when the file is missing or not a package file. */
	COREUOBJECT_API bool ReadPackageAssetSummary(const FString& Filename, TArray<FPackageAssetSummary>& OutAssets);
}
