// FName: a case-insensitive, number-suffixed name in a global thread-safe table.
//
// The table is case-preserving (as editor builds): an FName remembers the casing it was made with
// (ToString gives it back) while equality and hashing ignore case. A trailing "_<digits>" with no
// leading zero ("hair_1", "hair_0", not "hair_03") is split off into the number, stored plus one.
#pragma once

#include "CoreTypes.h"
#include "Containers/StringFwd.h"
#include "Containers/StringView.h"
#include "Containers/UnrealString.h"
#include "Templates/TypeHash.h"
#include "UObject/UnrealNames.h"

/** Maximum length of a name's text, including the terminator. */
#define NAME_SIZE 1024

/** Internal number meaning "no number suffix". */
#define NAME_NO_NUMBER_INTERNAL 0
/** External (printed) number meaning "no number suffix". */
#define NAME_NO_NUMBER INDEX_NONE
#define NAME_EXTERNAL_TO_INTERNAL(x) ((x) + 1)
#define NAME_INTERNAL_TO_EXTERNAL(x) ((x) - 1)

/** How to compare names. */
enum class ENameCase : uint8
{
	CaseSensitive,
	IgnoreCase,
};

/** Whether FName construction adds unknown names or only finds known ones. */
enum EFindName
{
	FNAME_Find,
	FNAME_Add,
	FNAME_Replace_Not_Safe_For_Threading,
};

/** Opaque id of an entry in the name table. 0 is "None". */
struct FNameEntryId
{
	FNameEntryId() = default;

	bool IsNone() const
	{
		return Value == 0;
	}
	bool operator==(FNameEntryId Rhs) const
	{
		return Value == Rhs.Value;
	}
	bool operator!=(FNameEntryId Rhs) const
	{
		return Value != Rhs.Value;
	}
	/** Case-insensitive lexical order of the entries' text. */
	CORE_API bool LexicalLess(FNameEntryId Rhs) const;
	bool FastLess(FNameEntryId Rhs) const
	{
		return Value < Rhs.Value;
	}
	uint32 ToUnstableInt() const
	{
		return Value;
	}
	static FNameEntryId FromUnstableInt(uint32 UnstableInt)
	{
		FNameEntryId Id;
		Id.Value = UnstableInt;
		return Id;
	}
	explicit operator bool() const
	{
		return Value != 0;
	}
	friend uint32 GetTypeHash(FNameEntryId Id)
	{
		return GetTypeHash(Id.Value);
	}

private:
	uint32 Value = 0;
};

class CORE_API FName
{
public:
	FORCEINLINE FName() = default;

	/** A hard-coded name (NAME_None and friends). */
	FName(EName Ename);
	FName(EName Ename, int32 InNumber);

	FName(const WIDECHAR* Name, EFindName FindType = FNAME_Add);
	FName(const ANSICHAR* Name, EFindName FindType = FNAME_Add);
	FName(const UTF8CHAR* Name, EFindName FindType = FNAME_Add);
	FName(const TCHAR* Name, EFindName FindType = FNAME_Add);
	FName(int32 Len, const TCHAR* Name, EFindName FindType = FNAME_Add);
	FName(int32 Len, const ANSICHAR* Name, EFindName FindType = FNAME_Add);
	explicit FName(FStringView View, EFindName FindType = FNAME_Add);
	explicit FName(FAnsiStringView View, EFindName FindType = FNAME_Add);

	/** Name with an explicit internal number; the text is not split. */
	FName(const TCHAR* Name, int32 InNumber);
	FName(const ANSICHAR* Name, int32 InNumber);
	FName(FName Other, int32 InNumber);

	// Identity

	FORCEINLINE FNameEntryId GetComparisonIndex() const
	{
		return ComparisonIndex;
	}
	FORCEINLINE FNameEntryId GetDisplayIndex() const
	{
		return DisplayIndex;
	}
	/** Internal number: 0 for no suffix, else the suffix plus one. */
	FORCEINLINE int32 GetNumber() const
	{
		return Number;
	}
	FORCEINLINE void SetNumber(const int32 NewNumber)
	{
		Number = NewNumber;
	}

	FORCEINLINE bool IsNone() const
	{
		return ComparisonIndex.IsNone() && Number == NAME_NO_NUMBER_INTERNAL;
	}
	/** Whether the name's index points at a table entry (always true for names made here). */
	bool IsValid() const;

