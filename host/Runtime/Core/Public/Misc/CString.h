// TCString / FCString: C-string functions over any character type, with the engine's rules:
// Atoi/Atof follow C strtol/strtod, case-insensitive compares fold ASCII only.
#pragma once

#include "CoreTypes.h"
#include "Misc/Char.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>

/** Whether string searches and comparisons honour case. */
namespace ESearchCase
{
	enum Type
	{
		CaseSensitive,
		IgnoreCase,
	};
}

/** Which end string searches start from. */
namespace ESearchDir
{
	enum Type
	{
		FromStart,
		FromEnd,
	};
}

namespace UE::Core::Private
{
	/**
	 * Copies the leading run of ASCII characters (stopping at the first non-ASCII one or after
	 * MaxLen) into Out as chars, so the C number parsers can read it.
	 */
	template <typename CharType>
	inline void NarrowForNumberParse(const CharType* Str, char* Out, int32 MaxLen)
	{
		int32 Index = 0;
		if (Str)
		{
			for (; Index < MaxLen - 1; ++Index)
			{
				const uint32 C = TChar<CharType>::ToUnsigned(Str[Index]);
				if (C == 0 || C > 0x7F)
				{
					break;
				}
				Out[Index] = (char)C;
			}
		}
		Out[Index] = 0;
	}

	/** Longest number text we hand to strtod/strtoll; longer input is cut there. */
	inline constexpr int32 MaxNumberParseLength = 512;
}

template <typename T>
struct TCString
{
	using CharType = T;

	static FORCEINLINE bool IsPureAnsi(const CharType* Str)
	{
		for (; *Str; ++Str)
		{
			if (TChar<CharType>::ToUnsigned(*Str) > 0x7F)
			{
				return false;
			}
		}
		return true;
	}

	/**
	 * Whether Str is a number: an optional single leading '+' or '-', then only digits and at
	 * most one '.'. No digit is required; the empty string passes (FString::IsNumeric rejects it).
	 */
	static bool IsNumeric(const CharType* Str)
	{
		if (*Str == (CharType)'-' || *Str == (CharType)'+')
		{
			++Str;
		}
		bool bHasDot = false;
		for (; *Str; ++Str)
		{
			if (*Str == (CharType)'.')
			{
				if (bHasDot)
				{
					return false;
				}
				bHasDot = true;
			}
			else if (!TChar<CharType>::IsDigit(*Str))
			{
				return false;
			}
		}
		return true;
	}

	static FORCEINLINE int32 Strlen(const CharType* String)
	{
		int32 Length = 0;
		if (String)
		{
			while (String[Length])
			{
				++Length;
			}
		}
		return Length;
	}

	static FORCEINLINE int32 Strnlen(const CharType* String, SIZE_T StringSize)
	{
		SIZE_T Length = 0;
		if (String)
		{
			while (Length < StringSize && String[Length])
			{
				++Length;
			}
		}
		return (int32)Length;
	}

	static FORCEINLINE CharType* Strcpy(CharType* Dest, const CharType* Src)
	{
		CharType* Out = Dest;
		while ((*Out++ = *Src++))
		{
		}
		return Dest;
	}

	static FORCEINLINE CharType* Strncpy(CharType* Dest, const CharType* Src, int32 MaxLen)
	{
		// Like the engine's: copies at most MaxLen - 1 characters and always terminates.
		if (MaxLen <= 0)
		{
			return Dest;
		}
		int32 Index = 0;
		for (; Index < MaxLen - 1 && Src[Index]; ++Index)
		{
			Dest[Index] = Src[Index];
		}
		Dest[Index] = 0;
		return Dest;
	}

	static FORCEINLINE CharType* Strcat(CharType* Dest, const CharType* Src)
	{
		Strcpy(Dest + Strlen(Dest), Src);
		return Dest;
	}

	static FORCEINLINE int32 Strcmp(const CharType* String1, const CharType* String2)
	{
		for (;; ++String1, ++String2)
		{
			const uint32 A = TChar<CharType>::ToUnsigned(*String1);
			const uint32 B = TChar<CharType>::ToUnsigned(*String2);
			if (A != B)
			{
				return A < B ? -1 : 1;
			}
			if (A == 0)
			{
				return 0;
			}
		}
	}

