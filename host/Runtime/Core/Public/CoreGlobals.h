// Process-wide engine globals: the log, the configuration cache, thread identity and frame count.
#pragma once

#include "CoreTypes.h"
#include "Containers/UnrealString.h"
#include "Logging/LogMacros.h"

class FOutputDeviceRedirector;
class FConfigCacheIni;
class FFeedbackContext;
class ITransaction;

/** The process-wide log redirector; include "Misc/OutputDeviceRedirector.h" to use it. */
CORE_API FOutputDeviceRedirector* GetGlobalLogSingleton();
#define GLog GetGlobalLogSingleton()

/** Where editor operations report warnings and errors (see Misc/FeedbackContext.h). */
extern CORE_API FFeedbackContext* GWarn;

/** The open undo transaction, or null (see Misc/ITransaction.h). */
extern CORE_API ITransaction* GUndo;

/** The configuration cache; set up by the host's engine initialisation. */
extern CORE_API FConfigCacheIni* GConfig;

/** Configuration branch file names that key GConfig (the saved user files of the project). */
extern CORE_API FString GEngineIni;
extern CORE_API FString GGameIni;
extern CORE_API FString GEditorIni;
extern CORE_API FString GEditorPerProjectIni;

/** True in the editor. The host stands in for a headless editor, so it starts true. */
extern CORE_API bool GIsEditor;
/** True once the engine is initialised. */
extern CORE_API bool GIsRunning;

/** Frames since start, advanced by the host's frame loop. */
extern CORE_API uint64 GFrameCounter;
extern CORE_API uint32 GFrameNumber;

/** Id of the game thread (FPlatformTLS::GetCurrentThreadId), valid once GIsGameThreadIdInitialized. */
extern CORE_API uint32 GGameThreadId;
extern CORE_API bool GIsGameThreadIdInitialized;

/** True on the game thread, and on every thread before the game thread is known. */
CORE_API bool IsInGameThread();
/** The host has no rendering thread: rendering work runs on the game thread. */
CORE_API bool IsInRenderingThread();
CORE_API bool IsInParallelRenderingThread();
CORE_API bool IsInActualRenderingThread();

CORE_API DECLARE_LOG_CATEGORY_EXTERN(LogCore, Log, All);
CORE_API DECLARE_LOG_CATEGORY_EXTERN(LogHAL, Log, All);
CORE_API DECLARE_LOG_CATEGORY_EXTERN(LogInit, Log, All);
CORE_API DECLARE_LOG_CATEGORY_EXTERN(LogExit, Log, All);
CORE_API DECLARE_LOG_CATEGORY_EXTERN(LogStats, Log, All);
CORE_API DECLARE_LOG_CATEGORY_EXTERN(LogOutputDevice, Log, All);
