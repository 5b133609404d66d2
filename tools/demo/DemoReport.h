// What the demo prints about the loaded runtime module: its reflected types, its project settings
// with their values, and its console variables with their help.
#pragma once

#include "CoreMinimal.h"

namespace DemoReport
{
	/** Classes, structs and enums registered in the script package, one per line, sorted by name. */
	TArray<FString> DescribeReflectedTypes(const FString& PackageName);

	/** Each project settings object of the package: its display name, then one line per property with its value. */
	TArray<FString> DescribeProjectSettings(const FString& PackageName);

	/** Each named console variable with its current value and help text. */
	TArray<FString> DescribeConsoleVariables(const TArray<FString>& Names);
}
