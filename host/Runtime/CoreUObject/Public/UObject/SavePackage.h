// The arguments and result of UPackage::SavePackage / UPackage::Save.
#pragma once

#include "CoreMinimal.h"
#include "UObject/ObjectMacros.h"

class FOutputDevice;

enum ESaveFlags
{
	SAVE_None = 0x00000000,
	SAVE_NoError = 0x00000001,
	SAVE_FromAutosave = 0x00000002,
	SAVE_KeepDirty = 0x00000004,
	SAVE_Async = 0x00000010,
	SAVE_Unversioned = 0x00000020,
};

enum class ESavePackageResult
{
	Success,
	Canceled,
	Error,
	MissingFile,
	ReplaceCompletely,
	ContainsEditorOnlyData,
	ReferencedOnlyByEditorOnlyData,
	DifferentContent,
	GenerateStub,
	Timeout,
};

struct COREUOBJECT_API FSavePackageArgs
{
	/** Flags the saved top-level objects must have (RF_Public | RF_Standalone for assets); RF_NoFlags saves every object. */
	EObjectFlags TopLevelFlags = RF_NoFlags;
	/** ESaveFlags. */
	uint32 SaveFlags = SAVE_None;
	/** Where errors go (null: the log). */
	FOutputDevice* Error = nullptr;
	bool bForceByteSwapping = false;
	bool bWarnOfLongFilename = true;
	bool bSlowTask = true;
};

struct COREUOBJECT_API FSavePackageResultStruct
{
	FSavePackageResultStruct() = default;
	FSavePackageResultStruct(ESavePackageResult InResult)
		: Result(InResult)
	{
	}
	bool IsSuccessful() const
	{
		return Result == ESavePackageResult::Success;
	}
	bool operator==(ESavePackageResult Other) const
	{
		return Result == Other;
	}

	ESavePackageResult Result = ESavePackageResult::Error;
	int64 TotalFileSize = 0;
};
