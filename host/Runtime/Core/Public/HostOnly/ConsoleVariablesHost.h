// Host-only: console variable controls for tests, tools and the demo. Plugin code never includes
// this header.
#pragma once

#include "CoreTypes.h"
#include "Containers/Array.h"
#include "Containers/UnrealString.h"
#include "HAL/IConsoleManager.h"

namespace UE::Host
{
	/**
	 * Puts a variable back to a value and SetBy, whatever priority set it last (tests restoring
	 * what they changed). Returns false if Variable is null.
	 */
	CORE_API bool RestoreConsoleVariable(IConsoleVariable* Variable, const FString& Value, EConsoleVariableFlags SetBy);

	/**
	 * Runs a console line: "name value" sets the variable from the console (ECVF_SetByConsole);
	 * "name" alone logs its value and help. Returns false when no variable has that name.
	 */
	CORE_API bool ExecConsoleCommand(const TCHAR* Line);

	/** Names (as registered) of the registered variables that start with Prefix (any case), sorted. */
	CORE_API TArray<FString> GetConsoleVariableNames(const TCHAR* Prefix = TEXT(""));
}
