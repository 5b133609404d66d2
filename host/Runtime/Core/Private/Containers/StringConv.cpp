// UTF-8 / UTF-16 / UTF-32 transcoding. Malformed input never fails: each bad unit becomes U+FFFD.

#include "Containers/StringConv.h"

namespace UE::Core::Private
{
	namespace
	{
		constexpr uint32 ReplacementChar = 0xFFFD;

		void AppendCodePointAsUtf16(TArray<TCHAR>& Out, uint32 CodePoint)
		{
			if (CodePoint >= 0x10000)
			{
				CodePoint -= 0x10000;
				Out.Add((TCHAR)(0xD800 + (CodePoint >> 10)));
				Out.Add((TCHAR)(0xDC00 + (CodePoint & 0x3FF)));
			}
			else
			{
				Out.Add((TCHAR)CodePoint);
			}
		}

		void AppendCodePointAsUtf8(TArray<ANSICHAR>& Out, uint32 C)
		{
			if (C < 0x80)
			{
				Out.Add((ANSICHAR)C);
			}
			else if (C < 0x800)
			{
				Out.Add((ANSICHAR)(0xC0 | (C >> 6)));
				Out.Add((ANSICHAR)(0x80 | (C & 0x3F)));
			}
			else if (C < 0x10000)
			{
				Out.Add((ANSICHAR)(0xE0 | (C >> 12)));
				Out.Add((ANSICHAR)(0x80 | ((C >> 6) & 0x3F)));
				Out.Add((ANSICHAR)(0x80 | (C & 0x3F)));
			}
			else
			{
				Out.Add((ANSICHAR)(0xF0 | (C >> 18)));
				Out.Add((ANSICHAR)(0x80 | ((C >> 12) & 0x3F)));
				Out.Add((ANSICHAR)(0x80 | ((C >> 6) & 0x3F)));
				Out.Add((ANSICHAR)(0x80 | (C & 0x3F)));
			}
		}
	}

	void AppendUtf8AsUtf16(TArray<TCHAR>& Out, const UTF8CHAR* Source, int32 SourceLen)
	{
		Out.Reserve(Out.Num() + SourceLen);
		int32 Index = 0;
		while (Index < SourceLen)
		{
			const uint32 Lead = (uint8)Source[Index];
			if (Lead < 0x80)
			{
				Out.Add((TCHAR)Lead);
				++Index;
				continue;
			}
			int32 Needed;
			uint32 CodePoint;
			uint32 Min;
			if (Lead >= 0xC2 && Lead <= 0xDF)
			{
				Needed = 1;
				CodePoint = Lead & 0x1F;
				Min = 0x80;
			}
			else if (Lead >= 0xE0 && Lead <= 0xEF)
			{
				Needed = 2;
				CodePoint = Lead & 0x0F;
				Min = 0x800;
			}
			else if (Lead >= 0xF0 && Lead <= 0xF4)
			{
				Needed = 3;
				CodePoint = Lead & 0x07;
				Min = 0x10000;
			}
			else
			{
				// Continuation byte without a lead, overlong lead (C0, C1) or out of range (F5..FF).
				Out.Add((TCHAR)ReplacementChar);
				++Index;
				continue;
			}
			int32 Consumed = 1;
			bool bValid = true;
			for (int32 I = 0; I < Needed; ++I)
			{
				if (Index + Consumed >= SourceLen || ((uint8)Source[Index + Consumed] & 0xC0) != 0x80)
				{
					bValid = false;
					break;
				}
				CodePoint = (CodePoint << 6) | ((uint8)Source[Index + Consumed] & 0x3F);
				++Consumed;
			}
			if (bValid && (CodePoint < Min || CodePoint > 0x10FFFF || (CodePoint >= 0xD800 && CodePoint <= 0xDFFF)))
			{
				bValid = false;
			}
			if (!bValid)
			{
				// One replacement per maximal bad subsequence; resume at the first byte not consumed.
				Out.Add((TCHAR)ReplacementChar);
				Index += Consumed;
				continue;
			}
			AppendCodePointAsUtf16(Out, CodePoint);
			Index += Consumed;
		}
	}

	void AppendUtf16AsUtf8(TArray<ANSICHAR>& Out, const TCHAR* Source, int32 SourceLen)
	{
		Out.Reserve(Out.Num() + SourceLen);
		for (int32 Index = 0; Index < SourceLen; ++Index)
		{
			uint32 C = (uint16)Source[Index];
			if (C >= 0xD800 && C <= 0xDBFF)
			{
				if (Index + 1 < SourceLen && (uint16)Source[Index + 1] >= 0xDC00 && (uint16)Source[Index + 1] <= 0xDFFF)
				{
					C = 0x10000 + ((C - 0xD800) << 10) + ((uint16)Source[Index + 1] - 0xDC00);
					++Index;
				}
				else
				{
					C = ReplacementChar;
				}
			}
			else if (C >= 0xDC00 && C <= 0xDFFF)
			{
				C = ReplacementChar;
			}
			AppendCodePointAsUtf8(Out, C);
		}
	}

	void AppendUtf32AsUtf16(TArray<TCHAR>& Out, const UTF32CHAR* Source, int32 SourceLen)
	{
		Out.Reserve(Out.Num() + SourceLen);
		for (int32 Index = 0; Index < SourceLen; ++Index)
		{
			uint32 C = (uint32)Source[Index];
			if (C > 0x10FFFF || (C >= 0xD800 && C <= 0xDFFF))
			{
				C = ReplacementChar;
			}
			AppendCodePointAsUtf16(Out, C);
		}
	}
}
