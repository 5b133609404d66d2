// Collects the log lines written while it lives (from any thread), with category and verbosity.
#pragma once

#include "CoreMinimal.h"
#include "Misc/OutputDevice.h"

#include <mutex>

struct FCapturedLogLine
{
	FString Category;
	ELogVerbosity::Type Verbosity = ELogVerbosity::Log;
	FString Message;
};

class HOSTTESTING_API FScopedLogCapture : public FOutputDevice
{
public:
	FScopedLogCapture();
	virtual ~FScopedLogCapture() override;

	FScopedLogCapture(const FScopedLogCapture&) = delete;
	FScopedLogCapture& operator=(const FScopedLogCapture&) = delete;

	virtual void Serialize(const TCHAR* V, ELogVerbosity::Type Verbosity, const FName& Category) override;

	virtual bool CanBeUsedOnAnyThread() const override
	{
		return true;
	}

	virtual bool CanBeUsedOnMultipleThreads() const override
	{
		return true;
	}

	/** A copy of the lines so far, in the order they were logged. */
	TArray<FCapturedLogLine> GetLines() const;

	/**
	 * Lines matching every given filter: Category (exact, any case; nullptr = any), Verbosity
	 * (NumVerbosity = any) and a substring of the message (nullptr = any, case-sensitive).
	 */
	int32 Count(const TCHAR* Category = nullptr, ELogVerbosity::Type Verbosity = ELogVerbosity::NumVerbosity, const TCHAR* Substring = nullptr) const;
	bool Contains(const TCHAR* Substring) const;
	/** The messages of a category, in order. */
	TArray<FString> GetMessages(const TCHAR* Category) const;

	void Clear();

private:
	mutable std::mutex Mutex;
	TArray<FCapturedLogLine> Lines;
};

/** Sets a log category's verbosity for a scope (by name; categories registered later get it too). */
class HOSTTESTING_API FScopedLogVerbosity
{
public:
	FScopedLogVerbosity(const TCHAR* CategoryName, ELogVerbosity::Type Verbosity);
	~FScopedLogVerbosity();

	FScopedLogVerbosity(const FScopedLogVerbosity&) = delete;
	FScopedLogVerbosity& operator=(const FScopedLogVerbosity&) = delete;

private:
	FString Name;
	ELogVerbosity::Type Previous = ELogVerbosity::NumVerbosity;
};
