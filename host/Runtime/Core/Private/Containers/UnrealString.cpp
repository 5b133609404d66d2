// FString.

#include "Containers/UnrealString.h"

#include "Containers/StringConv.h"
#include "Misc/Char.h"

namespace
{
	void AppendToFString(void* Context, const TCHAR* Chars, int32 Count)
	{
		static_cast<FString*>(Context)->AppendChars(Chars, Count);
	}

	bool MatchesAt(const TCHAR* Text, const TCHAR* Search, int32 SearchLen, ESearchCase::Type SearchCase)
	{
		return SearchCase == ESearchCase::CaseSensitive ? FCString::Strncmp(Text, Search, (SIZE_T)SearchLen) == 0
														: FCString::Strnicmp(Text, Search, (SIZE_T)SearchLen) == 0;
	}

	int32 ClampInt(int32 Value, int32 Min, int32 Max)
	{
		return Value < Min ? Min : (Value > Max ? Max : Value);
	}
}

uint32 GetTypeHash(const TCHAR* Str)
{
	// FNV-1a over ASCII-lower-cased characters: equal under case-insensitive comparison, equal hash.
	uint32 Hash = 2166136261u;
	for (; Str && *Str; ++Str)
	{
		Hash ^= (uint32)(uint16)FChar::ToLower(*Str);
		Hash *= 16777619u;
	}
	return Hash;
}

FString::FString(const FString& Other, int32 ExtraSlack)
{
	Data.Reserve(Other.Data.Num() + ExtraSlack);
	Data.Append(Other.Data);
}

FString::FString(FString&& Other, int32 ExtraSlack) : Data(MoveTemp(Other.Data))
{
	Data.Reserve(Data.Num() + ExtraSlack);
}

FString::FString(const TCHAR* Str)
{
	if (Str && *Str)
	{
		AppendChars(Str, FCString::Strlen(Str));
	}
}

FString::FString(const ANSICHAR* Str)
{
	if (Str && *Str)
	{
		AppendChars(Str, FCStringAnsi::Strlen(Str));
	}
}

FString::FString(const UTF8CHAR* Str)
{
	if (Str && *Str)
	{
		UE::Core::Private::AppendUtf8AsUtf16(Data, Str, UE::Core::Private::NullTerminatedLength(Str));
		if (Data.Num())
		{
			Data.Add(0);
		}
	}
}

FString::FString(const WIDECHAR* Str)
{
	if (Str && *Str)
	{
		UE::Core::Private::AppendUtf32AsUtf16(Data, (const UTF32CHAR*)Str, UE::Core::Private::NullTerminatedLength(Str));
		if (Data.Num())
		{
			Data.Add(0);
		}
	}
}

FString::FString(int32 InCount, const TCHAR* InSrc)
{
	if (InSrc && InCount > 0)
	{
		AppendChars(InSrc, InCount);
	}
}

FString::FString(int32 InCount, const ANSICHAR* InSrc)
{
	if (InSrc && InCount > 0)
	{
		AppendChars(InSrc, InCount);
	}
}

FString::FString(int32 InCount, const UTF8CHAR* InSrc)
{
	if (InSrc && InCount > 0)
	{
		UE::Core::Private::AppendUtf8AsUtf16(Data, InSrc, InCount);
		if (Data.Num())
		{
			Data.Add(0);
		}
	}
}

FString::FString(FStringView View) : FString(View.Len(), View.GetData())
{
}

FString::FString(FAnsiStringView View) : FString(View.Len(), View.GetData())
{
}

FString::FString(FUtf8StringView View) : FString(View.Len(), View.GetData())
{
}

FString& FString::operator=(const TCHAR* Str)
{
	if (Str && Data.Num() && Str >= Data.GetData() && Str < Data.GetData() + Data.Num())
	{
		// Assigning a pointer into ourselves: copy first.
		FString Copy(Str);
		*this = MoveTemp(Copy);
		return *this;
	}
	Data.Reset();
	if (Str && *Str)
	{
		AppendChars(Str, FCString::Strlen(Str));
	}
	return *this;
}

FString& FString::AppendChar(TCHAR InChar)
{
	if (InChar != 0)
	{
		if (Data.Num() == 0)
		{
			Data.Reserve(2);
			Data.Add(InChar);
			Data.Add(0);
		}
		else
		{
			Data.Last() = InChar;
			Data.Add(0);
		}
	}
	return *this;
}

