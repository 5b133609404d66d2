// Loading modules by name, and IMPLEMENT_MODULE.
//
// In a modular build (IS_MONOLITHIC 0) each module is a shared library that exports the engine's
// module entry, extern "C" IModuleInterface* InitializeModule(); the manager loads
// "UnrealEditor-<Module>.so" (or "libUnrealEditor-<Module>.so", as the linker names it) from the
// binaries folder and calls it. In a static build (IS_MONOLITHIC 1) IMPLEMENT_MODULE registers the
// module's initializer with a static object instead, and LoadModule finds it without loading a
// library. The binaries folder is set by the host (UE::Host::SetBinariesDir), else the
// QV_BINARIES_DIR environment variable, else the executable's folder.
#pragma once

#include "CoreTypes.h"
#include "Containers/Array.h"
#include "Containers/UnrealString.h"
#include "Logging/LogMacros.h"
#include "Misc/AssertionMacros.h"
#include "Modules/ModuleInterface.h"
#include "UObject/NameTypes.h"

#include <mutex>
#include <vector>

CORE_API DECLARE_LOG_CATEGORY_EXTERN(LogModuleManager, Log, All);

enum class ELoadModuleFlags
{
	None = 0x0,
	LogFailures = 1 << 0,
};

enum class EModuleLoadResult
{
	Success,
	FileNotFound,
	FileIncompatible,
	CouldNotBeLoadedByOS,
	FailedToInitialize,
};

/** The function type of a module's entry: creates the module object, owned by the manager. */
typedef IModuleInterface* (*FInitializeModuleFunctionPtr)(void);

class CORE_API FModuleManager
{
public:
	/** The process-wide manager. Never destroyed. */
	static FModuleManager& Get();

	/** Loads the module if needed and returns it; nullptr when it cannot be found or initialised. */
	IModuleInterface* LoadModule(const FName InModuleName, ELoadModuleFlags InLoadModuleFlags = ELoadModuleFlags::None);
	IModuleInterface* LoadModuleWithFailureReason(const FName InModuleName, EModuleLoadResult& OutFailureReason,
		ELoadModuleFlags InLoadModuleFlags = ELoadModuleFlags::None);
	/** As LoadModule, but a failure is fatal. */
	IModuleInterface& LoadModuleChecked(const FName InModuleName);

	/** The module if loaded, else nullptr. */
	IModuleInterface* GetModule(const FName InModuleName);
	bool IsModuleLoaded(const FName InModuleName) const;
	/** True when the module can be loaded: registered statically or its library is in the binaries folder. */
	bool ModuleExists(const TCHAR* ModuleName) const;

	/**
	 * Unloads a module: PreUnloadCallback, ShutdownModule, deletes the object, then unloads its
	 * library (static destructors run: console variables unregister). False when it was not loaded.
	 */
	bool UnloadModule(const FName InModuleName, bool bIsShutdown = false, bool bAllowUnloadCode = true);

	/** Makes a module known before it is loaded (resolves its library path). */
	void AddModule(const FName InModuleName);

	/** Unloads every module that supports automatic shutdown, newest first. */
	void UnloadModulesAtShutdown();

	/** Names of the loaded modules, in load order. */
	void FindModules(const TCHAR* WildcardWithoutExtension, TArray<FName>& OutModules) const;

	/** Records a statically linked module's initializer (used by IMPLEMENT_MODULE in static builds). */
	void RegisterStaticallyLinkedModule(const FName InModuleName, FInitializeModuleFunctionPtr InInitializer);

	template <typename TModuleInterface>
	static TModuleInterface& GetModuleChecked(const FName ModuleName)
	{
		IModuleInterface* Module = Get().GetModule(ModuleName);
		checkf(Module, TEXT("Module is not loaded"));
		return static_cast<TModuleInterface&>(*Module);
	}

	template <typename TModuleInterface>
	static TModuleInterface* GetModulePtr(const FName ModuleName)
	{
		return static_cast<TModuleInterface*>(Get().GetModule(ModuleName));
	}

	template <typename TModuleInterface>
	static TModuleInterface& LoadModuleChecked(const FName InModuleName)
	{
		return static_cast<TModuleInterface&>(Get().LoadModuleChecked(InModuleName));
	}

	template <typename TModuleInterface>
	static TModuleInterface* LoadModulePtr(const FName InModuleName)
	{
		return static_cast<TModuleInterface*>(Get().LoadModule(InModuleName));
	}

private:
	FModuleManager() = default;

	struct FModuleInfo
	{
		FName Name;
		FString Filename;
		void* Handle = nullptr;
		IModuleInterface* Module = nullptr;
		int32 LoadOrder = 0;
	};

	struct FStaticInitializer
	{
		FName Name;
		FInitializeModuleFunctionPtr Initializer = nullptr;
	};

	FModuleInfo* FindInfoLocked(const FName& Name);
	const FModuleInfo* FindInfoLocked(const FName& Name) const;
	FInitializeModuleFunctionPtr FindStaticLocked(const FName& Name) const;
	FString FindModuleFile(const FName& Name) const;

	mutable std::recursive_mutex Mutex;
	std::vector<FModuleInfo> Modules;
	std::vector<FStaticInitializer> StaticInitializers;
	int32 NextLoadOrder = 1;
};

/** Registers a statically linked module's initializer when the static object is constructed. */
template <class ModuleClass>
class FStaticallyLinkedModuleRegistrant
{
public:
	explicit FStaticallyLinkedModuleRegistrant(const TCHAR* InModuleName)
	{
		FModuleManager::Get().RegisterStaticallyLinkedModule(FName(InModuleName), &InitializeModule);
	}

private:
	static IModuleInterface* InitializeModule()
	{
		return new ModuleClass();
	}
};

/** A module with nothing to do: the interface's defaults. */
class FDefaultModuleImpl : public IModuleInterface
{
};

/** The same, for a game module. */
class FDefaultGameModuleImpl : public FDefaultModuleImpl
{
public:
	virtual bool IsGameModule() const override
	{
		return true;
	}
};

#if IS_MONOLITHIC
#define IMPLEMENT_MODULE(ModuleImplClass, ModuleName) \
	static FStaticallyLinkedModuleRegistrant<ModuleImplClass> ModuleRegistrant##ModuleName(TEXT(#ModuleName)); \
	extern "C" void IMPLEMENT_MODULE_##ModuleName() \
	{ \
	}
#else
#define IMPLEMENT_MODULE(ModuleImplClass, ModuleName) \
	extern "C" DLLEXPORT IModuleInterface* InitializeModule() \
	{ \
		return new ModuleImplClass(); \
	} \
	extern "C" void IMPLEMENT_MODULE_##ModuleName() \
	{ \
	}
#endif

#define IMPLEMENT_GAME_MODULE(ModuleImplClass, ModuleName) IMPLEMENT_MODULE(ModuleImplClass, ModuleName)
#define IMPLEMENT_PRIMARY_GAME_MODULE(ModuleImplClass, ModuleName, GameName) IMPLEMENT_MODULE(ModuleImplClass, ModuleName)
