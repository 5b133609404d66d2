// Host-only: log category lookup and the terminal output device's threshold. Plugin code never
// includes this header.
#pragma once

#include "CoreTypes.h"
#include "Logging/LogCategory.h"
#include "Logging/LogVerbosity.h"

namespace UE::Host
{
	/**
	 * Sets the run-time verbosity of every live category with this name (case-insensitive) and of
	 * categories registered later under it, as the engine's [Core.Log] ini section and -LogCmds do.
	 * Returns true when a live category was found.
	 */
	CORE_API bool SetLogCategoryVerbosity(const TCHAR* CategoryName, ELogVerbosity::Type Verbosity);
	/** Forgets every override set by SetLogCategoryVerbosity (live categories keep their level). */
	CORE_API void ClearLogCategoryOverrides();
	/** The first live category with this name, or nullptr. */
	CORE_API FLogCategoryBase* FindLogCategory(const TCHAR* CategoryName);

	/** Applies "LogA Verbose, LogB off"-style commands (the engine's -LogCmds syntax). */
	CORE_API void ApplyLogCommands(const TCHAR* Commands);

	/**
	 * The terminal device prints messages at this verbosity or more severe to stderr. Default:
	 * Warning, or All when the QV_LOG_VERBOSE environment variable is 1.
	 */
	CORE_API void SetConsoleLogVerbosity(ELogVerbosity::Type MaxVerbosity);
	CORE_API ELogVerbosity::Type GetConsoleLogVerbosity();
}
