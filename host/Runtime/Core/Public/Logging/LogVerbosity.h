// Log verbosity levels, most severe first, as the engine numbers them.
#pragma once

#include "CoreTypes.h"

namespace ELogVerbosity
{
	enum Type : uint8
	{
		/** Not used for messages; a category at this level prints nothing. */
		NoLogging = 0,
		/** Always printed, then the process stops. */
		Fatal,
		Error,
		Warning,
		/** Printed to the console as well as the log. */
		Display,
		Log,
		Verbose,
		VeryVerbose,
		All = VeryVerbose,
		NumVerbosity,
		VerbosityMask = 0xf,
		SetColor = 0x40,
		BreakOnLog = 0x80
	};
}

/** "Fatal", "Error", "Warning", "Display", "Log", "Verbose", "VeryVerbose", "NoLogging" or "UknownVerbosity". */
CORE_API const TCHAR* ToString(ELogVerbosity::Type Verbosity);

class FString;

/** Reads a verbosity name (case-insensitive; "All" is VeryVerbose, "Off" and "None" are NoLogging). Unknown text gives Log. */
CORE_API ELogVerbosity::Type ParseLogVerbosityFromString(const FString& VerbosityString);
