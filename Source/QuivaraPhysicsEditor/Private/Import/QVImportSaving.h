// What the import steps share: the destination folder check made before anything is created,
// and saving that reports what could not be written instead of taking it as saved.
#pragma once

#include "CoreMinimal.h"

class UPackage;

namespace UE::QVImport
{
	/**
	 * True when DestPath is a content folder assets can be made in (an asset AssetName there would
	 * be a valid package); otherwise false with the error text the import returns.
	 */
	bool CheckDestinationFolder(const FString& DestPath, const FString& AssetName, FString& OutError);

	/**
	 * Saves the packages as the editor's save does without prompting; returns true when all were
	 * written. Otherwise appends ", could not save: " and the asset names of those that were not.
	 */
	bool SavePackages(const TArray<UPackage*>& Packages, FString& Details);

	/** Appends ", could not save: " and the names when there are any. */
	void AppendNotSaved(const TArray<FString>& Names, FString& Details);
}
