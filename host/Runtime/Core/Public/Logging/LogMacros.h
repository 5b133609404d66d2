// Log category declaration and the UE_LOG family.
//
// UE_LOG tests the compile-time verbosity, then the category's run-time verbosity, and only then
// formats: the arguments of a suppressed message are never evaluated. Fatal messages are always
// written, then the process aborts.
#pragma once

#include "CoreTypes.h"
#include "Containers/UnrealString.h"
#include "Logging/LogCategory.h"
#include "Logging/LogVerbosity.h"

#include <utility>

#ifndef NO_LOGGING
#define NO_LOGGING 0
#endif

/** Messages more verbose than this are compiled out everywhere. */
#define COMPILED_IN_MINIMUM_VERBOSITY VeryVerbose

namespace UE::Logging::Private
{
	/** Sends a formatted message to GLog under the category's name. */
	CORE_API void Dispatch(const FLogCategoryBase& Category, ELogVerbosity::Type Verbosity, const TCHAR* Message);
	/** Sends a fatal message to GLog, flushes every output device and aborts. */
	[[noreturn]] CORE_API void DispatchFatal(const FLogCategoryBase& Category, const ANSICHAR* File, int32 Line, const TCHAR* Message);

	template <typename FmtType, typename... Types>
	FORCENOINLINE void LogFormatted(const FLogCategoryBase& Category, ELogVerbosity::Type Verbosity, const FmtType& Format, Types&&... Args)
	{
		const FString Message = FString::Printf(Format, std::forward<Types>(Args)...);
		Dispatch(Category, Verbosity, *Message);
	}

	template <typename FmtType, typename... Types>
	[[noreturn]] FORCENOINLINE void LogFatal(const FLogCategoryBase& Category, const ANSICHAR* File, int32 Line, const FmtType& Format, Types&&... Args)
	{
		const FString Message = FString::Printf(Format, std::forward<Types>(Args)...);
		DispatchFatal(Category, File, Line, *Message);
	}
}

#define UE_LOG_HOST_COMPILED_IN(CategoryName, Verbosity) \
	((ELogVerbosity::Verbosity & ELogVerbosity::VerbosityMask) <= ELogVerbosity::COMPILED_IN_MINIMUM_VERBOSITY \
		&& (ELogVerbosity::Verbosity & ELogVerbosity::VerbosityMask) <= FLogCategory##CategoryName::CompileTimeVerbosity)

#define UE_LOG_HOST_CHECK_VERBOSITY(Verbosity) \
	static_assert((ELogVerbosity::Verbosity & ELogVerbosity::VerbosityMask) < ELogVerbosity::NumVerbosity && ELogVerbosity::Verbosity > 0, \
		"Verbosity must be constant and in range.")

#define UE_LOG(CategoryName, Verbosity, Format, ...) \
	do \
	{ \
		UE_LOG_HOST_CHECK_VERBOSITY(Verbosity); \
		if constexpr (UE_LOG_HOST_COMPILED_IN(CategoryName, Verbosity)) \
		{ \
			if constexpr ((ELogVerbosity::Verbosity & ELogVerbosity::VerbosityMask) == ELogVerbosity::Fatal) \
			{ \
				::UE::Logging::Private::LogFatal(CategoryName, __FILE__, __LINE__, Format, ##__VA_ARGS__); \
			} \
			else if (!CategoryName.IsSuppressed(ELogVerbosity::Verbosity)) \
			{ \
				::UE::Logging::Private::LogFormatted(CategoryName, ELogVerbosity::Verbosity, Format, ##__VA_ARGS__); \
			} \
		} \
	} while (false)

/** Like UE_LOG, but only when Condition holds; Condition is evaluated only if the category is enabled. */
#define UE_CLOG(Condition, CategoryName, Verbosity, Format, ...) \
	do \
	{ \
		UE_LOG_HOST_CHECK_VERBOSITY(Verbosity); \
		if constexpr (UE_LOG_HOST_COMPILED_IN(CategoryName, Verbosity)) \
		{ \
			if constexpr ((ELogVerbosity::Verbosity & ELogVerbosity::VerbosityMask) == ELogVerbosity::Fatal) \
			{ \
				if (Condition) \
				{ \
					::UE::Logging::Private::LogFatal(CategoryName, __FILE__, __LINE__, Format, ##__VA_ARGS__); \
				} \
			} \
			else if (!CategoryName.IsSuppressed(ELogVerbosity::Verbosity) && (Condition)) \
			{ \
				::UE::Logging::Private::LogFormatted(CategoryName, ELogVerbosity::Verbosity, Format, ##__VA_ARGS__); \
			} \
		} \
	} while (false)

/** True when a message of this category at this verbosity would be written now. */
#define UE_LOG_ACTIVE(CategoryName, Verbosity) \
	(UE_LOG_HOST_COMPILED_IN(CategoryName, Verbosity) && !CategoryName.IsSuppressed(ELogVerbosity::Verbosity))

#define UE_GET_LOG_VERBOSITY(CategoryName) CategoryName.GetVerbosity()

#define UE_SET_LOG_VERBOSITY(CategoryName, Verbosity) CategoryName.SetVerbosity(ELogVerbosity::Verbosity)

/** Declares a category defined elsewhere with DEFINE_LOG_CATEGORY (prefix with a module's _API to share it). */
#define DECLARE_LOG_CATEGORY_EXTERN(CategoryName, DefaultVerbosity, CompileTimeVerbosity) \
	extern struct FLogCategory##CategoryName : public FLogCategory<ELogVerbosity::DefaultVerbosity, ELogVerbosity::CompileTimeVerbosity> \
	{ \
		FORCEINLINE FLogCategory##CategoryName() \
			: FLogCategory(TEXT(#CategoryName)) \
		{ \
		} \
	} CategoryName;

#define DEFINE_LOG_CATEGORY(CategoryName) FLogCategory##CategoryName CategoryName;

/** Declares and defines a category private to one source file. */
#define DEFINE_LOG_CATEGORY_STATIC(CategoryName, DefaultVerbosity, CompileTimeVerbosity) \
	static struct FLogCategory##CategoryName : public FLogCategory<ELogVerbosity::DefaultVerbosity, ELogVerbosity::CompileTimeVerbosity> \
	{ \
		FORCEINLINE FLogCategory##CategoryName() \
			: FLogCategory(TEXT(#CategoryName)) \
		{ \
		} \
	} CategoryName;

/** Declares a category as a static member inside a class; define it with DEFINE_LOG_CATEGORY_CLASS. */
#define DECLARE_LOG_CATEGORY_CLASS(CategoryName, DefaultVerbosity, CompileTimeVerbosity) \
	DEFINE_LOG_CATEGORY_STATIC(CategoryName, DefaultVerbosity, CompileTimeVerbosity)

#define DEFINE_LOG_CATEGORY_CLASS(Class, CategoryName) Class::FLogCategory##CategoryName Class::CategoryName;

/** The engine's general-purpose category. */
CORE_API DECLARE_LOG_CATEGORY_EXTERN(LogTemp, Log, All);
