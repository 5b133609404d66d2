#include "Logging/LogCategory.h"
#include "LogCategoryRegistry.h"

#include <algorithm>

FLogCategoryBase::FLogCategoryBase(const TCHAR* InCategoryName, ELogVerbosity::Type InDefaultVerbosity, ELogVerbosity::Type InCompileTimeVerbosity)
	: FLogCategoryBase(FLogCategoryName(InCategoryName), InDefaultVerbosity, InCompileTimeVerbosity)
{
}

FLogCategoryBase::FLogCategoryBase(const FLogCategoryName& InCategoryName, ELogVerbosity::Type InDefaultVerbosity, ELogVerbosity::Type InCompileTimeVerbosity)
	: Verbosity(0)
	, bDebugBreakOnLog(false)
	, DefaultVerbosity((uint8)InDefaultVerbosity)
	, CompileTimeVerbosityValue((uint8)InCompileTimeVerbosity)
	, CategoryName(InCategoryName)
{
	SetVerbosity(InDefaultVerbosity);
	const ELogVerbosity::Type Override = UE::Logging::Private::FLogCategoryRegistry::Get().Register(this);
	if (Override != ELogVerbosity::NumVerbosity)
	{
		SetVerbosity(Override);
	}
}

FLogCategoryBase::~FLogCategoryBase()
{
	UE::Logging::Private::FLogCategoryRegistry::Get().Unregister(this);
}

void FLogCategoryBase::SetVerbosity(ELogVerbosity::Type NewVerbosity)
{
	// The compile-time verbosity is a ceiling: messages above it are not even compiled in.
	const uint8 Level = std::min<uint8>(CompileTimeVerbosityValue, (uint8)(NewVerbosity & ELogVerbosity::VerbosityMask));
	Verbosity.store(Level, std::memory_order_relaxed);
	bDebugBreakOnLog.store((NewVerbosity & ELogVerbosity::BreakOnLog) != 0, std::memory_order_relaxed);
}

void FLogCategoryBase::ResetFromDefault()
{
	SetVerbosity((ELogVerbosity::Type)DefaultVerbosity);
	const ELogVerbosity::Type Override = UE::Logging::Private::FLogCategoryRegistry::Get().FindOverride(CategoryName);
	if (Override != ELogVerbosity::NumVerbosity)
	{
		SetVerbosity(Override);
	}
}

void FLogCategoryBase::PostTrigger(ELogVerbosity::Type VerbosityLevel)
{
	// A break-on-log request fires once; the host has no debugger to break into, so it is just cleared.
	bDebugBreakOnLog.store(false, std::memory_order_relaxed);
}
