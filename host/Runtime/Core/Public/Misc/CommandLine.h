// The process command line, as one string of arguments (without the executable).
#pragma once

#include "CoreTypes.h"

struct CORE_API FCommandLine
{
	/** The command line; "" before it is set. Valid until the next Set. */
	static const TCHAR* Get();
	/** Replaces the command line; returns true. */
	static bool Set(const TCHAR* NewCommandLine);
	/** Appends text to the command line. */
	static void Append(const TCHAR* AppendString);
	static bool IsInitialized();
};
