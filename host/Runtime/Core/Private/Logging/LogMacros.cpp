#include "Logging/LogMacros.h"
#include "CoreGlobals.h"
#include "HostOnly/HostUtf.h"
#include "Misc/OutputDeviceRedirector.h"

#include <cstdio>
#include <cstdlib>
#include <string>

DEFINE_LOG_CATEGORY(LogTemp);

namespace UE::Logging::Private
{
	void Dispatch(const FLogCategoryBase& Category, ELogVerbosity::Type Verbosity, const TCHAR* Message)
	{
		GLog->Serialize(Message, Verbosity, Category.GetCategoryName());
	}

	void DispatchFatal(const FLogCategoryBase& Category, const ANSICHAR* File, int32 Line, const TCHAR* Message)
	{
		GLog->Serialize(Message, ELogVerbosity::Fatal, Category.GetCategoryName());
		GLog->Flush();
		const std::string Where = std::string(File ? File : "?") + ":" + std::to_string(Line);
		std::fprintf(stderr, "Fatal error: [File:%s] %s\n", Where.c_str(), UE::Host::TCharToUtf8(Message).c_str());
		std::fflush(stderr);
		std::abort();
	}
}