FString& FString::AppendChars(const TCHAR* Str, int32 Count)
{
	check(Count >= 0);
	if (!Str || Count == 0)
	{
		return *this;
	}
	if (Data.Num() && Str >= Data.GetData() && Str < Data.GetData() + Data.Num())
	{
		// Appending part of ourselves: the buffer may move.
		FString Copy(Count, Str);
		return AppendChars(Copy.Data.GetData(), Count);
	}
	const int32 OldLen = Len();
	Data.SetNumUninitialized(OldLen + Count + 1, false);
	TCHAR* Dest = Data.GetData() + OldLen;
	for (int32 I = 0; I < Count; ++I)
	{
		Dest[I] = Str[I];
	}
	Dest[Count] = 0;
	return *this;
}

FString& FString::AppendChars(const ANSICHAR* Str, int32 Count)
{
	check(Count >= 0);
	if (!Str || Count == 0)
	{
		return *this;
	}
	const int32 OldLen = Len();
	Data.SetNumUninitialized(OldLen + Count + 1, false);
	TCHAR* Dest = Data.GetData() + OldLen;
	for (int32 I = 0; I < Count; ++I)
	{
		Dest[I] = (TCHAR)(uint8)Str[I];
	}
	Dest[Count] = 0;
	return *this;
}

FString& FString::operator/=(const TCHAR* Str)
{
	const int32 StrLength = FCString::Strlen(Str);
	if (Len() > 0 && StrLength > 0)
	{
		const TCHAR Last = Data[Len() - 1];
		if (Last != u'/' && Last != u'\\' && Str[0] != u'/')
		{
			AppendChar(u'/');
		}
	}
	return AppendChars(Str, StrLength);
}

FString FString::Concat(const TCHAR* Lhs, int32 LhsLen, const TCHAR* Rhs, int32 RhsLen)
{
	FString Result;
	Result.Reserve(LhsLen + RhsLen);
	Result.AppendChars(Lhs, LhsLen);
	Result.AppendChars(Rhs, RhsLen);
	return Result;
}

void FString::InsertAt(int32 Index, TCHAR Character)
{
	if (Character == 0)
	{
		return;
	}
	if (Data.Num() == 0)
	{
		check(Index == 0);
		AppendChar(Character);
	}
	else
	{
		checkf(Index >= 0 && Index <= Len(), TEXT("InsertAt index %d out of bounds of a string of length %d"), Index, Len());
		Data.Insert(Character, Index);
	}
}

void FString::InsertAt(int32 Index, const FString& Characters)
{
	if (Characters.Len() == 0)
	{
		return;
	}
	if (Data.Num() == 0)
	{
		check(Index == 0);
		*this = Characters;
	}
	else
	{
		checkf(Index >= 0 && Index <= Len(), TEXT("InsertAt index %d out of bounds of a string of length %d"), Index, Len());
		Data.Insert(Characters.Data.GetData(), Characters.Len(), Index);
	}
}

void FString::RemoveAt(int32 Index, int32 Count, bool bAllowShrinking)
{
	const int32 Length = Len();
	if (Index < 0 || Index >= Length || Count <= 0)
	{
		checkf(Count <= 0 || (Index >= 0 && Index <= Length), TEXT("RemoveAt index %d out of bounds of a string of length %d"), Index, Length);
		return;
	}
	Data.RemoveAt(Index, ClampInt(Count, 0, Length - Index), bAllowShrinking);
	if (Data.Num() == 1)
	{
		Data.Reset();
	}
}

bool FString::RemoveFromStart(const TCHAR* InPrefix, ESearchCase::Type SearchCase)
{
	if (!InPrefix || !*InPrefix)
	{
		return false;
	}
	if (StartsWith(InPrefix, SearchCase))
	{
		RemoveAt(0, FCString::Strlen(InPrefix));
		return true;
	}
	return false;
}

bool FString::RemoveFromEnd(const TCHAR* InSuffix, ESearchCase::Type SearchCase)
{
	if (!InSuffix || !*InSuffix)
	{
		return false;
	}
	if (EndsWith(InSuffix, SearchCase))
	{
		const int32 SuffixLen = FCString::Strlen(InSuffix);
		RemoveAt(Len() - SuffixLen, SuffixLen);
		return true;
	}
	return false;
}

