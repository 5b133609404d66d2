#include "Misc/CommandLine.h"
#include "Containers/UnrealString.h"

#include <mutex>

namespace
{
	std::mutex GCommandLineMutex;
	FString GCommandLine;
	bool GCommandLineSet = false;
}

const TCHAR* FCommandLine::Get()
{
	std::lock_guard<std::mutex> Lock(GCommandLineMutex);
	return *GCommandLine;
}

bool FCommandLine::Set(const TCHAR* NewCommandLine)
{
	std::lock_guard<std::mutex> Lock(GCommandLineMutex);
	GCommandLine = NewCommandLine ? NewCommandLine : TEXT("");
	GCommandLineSet = true;
	return true;
}

void FCommandLine::Append(const TCHAR* AppendString)
{
	std::lock_guard<std::mutex> Lock(GCommandLineMutex);
	GCommandLine += AppendString ? AppendString : TEXT("");
}

bool FCommandLine::IsInitialized()
{
	std::lock_guard<std::mutex> Lock(GCommandLineMutex);
	return GCommandLineSet;
}