	// Text

	FString ToString() const;
	void ToString(FString& Out) const;
	void AppendString(FString& Out) const;
	FString GetPlainNameString() const;
	/** The plain part written into a TCHAR buffer of NAME_SIZE characters. */
	void GetPlainWIDEString(TCHAR (&OutName)[NAME_SIZE]) const;
	uint32 GetStringLength() const;

	// Comparison: ignores case (and compares the number), as the engine's.

	FORCEINLINE bool operator==(FName Other) const
	{
		return ComparisonIndex == Other.ComparisonIndex && Number == Other.Number;
	}
	FORCEINLINE bool operator!=(FName Other) const
	{
		return !(*this == Other);
	}
	FORCEINLINE bool operator==(EName Ename) const
	{
		return *this == FName(Ename);
	}
	FORCEINLINE bool operator!=(EName Ename) const
	{
		return !(*this == Ename);
	}
	/** Compares with text, ignoring case, number suffix included. */
	bool operator==(const TCHAR* Other) const;
	bool operator==(const ANSICHAR* Other) const;
	bool operator!=(const TCHAR* Other) const
	{
		return !(*this == Other);
	}
	bool operator!=(const ANSICHAR* Other) const
	{
		return !(*this == Other);
	}

	/** Ordering operators are deliberately disabled, as in the engine: use LexicalLess or FastLess. */
	bool operator<(FName Other) const = delete;
	bool operator>(FName Other) const = delete;
	bool operator<=(FName Other) const = delete;
	bool operator>=(FName Other) const = delete;

	bool IsEqual(const FName& Other, const ENameCase CompareMethod = ENameCase::IgnoreCase, const bool bCompareNumber = true) const;

	/** Case-insensitive lexical comparison, number last. <0, 0, >0. */
	int32 Compare(const FName& Other) const;
	FORCEINLINE int32 CompareIndexes(const FName& Other) const
	{
		if (ComparisonIndex != Other.ComparisonIndex)
		{
			return ComparisonIndex.FastLess(Other.ComparisonIndex) ? -1 : 1;
		}
		return Number - Other.Number;
	}
	FORCEINLINE bool LexicalLess(const FName& Other) const
	{
		return Compare(Other) < 0;
	}
	FORCEINLINE bool FastLess(const FName& Other) const
	{
		return CompareIndexes(Other) < 0;
	}

	friend FORCEINLINE uint32 GetTypeHash(FName Name)
	{
		return GetTypeHash(Name.ComparisonIndex) + (uint32)Name.Number;
	}

	/** Whether the plain text contains any of InvalidChars (e.g. INVALID_NAME_CHARACTERS). */
	bool IsValidXName(const FString& InvalidChars, FText* OutReason = nullptr) const;

private:
	void Init(const TCHAR* Name, int32 Len, EFindName FindType, bool bSplitNumber, int32 InNumber);

	FNameEntryId ComparisonIndex;
	FNameEntryId DisplayIndex;
	int32 Number = NAME_NO_NUMBER_INTERNAL;
};

/** Slow alphabetical order, stable across runs. */
struct FNameLexicalLess
{
	FORCEINLINE bool operator()(const FName& A, const FName& B) const
	{
		return A.LexicalLess(B);
	}
	FORCEINLINE bool operator()(FNameEntryId A, FNameEntryId B) const
	{
		return A.LexicalLess(B);
	}
};

/** Fast order, stable only within this process. */
struct FNameFastLess
{
	FORCEINLINE bool operator()(const FName& A, const FName& B) const
	{
		return A.FastLess(B);
	}
	FORCEINLINE bool operator()(FNameEntryId A, FNameEntryId B) const
	{
		return A.FastLess(B);
	}
};

#define INVALID_NAME_CHARACTERS TEXT("\"' ,\n\r\t")
#define INVALID_OBJECTNAME_CHARACTERS TEXT("\"' ,/.:|&!~\n\r\t@#(){}[]=;^%$`")

FORCEINLINE FString LexToString(const FName& Name)
{
	return Name.ToString();
}

FORCEINLINE void LexFromString(FName& Name, const TCHAR* Str)
{
	Name = FName(Str);
}

template <>
struct TIsZeroConstructType<FName>
{
	enum { Value = true };
};
