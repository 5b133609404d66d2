// The global name table behind FName.

#include "UObject/NameTypes.h"

#include "Internationalization/Text.h"
#include "Misc/Char.h"
#include "Misc/CString.h"

#include <cstdio>
#include <deque>
#include <mutex>
#include <shared_mutex>
#include <string>
#include <unordered_map>

namespace
{
	struct FNameEntry
	{
		/** Text exactly as first registered with this casing. */
		std::u16string Text;
		/** Entry of the first registered casing of this text (itself for that one). */
		uint32 ComparisonId;
	};

	std::u16string ToLowerKey(const TCHAR* Text, int32 Len)
	{
		std::u16string Key(Text, (size_t)Len);
		for (char16_t& C : Key)
		{
			C = FChar::ToLower(C);
		}
		return Key;
	}

	/**
	 * Entries never move once added (deque) and are only appended, under the writer lock. One id
	 * space holds every casing: the comparison id of a name is the id of its first casing.
	 */
	class FNameTable
	{
	public:
		static FNameTable& Get()
		{
			static FNameTable Table;
			return Table;
		}

		/** Returns {comparison id, display id}, or {0, 0} when bAdd is false and the text is unknown. */
		std::pair<uint32, uint32> FindOrAdd(const TCHAR* Text, int32 Len, bool bAdd)
		{
			const std::u16string Exact(Text, (size_t)Len);
			{
				std::shared_lock Lock(Mutex);
				const auto Found = DisplayIds.find(Exact);
				if (Found != DisplayIds.end())
				{
					return { Entries[Found->second].ComparisonId, Found->second };
				}
				if (!bAdd)
				{
					const auto FoundComparison = ComparisonIds.find(ToLowerKey(Text, Len));
					if (FoundComparison == ComparisonIds.end())
					{
						return { 0, 0 };
					}
					// Known text in another casing: finding never adds, so show the first casing.
					return { FoundComparison->second, FoundComparison->second };
				}
			}
			std::unique_lock Lock(Mutex);
			return AddLocked(Exact, ToLowerKey(Text, Len));
		}

		std::u16string GetText(uint32 Id) const
		{
			std::shared_lock Lock(Mutex);
			return Id < Entries.size() ? Entries[Id].Text : std::u16string(u"None");
		}

		bool IsValidId(uint32 Id) const
		{
			std::shared_lock Lock(Mutex);
			return Id < Entries.size();
		}

	private:
		FNameTable()
		{
			for (uint32 I = 0; I < NAME_MaxHardcodedNameIndex; ++I)
			{
				const TCHAR* Text = LexToString((EName)I);
				const int32 Len = FCString::Strlen(Text);
				AddLocked(std::u16string(Text, (size_t)Len), ToLowerKey(Text, Len));
			}
		}

		std::pair<uint32, uint32> AddLocked(const std::u16string& Exact, const std::u16string& Lower)
		{
			const auto Found = DisplayIds.find(Exact);
			if (Found != DisplayIds.end())
			{
				return { Entries[Found->second].ComparisonId, Found->second };
			}
			const uint32 NewId = (uint32)Entries.size();
			const auto FoundComparison = ComparisonIds.find(Lower);
			const uint32 ComparisonId = FoundComparison != ComparisonIds.end() ? FoundComparison->second : NewId;
			Entries.push_back(FNameEntry{ Exact, ComparisonId });
			DisplayIds.emplace(Exact, NewId);
			if (ComparisonId == NewId)
			{
				ComparisonIds.emplace(Lower, NewId);
			}
			return { ComparisonId, NewId };
		}

		mutable std::shared_mutex Mutex;
		std::deque<FNameEntry> Entries;
		std::unordered_map<std::u16string, uint32> DisplayIds;
		std::unordered_map<std::u16string, uint32> ComparisonIds;
	};

	/**
	 * Splits a trailing "_<digits>" into a number, as the engine: at most 10 digits, an underscore
	 * before them, no leading zero unless the number is the single digit 0, and the value below
	 * MAX_int32. Returns the internal number (suffix + 1) and shortens Len, or returns 0.
	 */
	int32 SplitNumber(const TCHAR* Name, int32& InOutLen)
	{
		const int32 Len = InOutLen;
		int32 Digits = 0;
		while (Digits < Len && FChar::IsDigit(Name[Len - 1 - Digits]))
		{
			++Digits;
		}
		const TCHAR* FirstDigit = Name + Len - Digits;
		if (Digits > 0 && Digits < Len && FirstDigit[-1] == u'_' && Digits <= 10)
		{
			if (Digits == 1 || *FirstDigit != u'0')
			{
				int64 Value = 0;
				for (int32 I = 0; I < Digits; ++I)
				{
					Value = Value * 10 + (FirstDigit[I] - u'0');
				}
				if (Value < 0x7fffffff)
				{
					InOutLen -= 1 + Digits;
					return (int32)NAME_EXTERNAL_TO_INTERNAL(Value);
				}
			}
		}
		return NAME_NO_NUMBER_INTERNAL;
	}

