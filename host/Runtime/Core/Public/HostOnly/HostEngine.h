// Host-only: starting the host engine and steering its process-wide state. Called by the mains of
// tests and tools; plugin code never includes this header.
#pragma once

#include "CoreTypes.h"
#include "Containers/UnrealString.h"

namespace UE::Host
{
	/**
	 * Sets up the process: the calling thread becomes the game thread, the command line is kept
	 * (FCommandLine), -project=<dir> and -LogCmds="..." are applied, GLog gets its terminal device,
	 * and GConfig is created and loaded from the project folder. Safe to call again (it reloads).
	 */
	CORE_API void InitEngine(int32 ArgC, char** ArgV);
	CORE_API void InitEngine();

	/** Unloads every loaded module (newest first) and flushes the log. */
	CORE_API void ShutdownEngine();

	/** Ends a frame: GFrameCounter and GFrameNumber advance and the per-frame stat sums restart. */
	CORE_API void AdvanceFrame();

	/** Overrides the project folder (FPaths::ProjectDir); an empty path removes the override. */
	CORE_API void SetProjectDir(const FString& ProjectDir);
	CORE_API FString GetProjectDirOverride();

	/**
	 * Overrides the folder the module manager loads module libraries from; empty removes the
	 * override (then QV_BINARIES_DIR, else the executable's folder).
	 */
	/** The engine folder FPaths::EngineDir answers (empty: the host's own folder). */
	CORE_API void SetEngineDir(const FString& EngineDir);
	CORE_API FString GetEngineDirOverride();

	CORE_API void SetBinariesDir(const FString& BinariesDir);
	CORE_API FString GetBinariesDir();

	/**
	 * Recomputes the configuration file names (GGameIni, ...) for the current project folder and
	 * reloads every branch from disk, dropping unsaved changes. Other cached files are dropped.
	 */
	CORE_API void ReloadConfig();
}
