#include "Modules/ModuleManager.h"
#include "HAL/PlatformProcess.h"
#include "HostOnly/HostEngine.h"
#include "Misc/Paths.h"

#include <algorithm>

DEFINE_LOG_CATEGORY(LogModuleManager);

FModuleManager& FModuleManager::Get()
{
	// Never destroyed: modules are unloaded explicitly (UnloadModulesAtShutdown), never by static destruction.
	static FModuleManager* Manager = new FModuleManager();
	return *Manager;
}

FModuleManager::FModuleInfo* FModuleManager::FindInfoLocked(const FName& Name)
{
	for (FModuleInfo& Info : Modules)
	{
		if (Info.Name == Name)
		{
			return &Info;
		}
	}
	return nullptr;
}

const FModuleManager::FModuleInfo* FModuleManager::FindInfoLocked(const FName& Name) const
{
	return const_cast<FModuleManager*>(this)->FindInfoLocked(Name);
}

FInitializeModuleFunctionPtr FModuleManager::FindStaticLocked(const FName& Name) const
{
	for (const FStaticInitializer& Entry : StaticInitializers)
	{
		if (Entry.Name == Name)
		{
			return Entry.Initializer;
		}
	}
	return nullptr;
}

FString FModuleManager::FindModuleFile(const FName& Name) const
{
	const FString Directory = UE::Host::GetBinariesDir();
	const FString Stem = FString(TEXT("UnrealEditor-")) + Name.ToString() + TEXT(".") + FPlatformProcess::GetModuleExtension();
	const FString Candidates[] = {
		FPaths::Combine(Directory, Stem),
		FPaths::Combine(Directory, FString(FPlatformProcess::GetModulePrefix()) + Stem),
	};
	for (const FString& Candidate : Candidates)
	{
		if (FPaths::FileExists(Candidate))
		{
			return Candidate;
		}
	}
	return FString();
}

void FModuleManager::RegisterStaticallyLinkedModule(const FName InModuleName, FInitializeModuleFunctionPtr InInitializer)
{
	std::lock_guard<std::recursive_mutex> Lock(Mutex);
	for (FStaticInitializer& Entry : StaticInitializers)
	{
		if (Entry.Name == InModuleName)
		{
			Entry.Initializer = InInitializer;
			return;
		}
	}
	StaticInitializers.push_back(FStaticInitializer{ InModuleName, InInitializer });
}

IModuleInterface* FModuleManager::LoadModule(const FName InModuleName, ELoadModuleFlags InLoadModuleFlags)
{
	EModuleLoadResult Reason;
	return LoadModuleWithFailureReason(InModuleName, Reason, InLoadModuleFlags);
}

IModuleInterface* FModuleManager::LoadModuleWithFailureReason(const FName InModuleName, EModuleLoadResult& OutFailureReason, ELoadModuleFlags InLoadModuleFlags)
{
	std::lock_guard<std::recursive_mutex> Lock(Mutex);
	const bool bLogFailures = ((int32)InLoadModuleFlags & (int32)ELoadModuleFlags::LogFailures) != 0;
	if (FModuleInfo* Existing = FindInfoLocked(InModuleName))
	{
		if (Existing->Module)
		{
			OutFailureReason = EModuleLoadResult::Success;
			return Existing->Module;
		}
	}

	FModuleInfo Info;
	Info.Name = InModuleName;
	FInitializeModuleFunctionPtr Initializer = FindStaticLocked(InModuleName);
	if (!Initializer)
	{
		Info.Filename = FindModuleFile(InModuleName);
		if (Info.Filename.IsEmpty())
		{
			OutFailureReason = EModuleLoadResult::FileNotFound;
			if (bLogFailures)
			{
				UE_LOG(LogModuleManager, Warning, TEXT("ModuleManager: Unable to load module '%s' because the file couldn't be found in '%s'."),
					*InModuleName.ToString(), *UE::Host::GetBinariesDir());
			}
			return nullptr;
		}
		Info.Handle = FPlatformProcess::GetDllHandle(*Info.Filename);
		if (!Info.Handle)
		{
			OutFailureReason = EModuleLoadResult::CouldNotBeLoadedByOS;
			if (bLogFailures)
			{
				UE_LOG(LogModuleManager, Warning, TEXT("ModuleManager: Unable to load module '%s' from '%s'."), *InModuleName.ToString(), *Info.Filename);
			}
			return nullptr;
		}
		Initializer = (FInitializeModuleFunctionPtr)FPlatformProcess::GetDllExport(Info.Handle, TEXT("InitializeModule"));
		if (!Initializer)
		{
			FPlatformProcess::FreeDllHandle(Info.Handle);
			OutFailureReason = EModuleLoadResult::FailedToInitialize;
			if (bLogFailures)
			{
				UE_LOG(LogModuleManager, Warning, TEXT("ModuleManager: Unable to load module '%s' because InitializeModule function was not found."),
					*InModuleName.ToString());
			}
			return nullptr;
		}
	}

	Info.Module = Initializer();
	if (!Info.Module)
	{
		if (Info.Handle)
		{
			FPlatformProcess::FreeDllHandle(Info.Handle);
		}
		OutFailureReason = EModuleLoadResult::FailedToInitialize;
		if (bLogFailures)
		{
			UE_LOG(LogModuleManager, Warning, TEXT("ModuleManager: Unable to load module '%s' because InitializeModule function failed (returned nullptr.)"),
				*InModuleName.ToString());
		}
		return nullptr;
	}
	Info.LoadOrder = NextLoadOrder++;
	IModuleInterface* Module = Info.Module;
	if (FModuleInfo* Existing = FindInfoLocked(InModuleName))
	{
		*Existing = Info;
	}
	else
	{
		Modules.push_back(Info);
	}
	Module->StartupModule();
	OutFailureReason = EModuleLoadResult::Success;
	return Module;
}

