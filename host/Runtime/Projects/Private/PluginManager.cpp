// The plugin manager: registered plugin folders, then the project's Plugins folder.
#include "Interfaces/IPluginManager.h"

#include "HostOnly/PluginsHost.h"
#include "Misc/Paths.h"

namespace
{
	// One plugin's name and folders, fixed at construction. The descriptor path is only put
	// together, not checked: name Foo in folder /P gives /P/Foo.uplugin.
	class FHostPlugin final : public IPlugin
	{
	public:
		FHostPlugin(const FString& InName, const FString& InBaseDir)
			: Name(InName), BaseDir(InBaseDir), Descriptor(FPaths::Combine(InBaseDir, InName + TEXT(".uplugin")))
		{
		}

		virtual const FString& GetName() const override
		{
			return Name;
		}
		virtual FString GetBaseDir() const override
		{
			return BaseDir;
		}
		virtual FString GetContentDir() const override
		{
			return FPaths::Combine(BaseDir, TEXT("Content"));
		}
		virtual const FString& GetDescriptorFileName() const override
		{
			return Descriptor;
		}
		virtual bool IsEnabled() const override
		{
			return true;
		}

	private:
		FString Name;
		FString BaseDir;
		FString Descriptor;
	};

	class FHostPluginManager final : public IPluginManager
	{
	public:
		// Registered names are tried first and win without a look at the disk. The result carries
		// the registered spelling, while the folder lookup keeps the caller's. Each call makes a
		// new object, so compare plugins by name, not by pointer.
		virtual TSharedPtr<IPlugin> FindPlugin(const FStringView InName) override
		{
			const FString Name(InName);
			for (const TPair<FString, FString>& Registered : Registry)
			{
				if (Registered.Key.Equals(Name, ESearchCase::IgnoreCase))
				{
					return MakeShared<FHostPlugin>(Registered.Key, Registered.Value);
				}
			}
			const FString ProjectPluginDir = FPaths::Combine(FPaths::ProjectPluginsDir(), Name);
			// An empty name would otherwise look for a file called just ".uplugin".
			if (!Name.IsEmpty() && FPaths::FileExists(FPaths::Combine(ProjectPluginDir, Name + TEXT(".uplugin"))))
			{
				return MakeShared<FHostPlugin>(Name, ProjectPluginDir);
			}
			return nullptr;
		}

		// Lists registered folders only; a plugin that FindPlugin finds in the project's Plugins
		// folder is not included.
		virtual TArray<TSharedRef<IPlugin>> GetEnabledPlugins() override
		{
			TArray<TSharedRef<IPlugin>> Plugins;
			for (const TPair<FString, FString>& Registered : Registry)
			{
				Plugins.Add(MakeShared<FHostPlugin>(Registered.Key, Registered.Value));
			}
			return Plugins;
		}

		// Plugin name to root folder.
		TMap<FString, FString> Registry;
	};

	FHostPluginManager& Manager()
	{
		// Built on first use, so registering does not depend on static initialisation order.
		static FHostPluginManager Instance;
		return Instance;
	}
}

IPluginManager& IPluginManager::Get()
{
	return Manager();
}

namespace UE::Projects::Host
{
	// Registering a name again replaces its folder; plugin objects already handed out keep the old
	// one.
	void RegisterPluginDir(const FString& Name, const FString& BaseDir)
	{
		Manager().Registry.Add(Name, BaseDir);
	}

	void UnregisterPluginDir(const FString& Name)
	{
		Manager().Registry.Remove(Name);
	}
}
