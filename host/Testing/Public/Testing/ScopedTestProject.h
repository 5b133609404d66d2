// A fresh project folder for one test: Config/, Content/ and Saved/ in a new temporary folder,
// made the current project (FPaths, GConfig) for the object's life, then removed (kept when the
// QV_KEEP_TEST_PROJECT environment variable is set; its path is then logged).
#pragma once

#include "CoreMinimal.h"

class HOSTTESTING_API FScopedTestProject
{
public:
	explicit FScopedTestProject(const TCHAR* Name = TEXT("QVTest"));
	~FScopedTestProject();

	FScopedTestProject(const FScopedTestProject&) = delete;
	FScopedTestProject& operator=(const FScopedTestProject&) = delete;

	/** The project folder, absolute, with a trailing '/'. */
	const FString& GetDir() const
	{
		return Dir;
	}

	FString GetConfigDir() const;
	FString GetContentDir() const;
	FString GetSavedDir() const;
	/** An absolute path below the project folder. */
	FString GetPath(const FString& RelativePath) const;

	/** Writes a UTF-8 text file below the project folder (folders created); returns success. */
	bool WriteFile(const FString& RelativePath, const FString& Text) const;
	/** Reads a text file below the project folder; empty when missing. */
	FString ReadFile(const FString& RelativePath) const;

	/** Reloads the configuration branches from the project's files (after writing ini files). */
	void ReloadConfig() const;

private:
	FString Dir;
	FString PreviousOverride;
};
