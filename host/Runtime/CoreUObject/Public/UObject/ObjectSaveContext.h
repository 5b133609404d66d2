// What an object learns about the save of its package (UObject::PreSave).
#pragma once

#include "CoreTypes.h"
#include "Containers/UnrealString.h"

class FObjectPreSaveContext
{
public:
	FObjectPreSaveContext() = default;
	explicit FObjectPreSaveContext(const FString& InTargetFilename) : TargetFilename(InTargetFilename) {}

	/** The file the package is written to. */
	const FString& GetTargetFilename() const { return TargetFilename; }
	bool IsProceduralSave() const { return false; }

private:
	FString TargetFilename;
};
