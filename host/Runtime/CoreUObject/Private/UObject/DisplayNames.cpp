#include "DisplayNames.h"

namespace UE::CoreUObject::Private
{
	namespace
	{
		bool IsUpper(TCHAR C)
		{
			return C >= TEXT('A') && C <= TEXT('Z');
		}
		bool IsLower(TCHAR C)
		{
			return C >= TEXT('a') && C <= TEXT('z');
		}
		bool IsDigit(TCHAR C)
		{
			return C >= TEXT('0') && C <= TEXT('9');
		}
		TCHAR ToUpper(TCHAR C)
		{
			return IsLower(C) ? TCHAR(C - TEXT('a') + TEXT('A')) : C;
		}
		TCHAR ToLower(TCHAR C)
		{
			return IsUpper(C) ? TCHAR(C - TEXT('A') + TEXT('a')) : C;
		}

		// Whether Text at Index starts one of the linking words followed by a word boundary.
		bool StartsLinkingWord(const FString& Text, int32 Index)
		{
			static const TCHAR* const Words[] = {TEXT("In"), TEXT("As"), TEXT("To"), TEXT("Or"), TEXT("At"), TEXT("On"), TEXT("If"), TEXT("Be"),
				TEXT("By"), TEXT("The"), TEXT("For"), TEXT("And"), TEXT("With"), TEXT("When"), TEXT("From")};
			for (const TCHAR* Word : Words)
			{
				int32 Length = 0;
				while (Word[Length])
				{
					++Length;
				}
				if (Index + Length >= Text.Len())
				{
					continue; // a word at the very end is not linking anything
				}
				bool bMatch = true;
				for (int32 Offset = 0; Offset < Length && bMatch; ++Offset)
				{
					bMatch = ToLower(Text[Index + Offset]) == ToLower(Word[Offset]);
				}
				if (bMatch && !IsLower(Text[Index + Length]))
				{
					return true;
				}
			}
			return false;
		}
	}

	FString NameToDisplayString(const FString& Name, bool bIsBool)
	{
		int32 Start = 0;
		if (bIsBool && Name.Len() > 1 && Name[0] == TEXT('b') && IsUpper(Name[1]))
		{
			Start = 1;
		}
		FString Result;
		bool bInRun = false;     // inside a run of capitals and digits
		bool bAfterSpace = false;
		bool bAfterParen = false;
		bool bInNumber = false;  // "-1.5" stays together
		bool bAfterMinus = false;
		for (int32 Index = Start; Index < Name.Len(); ++Index)
		{
			TCHAR C = Name[Index];
			const bool bUpper = IsUpper(C);
			const bool bLower = IsLower(C);
			const bool bDigit = IsDigit(C);
			if ((bUpper || (bDigit && !bAfterMinus)) && !bInRun && !bAfterParen && !bInNumber)
			{
				if (!bAfterSpace && !Result.IsEmpty())
				{
					Result.AppendChar(TEXT(' '));
					bAfterSpace = true;
				}
				bInRun = true;
			}
			if (bLower)
			{
				bInRun = false;
			}
			if (C == TEXT('_'))
			{
				C = TEXT(' ');
				bInRun = true;
			}
			if (Result.IsEmpty())
			{
				C = ToUpper(C);
			}
			else if (!bDigit && (bAfterSpace || bAfterParen))
			{
				C = StartsLinkingWord(Name, Index) ? ToLower(C) : ToUpper(C);
			}
			if (C == TEXT(' ') && bAfterSpace)
			{
				continue; // one space between words
			}
			bAfterSpace = C == TEXT(' ');
			bAfterParen = C == TEXT('(');
			bAfterMinus = C == TEXT('-');
			bInNumber = bDigit || (bInNumber && (C == TEXT('.') || C == TEXT('-')));
			Result.AppendChar(C);
		}
		return Result.TrimEnd();
	}

	FString ShortToolTip(const FString& ToolTip)
	{
		const int32 Break = ToolTip.Find(TEXT("\n\n"));
		return Break == INDEX_NONE ? ToolTip : ToolTip.Left(Break);
	}
}
