// TChar / FChar: character classification and case conversion. Case conversion is ASCII-only,
// as the engine's ToUpper/ToLower.
#pragma once

#include "CoreTypes.h"

template <typename CharType>
struct TChar
{
	static constexpr FORCEINLINE uint32 ToUnsigned(CharType Char)
	{
		if constexpr (sizeof(CharType) == 1)
		{
			return (uint32)(uint8)Char;
		}
		else if constexpr (sizeof(CharType) == 2)
		{
			return (uint32)(uint16)Char;
		}
		else
		{
			return (uint32)Char;
		}
	}

	static constexpr FORCEINLINE CharType ToUpper(CharType Char)
	{
		return (CharType)(ToUnsigned(Char) - ((ToUnsigned(Char) - 'a' < 26u) << 5));
	}
	static constexpr FORCEINLINE CharType ToLower(CharType Char)
	{
		return (CharType)(ToUnsigned(Char) + ((ToUnsigned(Char) - 'A' < 26u) << 5));
	}
	static constexpr FORCEINLINE bool IsUpper(CharType Char)
	{
		return ToUnsigned(Char) - 'A' < 26u;
	}
	static constexpr FORCEINLINE bool IsLower(CharType Char)
	{
		return ToUnsigned(Char) - 'a' < 26u;
	}
	static constexpr FORCEINLINE bool IsAlpha(CharType Char)
	{
		return IsUpper(Char) || IsLower(Char);
	}
	static constexpr FORCEINLINE bool IsDigit(CharType Char)
	{
		return ToUnsigned(Char) - '0' < 10u;
	}
	static constexpr FORCEINLINE bool IsAlnum(CharType Char)
	{
		return IsAlpha(Char) || IsDigit(Char);
	}
	static constexpr FORCEINLINE bool IsHexDigit(CharType Char)
	{
		return IsDigit(Char) || (ToUnsigned(Char) - 'a' < 6u) || (ToUnsigned(Char) - 'A' < 6u);
	}
	static constexpr FORCEINLINE bool IsOctDigit(CharType Char)
	{
		return ToUnsigned(Char) - '0' < 8u;
	}
	static constexpr FORCEINLINE bool IsGraph(CharType Char)
	{
		return ToUnsigned(Char) > 0x20u && ToUnsigned(Char) < 0x7Fu;
	}
	static constexpr FORCEINLINE bool IsPrint(CharType Char)
	{
		return ToUnsigned(Char) >= 0x20u && ToUnsigned(Char) < 0x7Fu;
	}
	static constexpr FORCEINLINE bool IsPunct(CharType Char)
	{
		return IsGraph(Char) && !IsAlnum(Char);
	}
	static constexpr FORCEINLINE bool IsUnderscore(CharType Char)
	{
		return Char == (CharType)'_';
	}
	static constexpr FORCEINLINE bool IsLinebreak(CharType Char)
	{
		const uint32 C = ToUnsigned(Char);
		return (C >= 0x0Au && C <= 0x0Du) || (sizeof(CharType) > 1 && (C == 0x85u || C == 0x2028u || C == 0x2029u));
	}
	/** Spaces, tabs, line breaks, and (for wide characters) the Unicode space separators. */
	static constexpr FORCEINLINE bool IsWhitespace(CharType Char)
	{
		const uint32 C = ToUnsigned(Char);
		if (C == 0x20u || (C >= 0x09u && C <= 0x0Du))
		{
			return true;
		}
		if constexpr (sizeof(CharType) > 1)
		{
			return C == 0x85u || C == 0x1680u || (C >= 0x2000u && C <= 0x2006u) || (C >= 0x2008u && C <= 0x200Au) || C == 0x2028u
				|| C == 0x2029u || C == 0x205Fu || C == 0x3000u;
		}
		return false;
	}
	static constexpr FORCEINLINE int32 ConvertCharDigitToInt(CharType Char)
	{
		return (int32)ToUnsigned(Char) - (int32)'0';
	}
};

using FChar = TChar<TCHAR>;
using FCharWide = TChar<WIDECHAR>;
using FCharAnsi = TChar<ANSICHAR>;
