#include "PropertyTextHelpers.h"

#include "UObject/UnrealType.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace UE::CoreUObject::Private::TextParse
{
	namespace
	{
		bool IsIdentifierChar(TCHAR C)
		{
			return (C >= TEXT('a') && C <= TEXT('z')) || (C >= TEXT('A') && C <= TEXT('Z')) || (C >= TEXT('0') && C <= TEXT('9')) || C == TEXT('_');
		}
	}

	const TCHAR* SkipWhitespace(const TCHAR* Buffer)
	{
		while (*Buffer == TEXT(' ') || *Buffer == TEXT('\t') || *Buffer == TEXT('\r') || *Buffer == TEXT('\n'))
		{
			++Buffer;
		}
		return Buffer;
	}

	const TCHAR* ReadIdentifier(const TCHAR* Buffer, FString& Out)
	{
		Out.Empty();
		while (IsIdentifierChar(*Buffer))
		{
			Out.AppendChar(*Buffer++);
		}
		return Buffer;
	}

	const TCHAR* ReadQuotedString(const TCHAR* Buffer, FString& Out)
	{
		Out.Empty();
		if (*Buffer != TEXT('"'))
		{
			return nullptr;
		}
		++Buffer;
		while (*Buffer && *Buffer != TEXT('"'))
		{
			if (*Buffer == TEXT('\\') && Buffer[1])
			{
				++Buffer;
				switch (*Buffer)
				{
				case TEXT('n'): Out.AppendChar(TEXT('\n')); break;
				case TEXT('r'): Out.AppendChar(TEXT('\r')); break;
				case TEXT('t'): Out.AppendChar(TEXT('\t')); break;
				default: Out.AppendChar(*Buffer); break;
				}
				++Buffer;
				continue;
			}
			Out.AppendChar(*Buffer++);
		}
		if (*Buffer != TEXT('"'))
		{
			return nullptr;
		}
		return Buffer + 1;
	}

	void AppendQuotedString(FString& Out, const FString& Value)
	{
		Out.AppendChar(TEXT('"'));
		for (int32 Index = 0; Index < Value.Len(); ++Index)
		{
			const TCHAR C = Value[Index];
			switch (C)
			{
			case TEXT('\\'): Out += TEXT("\\\\"); break;
			case TEXT('"'): Out += TEXT("\\\""); break;
			case TEXT('\''): Out += TEXT("\\'"); break;
			case TEXT('\n'): Out += TEXT("\\n"); break;
			case TEXT('\r'): Out += TEXT("\\r"); break;
			case TEXT('\t'): Out += TEXT("\\t"); break;
			default: Out.AppendChar(C); break;
			}
		}
		Out.AppendChar(TEXT('"'));
	}

	const TCHAR* ReadToken(const TCHAR* Buffer, FString& Out)
	{
		if (*Buffer == TEXT('"'))
		{
			return ReadQuotedString(Buffer, Out);
		}
		Out.Empty();
		while (*Buffer && *Buffer != TEXT(',') && *Buffer != TEXT(')') && *Buffer != TEXT('(') && *Buffer != TEXT(' ') && *Buffer != TEXT('\t')
			&& *Buffer != TEXT('\r') && *Buffer != TEXT('\n'))
		{
			Out.AppendChar(*Buffer++);
		}
		return Buffer;
	}

	const TCHAR* SkipValue(const TCHAR* Buffer)
	{
		int32 Depth = 0;
		while (*Buffer)
		{
			const TCHAR C = *Buffer;
			if (C == TEXT('"'))
			{
				FString Ignored;
				Buffer = ReadQuotedString(Buffer, Ignored);
				if (!Buffer)
				{
					return nullptr;
				}
				continue;
			}
			if (C == TEXT('('))
			{
				++Depth;
			}
			else if (C == TEXT(')'))
			{
				if (Depth == 0)
				{
					return Buffer;
				}
				--Depth;
			}
			else if (C == TEXT(',') && Depth == 0)
			{
				return Buffer;
			}
			++Buffer;
		}
		return Depth == 0 ? Buffer : nullptr;
	}

	bool StartsWithWord(const TCHAR* Buffer, const TCHAR* Word)
	{
		int32 Index = 0;
		for (; Word[Index]; ++Index)
		{
			TCHAR A = Buffer[Index];
			TCHAR B = Word[Index];
			if (A >= TEXT('A') && A <= TEXT('Z'))
			{
				A = TCHAR(A - TEXT('A') + TEXT('a'));
			}
			if (B >= TEXT('A') && B <= TEXT('Z'))
			{
				B = TCHAR(B - TEXT('A') + TEXT('a'));
			}
			if (A != B)
			{
				return false;
			}
		}
		return !IsIdentifierChar(Buffer[Index]);
	}
}

namespace UE::CoreUObject::PropertyText
{
	namespace
	{
		void AppendAscii(FString& Out, const char* Text)
		{
			for (; *Text; ++Text)
			{
				Out.AppendChar(TCHAR(*Text));
			}
		}

