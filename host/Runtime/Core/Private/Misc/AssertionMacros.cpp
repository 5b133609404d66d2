// Reporting for check, verify and ensure.

#include "Misc/AssertionMacros.h"

#include "HostOnly/AssertionHooks.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace
{
	std::atomic<int32> GEnsureFailureCount{0};

	void AppendUtf8(std::string& Out, const TCHAR* Text)
	{
		// Small local encoder: assertion output must not depend on the rest of Core working.
		for (; Text && *Text; ++Text)
		{
			uint32 C = (uint32)*Text;
			if (C >= 0xD800 && C <= 0xDBFF && Text[1] >= 0xDC00 && Text[1] <= 0xDFFF)
			{
				C = 0x10000 + ((C - 0xD800) << 10) + ((uint32)Text[1] - 0xDC00);
				++Text;
			}
			else if (C >= 0xD800 && C <= 0xDFFF)
			{
				C = 0xFFFD;
			}
			if (C < 0x80)
			{
				Out += (char)C;
			}
			else if (C < 0x800)
			{
				Out += (char)(0xC0 | (C >> 6));
				Out += (char)(0x80 | (C & 0x3F));
			}
			else if (C < 0x10000)
			{
				Out += (char)(0xE0 | (C >> 12));
				Out += (char)(0x80 | ((C >> 6) & 0x3F));
				Out += (char)(0x80 | (C & 0x3F));
			}
			else
			{
				Out += (char)(0xF0 | (C >> 18));
				Out += (char)(0x80 | ((C >> 12) & 0x3F));
				Out += (char)(0x80 | ((C >> 6) & 0x3F));
				Out += (char)(0x80 | (C & 0x3F));
			}
		}
	}

	void Report(const char* Kind, const ANSICHAR* Expr, const ANSICHAR* File, int32 Line, const TCHAR* Message)
	{
		std::string Text = Kind;
		Text += Expr ? Expr : "";
		Text += " [File:";
		Text += File ? File : "";
		Text += "] [Line: ";
		Text += std::to_string(Line);
		Text += "]";
		if (Message && *Message)
		{
			Text += "\n";
			AppendUtf8(Text, Message);
		}
		Text += "\n";
		std::fputs(Text.c_str(), stderr);
		std::fflush(stderr);
	}

	void AppendToString(void* Context, const TCHAR* Chars, int32 Count)
	{
		static_cast<std::u16string*>(Context)->append(Chars, (size_t)Count);
	}
}

void FDebug::AssertFailed(const ANSICHAR* Expr, const ANSICHAR* File, int32 Line, const TCHAR* Message)
{
	Report("Assertion failed: ", Expr, File, Line, Message);
	std::abort();
}

void FDebug::EnsureFailed(const ANSICHAR* Expr, const ANSICHAR* File, int32 Line, const TCHAR* Message)
{
	GEnsureFailureCount.fetch_add(1);
	Report("Ensure condition failed: ", Expr, File, Line, Message);
}

void FDebug::AssertFailedFormatted(const ANSICHAR* Expr, const ANSICHAR* File, int32 Line, const TCHAR* Format,
	const UE::HostOnly::FPrintfArg* Args, int32 NumArgs)
{
	std::u16string Message;
	UE::HostOnly::FormatPrintf(Format, Args, NumArgs, &AppendToString, &Message);
	AssertFailed(Expr, File, Line, Message.c_str());
}

void FDebug::EnsureFailedFormatted(const ANSICHAR* Expr, const ANSICHAR* File, int32 Line, const TCHAR* Format,
	const UE::HostOnly::FPrintfArg* Args, int32 NumArgs)
{
	std::u16string Message;
	UE::HostOnly::FormatPrintf(Format, Args, NumArgs, &AppendToString, &Message);
	EnsureFailed(Expr, File, Line, Message.c_str());
}

namespace UE::HostOnly
{
	int32 GetEnsureFailureCount()
	{
		return GEnsureFailureCount.load();
	}
}
