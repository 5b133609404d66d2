// Assertion macros: check (fatal), verify (fatal, always evaluated) and ensure (reported once per
// call site, returns the condition), as the engine has them in development builds.
#pragma once

#include "HAL/Platform.h"
#include "HostOnly/PrintfFormatter.h"

#include <atomic>

#ifndef DO_CHECK
#define DO_CHECK 1
#endif
#ifndef DO_GUARD_SLOW
#define DO_GUARD_SLOW UE_BUILD_DEBUG
#endif
#ifndef DO_ENSURE
#define DO_ENSURE 1
#endif

struct CORE_API FDebug
{
	/** Reports a failed check with an already formatted message (may be empty) and aborts. */
	[[noreturn]] static void AssertFailed(const ANSICHAR* Expr, const ANSICHAR* File, int32 Line, const TCHAR* Message);

	/** Reports a failed ensure with an already formatted message (may be empty). */
	static void EnsureFailed(const ANSICHAR* Expr, const ANSICHAR* File, int32 Line, const TCHAR* Message);

	/** Formats the message with the engine's printf dialect, then reports as AssertFailed. */
	[[noreturn]] static void AssertFailedFormatted(const ANSICHAR* Expr, const ANSICHAR* File, int32 Line, const TCHAR* Format,
		const UE::HostOnly::FPrintfArg* Args, int32 NumArgs);
	static void EnsureFailedFormatted(const ANSICHAR* Expr, const ANSICHAR* File, int32 Line, const TCHAR* Format,
		const UE::HostOnly::FPrintfArg* Args, int32 NumArgs);

	template <typename... Types>
	[[noreturn]] FORCENOINLINE static void CheckfFailed(const ANSICHAR* Expr, const ANSICHAR* File, int32 Line, const TCHAR* Format, Types... Args)
	{
		const UE::HostOnly::FPrintfArg Packed[sizeof...(Types) + 1] = { UE::HostOnly::MakePrintfArg(Args)... };
		AssertFailedFormatted(Expr, File, Line, Format, Packed, (int32)sizeof...(Types));
	}

	template <typename... Types>
	FORCENOINLINE static void EnsurefFailed(const ANSICHAR* Expr, const ANSICHAR* File, int32 Line, const TCHAR* Format, Types... Args)
	{
		const UE::HostOnly::FPrintfArg Packed[sizeof...(Types) + 1] = { UE::HostOnly::MakePrintfArg(Args)... };
		EnsureFailedFormatted(Expr, File, Line, Format, Packed, (int32)sizeof...(Types));
	}
};

#if DO_CHECK
#define check(expr) \
	do \
	{ \
		if (UNLIKELY(!(expr))) \
		{ \
			FDebug::AssertFailed(#expr, __FILE__, __LINE__, TEXT("")); \
		} \
	} while (false)
#define checkf(expr, format, ...) \
	do \
	{ \
		if (UNLIKELY(!(expr))) \
		{ \
			FDebug::CheckfFailed(#expr, __FILE__, __LINE__, format, ##__VA_ARGS__); \
		} \
	} while (false)
#define verify(expr) check(expr)
#define verifyf(expr, format, ...) checkf(expr, format, ##__VA_ARGS__)
#define checkCode(Code) \
	do \
	{ \
		Code; \
	} while (false)
#define checkNoEntry() FDebug::AssertFailed("Enclosing block should never be called", __FILE__, __LINE__, TEXT(""))
#define checkNoReentry() \
	do \
	{ \
		static std::atomic<bool> bBeenHere{false}; \
		if (bBeenHere.exchange(true)) \
		{ \
			FDebug::AssertFailed("Enclosing block was called more than once", __FILE__, __LINE__, TEXT("")); \
		} \
	} while (false)
#define unimplemented() FDebug::AssertFailed("Unimplemented function called", __FILE__, __LINE__, TEXT(""))
#else
#define check(expr) do { } while (false)
#define checkf(expr, format, ...) do { } while (false)
#define verify(expr) do { if (!(expr)) { } } while (false)
#define verifyf(expr, format, ...) do { if (!(expr)) { } } while (false)
#define checkCode(Code) do { } while (false)
#define checkNoEntry() do { } while (false)
#define checkNoReentry() do { } while (false)
#define unimplemented() do { } while (false)
#endif

#if DO_GUARD_SLOW
#define checkSlow(expr) check(expr)
#define checkfSlow(expr, format, ...) checkf(expr, format, ##__VA_ARGS__)
#define verifySlow(expr) check(expr)
#else
#define checkSlow(expr) do { } while (false)
#define checkfSlow(expr, format, ...) do { } while (false)
#define verifySlow(expr) do { if (!(expr)) { } } while (false)
#endif

#if DO_ENSURE
// Each expansion is its own lambda, so "once" means once per call site per process, as the engine's.
#define UE_HOST_ENSURE_IMPL(bOnce, expr, ...) \
	(LIKELY(!!(expr)) || [&]() -> bool \
	{ \
		static std::atomic<bool> bExecuted{false}; \
		if (!(bOnce) || !bExecuted.exchange(true)) \
		{ \
			FDebug::EnsurefFailed(#expr, __FILE__, __LINE__, __VA_ARGS__); \
		} \
		return false; \
	}())
#define ensure(expr) UE_HOST_ENSURE_IMPL(true, expr, TEXT(""))
#define ensureMsgf(expr, format, ...) UE_HOST_ENSURE_IMPL(true, expr, format, ##__VA_ARGS__)
#define ensureAlways(expr) UE_HOST_ENSURE_IMPL(false, expr, TEXT(""))
#define ensureAlwaysMsgf(expr, format, ...) UE_HOST_ENSURE_IMPL(false, expr, format, ##__VA_ARGS__)
#else
#define ensure(expr) (!!(expr))
#define ensureMsgf(expr, format, ...) (!!(expr))
#define ensureAlways(expr) (!!(expr))
#define ensureAlwaysMsgf(expr, format, ...) (!!(expr))
#endif
