// Host: where plugins are found. A registered plugin folder wins; otherwise a plugin is found in
// the current project's Plugins folder as <Name>/<Name>.uplugin.
#pragma once

#include "CoreMinimal.h"

namespace UE::Projects::Host
{
	/** Makes the plugin known with that root folder (a test points it at a folder without the logo, ...). */
	PROJECTS_API void RegisterPluginDir(const FString& Name, const FString& BaseDir);
	PROJECTS_API void UnregisterPluginDir(const FString& Name);
}