FString FString::Left(int32 Count) const
{
	return FString(ClampInt(Count, 0, Len()), **this);
}

FString FString::LeftChop(int32 Count) const
{
	return FString(ClampInt(Len() - Count, 0, Len()), **this);
}

FString FString::Right(int32 Count) const
{
	const int32 Clamped = ClampInt(Count, 0, Len());
	return FString(Clamped, **this + Len() - Clamped);
}

FString FString::RightChop(int32 Count) const
{
	const int32 Clamped = ClampInt(Count, 0, Len());
	return FString(Len() - Clamped, **this + Clamped);
}

FString FString::Mid(int32 Start, int32 Count) const
{
	return FString(FStringView(**this, Len()).Mid(Start, Count));
}

void FString::LeftInline(int32 Count, bool bAllowShrinking)
{
	const int32 Length = Len();
	const int32 Clamped = ClampInt(Count, 0, Length);
	RemoveAt(Clamped, Length - Clamped, bAllowShrinking);
}

void FString::LeftChopInline(int32 Count, bool bAllowShrinking)
{
	const int32 Length = Len();
	const int32 Clamped = ClampInt(Count, 0, Length);
	RemoveAt(Length - Clamped, Clamped, bAllowShrinking);
}

void FString::RightInline(int32 Count, bool bAllowShrinking)
{
	const int32 Length = Len();
	const int32 Clamped = ClampInt(Count, 0, Length);
	RemoveAt(0, Length - Clamped, bAllowShrinking);
}

void FString::RightChopInline(int32 Count, bool bAllowShrinking)
{
	RemoveAt(0, Count, bAllowShrinking);
}

void FString::MidInline(int32 Start, int32 Count, bool bAllowShrinking)
{
	*this = Mid(Start, Count);
}

int32 FString::Find(const TCHAR* SubStr, ESearchCase::Type SearchCase, ESearchDir::Type SearchDir, int32 StartPosition) const
{
	if (!SubStr)
	{
		return INDEX_NONE;
	}
	const int32 Length = Len();
	const int32 SubLen = FCString::Strlen(SubStr);
	if (SearchDir == ESearchDir::FromStart)
	{
		int32 Start = 0;
		if (StartPosition != INDEX_NONE && Length > 0)
		{
			Start = ClampInt(StartPosition, 0, Length - 1);
		}
		for (int32 I = Start; I + SubLen <= Length; ++I)
		{
			if (MatchesAt(**this + I, SubStr, SubLen, SearchCase))
			{
				return I;
			}
		}
		return INDEX_NONE;
	}

	// From the end: the last match starting before StartPosition (or anywhere when INDEX_NONE).
	const int32 SearchLen = SubLen > 1 ? SubLen : 1;
	if (StartPosition == INDEX_NONE || StartPosition >= Length)
	{
		StartPosition = Length;
	}
	for (int32 I = StartPosition - SearchLen; I >= 0; --I)
	{
		if (I + SubLen <= Length && MatchesAt(**this + I, SubStr, SubLen, SearchCase))
		{
			return I;
		}
	}
	return INDEX_NONE;
}

bool FString::FindChar(TCHAR InChar, int32& Index) const
{
	return FStringView(**this, Len()).FindChar(InChar, Index);
}

bool FString::FindLastChar(TCHAR InChar, int32& Index) const
{
	return FStringView(**this, Len()).FindLastChar(InChar, Index);
}

bool FString::StartsWith(const TCHAR* InPrefix, ESearchCase::Type SearchCase) const
{
	// The engine answers false for an empty prefix.
	if (!InPrefix || !*InPrefix)
	{
		return false;
	}
	const int32 PrefixLen = FCString::Strlen(InPrefix);
	return PrefixLen <= Len() && MatchesAt(**this, InPrefix, PrefixLen, SearchCase);
}

bool FString::StartsWith(const FString& InPrefix, ESearchCase::Type SearchCase) const
{
	return StartsWith(*InPrefix, SearchCase);
}