	FString MakeString(const std::u16string& Text)
	{
		return FString((int32)Text.size(), Text.data());
	}
}

bool FNameEntryId::LexicalLess(FNameEntryId Rhs) const
{
	if (Value == Rhs.Value)
	{
		return false;
	}
	const std::u16string A = FNameTable::Get().GetText(Value);
	const std::u16string B = FNameTable::Get().GetText(Rhs.Value);
	return FCString::Stricmp(A.c_str(), B.c_str()) < 0;
}

const TCHAR* LexToString(EName Ename)
{
	switch (Ename)
	{
	case NAME_None:
		return TEXT("None");
	case NAME_Name:
		return TEXT("Name");
	case NAME_Object:
		return TEXT("Object");
	case NAME_Struct:
		return TEXT("Struct");
	case NAME_Class:
		return TEXT("Class");
	case NAME_Property:
		return TEXT("Property");
	case NAME_Actor:
		return TEXT("Actor");
	case NAME_Game:
		return TEXT("Game");
	case NAME_Engine:
		return TEXT("Engine");
	case NAME_Editor:
		return TEXT("Editor");
	case NAME_Default:
		return TEXT("Default");
	default:
		return TEXT("None");
	}
}

FName::FName(EName Ename) : FName(Ename, NAME_NO_NUMBER_INTERNAL)
{
}

FName::FName(EName Ename, int32 InNumber)
{
	FNameTable::Get();
	const uint32 Id = (uint32)Ename < (uint32)NAME_MaxHardcodedNameIndex ? (uint32)Ename : 0u;
	ComparisonIndex = FNameEntryId::FromUnstableInt(Id);
	DisplayIndex = ComparisonIndex;
	Number = InNumber;
}

FName::FName(const WIDECHAR* Name, EFindName FindType)
{
	const FString Converted(Name);
	Init(*Converted, Converted.Len(), FindType, true, NAME_NO_NUMBER_INTERNAL);
}

FName::FName(const ANSICHAR* Name, EFindName FindType)
{
	const FString Converted(Name);
	Init(*Converted, Converted.Len(), FindType, true, NAME_NO_NUMBER_INTERNAL);
}

FName::FName(const UTF8CHAR* Name, EFindName FindType)
{
	const FString Converted(Name);
	Init(*Converted, Converted.Len(), FindType, true, NAME_NO_NUMBER_INTERNAL);
}

FName::FName(const TCHAR* Name, EFindName FindType)
{
	Init(Name, FCString::Strlen(Name), FindType, true, NAME_NO_NUMBER_INTERNAL);
}

FName::FName(int32 Len, const TCHAR* Name, EFindName FindType)
{
	Init(Name, Name ? Len : 0, FindType, true, NAME_NO_NUMBER_INTERNAL);
}

FName::FName(int32 Len, const ANSICHAR* Name, EFindName FindType)
{
	const FString Converted(Name ? Len : 0, Name);
	Init(*Converted, Converted.Len(), FindType, true, NAME_NO_NUMBER_INTERNAL);
}

FName::FName(FStringView View, EFindName FindType)
{
	Init(View.GetData(), View.Len(), FindType, true, NAME_NO_NUMBER_INTERNAL);
}

FName::FName(FAnsiStringView View, EFindName FindType)
{
	const FString Converted(View);
	Init(*Converted, Converted.Len(), FindType, true, NAME_NO_NUMBER_INTERNAL);
}

FName::FName(const TCHAR* Name, int32 InNumber)
{
	Init(Name, FCString::Strlen(Name), FNAME_Add, false, InNumber);
}

FName::FName(const ANSICHAR* Name, int32 InNumber)
{
	const FString Converted(Name);
	Init(*Converted, Converted.Len(), FNAME_Add, false, InNumber);
}

FName::FName(FName Other, int32 InNumber) : ComparisonIndex(Other.ComparisonIndex), DisplayIndex(Other.DisplayIndex), Number(InNumber)
{
}

