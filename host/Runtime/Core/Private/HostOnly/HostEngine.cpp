#include "HostOnly/HostEngine.h"

#include <clocale>
#include "CoreGlobals.h"
#include "HAL/PlatformProcess.h"
#include "HAL/PlatformTLS.h"
#include "HostEngineState.h"
#include "HostOnly/HostUtf.h"
#include "HostOnly/LogHost.h"
#include "HostOnly/StatsRegistry.h"
#include "Misc/CommandLine.h"
#include "Misc/ConfigCacheIni.h"
#include "Misc/OutputDeviceRedirector.h"
#include "Misc/Paths.h"
#include "Modules/ModuleManager.h"

#include <cstdlib>
#include <mutex>
#include <string>

namespace
{
	std::mutex GStateMutex;
	FString GProjectDirOverride;
	FString GEngineDirOverride;
	FString GCommandLineProjectDir;
	FString GBinariesDirOverride;

	FString FromUtf8(const char* Text)
	{
		return FString(UE::Host::Utf8ToTChar(std::string(Text ? Text : "")).c_str());
	}

	/** "-Name=Value" (any case for the name), with the value's surrounding quotes removed. */
	bool ParseSwitch(const FString& Argument, const TCHAR* Name, FString& OutValue)
	{
		const FString Prefix = FString(TEXT("-")) + Name + TEXT("=");
		if (!Argument.StartsWith(Prefix, ESearchCase::IgnoreCase))
		{
			return false;
		}
		OutValue = Argument.Mid(Prefix.Len()).TrimQuotes();
		return true;
	}

	void ApplyConfiguredLogVerbosity()
	{
		// The engine applies [Core.Log] of its Engine configuration at start-up: "LogName=Verbose".
		TArray<FString> Lines;
		if (GConfig && GConfig->GetSection(TEXT("Core.Log"), Lines, GEngineIni))
		{
			for (const FString& Line : Lines)
			{
				FString Name;
				FString Value;
				if (Line.Split(TEXT("="), &Name, &Value))
				{
					UE::Host::SetLogCategoryVerbosity(*Name.TrimStartAndEnd(), ParseLogVerbosityFromString(Value));
				}
			}
		}
	}
}

namespace UE::Host::Private
{
	FString GetCommandLineProjectDir()
	{
		std::lock_guard<std::mutex> Lock(GStateMutex);
		return GCommandLineProjectDir;
	}

	void SetCommandLineProjectDir(const FString& Dir)
	{
		std::lock_guard<std::mutex> Lock(GStateMutex);
		GCommandLineProjectDir = Dir;
	}
}

namespace UE::Host
{
	void InitEngine(int32 ArgC, char** ArgV)
	{
		// Wide-character classification (iswalnum, iswdigit) as the engine's platforms answer it,
		// whatever the machine's own locale.
		std::setlocale(LC_CTYPE, "C.UTF-8");
		GGameThreadId = FPlatformTLS::GetCurrentThreadId();
		GIsGameThreadIdInitialized = true;
		GLog->SetCurrentThreadAsPrimaryThread();

		FString CommandLine;
		FString ProjectDir;
		FString LogCommands;
		for (int32 Index = 1; Index < ArgC && ArgV; ++Index)
		{
			const FString Argument = FromUtf8(ArgV[Index]);
			if (!CommandLine.IsEmpty())
			{
				CommandLine += TEXT(' ');
			}
			CommandLine += Argument.Contains(TEXT(" ")) ? FString(TEXT("\"")) + Argument + TEXT("\"") : Argument;
			FString Value;
			if (ParseSwitch(Argument, TEXT("project"), Value))
			{
				ProjectDir = Value;
			}
			else if (ParseSwitch(Argument, TEXT("LogCmds"), Value))
			{
				LogCommands = Value;
			}
		}
		FCommandLine::Set(*CommandLine);
		UE::Host::Private::SetCommandLineProjectDir(ProjectDir);

		ReloadConfig();
		ApplyConfiguredLogVerbosity();
		if (!LogCommands.IsEmpty())
		{
			ApplyLogCommands(*LogCommands);
		}
		GIsRunning = true;
	}

	void InitEngine()
	{
		InitEngine(0, nullptr);
	}

	void ShutdownEngine()
	{
		FModuleManager::Get().UnloadModulesAtShutdown();
		GLog->Flush();
		GIsRunning = false;
	}

	void AdvanceFrame()
	{
		++GFrameCounter;
		++GFrameNumber;
		AdvanceStatsFrame();
	}

	void SetProjectDir(const FString& ProjectDir)
	{
		std::lock_guard<std::mutex> Lock(GStateMutex);
		GProjectDirOverride = ProjectDir;
	}

	FString GetProjectDirOverride()
	{
		std::lock_guard<std::mutex> Lock(GStateMutex);
		return GProjectDirOverride;
	}

	void SetEngineDir(const FString& EngineDir)
	{
		std::lock_guard<std::mutex> Lock(GStateMutex);
		GEngineDirOverride = EngineDir;
	}

	FString GetEngineDirOverride()
	{
		std::lock_guard<std::mutex> Lock(GStateMutex);
		return GEngineDirOverride;
	}

	void SetBinariesDir(const FString& BinariesDir)
	{
		std::lock_guard<std::mutex> Lock(GStateMutex);
		GBinariesDirOverride = BinariesDir;
	}

	FString GetBinariesDir()
	{
		{
			std::lock_guard<std::mutex> Lock(GStateMutex);
			if (!GBinariesDirOverride.IsEmpty())
			{
				return GBinariesDirOverride;
			}
		}
		if (const char* Env = std::getenv("QV_BINARIES_DIR"))
		{
			if (*Env)
			{
				return FromUtf8(Env);
			}
		}
		return FString(FPlatformProcess::BaseDir());
	}

	void ReloadConfig()
	{
		if (GConfig)
		{
			for (const FString& Filename : GConfig->GetFilenames())
			{
				GConfig->Remove(Filename);
			}
		}
		FConfigCacheIni::InitializeConfigSystem();
	}
}