	static FORCEINLINE int32 Strncmp(const CharType* String1, const CharType* String2, SIZE_T Count)
	{
		for (; Count > 0; --Count, ++String1, ++String2)
		{
			const uint32 A = TChar<CharType>::ToUnsigned(*String1);
			const uint32 B = TChar<CharType>::ToUnsigned(*String2);
			if (A != B)
			{
				return A < B ? -1 : 1;
			}
			if (A == 0)
			{
				return 0;
			}
		}
		return 0;
	}

	/** Compares ignoring ASCII case; the result orders by the lower-cased characters. */
	static FORCEINLINE int32 Stricmp(const CharType* String1, const CharType* String2)
	{
		for (;; ++String1, ++String2)
		{
			const uint32 A = TChar<CharType>::ToUnsigned(TChar<CharType>::ToLower(*String1));
			const uint32 B = TChar<CharType>::ToUnsigned(TChar<CharType>::ToLower(*String2));
			if (A != B)
			{
				return A < B ? -1 : 1;
			}
			if (A == 0)
			{
				return 0;
			}
		}
	}

	static FORCEINLINE int32 Strnicmp(const CharType* String1, const CharType* String2, SIZE_T Count)
	{
		for (; Count > 0; --Count, ++String1, ++String2)
		{
			const uint32 A = TChar<CharType>::ToUnsigned(TChar<CharType>::ToLower(*String1));
			const uint32 B = TChar<CharType>::ToUnsigned(TChar<CharType>::ToLower(*String2));
			if (A != B)
			{
				return A < B ? -1 : 1;
			}
			if (A == 0)
			{
				return 0;
			}
		}
		return 0;
	}

	static const CharType* Strstr(const CharType* String, const CharType* Find)
	{
		if (!String || !Find)
		{
			return nullptr;
		}
		const int32 FindLen = Strlen(Find);
		if (FindLen == 0)
		{
			return String;
		}
		for (; *String; ++String)
		{
			if (Strncmp(String, Find, (SIZE_T)FindLen) == 0)
			{
				return String;
			}
		}
		return nullptr;
	}
	static CharType* Strstr(CharType* String, const CharType* Find)
	{
		return const_cast<CharType*>(Strstr((const CharType*)String, Find));
	}

	static const CharType* Stristr(const CharType* String, const CharType* Find)
	{
		if (!String || !Find)
		{
			return nullptr;
		}
		const int32 FindLen = Strlen(Find);
		if (FindLen == 0)
		{
			return String;
		}
		for (; *String; ++String)
		{
			if (Strnicmp(String, Find, (SIZE_T)FindLen) == 0)
			{
				return String;
			}
		}
		return nullptr;
	}
	static CharType* Stristr(CharType* String, const CharType* Find)
	{
		return const_cast<CharType*>(Stristr((const CharType*)String, Find));
	}

	static const CharType* Strchr(const CharType* String, CharType Char)
	{
		for (;; ++String)
		{
			if (*String == Char)
			{
				return String;
			}
			if (*String == 0)
			{
				return nullptr;
			}
		}
	}

	static const CharType* Strrchr(const CharType* String, CharType Char)
	{
		const CharType* Last = nullptr;
		for (;; ++String)
		{
			if (*String == Char)
			{
				Last = String;
			}
			if (*String == 0)
			{
				return Last;
			}
		}
	}

	static CharType* Strupr(CharType* Dest, SIZE_T DestCount)
	{
		for (CharType* Char = Dest; *Char && DestCount > 0; ++Char, --DestCount)
		{
			*Char = TChar<CharType>::ToUpper(*Char);
		}
		return Dest;
	}

	/** C strtoll semantics (whitespace, sign, base prefix for base 0 or 16), saturating at the int64 range. */
	static int64 Strtoi64(const CharType* Start, CharType** End, int32 Base)
	{
		char Buffer[UE::Core::Private::MaxNumberParseLength];
		UE::Core::Private::NarrowForNumberParse(Start, Buffer, (int32)sizeof(Buffer));
		char* BufferEnd = Buffer;
		errno = 0;
		const long long Value = std::strtoll(Buffer, &BufferEnd, Base);
		if (End)
		{
			*End = const_cast<CharType*>(Start) + (BufferEnd - Buffer);
		}
		return (int64)Value;
	}

