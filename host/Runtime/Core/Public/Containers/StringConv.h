// Conversions between TCHAR (UTF-16) text and UTF-8 / ANSI, and the engine's conversion macros.
// Invalid input (bad UTF-8 bytes, lone surrogates) becomes U+FFFD; nothing here can fail.
#pragma once

#include "CoreTypes.h"
#include "Containers/Array.h"

#include <type_traits>

namespace UE::Core::Private
{
	/** Appends the UTF-16 code units of UTF-8 Source[0..SourceLen) to Out (no terminator). */
	CORE_API void AppendUtf8AsUtf16(TArray<TCHAR>& Out, const UTF8CHAR* Source, int32 SourceLen);
	/** Appends the UTF-8 bytes of UTF-16 Source[0..SourceLen) to Out (no terminator). */
	CORE_API void AppendUtf16AsUtf8(TArray<ANSICHAR>& Out, const TCHAR* Source, int32 SourceLen);
	/** Appends UTF-32 text as UTF-16. */
	CORE_API void AppendUtf32AsUtf16(TArray<TCHAR>& Out, const UTF32CHAR* Source, int32 SourceLen);

	template <typename CharType>
	inline int32 NullTerminatedLength(const CharType* Str)
	{
		int32 Len = 0;
		if (Str)
		{
			while (Str[Len])
			{
				++Len;
			}
		}
		return Len;
	}
}

/** UTF-16 → UTF-8; Get() is null-terminated and lives as long as this object. */
class FTCHARToUTF8
{
public:
	explicit FTCHARToUTF8(const TCHAR* Source) : FTCHARToUTF8(Source, UE::Core::Private::NullTerminatedLength(Source)) {}
	FTCHARToUTF8(const TCHAR* Source, int32 SourceLen)
	{
		if (Source && SourceLen > 0)
		{
			UE::Core::Private::AppendUtf16AsUtf8(Buffer, Source, SourceLen);
		}
		Buffer.Add(0);
	}

	FORCEINLINE const ANSICHAR* Get() const
	{
		return Buffer.GetData();
	}
	/** Length in bytes, without the terminator. */
	FORCEINLINE int32 Length() const
	{
		return Buffer.Num() - 1;
	}

private:
	TArray<ANSICHAR> Buffer;
};

/** UTF-8 → UTF-16; invalid bytes become U+FFFD. */
class FUTF8ToTCHAR
{
public:
	explicit FUTF8ToTCHAR(const ANSICHAR* Source) : FUTF8ToTCHAR(Source, UE::Core::Private::NullTerminatedLength(Source)) {}
	explicit FUTF8ToTCHAR(const UTF8CHAR* Source) : FUTF8ToTCHAR((const ANSICHAR*)Source, UE::Core::Private::NullTerminatedLength(Source)) {}
	FUTF8ToTCHAR(const ANSICHAR* Source, int32 SourceLen)
	{
		if (Source && SourceLen > 0)
		{
			UE::Core::Private::AppendUtf8AsUtf16(Buffer, (const UTF8CHAR*)Source, SourceLen);
		}
		Buffer.Add(0);
	}
	FUTF8ToTCHAR(const UTF8CHAR* Source, int32 SourceLen) : FUTF8ToTCHAR((const ANSICHAR*)Source, SourceLen) {}

	FORCEINLINE const TCHAR* Get() const
	{
		return Buffer.GetData();
	}
	/** Length in code units, without the terminator. */
	FORCEINLINE int32 Length() const
	{
		return Buffer.Num() - 1;
	}

private:
	TArray<TCHAR> Buffer;
};

/** UTF-16 → 7-bit ANSI: characters above 0x7F become '?', as the engine's bogus-character rule. */
class FTCHARToANSI
{
public:
	explicit FTCHARToANSI(const TCHAR* Source) : FTCHARToANSI(Source, UE::Core::Private::NullTerminatedLength(Source)) {}
	FTCHARToANSI(const TCHAR* Source, int32 SourceLen)
	{
		Buffer.Reserve(SourceLen + 1);
		for (int32 I = 0; I < SourceLen; ++I)
		{
			const uint32 C = (uint32)Source[I];
			// A surrogate pair is one character: one '?'.
			if (C >= 0xD800 && C <= 0xDBFF && I + 1 < SourceLen && (uint32)Source[I + 1] >= 0xDC00 && (uint32)Source[I + 1] <= 0xDFFF)
			{
				++I;
			}
			Buffer.Add(C <= 0x7F ? (ANSICHAR)C : '?');
		}
		Buffer.Add(0);
	}

	FORCEINLINE const ANSICHAR* Get() const
	{
		return Buffer.GetData();
	}
	FORCEINLINE int32 Length() const
	{
		return Buffer.Num() - 1;
	}

private:
	TArray<ANSICHAR> Buffer;
};

/** ANSI → UTF-16: each byte becomes the code unit of the same value. */
class FANSIToTCHAR
{
public:
	explicit FANSIToTCHAR(const ANSICHAR* Source) : FANSIToTCHAR(Source, UE::Core::Private::NullTerminatedLength(Source)) {}
	FANSIToTCHAR(const ANSICHAR* Source, int32 SourceLen)
	{
		Buffer.Reserve(SourceLen + 1);
		for (int32 I = 0; I < SourceLen; ++I)
		{
			Buffer.Add((TCHAR)(uint8)Source[I]);
		}
		Buffer.Add(0);
	}

	FORCEINLINE const TCHAR* Get() const
	{
		return Buffer.GetData();
	}
	FORCEINLINE int32 Length() const
	{
		return Buffer.Num() - 1;
	}

private:
	TArray<TCHAR> Buffer;
};

// The temporaries live until the end of the full expression, as with the engine's macros.
#define TCHAR_TO_UTF8(str) (ANSICHAR*)FTCHARToUTF8((const TCHAR*)(str)).Get()
#define UTF8_TO_TCHAR(str) (TCHAR*)FUTF8ToTCHAR((const ANSICHAR*)(str)).Get()
#define TCHAR_TO_ANSI(str) (ANSICHAR*)FTCHARToANSI((const TCHAR*)(str)).Get()
#define ANSI_TO_TCHAR(str) (TCHAR*)FANSIToTCHAR((const ANSICHAR*)(str)).Get()

/** The engine's StringCast for the pairs the host needs. */
template <typename To, typename From>
auto StringCast(const From* Str)
{
	if constexpr (std::is_same_v<To, UTF8CHAR> || std::is_same_v<To, ANSICHAR>)
	{
		static_assert(std::is_same_v<From, TCHAR>, "StringCast: unsupported conversion");
		if constexpr (std::is_same_v<To, UTF8CHAR>)
		{
			return FTCHARToUTF8(Str);
		}
		else
		{
			return FTCHARToANSI(Str);
		}
	}
	else
	{
		static_assert(std::is_same_v<To, TCHAR>, "StringCast: unsupported conversion");
		if constexpr (std::is_same_v<From, UTF8CHAR>)
		{
			return FUTF8ToTCHAR(Str);
		}
		else
		{
			static_assert(std::is_same_v<From, ANSICHAR>, "StringCast: unsupported conversion");
			return FANSIToTCHAR(Str);
		}
	}
}