void FName::Init(const TCHAR* Name, int32 Len, EFindName FindType, bool bSplitNumber, int32 InNumber)
{
	ComparisonIndex = FNameEntryId();
	DisplayIndex = FNameEntryId();
	Number = NAME_NO_NUMBER_INTERNAL;
	if (!Name || Len <= 0)
	{
		return;
	}
	if (Len >= NAME_SIZE)
	{
		std::fprintf(stderr, "FName: name of %d characters exceeds NAME_SIZE (%d)\n", Len, NAME_SIZE);
		static const TCHAR Error[] = TEXT("ERROR_NAME_SIZE_EXCEEDED");
		Name = Error;
		Len = (int32)(sizeof(Error) / sizeof(TCHAR)) - 1;
		bSplitNumber = false;
		InNumber = NAME_NO_NUMBER_INTERNAL;
		FindType = FNAME_Add;
	}
	int32 InternalNumber = InNumber;
	if (bSplitNumber)
	{
		InternalNumber = SplitNumber(Name, Len);
	}
	if (Len == 0)
	{
		// "_5": an empty plain part is None with a number, as the engine parses it.
		Number = InternalNumber;
		return;
	}
	const std::pair<uint32, uint32> Ids = FNameTable::Get().FindOrAdd(Name, Len, FindType != FNAME_Find);
	if (FindType == FNAME_Find && Ids.first == 0 && Ids.second == 0 && ToLowerKey(Name, Len) != u"none")
	{
		return;
	}
	ComparisonIndex = FNameEntryId::FromUnstableInt(Ids.first);
	DisplayIndex = FNameEntryId::FromUnstableInt(Ids.second);
	Number = InternalNumber;
}

bool FName::IsValid() const
{
	return FNameTable::Get().IsValidId(ComparisonIndex.ToUnstableInt()) && FNameTable::Get().IsValidId(DisplayIndex.ToUnstableInt());
}

FString FName::GetPlainNameString() const
{
	return MakeString(FNameTable::Get().GetText(DisplayIndex.ToUnstableInt()));
}

void FName::GetPlainWIDEString(TCHAR (&OutName)[NAME_SIZE]) const
{
	const std::u16string Text = FNameTable::Get().GetText(DisplayIndex.ToUnstableInt());
	FCString::Strncpy(OutName, Text.c_str(), NAME_SIZE);
}

FString FName::ToString() const
{
	FString Out;
	AppendString(Out);
	return Out;
}

void FName::ToString(FString& Out) const
{
	Out.Reset();
	AppendString(Out);
}

void FName::AppendString(FString& Out) const
{
	const std::u16string Text = FNameTable::Get().GetText(DisplayIndex.ToUnstableInt());
	Out.AppendChars(Text.data(), (int32)Text.size());
	if (Number != NAME_NO_NUMBER_INTERNAL)
	{
		Out.Appendf(TEXT("_%d"), NAME_INTERNAL_TO_EXTERNAL(Number));
	}
}

uint32 FName::GetStringLength() const
{
	return (uint32)ToString().Len();
}

bool FName::operator==(const TCHAR* Other) const
{
	if (!Other || !*Other)
	{
		return IsNone();
	}
	int32 Len = FCString::Strlen(Other);
	const int32 OtherNumber = SplitNumber(Other, Len);
	if (OtherNumber != Number)
	{
		return false;
	}
	const std::u16string Plain = FNameTable::Get().GetText(ComparisonIndex.ToUnstableInt());
	return (int32)Plain.size() == Len && FCString::Strnicmp(Plain.c_str(), Other, (SIZE_T)Len) == 0;
}

bool FName::operator==(const ANSICHAR* Other) const
{
	const FString Converted(Other);
	return *this == *Converted;
}

bool FName::IsEqual(const FName& Other, const ENameCase CompareMethod, const bool bCompareNumber) const
{
	const bool bSameText = CompareMethod == ENameCase::IgnoreCase ? ComparisonIndex == Other.ComparisonIndex : DisplayIndex == Other.DisplayIndex;
	return bSameText && (!bCompareNumber || Number == Other.Number);
}

int32 FName::Compare(const FName& Other) const
{
	if (ComparisonIndex != Other.ComparisonIndex)
	{
		const std::u16string A = FNameTable::Get().GetText(ComparisonIndex.ToUnstableInt());
		const std::u16string B = FNameTable::Get().GetText(Other.ComparisonIndex.ToUnstableInt());
		const int32 TextResult = FCString::Stricmp(A.c_str(), B.c_str());
		if (TextResult != 0)
		{
			return TextResult;
		}
	}
	return Number - Other.Number;
}

bool FName::IsValidXName(const FString& InvalidChars, FText* OutReason) const
{
	const FString Text = ToString();
	for (int32 I = 0; I < InvalidChars.Len(); ++I)
	{
		int32 Index = INDEX_NONE;
		if (Text.FindChar(InvalidChars[I], Index))
		{
			if (OutReason)
			{
				*OutReason = FText::FromString(FString::Printf(TEXT("Name may not contain the following characters: %s"), *InvalidChars));
			}
			return false;
		}
	}
	if (Text.IsEmpty() && OutReason)
	{
		*OutReason = FText::FromString(TEXT("Name may not be empty"));
	}
	return !Text.IsEmpty();
}
