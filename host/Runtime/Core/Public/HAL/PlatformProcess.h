// Process-level services: sleeping, the executable's folder and shared-library handles.
#pragma once

#include "CoreTypes.h"

struct CORE_API FPlatformProcess
{
	/** Suspends the calling thread for at least Seconds (0 yields the time slice). */
	static void Sleep(float Seconds);
	static void SleepNoStats(float Seconds);
	[[noreturn]] static void SleepInfinite();
	static void YieldThread();

	/** Folder of the running executable, with a trailing '/'. */
	static const TCHAR* BaseDir();
	/** File name of the running executable. */
	static const TCHAR* ExecutableName(bool bRemoveExtension = true);
	static uint32 GetCurrentProcessId();

	/** dlopen of a shared library by path; nullptr on failure (the reason goes to LogCore). */
	static void* GetDllHandle(const TCHAR* Filename);
	static void FreeDllHandle(void* DllHandle);
	static void* GetDllExport(void* DllHandle, const TCHAR* ProcName);

	/** Shared-library naming on this platform: "lib" prefix as the linker makes them, "so" extension. */
	static const TCHAR* GetModulePrefix();
	static const TCHAR* GetModuleExtension();
	static const TCHAR* GetBinariesSubdirectory();
};
