// FString: the engine's dynamic TCHAR string. Comparison operators ignore case (as the engine's);
// Equals and Compare default to case-sensitive; searches default to ignoring case.
#pragma once

#include "CoreTypes.h"
#include "Containers/Array.h"
#include "Containers/StringFwd.h"
#include "Containers/StringView.h"
#include "HostOnly/PrintfFormatter.h"
#include "Misc/CString.h"
#include "Templates/TypeHash.h"
#include "Templates/UnrealTemplate.h"

#include <type_traits>

class CORE_API FString
{
public:
	using AllocatorType = FDefaultAllocator;
	using DataType = TArray<TCHAR>;
	using ElementType = TCHAR;

	FString() = default;
	FString(const FString&) = default;
	FString(FString&&) = default;
	FString& operator=(const FString&) = default;
	FString& operator=(FString&&) = default;

	FString(const FString& Other, int32 ExtraSlack);
	FString(FString&& Other, int32 ExtraSlack);

	/** From a TCHAR string. */
	FString(const TCHAR* Str);
	/** From bytes: each byte becomes the code unit of the same value (Latin-1), as the engine widens ANSI text. */
	FString(const ANSICHAR* Str);
	/** From UTF-8; invalid sequences become U+FFFD. */
	FString(const UTF8CHAR* Str);
	/** From UTF-32 wide text (wchar_t on Linux). */
	FString(const WIDECHAR* Str);

	FString(int32 InCount, const TCHAR* InSrc);
	FString(int32 InCount, const ANSICHAR* InSrc);
	FString(int32 InCount, const UTF8CHAR* InSrc);

	explicit FString(FStringView View);
	explicit FString(FAnsiStringView View);
	explicit FString(FUtf8StringView View);

	FString& operator=(const TCHAR* Str);

	FString& operator=(FStringView View)
	{
		*this = FString(View);
		return *this;
	}

	// Access

	FORCEINLINE TCHAR& operator[](int32 Index)
	{
		checkf(IsValidIndex(Index), TEXT("String index out of bounds: Index %i from a string with a length of %i"), Index, Len());
		return Data.GetData()[Index];
	}
	FORCEINLINE const TCHAR& operator[](int32 Index) const
	{
		checkf(IsValidIndex(Index), TEXT("String index out of bounds: Index %i from a string with a length of %i"), Index, Len());
		return Data.GetData()[Index];
	}

	/** The characters, null-terminated; an empty string gives TEXT(""). */
	FORCEINLINE const TCHAR* operator*() const
	{
		return Data.Num() ? Data.GetData() : TEXT("");
	}

	FORCEINLINE DataType& GetCharArray()
	{
		return Data;
	}
	FORCEINLINE const DataType& GetCharArray() const
	{
		return Data;
	}

	FORCEINLINE int32 Len() const
	{
		return Data.Num() ? Data.Num() - 1 : 0;
	}
	FORCEINLINE bool IsEmpty() const
	{
		return Data.Num() <= 1;
	}
	FORCEINLINE bool IsValidIndex(int32 Index) const
	{
		return Index >= 0 && Index < Len();
	}
	SIZE_T GetAllocatedSize() const
	{
		return Data.GetAllocatedSize();
	}

	/** Empties the string, keeping room for Slack characters. */
	void Empty(int32 Slack = 0)
	{
		Data.Empty(Slack);
	}
	/** Empties the string, keeping its allocation. */
	void Reset(int32 NewReservedSize = 0)
	{
		const int32 NewSizeIncludingTerminator = NewReservedSize > 0 ? NewReservedSize + 1 : 0;
		Data.Reset(NewSizeIncludingTerminator);
	}
	void Shrink()
	{
		Data.Shrink();
	}
	void Reserve(int32 CharacterCount)
	{
		if (CharacterCount > 0)
		{
			Data.Reserve(CharacterCount + 1);
		}
	}

	// Appending