		// The characters of a number, narrowed for the C library; stops at the first other one.
		std::string NumberPrefix(const TCHAR* Buffer, size_t& OutLength)
		{
			std::string Narrow;
			const TCHAR* Cursor = Buffer;
			while (*Cursor && *Cursor < 128)
			{
				const char C = char(*Cursor);
				const bool bNumberChar = (C >= '0' && C <= '9') || C == '+' || C == '-' || C == '.' || C == 'e' || C == 'E' || C == 'x' || C == 'X'
					|| C == 'p' || C == 'P' || (C >= 'a' && C <= 'f') || (C >= 'A' && C <= 'F');
				if (!bNumberChar)
				{
					break;
				}
				Narrow += C;
				++Cursor;
			}
			OutLength = size_t(Cursor - Buffer);
			return Narrow;
		}

		// Decimal, or hexadecimal after "0x" (never octal: "08" is eight).
		int IntegerBase(const std::string& Narrow)
		{
			size_t Index = Narrow.empty() || (Narrow[0] != '+' && Narrow[0] != '-') ? 0 : 1;
			return Narrow.size() > Index + 1 && Narrow[Index] == '0' && (Narrow[Index + 1] == 'x' || Narrow[Index + 1] == 'X') ? 16 : 10;
		}

		bool StartsNumber(const TCHAR* Buffer)
		{
			const TCHAR* Cursor = Buffer;
			if (*Cursor == TEXT('+') || *Cursor == TEXT('-'))
			{
				++Cursor;
			}
			return (*Cursor >= TEXT('0') && *Cursor <= TEXT('9')) || (*Cursor == TEXT('.') && Cursor[1] >= TEXT('0') && Cursor[1] <= TEXT('9'));
		}
	}

	void AppendSigned(FString& Out, int64 Value)
	{
		char Buffer[32];
		std::snprintf(Buffer, sizeof(Buffer), "%lld", static_cast<long long>(Value));
		AppendAscii(Out, Buffer);
	}

	void AppendUnsigned(FString& Out, uint64 Value)
	{
		char Buffer[32];
		std::snprintf(Buffer, sizeof(Buffer), "%llu", static_cast<unsigned long long>(Value));
		AppendAscii(Out, Buffer);
	}

	void AppendFloat(FString& Out, double Value)
	{
		char Buffer[400];
		std::snprintf(Buffer, sizeof(Buffer), "%f", Value);
		AppendAscii(Out, Buffer);
	}

	void AppendFloatExact(FString& Out, double Value, bool bSingle)
	{
		if (!std::isfinite(Value))
		{
			AppendFloat(Out, Value);
			return;
		}
		char Buffer[64];
		std::snprintf(Buffer, sizeof(Buffer), bSingle ? "%.9g" : "%.17g", Value);
		AppendAscii(Out, Buffer);
	}

	const TCHAR* ParseSigned(const TCHAR* Buffer, int64 Min, int64 Max, int64& Out)
	{
		Buffer = Private::TextParse::SkipWhitespace(Buffer);
		if (!StartsNumber(Buffer))
		{
			return nullptr;
		}
		size_t Length = 0;
		const std::string Narrow = NumberPrefix(Buffer, Length);
		errno = 0;
		char* End = nullptr;
		const long long Value = std::strtoll(Narrow.c_str(), &End, IntegerBase(Narrow));
		if (End == Narrow.c_str() || errno == ERANGE || Value < Min || Value > Max)
		{
			return nullptr;
		}
		Out = Value;
		return Buffer + (End - Narrow.c_str());
	}

	const TCHAR* ParseUnsigned(const TCHAR* Buffer, uint64 Max, uint64& Out)
	{
		Buffer = Private::TextParse::SkipWhitespace(Buffer);
		if (!StartsNumber(Buffer) || *Buffer == TEXT('-'))
		{
			return nullptr;
		}
		size_t Length = 0;
		const std::string Narrow = NumberPrefix(Buffer, Length);
		errno = 0;
		char* End = nullptr;
		const unsigned long long Value = std::strtoull(Narrow.c_str(), &End, IntegerBase(Narrow));
		if (End == Narrow.c_str() || errno == ERANGE || Value > Max)
		{
			return nullptr;
		}
		Out = Value;
		return Buffer + (End - Narrow.c_str());
	}

	const TCHAR* ParseFloat(const TCHAR* Buffer, double& Out)
	{
		Buffer = Private::TextParse::SkipWhitespace(Buffer);
		if (!StartsNumber(Buffer))
		{
			return nullptr;
		}
		size_t Length = 0;
		const std::string Narrow = NumberPrefix(Buffer, Length);
		char* End = nullptr;
		const double Value = std::strtod(Narrow.c_str(), &End);
		if (End == Narrow.c_str())
		{
			return nullptr;
		}
		const TCHAR* After = Buffer + (End - Narrow.c_str());
		// The C++ float suffix is accepted, as the engine's reader does.
		if (*After == TEXT('f') || *After == TEXT('F'))
		{
			++After;
		}
		Out = Value;
		return After;
	}
}
