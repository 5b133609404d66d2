// Process state shared by the host's engine services (command line, folder overrides).
#pragma once

#include "CoreTypes.h"
#include "Containers/UnrealString.h"

namespace UE::Host::Private
{
	/** The -project=<dir> argument of the command line given to InitEngine, or empty. */
	FString GetCommandLineProjectDir();
	void SetCommandLineProjectDir(const FString& Dir);
}
