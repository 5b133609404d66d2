#include "Misc/Guid.h"

#include <random>

FGuid FGuid::NewGuid()
{
	static thread_local std::mt19937_64 Generator{std::random_device{}()};
	FGuid Result;
	do
	{
		const uint64 High = Generator();
		const uint64 Low = Generator();
		Result = FGuid(uint32(High >> 32), uint32(High), uint32(Low >> 32), uint32(Low));
	} while (!Result.IsValid());
	return Result;
}

FString FGuid::ToString(EGuidFormats Format) const
{
	if (Format == EGuidFormats::DigitsWithHyphens)
	{
		return FString::Printf(TEXT("%08X-%04X-%04X-%04X-%04X%08X"), A, B >> 16, B & 0xFFFF, C >> 16, C & 0xFFFF, D);
	}
	return FString::Printf(TEXT("%08X%08X%08X%08X"), A, B, C, D);
}

bool FGuid::Parse(const FString& GuidString, FGuid& OutGuid)
{
	FString Digits;
	if (GuidString.Len() == 36)
	{
		for (int32 Index = 0; Index < 36; ++Index)
		{
			const bool bHyphenSlot = Index == 8 || Index == 13 || Index == 18 || Index == 23;
			if (bHyphenSlot != (GuidString[Index] == TEXT('-')))
			{
				return false;
			}
			if (!bHyphenSlot)
			{
				Digits.AppendChar(GuidString[Index]);
			}
		}
	}
	else if (GuidString.Len() == 32)
	{
		Digits = GuidString;
	}
	else
	{
		return false;
	}
	uint32 Words[4] = {0, 0, 0, 0};
	for (int32 Index = 0; Index < 32; ++Index)
	{
		const TCHAR Ch = Digits[Index];
		uint32 Value = 0;
		if (Ch >= TEXT('0') && Ch <= TEXT('9'))
		{
			Value = uint32(Ch - TEXT('0'));
		}
		else if (Ch >= TEXT('a') && Ch <= TEXT('f'))
		{
			Value = uint32(Ch - TEXT('a') + 10);
		}
		else if (Ch >= TEXT('A') && Ch <= TEXT('F'))
		{
			Value = uint32(Ch - TEXT('A') + 10);
		}
		else
		{
			return false;
		}
		Words[Index / 8] = (Words[Index / 8] << 4) | Value;
	}
	OutGuid = FGuid(Words[0], Words[1], Words[2], Words[3]);
	return true;
}
