#include "Kismet2/CompilerResultsLog.h"

void FCompilerResultsLog::Error(const TCHAR* Message)
{
	++NumErrors;
	Messages.Add(FString(TEXT("Error: ")) + Message);
}

void FCompilerResultsLog::Warning(const TCHAR* Message)
{
	++NumWarnings;
	Messages.Add(FString(TEXT("Warning: ")) + Message);
}

void FCompilerResultsLog::Note(const TCHAR* Message)
{
	Messages.Add(FString(TEXT("Note: ")) + Message);
}