	FString& AppendChar(TCHAR InChar);
	FString& AppendChars(const TCHAR* Str, int32 Count);
	FString& AppendChars(const ANSICHAR* Str, int32 Count);
	FString& Append(const TCHAR* Text, int32 Count)
	{
		return AppendChars(Text, Count);
	}
	FString& Append(const TCHAR* Text)
	{
		return AppendChars(Text, TCString<TCHAR>::Strlen(Text));
	}
	FString& Append(const FString& Text)
	{
		return AppendChars(Text.Data.GetData(), Text.Len());
	}
	FString& Append(FStringView Text)
	{
		return AppendChars(Text.GetData(), Text.Len());
	}
	FString& Append(const ANSICHAR* Text)
	{
		return AppendChars(Text, TCString<ANSICHAR>::Strlen(Text));
	}

	FString& operator+=(const TCHAR* Str)
	{
		return Append(Str);
	}
	FString& operator+=(const ANSICHAR* Str)
	{
		return Append(Str);
	}
	FString& operator+=(const FString& Str)
	{
		return Append(Str);
	}
	FString& operator+=(FStringView Str)
	{
		return Append(Str);
	}
	FString& operator+=(TCHAR InChar)
	{
		return AppendChar(InChar);
	}
	FString& operator+=(ANSICHAR InChar)
	{
		return AppendChar((TCHAR)(uint8)InChar);
	}

	/** Appends a path separator if needed, then Str. */
	FString& operator/=(const TCHAR* Str);
	FString& operator/=(const FString& Str)
	{
		return *this /= *Str;
	}
	friend FString operator/(const FString& Lhs, const TCHAR* Rhs)
	{
		FString Result(Lhs);
		Result /= Rhs;
		return Result;
	}
	friend FString operator/(const FString& Lhs, const FString& Rhs)
	{
		FString Result(Lhs);
		Result /= *Rhs;
		return Result;
	}
	friend FString operator/(const TCHAR* Lhs, const FString& Rhs)
	{
		FString Result(Lhs);
		Result /= *Rhs;
		return Result;
	}

	friend FString operator+(const FString& Lhs, const FString& Rhs)
	{
		return Concat(*Lhs, Lhs.Len(), *Rhs, Rhs.Len());
	}
	friend FString operator+(FString&& Lhs, const FString& Rhs)
	{
		Lhs += Rhs;
		return MoveTemp(Lhs);
	}
	friend FString operator+(const FString& Lhs, const TCHAR* Rhs)
	{
		return Concat(*Lhs, Lhs.Len(), Rhs, TCString<TCHAR>::Strlen(Rhs));
	}
	friend FString operator+(FString&& Lhs, const TCHAR* Rhs)
	{
		Lhs += Rhs;
		return MoveTemp(Lhs);
	}
	friend FString operator+(const TCHAR* Lhs, const FString& Rhs)
	{
		return Concat(Lhs, TCString<TCHAR>::Strlen(Lhs), *Rhs, Rhs.Len());
	}
	friend FString operator+(const FString& Lhs, TCHAR Rhs)
	{
		FString Result(Lhs, 1);
		Result.AppendChar(Rhs);
		return Result;
	}

	// Editing

	void InsertAt(int32 Index, TCHAR Character);
	void InsertAt(int32 Index, const FString& Characters);
	void RemoveAt(int32 Index, int32 Count = 1, bool bAllowShrinking = true);
	bool RemoveFromStart(const TCHAR* InPrefix, ESearchCase::Type SearchCase = ESearchCase::IgnoreCase);
	bool RemoveFromStart(const FString& InPrefix, ESearchCase::Type SearchCase = ESearchCase::IgnoreCase)
	{
		return RemoveFromStart(*InPrefix, SearchCase);
	}
	bool RemoveFromEnd(const TCHAR* InSuffix, ESearchCase::Type SearchCase = ESearchCase::IgnoreCase);
	bool RemoveFromEnd(const FString& InSuffix, ESearchCase::Type SearchCase = ESearchCase::IgnoreCase)
	{
		return RemoveFromEnd(*InSuffix, SearchCase);
	}

