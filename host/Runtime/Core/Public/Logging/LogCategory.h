// Log categories: a name and a run-time verbosity, below a compile-time ceiling.
#pragma once

#include "CoreTypes.h"
#include "Logging/LogVerbosity.h"
#include "UObject/NameTypes.h"

#include <atomic>

using FLogCategoryName = FName;

/** Base of every log category object; the run-time verbosity may be read from any thread. */
struct CORE_API FLogCategoryBase
{
	FLogCategoryBase(const TCHAR* CategoryName, ELogVerbosity::Type InDefaultVerbosity, ELogVerbosity::Type InCompileTimeVerbosity);
	FLogCategoryBase(const FLogCategoryName& CategoryName, ELogVerbosity::Type InDefaultVerbosity, ELogVerbosity::Type InCompileTimeVerbosity);
	~FLogCategoryBase();

	FLogCategoryBase(const FLogCategoryBase&) = delete;
	FLogCategoryBase& operator=(const FLogCategoryBase&) = delete;

	/** True when a message at VerbosityLevel would not be written (more verbose than the category allows). */
	FORCEINLINE bool IsSuppressed(ELogVerbosity::Type VerbosityLevel) const
	{
		return !((VerbosityLevel & ELogVerbosity::VerbosityMask) <= Verbosity.load(std::memory_order_relaxed));
	}

	FORCEINLINE const FLogCategoryName& GetCategoryName() const
	{
		return CategoryName;
	}

	FORCEINLINE ELogVerbosity::Type GetVerbosity() const
	{
		return (ELogVerbosity::Type)Verbosity.load(std::memory_order_relaxed);
	}

	FORCEINLINE ELogVerbosity::Type GetCompileTimeVerbosity() const
	{
		return (ELogVerbosity::Type)CompileTimeVerbosityValue;
	}

	/** Sets the run-time verbosity, held at the compile-time verbosity at most; the BreakOnLog bit is kept aside. */
	void SetVerbosity(ELogVerbosity::Type NewVerbosity);

	/** Returns to the default verbosity (and any host override registered for this name). */
	void ResetFromDefault();

	/** Called after a message was written; clears a one-shot break-on-log request. */
	void PostTrigger(ELogVerbosity::Type VerbosityLevel);

private:
	std::atomic<uint8> Verbosity;
	std::atomic<bool> bDebugBreakOnLog;
	uint8 DefaultVerbosity;
	uint8 CompileTimeVerbosityValue;
	FLogCategoryName CategoryName;
};

/** A category whose default and compile-time verbosities are part of its type, as UE_LOG needs. */
template <ELogVerbosity::Type InDefaultVerbosity, ELogVerbosity::Type InCompileTimeVerbosity>
struct FLogCategory : public FLogCategoryBase
{
	static_assert((InDefaultVerbosity & ELogVerbosity::VerbosityMask) < ELogVerbosity::NumVerbosity, "Bogus default verbosity.");
	static_assert(InCompileTimeVerbosity < ELogVerbosity::NumVerbosity, "Bogus compile time verbosity.");

	static constexpr ELogVerbosity::Type CompileTimeVerbosity = InCompileTimeVerbosity;

	FORCEINLINE FLogCategory(const TCHAR* InCategoryName)
		: FLogCategoryBase(InCategoryName, InDefaultVerbosity, InCompileTimeVerbosity)
	{
	}

	FORCEINLINE FLogCategory(const FLogCategoryName& InCategoryName)
		: FLogCategoryBase(InCategoryName, InDefaultVerbosity, InCompileTimeVerbosity)
	{
	}
};