bool FString::EndsWith(const TCHAR* InSuffix, ESearchCase::Type SearchCase) const
{
	if (!InSuffix || !*InSuffix)
	{
		return false;
	}
	const int32 SuffixLen = FCString::Strlen(InSuffix);
	return SuffixLen <= Len() && MatchesAt(**this + Len() - SuffixLen, InSuffix, SuffixLen, SearchCase);
}

bool FString::EndsWith(const FString& InSuffix, ESearchCase::Type SearchCase) const
{
	return EndsWith(*InSuffix, SearchCase);
}

bool FString::MatchesWildcard(const TCHAR* Wildcard, ESearchCase::Type SearchCase) const
{
	// '*' matches any run (also empty), '?' any one character; greedy with backtracking to the last '*'.
	const TCHAR* Text = **this;
	const TCHAR* Pattern = Wildcard ? Wildcard : TEXT("");
	const TCHAR* StarPattern = nullptr;
	const TCHAR* StarText = nullptr;
	auto Same = [SearchCase](TCHAR A, TCHAR B)
	{
		return SearchCase == ESearchCase::CaseSensitive ? A == B : FChar::ToLower(A) == FChar::ToLower(B);
	};
	while (*Text)
	{
		if (*Pattern == u'*')
		{
			StarPattern = Pattern++;
			StarText = Text;
		}
		else if (*Pattern && (*Pattern == u'?' || Same(*Pattern, *Text)))
		{
			++Pattern;
			++Text;
		}
		else if (StarPattern)
		{
			Pattern = StarPattern + 1;
			Text = ++StarText;
		}
		else
		{
			return false;
		}
	}
	while (*Pattern == u'*')
	{
		++Pattern;
	}
	return *Pattern == 0;
}

bool FString::Split(const FString& InS, FString* LeftS, FString* RightS, ESearchCase::Type SearchCase, ESearchDir::Type SearchDir) const
{
	const int32 InPos = Find(InS, SearchCase, SearchDir);
	if (InPos < 0)
	{
		return false;
	}
	// Build both parts before assigning: an output may be this string.
	FString LeftPart = Left(InPos);
	FString RightPart = Mid(InPos + InS.Len());
	if (LeftS)
	{
		*LeftS = MoveTemp(LeftPart);
	}
	if (RightS)
	{
		*RightS = MoveTemp(RightPart);
	}
	return true;
}

bool FString::Equals(const FString& Other, ESearchCase::Type SearchCase) const
{
	if (Len() != Other.Len())
	{
		return false;
	}
	return SearchCase == ESearchCase::CaseSensitive ? FCString::Strcmp(**this, *Other) == 0 : FCString::Stricmp(**this, *Other) == 0;
}

int32 FString::Compare(const FString& Other, ESearchCase::Type SearchCase) const
{
	return SearchCase == ESearchCase::CaseSensitive ? FCString::Strcmp(**this, *Other) : FCString::Stricmp(**this, *Other);
}

FString FString::ToUpper() const&
{
	FString Result(*this);
	Result.ToUpperInline();
	return Result;
}

FString FString::ToUpper() &&
{
	ToUpperInline();
	return MoveTemp(*this);
}

void FString::ToUpperInline()
{
	for (int32 I = 0; I < Len(); ++I)
	{
		Data[I] = FChar::ToUpper(Data[I]);
	}
}

FString FString::ToLower() const&
{
	FString Result(*this);
	Result.ToLowerInline();
	return Result;
}

FString FString::ToLower() &&
{
	ToLowerInline();
	return MoveTemp(*this);
}

void FString::ToLowerInline()
{
	for (int32 I = 0; I < Len(); ++I)
	{
		Data[I] = FChar::ToLower(Data[I]);
	}
}

FString FString::TrimStartAndEnd() const&
{
	return FString(FStringView(**this, Len()).TrimStartAndEnd());
}

FString FString::TrimStartAndEnd() &&
{
	TrimStartAndEndInline();
	return MoveTemp(*this);
}

void FString::TrimStartAndEndInline()
{
	TrimEndInline();
	TrimStartInline();
}

FString FString::TrimStart() const&
{
	return FString(FStringView(**this, Len()).TrimStart());
}

FString FString::TrimStart() &&
{
	TrimStartInline();
	return MoveTemp(*this);
}

