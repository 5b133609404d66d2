// IPluginManager and IPlugin: the plugins the editor knows, with their folders.
#pragma once

#include "CoreMinimal.h"

class IPlugin
{
public:
	virtual ~IPlugin() = default;

	virtual const FString& GetName() const = 0;
	/** The plugin's root folder (where its descriptor lies). */
	virtual FString GetBaseDir() const = 0;
	virtual FString GetContentDir() const = 0;
	virtual const FString& GetDescriptorFileName() const = 0;
	virtual bool IsEnabled() const = 0;
};

class PROJECTS_API IPluginManager
{
public:
	virtual ~IPluginManager() = default;

	static IPluginManager& Get();

	/** The plugin of that name (case ignored), or null. */
	virtual TSharedPtr<IPlugin> FindPlugin(const FStringView Name) = 0;
	virtual TArray<TSharedRef<IPlugin>> GetEnabledPlugins() = 0;
};
