#include "Logging/LogVerbosity.h"
#include "Containers/UnrealString.h"

const TCHAR* ToString(ELogVerbosity::Type Verbosity)
{
	switch (Verbosity & ELogVerbosity::VerbosityMask)
	{
	case ELogVerbosity::NoLogging: return TEXT("NoLogging");
	case ELogVerbosity::Fatal: return TEXT("Fatal");
	case ELogVerbosity::Error: return TEXT("Error");
	case ELogVerbosity::Warning: return TEXT("Warning");
	case ELogVerbosity::Display: return TEXT("Display");
	case ELogVerbosity::Log: return TEXT("Log");
	case ELogVerbosity::Verbose: return TEXT("Verbose");
	case ELogVerbosity::VeryVerbose: return TEXT("VeryVerbose");
	default: return TEXT("UknownVerbosity");
	}
}

ELogVerbosity::Type ParseLogVerbosityFromString(const FString& VerbosityString)
{
	const FString Text = VerbosityString.TrimStartAndEnd();
	static const struct
	{
		const TCHAR* Name;
		ELogVerbosity::Type Verbosity;
	} Names[] = {
		{ TEXT("NoLogging"), ELogVerbosity::NoLogging },
		{ TEXT("Off"), ELogVerbosity::NoLogging },
		{ TEXT("None"), ELogVerbosity::NoLogging },
		{ TEXT("Fatal"), ELogVerbosity::Fatal },
		{ TEXT("Error"), ELogVerbosity::Error },
		{ TEXT("Warning"), ELogVerbosity::Warning },
		{ TEXT("Display"), ELogVerbosity::Display },
		{ TEXT("Log"), ELogVerbosity::Log },
		{ TEXT("Verbose"), ELogVerbosity::Verbose },
		{ TEXT("VeryVerbose"), ELogVerbosity::VeryVerbose },
		{ TEXT("All"), ELogVerbosity::VeryVerbose },
	};
	for (const auto& Entry : Names)
	{
		if (Text == Entry.Name)
		{
			return Entry.Verbosity;
		}
	}
	return ELogVerbosity::Log;
}