void FString::TrimStartInline()
{
	int32 Pos = 0;
	while (Pos < Len() && FChar::IsWhitespace(Data[Pos]))
	{
		++Pos;
	}
	RemoveAt(0, Pos);
}

FString FString::TrimEnd() const&
{
	return FString(FStringView(**this, Len()).TrimEnd());
}

FString FString::TrimEnd() &&
{
	TrimEndInline();
	return MoveTemp(*this);
}

void FString::TrimEndInline()
{
	int32 End = Len();
	while (End > 0 && FChar::IsWhitespace(Data[End - 1]))
	{
		--End;
	}
	RemoveAt(End, Len() - End);
}

FString FString::TrimQuotes(bool* bQuotesRemoved) const
{
	FString Result(*this);
	Result.TrimQuotesInline(bQuotesRemoved);
	return Result;
}

void FString::TrimQuotesInline(bool* bQuotesRemoved)
{
	bool bRemoved = false;
	int32 Start = 0;
	int32 Count = Len();
	if (Count > 0)
	{
		if (Data[0] == u'"')
		{
			++Start;
			--Count;
			bRemoved = true;
		}
		if (Len() > 1 && Data[Len() - 1] == u'"')
		{
			--Count;
			bRemoved = true;
		}
	}
	if (bQuotesRemoved)
	{
		*bQuotesRemoved = bRemoved;
	}
	if (bRemoved)
	{
		MidInline(Start, Count);
	}
}

FString FString::TrimChar(TCHAR CharacterToTrim, bool* bCharRemoved) const
{
	bool bRemoved = false;
	int32 Start = 0;
	int32 Count = Len();
	if (Count > 0)
	{
		if (Data[0] == CharacterToTrim)
		{
			++Start;
			--Count;
			bRemoved = true;
		}
		if (Len() > 1 && Data[Len() - 1] == CharacterToTrim)
		{
			--Count;
			bRemoved = true;
		}
	}
	if (bCharRemoved)
	{
		*bCharRemoved = bRemoved;
	}
	return Mid(Start, Count);
}

FString FString::LeftPad(int32 ChCount) const
{
	const int32 Pad = ChCount - Len();
	return Pad > 0 ? ChrN(Pad, u' ') + *this : *this;
}

FString FString::RightPad(int32 ChCount) const
{
	const int32 Pad = ChCount - Len();
	return Pad > 0 ? *this + ChrN(Pad, u' ') : *this;
}

FString FString::Reverse() const
{
	FString Result(*this);
	Result.ReverseString();
	return Result;
}

void FString::ReverseString()
{
	for (int32 A = 0, B = Len() - 1; A < B; ++A, --B)
	{
		::Swap(Data[A], Data[B]);
	}
}

FString FString::Replace(const TCHAR* From, const TCHAR* To, ESearchCase::Type SearchCase) const&
{
	FString Result(*this);
	Result.ReplaceInline(From, To, SearchCase);
	return Result;
}

FString FString::Replace(const TCHAR* From, const TCHAR* To, ESearchCase::Type SearchCase) &&
{
	ReplaceInline(From, To, SearchCase);
	return MoveTemp(*this);
}

int32 FString::ReplaceInline(const TCHAR* SearchText, const TCHAR* ReplacementText, ESearchCase::Type SearchCase)
{
	if (!SearchText || !*SearchText || IsEmpty())
	{
		return 0;
	}
	const int32 SearchLen = FCString::Strlen(SearchText);
	const int32 ReplaceLen = FCString::Strlen(ReplacementText);
	// Copy the replacement: it may point into this string.
	const FString Replacement(ReplaceLen, ReplacementText);
	const FString SearchCopy(SearchLen, SearchText);

	FString Result;
	int32 NumReplaced = 0;
	int32 Pos = 0;
	const int32 Length = Len();
	int32 RunStart = 0;
	while (Pos + SearchLen <= Length)
	{
		if (MatchesAt(Data.GetData() + Pos, *SearchCopy, SearchLen, SearchCase))
		{
			Result.AppendChars(Data.GetData() + RunStart, Pos - RunStart);
			Result.Append(Replacement);
			Pos += SearchLen;
			RunStart = Pos;
			++NumReplaced;
		}
		else
		{
			++Pos;
		}
	}
	if (NumReplaced > 0)
	{
		Result.AppendChars(Data.GetData() + RunStart, Length - RunStart);
		*this = MoveTemp(Result);
	}
	return NumReplaced;
}

