// What a Blueprint compile reports: its error and warning lines.
#pragma once

#include "CoreMinimal.h"

class UNREALED_API FCompilerResultsLog
{
public:
	FCompilerResultsLog() = default;

	int32 NumErrors = 0;
	int32 NumWarnings = 0;
	/** The lines in order, "Error: ..." / "Warning: ..." / "Note: ...". */
	TArray<FString> Messages;
	bool bSilentMode = false;

	void Error(const TCHAR* Message);
	void Warning(const TCHAR* Message);
	void Note(const TCHAR* Message);
};
