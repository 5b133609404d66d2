// What an object's PreSave is told about the save it is about to be part of.
#pragma once

#include "CoreMinimal.h"

class UPackage;

class FObjectPreSaveContext
{
public:
	explicit FObjectPreSaveContext(UPackage* InPackage, const TCHAR* InTargetFilename)
		: Package(InPackage)
		, TargetFilename(InTargetFilename)
	{
	}

	/** The package being saved. */
	UPackage* GetPackage() const { return Package; }
	/** The file the package is written to. */
	const TCHAR* GetTargetFilename() const { return TargetFilename; }
	bool IsProceduralSave() const { return false; }

private:
	UPackage* Package;
	const TCHAR* TargetFilename;
};