void FString::ReplaceCharInline(TCHAR SearchChar, TCHAR ReplacementChar, ESearchCase::Type SearchCase)
{
	const bool bIgnoreCase = SearchCase == ESearchCase::IgnoreCase && FChar::IsAlpha(SearchChar);
	for (int32 I = 0; I < Len(); ++I)
	{
		const bool bMatch = bIgnoreCase ? FChar::ToLower(Data[I]) == FChar::ToLower(SearchChar) : Data[I] == SearchChar;
		if (bMatch)
		{
			Data[I] = ReplacementChar;
		}
	}
}

FString FString::ReplaceQuotesWithEscapedQuotes() const&
{
	FString Result;
	bool bEscaped = false;
	for (int32 I = 0; I < Len(); ++I)
	{
		const TCHAR C = Data[I];
		if (C == u'"' && !bEscaped)
		{
			Result.AppendChar(u'\\');
		}
		bEscaped = C == u'\\' && !bEscaped;
		Result.AppendChar(C);
	}
	return Result;
}

FString FString::ReplaceCharWithEscapedChar(const TArray<TCHAR>* Chars) const
{
	static const TCHAR Escapable[] = { u'\\', u'\n', u'\r', u'\t', u'\'', u'"' };
	static const TCHAR Letters[] = { u'\\', u'n', u'r', u't', u'\'', u'"' };
	FString Result;
	for (int32 I = 0; I < Len(); ++I)
	{
		const TCHAR C = Data[I];
		int32 Which = INDEX_NONE;
		for (int32 E = 0; E < 6; ++E)
		{
			if (C == Escapable[E] && (!Chars || Chars->Contains(C)))
			{
				Which = E;
				break;
			}
		}
		if (Which != INDEX_NONE)
		{
			Result.AppendChar(u'\\');
			Result.AppendChar(Letters[Which]);
		}
		else
		{
			Result.AppendChar(C);
		}
	}
	return Result;
}

int32 FString::ParseIntoArray(TArray<FString>& OutArray, const TCHAR* Delim, bool InCullEmpty) const
{
	check(Delim);
	OutArray.Reset();
	const TCHAR* Start = **this;
	const int32 DelimLength = FCString::Strlen(Delim);
	// As the engine: an empty string or an empty delimiter gives no pieces at all.
	if (*Start && DelimLength)
	{
		while (const TCHAR* At = FCString::Strstr(Start, Delim))
		{
			if (!InCullEmpty || At - Start)
			{
				OutArray.Emplace((int32)(At - Start), Start);
			}
			Start = At + DelimLength;
		}
		if (!InCullEmpty || *Start)
		{
			OutArray.Emplace(Start);
		}
	}
	return OutArray.Num();
}

int32 FString::ParseIntoArray(TArray<FString>& OutArray, const TCHAR* const* DelimArray, int32 NumDelims, bool InCullEmpty) const
{
	OutArray.Reset();
	const TCHAR* Start = **this;
	const int32 Length = Len();
	int32 PieceStart = 0;
	for (int32 I = 0; I < Length;)
	{
		int32 MatchLength = 0;
		for (int32 D = 0; D < NumDelims; ++D)
		{
			const int32 DelimLength = FCString::Strlen(DelimArray[D]);
			if (DelimLength > 0 && FCString::Strncmp(Start + I, DelimArray[D], (SIZE_T)DelimLength) == 0)
			{
				MatchLength = DelimLength;
				break;
			}
		}
		if (MatchLength > 0)
		{
			if (!InCullEmpty || I - PieceStart != 0)
			{
				OutArray.Emplace(I - PieceStart, Start + PieceStart);
			}
			PieceStart = I + MatchLength;
			I = PieceStart;
		}
		else
		{
			++I;
		}
	}
	if (Length > 0 && (!InCullEmpty || Length - PieceStart != 0))
	{
		OutArray.Emplace(Length - PieceStart, Start + PieceStart);
	}
	return OutArray.Num();
}