	// Substrings (counts are clamped to the string)

	FString Left(int32 Count) const;
	FString LeftChop(int32 Count) const;
	FString Right(int32 Count) const;
	FString RightChop(int32 Count) const;
	FString Mid(int32 Start, int32 Count = 0x7fffffff) const;
	void LeftInline(int32 Count, bool bAllowShrinking = true);
	void LeftChopInline(int32 Count, bool bAllowShrinking = true);
	void RightInline(int32 Count, bool bAllowShrinking = true);
	void RightChopInline(int32 Count, bool bAllowShrinking = true);
	void MidInline(int32 Start, int32 Count = 0x7fffffff, bool bAllowShrinking = true);

	// Searching

	int32 Find(const TCHAR* SubStr, ESearchCase::Type SearchCase = ESearchCase::IgnoreCase, ESearchDir::Type SearchDir = ESearchDir::FromStart,
		int32 StartPosition = INDEX_NONE) const;
	int32 Find(const FString& SubStr, ESearchCase::Type SearchCase = ESearchCase::IgnoreCase, ESearchDir::Type SearchDir = ESearchDir::FromStart,
		int32 StartPosition = INDEX_NONE) const
	{
		return Find(*SubStr, SearchCase, SearchDir, StartPosition);
	}
	bool Contains(const TCHAR* SubStr, ESearchCase::Type SearchCase = ESearchCase::IgnoreCase, ESearchDir::Type SearchDir = ESearchDir::FromStart) const
	{
		return Find(SubStr, SearchCase, SearchDir) != INDEX_NONE;
	}
	bool Contains(const FString& SubStr, ESearchCase::Type SearchCase = ESearchCase::IgnoreCase, ESearchDir::Type SearchDir = ESearchDir::FromStart) const
	{
		return Find(*SubStr, SearchCase, SearchDir) != INDEX_NONE;
	}
	bool FindChar(TCHAR InChar, int32& Index) const;
	bool FindLastChar(TCHAR InChar, int32& Index) const;
	template <typename Predicate>
	int32 FindLastCharByPredicate(Predicate Pred, int32 Count) const
	{
		check(Count >= 0 && Count <= Len());
		for (int32 I = Count - 1; I >= 0; --I)
		{
			if (Pred(Data.GetData()[I]))
			{
				return I;
			}
		}
		return INDEX_NONE;
	}
	template <typename Predicate>
	int32 FindLastCharByPredicate(Predicate Pred) const
	{
		return FindLastCharByPredicate(Pred, Len());
	}

	bool StartsWith(const TCHAR* InPrefix, ESearchCase::Type SearchCase = ESearchCase::IgnoreCase) const;
	bool StartsWith(const FString& InPrefix, ESearchCase::Type SearchCase = ESearchCase::IgnoreCase) const;
	bool EndsWith(const TCHAR* InSuffix, ESearchCase::Type SearchCase = ESearchCase::IgnoreCase) const;
	bool EndsWith(const FString& InSuffix, ESearchCase::Type SearchCase = ESearchCase::IgnoreCase) const;
	bool MatchesWildcard(const TCHAR* Wildcard, ESearchCase::Type SearchCase = ESearchCase::IgnoreCase) const;
	bool MatchesWildcard(const FString& Wildcard, ESearchCase::Type SearchCase = ESearchCase::IgnoreCase) const
	{
		return MatchesWildcard(*Wildcard, SearchCase);
	}

	/**
	 * Splits at the first (or last) occurrence of InS. Returns false, leaving the outputs untouched,
	 * when InS is not found.
	 */
	bool Split(const FString& InS, FString* LeftS, FString* RightS, ESearchCase::Type SearchCase = ESearchCase::IgnoreCase,
		ESearchDir::Type SearchDir = ESearchDir::FromStart) const;

