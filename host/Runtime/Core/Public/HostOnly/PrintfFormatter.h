// Host-only: the printf engine behind FString::Printf, checkf and ensureMsgf. Plugin code never
// includes this header; engine-facing headers do.
#pragma once

#include "HAL/Platform.h"

#include <type_traits>

namespace UE::HostOnly
{
	/** One variadic argument, captured with its kind so the formatter can read it as the conversion asks. */
	struct FPrintfArg
	{
		enum class EKind : uint8
		{
			Signed,
			Unsigned,
			Double,
			TCharPtr,
			AnsiPtr,
			Pointer
		};

		EKind Kind = EKind::Signed;
		union
		{
			int64 Signed;
			uint64 Unsigned;
			double Double;
			const TCHAR* TCharPtr;
			const ANSICHAR* AnsiPtr;
			const void* Pointer;
		};

		FPrintfArg() : Signed(0) {}
	};

	/** Arguments the engine's varargs formatting accepts: arithmetic, enums, pointers and nullptr. */
	template <typename T>
	inline constexpr bool TIsValidPrintfArg = std::is_arithmetic_v<std::decay_t<T>> || std::is_enum_v<std::decay_t<T>>
		|| std::is_pointer_v<std::decay_t<T>> || std::is_null_pointer_v<std::decay_t<T>>;

	template <typename T>
	FPrintfArg MakePrintfArg(T Value)
	{
		using D = std::decay_t<T>;
		static_assert(TIsValidPrintfArg<D>, "Invalid argument passed to a printf-style function: pass *String for FString, and plain numbers or pointers otherwise.");
		FPrintfArg Arg;
		if constexpr (std::is_enum_v<D>)
		{
			using U = std::underlying_type_t<D>;
			if constexpr (std::is_signed_v<U>)
			{
				Arg.Kind = FPrintfArg::EKind::Signed;
				Arg.Signed = (int64)(U)Value;
			}
			else
			{
				Arg.Kind = FPrintfArg::EKind::Unsigned;
				Arg.Unsigned = (uint64)(U)Value;
			}
		}
		else if constexpr (std::is_floating_point_v<D>)
		{
			Arg.Kind = FPrintfArg::EKind::Double;
			Arg.Double = (double)Value;
		}
		else if constexpr (std::is_same_v<D, bool>)
		{
			Arg.Kind = FPrintfArg::EKind::Signed;
			Arg.Signed = Value ? 1 : 0;
		}
		else if constexpr (std::is_integral_v<D>)
		{
			if constexpr (std::is_signed_v<D>)
			{
				Arg.Kind = FPrintfArg::EKind::Signed;
				Arg.Signed = (int64)Value;
			}
			else
			{
				Arg.Kind = FPrintfArg::EKind::Unsigned;
				Arg.Unsigned = (uint64)Value;
			}
		}
		else if constexpr (std::is_null_pointer_v<D>)
		{
			Arg.Kind = FPrintfArg::EKind::Pointer;
			Arg.Pointer = nullptr;
		}
		else if constexpr (std::is_same_v<std::remove_cv_t<std::remove_pointer_t<D>>, TCHAR>)
		{
			Arg.Kind = FPrintfArg::EKind::TCharPtr;
			Arg.TCharPtr = Value;
		}
		else if constexpr (std::is_same_v<std::remove_cv_t<std::remove_pointer_t<D>>, ANSICHAR>)
		{
			Arg.Kind = FPrintfArg::EKind::AnsiPtr;
			Arg.AnsiPtr = Value;
		}
		else
		{
			Arg.Kind = FPrintfArg::EKind::Pointer;
			Arg.Pointer = (const void*)Value;
		}
		return Arg;
	}

	/** Receives formatted output in pieces. */
	using FPrintfSink = void (*)(void* Context, const TCHAR* Chars, int32 Count);

	/**
	 * Formats Format with the engine's printf dialect: %s takes a TCHAR string, %d %i %u %x %X %o %c
	 * %f %F %e %E %g %G %a %p %% with flags, width, precision (also '*') and the h/hh/l/ll/z/j/t/L
	 * length modifiers. A spec without a matching argument, or %s given a char string, writes a
	 * visible marker instead of reading garbage.
	 */
	CORE_API void FormatPrintf(const TCHAR* Format, const FPrintfArg* Args, int32 NumArgs, FPrintfSink Sink, void* Context);
}