int32 FString::ParseIntoArrayWS(TArray<FString>& OutArray, const TCHAR* pchExtraDelim, bool InCullEmpty) const
{
	const TCHAR* Delims[] = { TEXT(" "), TEXT("\t"), TEXT("\r"), TEXT("\n"), pchExtraDelim };
	const int32 NumDelims = (pchExtraDelim && *pchExtraDelim) ? 5 : 4;
	return ParseIntoArray(OutArray, Delims, NumDelims, InCullEmpty);
}

int32 FString::ParseIntoArrayLines(TArray<FString>& OutArray, bool InCullEmpty) const
{
	// "\r\n" first, so a Windows line end is one break.
	const TCHAR* Delims[] = { TEXT("\r\n"), TEXT("\r"), TEXT("\n") };
	return ParseIntoArray(OutArray, Delims, 3, InCullEmpty);
}

bool FString::IsNumeric() const
{
	if (IsEmpty())
	{
		return false;
	}
	return FCString::IsNumeric(**this);
}

bool FString::ToBool() const
{
	return FCString::ToBool(**this);
}

FString FString::PrintfImpl(const TCHAR* Fmt, const UE::HostOnly::FPrintfArg* Args, int32 NumArgs)
{
	FString Result;
	UE::HostOnly::FormatPrintf(Fmt, Args, NumArgs, &AppendToFString, &Result);
	return Result;
}

FString FString::FromInt(int32 Num)
{
	return FString::Printf(TEXT("%d"), Num);
}

FString FString::SanitizeFloat(double InFloat, const int32 InMinFractionalDigits)
{
	if (InFloat == 0.0)
	{
		// No "-0.0".
		InFloat = 0.0;
	}
	FString Text = FString::Printf(TEXT("%f"), InFloat);
	if (!Text.IsNumeric())
	{
		// "inf", "-inf", "nan": returned as printed.
		return Text;
	}
	int32 DotIndex = INDEX_NONE;
	if (!Text.FindChar(u'.', DotIndex))
	{
		return Text;
	}
	int32 End = Text.Len();
	while (End > DotIndex + 1 && Text[End - 1] == u'0')
	{
		--End;
	}
	int32 Fraction = End - DotIndex - 1;
	Text.LeftInline(End, false);
	while (Fraction < InMinFractionalDigits)
	{
		Text.AppendChar(u'0');
		++Fraction;
	}
	if (Fraction == 0)
	{
		Text.LeftInline(DotIndex, false);
	}
	return Text;
}

FString FString::Chr(TCHAR Ch)
{
	FString Result;
	Result.AppendChar(Ch);
	return Result;
}

FString FString::ChrN(int32 NumCharacters, TCHAR Char)
{
	FString Result;
	if (NumCharacters > 0 && Char != 0)
	{
		Result.Reserve(NumCharacters);
		for (int32 I = 0; I < NumCharacters; ++I)
		{
			Result.AppendChar(Char);
		}
	}
	return Result;
}

FString FString::FormatAsNumber(int32 InNumber)
{
	const FString Digits = FString::Printf(TEXT("%d"), InNumber);
	FString Result;
	const int32 Start = Digits.Len() > 0 && Digits[0] == u'-' ? 1 : 0;
	if (Start)
	{
		Result.AppendChar(u'-');
	}
	const int32 NumDigits = Digits.Len() - Start;
	for (int32 I = 0; I < NumDigits; ++I)
	{
		if (I > 0 && (NumDigits - I) % 3 == 0)
		{
			Result.AppendChar(u',');
		}
		Result.AppendChar(Digits[Start + I]);
	}
	return Result;
}

FString LexToString(int32 Value)
{
	return FString::Printf(TEXT("%d"), Value);
}

FString LexToString(uint32 Value)
{
	return FString::Printf(TEXT("%u"), Value);
}

FString LexToString(int64 Value)
{
	return FString::Printf(TEXT("%lld"), (long long)Value);
}

FString LexToString(uint64 Value)
{
	return FString::Printf(TEXT("%llu"), (unsigned long long)Value);
}

FString LexToString(float Value)
{
	return FString::SanitizeFloat(Value);
}

FString LexToString(double Value)
{
	return FString::SanitizeFloat(Value);
}

FString LexToString(bool Value)
{
	return Value ? FString(TEXT("true")) : FString(TEXT("false"));
}

FString LexToString(const TCHAR* Value)
{
	return FString(Value);
}