	static uint64 Strtoui64(const CharType* Start, CharType** End, int32 Base)
	{
		char Buffer[UE::Core::Private::MaxNumberParseLength];
		UE::Core::Private::NarrowForNumberParse(Start, Buffer, (int32)sizeof(Buffer));
		char* BufferEnd = Buffer;
		errno = 0;
		const unsigned long long Value = std::strtoull(Buffer, &BufferEnd, Base);
		if (End)
		{
			*End = const_cast<CharType*>(Start) + (BufferEnd - Buffer);
		}
		return (uint64)Value;
	}

	/** Like Strtoi64, saturated to the int32 range. */
	static int32 Strtoi(const CharType* Start, CharType** End, int32 Base)
	{
		const int64 Value = Strtoi64(Start, End, Base);
		return Value > INT_MAX ? INT_MAX : (Value < INT_MIN ? INT_MIN : (int32)Value);
	}

	/** C atoi: skips leading whitespace, reads a sign and decimal digits up to the first other character; saturates. */
	static int32 Atoi(const CharType* String)
	{
		return Strtoi(String, nullptr, 10);
	}

	static int64 Atoi64(const CharType* String)
	{
		return Strtoi64(String, nullptr, 10);
	}

	/** C strtod (exponents, inf, nan, hex floats) narrowed to float; out-of-range values become +-inf. */
	static float Atof(const CharType* String)
	{
		return (float)Atod(String);
	}

	static double Atod(const CharType* String)
	{
		char Buffer[UE::Core::Private::MaxNumberParseLength];
		UE::Core::Private::NarrowForNumberParse(String, Buffer, (int32)sizeof(Buffer));
		return std::strtod(Buffer, nullptr);
	}

	static double Strtod(const CharType* Start, CharType** End)
	{
		char Buffer[UE::Core::Private::MaxNumberParseLength];
		UE::Core::Private::NarrowForNumberParse(Start, Buffer, (int32)sizeof(Buffer));
		char* BufferEnd = Buffer;
		const double Value = std::strtod(Buffer, &BufferEnd);
		if (End)
		{
			*End = const_cast<CharType*>(Start) + (BufferEnd - Buffer);
		}
		return Value;
	}

	/** "True", "Yes", "On" (any case) are true; "False", "No", "Off" false; otherwise Atoi != 0. */
	static bool ToBool(const CharType* Str)
	{
		static const CharType True[] = { 't', 'r', 'u', 'e', 0 };
		static const CharType Yes[] = { 'y', 'e', 's', 0 };
		static const CharType On[] = { 'o', 'n', 0 };
		static const CharType False[] = { 'f', 'a', 'l', 's', 'e', 0 };
		static const CharType No[] = { 'n', 'o', 0 };
		static const CharType Off[] = { 'o', 'f', 'f', 0 };
		if (!Str)
		{
			return false;
		}
		if (Stricmp(Str, True) == 0 || Stricmp(Str, Yes) == 0 || Stricmp(Str, On) == 0)
		{
			return true;
		}
		if (Stricmp(Str, False) == 0 || Stricmp(Str, No) == 0 || Stricmp(Str, Off) == 0)
		{
			return false;
		}
		return Atoi(Str) != 0;
	}

	/** A string of NumSpaces spaces (at most 255). */
	static const CharType* Spc(int32 NumSpaces)
	{
		return Repeated((CharType)' ', NumSpaces);
	}

	/** A string of NumTabs tabs (at most 255). */
	static const CharType* Tab(int32 NumTabs)
	{
		return Repeated((CharType)'\t', NumTabs);
	}

private:
	static const CharType* Repeated(CharType Char, int32 Count)
	{
		struct FBuffer
		{
			CharType Chars[256];
			explicit FBuffer(CharType C)
			{
				for (int32 I = 0; I < 255; ++I)
				{
					Chars[I] = C;
				}
				Chars[255] = 0;
			}
		};
		static const FBuffer Spaces((CharType)' ');
		static const FBuffer Tabs((CharType)'\t');
		const FBuffer& Buffer = Char == (CharType)' ' ? Spaces : Tabs;
		Count = Count < 0 ? 0 : (Count > 255 ? 255 : Count);
		return Buffer.Chars + 255 - Count;
	}
};

using FCString = TCString<TCHAR>;
using FCStringAnsi = TCString<ANSICHAR>;
using FCStringWide = TCString<WIDECHAR>;
using FCStringUtf8 = TCString<UTF8CHAR>;
