#include "CoreGlobals.h"
#include "HAL/PlatformTLS.h"

FConfigCacheIni* GConfig = nullptr;

FString GEngineIni;
FString GGameIni;
FString GEditorIni;
FString GEditorPerProjectIni;

bool GIsEditor = true;
bool GIsRunning = false;

uint64 GFrameCounter = 0;
uint32 GFrameNumber = 1;

uint32 GGameThreadId = 0;
bool GIsGameThreadIdInitialized = false;

bool IsInGameThread()
{
	if (GIsGameThreadIdInitialized)
	{
		return FPlatformTLS::GetCurrentThreadId() == GGameThreadId;
	}
	return true;
}

bool IsInRenderingThread()
{
	return IsInGameThread();
}

bool IsInParallelRenderingThread()
{
	return IsInGameThread();
}

bool IsInActualRenderingThread()
{
	return false;
}

DEFINE_LOG_CATEGORY(LogCore);
DEFINE_LOG_CATEGORY(LogHAL);
DEFINE_LOG_CATEGORY(LogInit);
DEFINE_LOG_CATEGORY(LogExit);
DEFINE_LOG_CATEGORY(LogStats);
DEFINE_LOG_CATEGORY(LogOutputDevice);