void LexFromString(int8& OutValue, const TCHAR* Buffer)
{
	OutValue = (int8)FCString::Atoi(Buffer);
}

void LexFromString(int16& OutValue, const TCHAR* Buffer)
{
	OutValue = (int16)FCString::Atoi(Buffer);
}

void LexFromString(int32& OutValue, const TCHAR* Buffer)
{
	OutValue = FCString::Atoi(Buffer);
}

void LexFromString(int64& OutValue, const TCHAR* Buffer)
{
	OutValue = FCString::Atoi64(Buffer);
}

void LexFromString(uint8& OutValue, const TCHAR* Buffer)
{
	OutValue = (uint8)FCString::Atoi(Buffer);
}

void LexFromString(uint16& OutValue, const TCHAR* Buffer)
{
	OutValue = (uint16)FCString::Atoi(Buffer);
}

void LexFromString(uint32& OutValue, const TCHAR* Buffer)
{
	OutValue = (uint32)FCString::Atoi64(Buffer);
}

void LexFromString(uint64& OutValue, const TCHAR* Buffer)
{
	OutValue = FCString::Strtoui64(Buffer, nullptr, 10);
}

void LexFromString(float& OutValue, const TCHAR* Buffer)
{
	OutValue = FCString::Atof(Buffer);
}

void LexFromString(double& OutValue, const TCHAR* Buffer)
{
	OutValue = FCString::Atod(Buffer);
}

void LexFromString(bool& OutValue, const TCHAR* Buffer)
{
	OutValue = FCString::ToBool(Buffer);
}

void LexFromString(FString& OutValue, const TCHAR* Buffer)
{
	OutValue = Buffer;
}

namespace
{
	template <typename T>
	bool TryParseWhole(const TCHAR* Buffer, T& OutValue, T (*Parse)(const TCHAR*, TCHAR**))
	{
		if (!Buffer || !*Buffer || FChar::IsWhitespace(*Buffer))
		{
			return false;
		}
		TCHAR* End = nullptr;
		const T Value = Parse(Buffer, &End);
		if (End == Buffer || (End && *End))
		{
			return false;
		}
		OutValue = Value;
		return true;
	}
}

bool LexTryParseString(float& OutValue, const TCHAR* Buffer)
{
	double Value = 0.0;
	if (!LexTryParseString(Value, Buffer))
	{
		return false;
	}
	OutValue = (float)Value;
	return true;
}

bool LexTryParseString(double& OutValue, const TCHAR* Buffer)
{
	return TryParseWhole<double>(Buffer, OutValue, [](const TCHAR* B, TCHAR** E) { return FCString::Strtod(B, E); });
}

bool LexTryParseString(int32& OutValue, const TCHAR* Buffer)
{
	return TryParseWhole<int32>(Buffer, OutValue, [](const TCHAR* B, TCHAR** E) { return FCString::Strtoi(B, E, 10); });
}

bool LexTryParseString(int64& OutValue, const TCHAR* Buffer)
{
	return TryParseWhole<int64>(Buffer, OutValue, [](const TCHAR* B, TCHAR** E) { return FCString::Strtoi64(B, E, 10); });
}

bool LexTryParseString(bool& OutValue, const TCHAR* Buffer)
{
	if (!Buffer || !*Buffer)
	{
		return false;
	}
	static const TCHAR* Words[] = { TEXT("true"), TEXT("yes"), TEXT("on"), TEXT("false"), TEXT("no"), TEXT("off") };
	for (int32 I = 0; I < 6; ++I)
	{
		if (FCString::Stricmp(Buffer, Words[I]) == 0)
		{
			OutValue = I < 3;
			return true;
		}
	}
	int32 Number = 0;
	if (LexTryParseString(Number, Buffer))
	{
		OutValue = Number != 0;
		return true;
	}
	return false;
}

FString BytesToHex(const uint8* Bytes, int32 Count)
{
	static const TCHAR Hex[] = u"0123456789ABCDEF";
	FString Result;
	Result.Reserve(Count * 2);
	for (int32 I = 0; I < Count; ++I)
	{
		Result.AppendChar(Hex[Bytes[I] >> 4]);
		Result.AppendChar(Hex[Bytes[I] & 15]);
	}
	return Result;
}