	// Comparison

	bool Equals(const FString& Other, ESearchCase::Type SearchCase = ESearchCase::CaseSensitive) const;
	int32 Compare(const FString& Other, ESearchCase::Type SearchCase = ESearchCase::CaseSensitive) const;

	// Case and whitespace

	FString ToUpper() const&;
	FString ToUpper() &&;
	void ToUpperInline();
	FString ToLower() const&;
	FString ToLower() &&;
	void ToLowerInline();

	FString TrimStartAndEnd() const&;
	FString TrimStartAndEnd() &&;
	void TrimStartAndEndInline();
	FString TrimStart() const&;
	FString TrimStart() &&;
	void TrimStartInline();
	FString TrimEnd() const&;
	FString TrimEnd() &&;
	void TrimEndInline();
	FString TrimQuotes(bool* bQuotesRemoved = nullptr) const;
	void TrimQuotesInline(bool* bQuotesRemoved = nullptr);
	FString TrimChar(TCHAR CharacterToTrim, bool* bCharRemoved = nullptr) const;

	FString LeftPad(int32 ChCount) const;
	FString RightPad(int32 ChCount) const;
	FString Reverse() const;
	void ReverseString();

	// Replacing

	FString Replace(const TCHAR* From, const TCHAR* To, ESearchCase::Type SearchCase = ESearchCase::IgnoreCase) const&;
	FString Replace(const TCHAR* From, const TCHAR* To, ESearchCase::Type SearchCase = ESearchCase::IgnoreCase) &&;
	/** Replaces every occurrence in place; returns how many were replaced. */
	int32 ReplaceInline(const TCHAR* SearchText, const TCHAR* ReplacementText, ESearchCase::Type SearchCase = ESearchCase::IgnoreCase);
	void ReplaceCharInline(TCHAR SearchChar, TCHAR ReplacementChar, ESearchCase::Type SearchCase = ESearchCase::IgnoreCase);
	FString ReplaceQuotesWithEscapedQuotes() const&;
	FString ReplaceCharWithEscapedChar(const TArray<TCHAR>* Chars = nullptr) const;

	// Parsing

	/** Splits on Delim. The output is reset first; with InCullEmpty, empty pieces are dropped. Returns the piece count. */
	int32 ParseIntoArray(TArray<FString>& OutArray, const TCHAR* Delim, bool InCullEmpty = true) const;
	int32 ParseIntoArray(TArray<FString>& OutArray, const TCHAR* const* DelimArray, int32 NumDelims, bool InCullEmpty = true) const;
	int32 ParseIntoArrayWS(TArray<FString>& OutArray, const TCHAR* pchExtraDelim = nullptr, bool InCullEmpty = true) const;
	int32 ParseIntoArrayLines(TArray<FString>& OutArray, bool InCullEmpty = true) const;

	/** Empty → false; then an optional sign, digits and at most one '.'; no digit is required. */
	bool IsNumeric() const;
	bool ToBool() const;

	// Building

	/**
	 * Formats with the engine's printf dialect (%s takes a TCHAR string: pass *MyString). The format
	 * must be a TCHAR string literal, as in the engine.
	 */
	template <typename FmtType, typename... Types>
	UE_NODISCARD static FString Printf(const FmtType& Fmt, Types... Args)
	{
		static_assert(std::is_array_v<FmtType> && std::is_same_v<std::remove_cv_t<std::remove_extent_t<FmtType>>, TCHAR>, "Formatting string must be a TCHAR array.");
		const UE::HostOnly::FPrintfArg Packed[sizeof...(Types) + 1] = { UE::HostOnly::MakePrintfArg(Args)... };
		return PrintfImpl(Fmt, Packed, (int32)sizeof...(Types));
	}

