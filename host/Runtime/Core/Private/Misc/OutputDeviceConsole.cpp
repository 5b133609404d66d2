#include "OutputDeviceConsole.h"
#include "HostOnly/HostUtf.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace UE::Logging::Private
{
	FOutputDeviceConsole::FOutputDeviceConsole()
	{
		const char* Verbose = std::getenv("QV_LOG_VERBOSE");
		const bool bVerbose = Verbose && std::strcmp(Verbose, "1") == 0;
		MaxVerbosity.store((uint8)(bVerbose ? ELogVerbosity::All : ELogVerbosity::Warning), std::memory_order_relaxed);
	}

	FOutputDeviceConsole& FOutputDeviceConsole::Get()
	{
		static FOutputDeviceConsole* Device = new FOutputDeviceConsole();
		return *Device;
	}

	void FOutputDeviceConsole::Serialize(const TCHAR* V, ELogVerbosity::Type Verbosity, const FName& Category)
	{
		const ELogVerbosity::Type Level = (ELogVerbosity::Type)(Verbosity & ELogVerbosity::VerbosityMask);
		if (Level > GetMaxVerbosity())
		{
			return;
		}
		// The engine's line format: "Category: Verbosity: Message", with the verbosity left out at Log.
		std::string Line;
		if (!Category.IsNone())
		{
			Line += UE::Host::TCharToUtf8(*Category.ToString());
			Line += ": ";
		}
		if (Level != ELogVerbosity::Log)
		{
			Line += UE::Host::TCharToUtf8(ToString(Level));
			Line += ": ";
		}
		Line += UE::Host::TCharToUtf8(V);
		Line += '\n';
		std::fwrite(Line.data(), 1, Line.size(), stderr);
	}

	void FOutputDeviceConsole::Flush()
	{
		std::fflush(stderr);
	}
}