IModuleInterface& FModuleManager::LoadModuleChecked(const FName InModuleName)
{
	IModuleInterface* Module = LoadModule(InModuleName, ELoadModuleFlags::LogFailures);
	checkf(Module, TEXT("Failed to load module '%s'"), *InModuleName.ToString());
	return *Module;
}

IModuleInterface* FModuleManager::GetModule(const FName InModuleName)
{
	std::lock_guard<std::recursive_mutex> Lock(Mutex);
	FModuleInfo* Info = FindInfoLocked(InModuleName);
	return Info ? Info->Module : nullptr;
}

bool FModuleManager::IsModuleLoaded(const FName InModuleName) const
{
	std::lock_guard<std::recursive_mutex> Lock(Mutex);
	const FModuleInfo* Info = FindInfoLocked(InModuleName);
	return Info && Info->Module;
}

bool FModuleManager::ModuleExists(const TCHAR* ModuleName) const
{
	std::lock_guard<std::recursive_mutex> Lock(Mutex);
	const FName Name(ModuleName);
	return FindInfoLocked(Name) || FindStaticLocked(Name) || !FindModuleFile(Name).IsEmpty();
}

bool FModuleManager::UnloadModule(const FName InModuleName, bool bIsShutdown, bool bAllowUnloadCode)
{
	IModuleInterface* Module = nullptr;
	void* Handle = nullptr;
	{
		std::lock_guard<std::recursive_mutex> Lock(Mutex);
		FModuleInfo* Info = FindInfoLocked(InModuleName);
		if (!Info || !Info->Module)
		{
			return false;
		}
		Module = Info->Module;
		Handle = Info->Handle;
		Info->Module = nullptr;
		Info->Handle = nullptr;
		Modules.erase(std::remove_if(Modules.begin(), Modules.end(), [&](const FModuleInfo& Entry) { return Entry.Name == InModuleName; }), Modules.end());
	}
	Module->PreUnloadCallback();
	Module->ShutdownModule();
	delete Module;
	if (Handle && bAllowUnloadCode)
	{
		FPlatformProcess::FreeDllHandle(Handle);
	}
	return true;
}

void FModuleManager::AddModule(const FName InModuleName)
{
	std::lock_guard<std::recursive_mutex> Lock(Mutex);
	if (FindInfoLocked(InModuleName) || FindStaticLocked(InModuleName))
	{
		return;
	}
	FModuleInfo Info;
	Info.Name = InModuleName;
	Info.Filename = FindModuleFile(InModuleName);
	if (!Info.Filename.IsEmpty())
	{
		Modules.push_back(Info);
	}
}

void FModuleManager::UnloadModulesAtShutdown()
{
	std::vector<FModuleInfo> Loaded;
	{
		std::lock_guard<std::recursive_mutex> Lock(Mutex);
		for (const FModuleInfo& Info : Modules)
		{
			if (Info.Module)
			{
				Loaded.push_back(Info);
			}
		}
	}
	std::sort(Loaded.begin(), Loaded.end(), [](const FModuleInfo& A, const FModuleInfo& B) { return A.LoadOrder > B.LoadOrder; });
	// Every module hears PreUnloadCallback while all are still loaded, then they shut down newest first.
	for (const FModuleInfo& Info : Loaded)
	{
		if (Info.Module->SupportsAutomaticShutdown())
		{
			Info.Module->PreUnloadCallback();
		}
	}
	for (const FModuleInfo& Info : Loaded)
	{
		if (!Info.Module->SupportsAutomaticShutdown())
		{
			continue;
		}
		{
			std::lock_guard<std::recursive_mutex> Lock(Mutex);
			Modules.erase(std::remove_if(Modules.begin(), Modules.end(), [&](const FModuleInfo& Entry) { return Entry.Name == Info.Name; }), Modules.end());
		}
		Info.Module->ShutdownModule();
		delete Info.Module;
		if (Info.Handle)
		{
			FPlatformProcess::FreeDllHandle(Info.Handle);
		}
	}
}

void FModuleManager::FindModules(const TCHAR* WildcardWithoutExtension, TArray<FName>& OutModules) const
{
	std::lock_guard<std::recursive_mutex> Lock(Mutex);
	for (const FModuleInfo& Info : Modules)
	{
		if (Info.Module && Info.Name.ToString().MatchesWildcard(WildcardWithoutExtension))
		{
			OutModules.Add(Info.Name);
		}
	}
}