	template <typename FmtType, typename... Types>
	FString& Appendf(const FmtType& Fmt, Types... Args)
	{
		static_assert(std::is_array_v<FmtType> && std::is_same_v<std::remove_cv_t<std::remove_extent_t<FmtType>>, TCHAR>, "Formatting string must be a TCHAR array.");
		const UE::HostOnly::FPrintfArg Packed[sizeof...(Types) + 1] = { UE::HostOnly::MakePrintfArg(Args)... };
		return Append(PrintfImpl(Fmt, Packed, (int32)sizeof...(Types)));
	}

	/** Runtime-format Printf for host code that builds formats dynamically. */
	static FString PrintfImpl(const TCHAR* Fmt, const UE::HostOnly::FPrintfArg* Args, int32 NumArgs);

	static FString FromInt(int32 Num);
	/** Shortest-looking decimal text: at least InMinFractionalDigits decimals (40 → "40.0"), trailing zeros dropped. */
	static FString SanitizeFloat(double InFloat, const int32 InMinFractionalDigits = 1);
	static FString Chr(TCHAR Ch);
	static FString ChrN(int32 NumCharacters, TCHAR Char);
	static FString FormatAsNumber(int32 InNumber);

	template <typename RangeType>
	static FString Join(const RangeType& Range, const TCHAR* Separator)
	{
		FString Result;
		bool bFirst = true;
		for (const auto& Element : Range)
		{
			if (!bFirst)
			{
				Result += Separator;
			}
			Result += Element;
			bFirst = false;
		}
		return Result;
	}

	template <typename RangeType, typename ProjectionType>
	static FString JoinBy(const RangeType& Range, const TCHAR* Separator, ProjectionType Proj)
	{
		FString Result;
		bool bFirst = true;
		for (const auto& Element : Range)
		{
			if (!bFirst)
			{
				Result += Separator;
			}
			Result += Proj(Element);
			bFirst = false;
		}
		return Result;
	}

	// Comparison operators: all ignore case, as the engine's.

	friend bool operator==(const FString& Lhs, const FString& Rhs)
	{
		return Lhs.Len() == Rhs.Len() && TCString<TCHAR>::Stricmp(*Lhs, *Rhs) == 0;
	}
	friend bool operator==(const FString& Lhs, const TCHAR* Rhs)
	{
		return TCString<TCHAR>::Stricmp(*Lhs, Rhs ? Rhs : TEXT("")) == 0;
	}
	friend bool operator==(const TCHAR* Lhs, const FString& Rhs)
	{
		return TCString<TCHAR>::Stricmp(Lhs ? Lhs : TEXT(""), *Rhs) == 0;
	}
	friend bool operator!=(const FString& Lhs, const FString& Rhs)
	{
		return !(Lhs == Rhs);
	}
	friend bool operator!=(const FString& Lhs, const TCHAR* Rhs)
	{
		return !(Lhs == Rhs);
	}
	friend bool operator!=(const TCHAR* Lhs, const FString& Rhs)
	{
		return !(Lhs == Rhs);
	}
	friend bool operator<(const FString& Lhs, const FString& Rhs)
	{
		return TCString<TCHAR>::Stricmp(*Lhs, *Rhs) < 0;
	}
	friend bool operator<(const FString& Lhs, const TCHAR* Rhs)
	{
		return TCString<TCHAR>::Stricmp(*Lhs, Rhs) < 0;
	}
	friend bool operator<(const TCHAR* Lhs, const FString& Rhs)
	{
		return TCString<TCHAR>::Stricmp(Lhs, *Rhs) < 0;
	}
	friend bool operator<=(const FString& Lhs, const FString& Rhs)
	{
		return TCString<TCHAR>::Stricmp(*Lhs, *Rhs) <= 0;
	}
	friend bool operator>(const FString& Lhs, const FString& Rhs)
	{
		return TCString<TCHAR>::Stricmp(*Lhs, *Rhs) > 0;
	}
	friend bool operator>=(const FString& Lhs, const FString& Rhs)
	{
		return TCString<TCHAR>::Stricmp(*Lhs, *Rhs) >= 0;
	}

