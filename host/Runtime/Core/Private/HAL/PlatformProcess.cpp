#include "HAL/PlatformProcess.h"
#include "CoreGlobals.h"
#include "HostOnly/HostUtf.h"
#include "Logging/LogMacros.h"

#include <chrono>
#include <dlfcn.h>
#include <limits.h>
#include <sched.h>
#include <string>
#include <thread>
#include <unistd.h>

namespace
{
	struct FExecutablePaths
	{
		std::u16string BaseDir;
		std::u16string Name;
		std::u16string NameNoExtension;

		FExecutablePaths()
		{
			char Buffer[PATH_MAX + 1];
			const ssize_t Len = readlink("/proc/self/exe", Buffer, PATH_MAX);
			std::string Path = Len > 0 ? std::string(Buffer, (size_t)Len) : std::string();
			const size_t Slash = Path.find_last_of('/');
			const std::string Dir = Slash == std::string::npos ? std::string("./") : Path.substr(0, Slash + 1);
			const std::string File = Slash == std::string::npos ? Path : Path.substr(Slash + 1);
			BaseDir = UE::Host::Utf8ToTChar(Dir);
			Name = UE::Host::Utf8ToTChar(File);
			const size_t Dot = File.find_last_of('.');
			NameNoExtension = UE::Host::Utf8ToTChar(Dot == std::string::npos || Dot == 0 ? File : File.substr(0, Dot));
		}
	};

	const FExecutablePaths& GetExecutablePaths()
	{
		static const FExecutablePaths Paths;
		return Paths;
	}
}

void FPlatformProcess::Sleep(float Seconds)
{
	SleepNoStats(Seconds);
}

void FPlatformProcess::SleepNoStats(float Seconds)
{
	if (Seconds <= 0.0f)
	{
		YieldThread();
		return;
	}
	std::this_thread::sleep_for(std::chrono::duration<double>(Seconds));
}

void FPlatformProcess::SleepInfinite()
{
	for (;;)
	{
		pause();
	}
}

void FPlatformProcess::YieldThread()
{
	sched_yield();
}

const TCHAR* FPlatformProcess::BaseDir()
{
	return GetExecutablePaths().BaseDir.c_str();
}

const TCHAR* FPlatformProcess::ExecutableName(bool bRemoveExtension)
{
	return bRemoveExtension ? GetExecutablePaths().NameNoExtension.c_str() : GetExecutablePaths().Name.c_str();
}

uint32 FPlatformProcess::GetCurrentProcessId()
{
	return (uint32)getpid();
}

void* FPlatformProcess::GetDllHandle(const TCHAR* Filename)
{
	if (!Filename)
	{
		return nullptr;
	}
	const std::string Path = UE::Host::TCharToUtf8(Filename);
	// Local binding: two modules may both export InitializeModule, and each handle must find its own.
	void* Handle = dlopen(Path.c_str(), RTLD_NOW | RTLD_LOCAL);
	if (!Handle)
	{
		const char* Reason = dlerror();
		const std::u16string ReasonText = UE::Host::Utf8ToTChar(Reason ? std::string(Reason) : std::string("unknown error"));
		UE_LOG(LogCore, Warning, TEXT("dlopen failed: %s"), (const TCHAR*)ReasonText.c_str());
	}
	return Handle;
}

void FPlatformProcess::FreeDllHandle(void* DllHandle)
{
	if (DllHandle)
	{
		dlclose(DllHandle);
	}
}

void* FPlatformProcess::GetDllExport(void* DllHandle, const TCHAR* ProcName)
{
	if (!DllHandle || !ProcName)
	{
		return nullptr;
	}
	return dlsym(DllHandle, UE::Host::TCharToUtf8(ProcName).c_str());
}

const TCHAR* FPlatformProcess::GetModulePrefix()
{
	return TEXT("lib");
}

const TCHAR* FPlatformProcess::GetModuleExtension()
{
	return TEXT("so");
}

const TCHAR* FPlatformProcess::GetBinariesSubdirectory()
{
	return TEXT("Linux");
}
