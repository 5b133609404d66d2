#include "HostOnly/LogHost.h"
#include "Containers/Array.h"
#include "Containers/UnrealString.h"
#include "Logging/LogCategoryRegistry.h"
#include "Misc/OutputDeviceConsole.h"

namespace UE::Host
{
	bool SetLogCategoryVerbosity(const TCHAR* CategoryName, ELogVerbosity::Type Verbosity)
	{
		return UE::Logging::Private::FLogCategoryRegistry::Get().SetVerbosityByName(CategoryName, Verbosity);
	}

	void ClearLogCategoryOverrides()
	{
		UE::Logging::Private::FLogCategoryRegistry::Get().ClearOverrides();
	}

	FLogCategoryBase* FindLogCategory(const TCHAR* CategoryName)
	{
		return UE::Logging::Private::FLogCategoryRegistry::Get().Find(CategoryName);
	}

	void ApplyLogCommands(const TCHAR* Commands)
	{
		// "LogA Verbose, LogB off": comma-separated pairs of a category and a verbosity.
		TArray<FString> Pairs;
		FString(Commands).ParseIntoArray(Pairs, TEXT(","), true);
		for (const FString& Pair : Pairs)
		{
			TArray<FString> Words;
			Pair.ParseIntoArrayWS(Words);
			if (Words.Num() >= 2)
			{
				SetLogCategoryVerbosity(*Words[0], ParseLogVerbosityFromString(Words[1]));
			}
		}
	}

	void SetConsoleLogVerbosity(ELogVerbosity::Type MaxVerbosity)
	{
		UE::Logging::Private::FOutputDeviceConsole::Get().SetMaxVerbosity(MaxVerbosity);
	}

	ELogVerbosity::Type GetConsoleLogVerbosity()
	{
		return UE::Logging::Private::FOutputDeviceConsole::Get().GetMaxVerbosity();
	}
}