	/** Case-insensitive, matching operator==. */
	friend uint32 GetTypeHash(const FString& S)
	{
		return GetTypeHash(*S);
	}

	// The engine converts an FString to a view through the view's character-range constructor; that trait is
	// resolved here while FString is still incomplete, so the host spells the conversion out.
	FORCEINLINE operator FStringView() const
	{
		return FStringView(**this, Len());
	}

	FORCEINLINE TCHAR* begin()
	{
		return Data.GetData();
	}
	FORCEINLINE const TCHAR* begin() const
	{
		return Data.GetData();
	}
	FORCEINLINE TCHAR* end()
	{
		return Data.GetData() + Len();
	}
	FORCEINLINE const TCHAR* end() const
	{
		return Data.GetData() + Len();
	}

private:
	static FString Concat(const TCHAR* Lhs, int32 LhsLen, const TCHAR* Rhs, int32 RhsLen);

	DataType Data;
};

template <>
struct TIsContiguousContainer<FString>
{
	static constexpr bool Value = true;
};

FORCEINLINE const TCHAR* GetData(const FString& String)
{
	return *String;
}

FORCEINLINE TCHAR* GetData(FString& String)
{
	return String.GetCharArray().GetData();
}

FORCEINLINE int32 GetNum(const FString& String)
{
	return String.Len();
}

// Lexical conversions, as the engine's LexToString / LexFromString.

CORE_API FString LexToString(int32 Value);
CORE_API FString LexToString(uint32 Value);
CORE_API FString LexToString(int64 Value);
CORE_API FString LexToString(uint64 Value);
CORE_API FString LexToString(float Value);
CORE_API FString LexToString(double Value);
CORE_API FString LexToString(bool Value);
CORE_API FString LexToString(const TCHAR* Value);
FORCEINLINE const FString& LexToString(const FString& Value)
{
	return Value;
}
FORCEINLINE FString LexToString(FString&& Value)
{
	return MoveTemp(Value);
}

CORE_API void LexFromString(int8& OutValue, const TCHAR* Buffer);
CORE_API void LexFromString(int16& OutValue, const TCHAR* Buffer);
CORE_API void LexFromString(int32& OutValue, const TCHAR* Buffer);
CORE_API void LexFromString(int64& OutValue, const TCHAR* Buffer);
CORE_API void LexFromString(uint8& OutValue, const TCHAR* Buffer);
CORE_API void LexFromString(uint16& OutValue, const TCHAR* Buffer);
CORE_API void LexFromString(uint32& OutValue, const TCHAR* Buffer);
CORE_API void LexFromString(uint64& OutValue, const TCHAR* Buffer);
CORE_API void LexFromString(float& OutValue, const TCHAR* Buffer);
CORE_API void LexFromString(double& OutValue, const TCHAR* Buffer);
CORE_API void LexFromString(bool& OutValue, const TCHAR* Buffer);
CORE_API void LexFromString(FString& OutValue, const TCHAR* Buffer);

/** Whether Value parses as a number (Atod would not stop early), as the engine's LexTryParseString. */
CORE_API bool LexTryParseString(float& OutValue, const TCHAR* Buffer);
CORE_API bool LexTryParseString(double& OutValue, const TCHAR* Buffer);
CORE_API bool LexTryParseString(int32& OutValue, const TCHAR* Buffer);
CORE_API bool LexTryParseString(int64& OutValue, const TCHAR* Buffer);
CORE_API bool LexTryParseString(bool& OutValue, const TCHAR* Buffer);

/** Converts bytes to upper-case hex text ("0A1B..."). */
CORE_API FString BytesToHex(const uint8* Bytes, int32 Count);
