// TStringView / FStringView: a non-owning view of characters (not necessarily null-terminated).
#pragma once

#include "CoreTypes.h"
#include "Containers/ContainersFwd.h"
#include "Misc/CString.h"
#include "Templates/TypeHash.h"
#include "Templates/UnrealTypeTraits.h"

#include <type_traits>

namespace UE::Core::Private
{
	template <typename RangeType, typename CharType, typename = void>
	struct TIsCharRange : std::false_type
	{
	};

	template <typename RangeType, typename CharType>
	struct TIsCharRange<RangeType, CharType,
		std::void_t<decltype(GetData(std::declval<const RangeType&>())), decltype(GetNum(std::declval<const RangeType&>()))>>
		: std::bool_constant<std::is_same_v<std::remove_cv_t<std::remove_pointer_t<decltype(GetData(std::declval<const RangeType&>()))>>, CharType>>
	{
	};
}

template <typename CharType>
class TStringView
{
public:
	using ElementType = CharType;
	using ViewType = TStringView<CharType>;

	constexpr TStringView() = default;

	constexpr TStringView(const CharType* InData) : DataPtr(InData), Size(InData ? TCString<CharType>::Strlen(InData) : 0) {}

	constexpr TStringView(const CharType* InData, int32 InSize) : DataPtr(InData), Size(InSize) {}

	/** Any contiguous character range with GetData/GetNum, such as FString. */
	template <typename RangeType,
		typename = std::enable_if_t<!std::is_same_v<std::decay_t<RangeType>, TStringView> && !std::is_pointer_v<std::decay_t<RangeType>>
			&& !std::is_array_v<std::remove_reference_t<RangeType>> && UE::Core::Private::TIsCharRange<std::decay_t<RangeType>, CharType>::value>>
	TStringView(const RangeType& Range) : DataPtr(GetData(Range)), Size(GetNum(Range))
	{
	}

	FORCEINLINE constexpr const CharType* GetData() const
	{
		return DataPtr;
	}
	FORCEINLINE constexpr int32 Len() const
	{
		return Size;
	}
	FORCEINLINE constexpr bool IsEmpty() const
	{
		return Size == 0;
	}
	FORCEINLINE const CharType& operator[](int32 Index) const
	{
		checkf(Index >= 0 && Index < Size, TEXT("String view index out of bounds: %d from a view of size %d"), Index, Size);
		return DataPtr[Index];
	}

	ViewType Left(int32 CharCount) const
	{
		return ViewType(DataPtr, Clamp(CharCount));
	}
	ViewType LeftChop(int32 CharCount) const
	{
		return ViewType(DataPtr, Clamp(Size - CharCount));
	}
	ViewType Right(int32 CharCount) const
	{
		const int32 Count = Clamp(CharCount);
		return ViewType(DataPtr + Size - Count, Count);
	}
	ViewType RightChop(int32 CharCount) const
	{
		const int32 Count = Clamp(Size - CharCount);
		return ViewType(DataPtr + Size - Count, Count);
	}
	ViewType Mid(int32 Position, int32 CharCount = 0x7fffffff) const
	{
		// As the engine: the end is measured from the requested start, then clamped.
		if (CharCount < 0)
		{
			return ViewType();
		}
		const int32 Start = Clamp(Position);
		const int64 End64 = (int64)Position + (int64)CharCount;
		const int32 End = End64 < Start ? Start : (End64 > Size ? Size : (int32)End64);
		return ViewType(DataPtr + Start, End - Start);
	}
	ViewType TrimStart() const
	{
		int32 Start = 0;
		while (Start < Size && TChar<CharType>::IsWhitespace(DataPtr[Start]))
		{
			++Start;
		}
		return ViewType(DataPtr + Start, Size - Start);
	}
	ViewType TrimEnd() const
	{
		int32 End = Size;
		while (End > 0 && TChar<CharType>::IsWhitespace(DataPtr[End - 1]))
		{
			--End;
		}
		return ViewType(DataPtr, End);
	}
	ViewType TrimStartAndEnd() const
	{
		return TrimStart().TrimEnd();
	}

	void RemovePrefix(int32 CharCount)
	{
		const int32 Count = Clamp(CharCount);
		DataPtr += Count;
		Size -= Count;
	}
	void RemoveSuffix(int32 CharCount)
	{
		Size -= Clamp(CharCount);
	}

	int32 Compare(ViewType Other, ESearchCase::Type SearchCase = ESearchCase::CaseSensitive) const
	{
		const int32 MinLen = Size < Other.Size ? Size : Other.Size;
		const int32 Result = SearchCase == ESearchCase::CaseSensitive ? CompareChars<false>(DataPtr, Other.DataPtr, MinLen)
			: CompareChars<true>(DataPtr, Other.DataPtr, MinLen);
		if (Result != 0)
		{
			return Result;
		}
		return Size == Other.Size ? 0 : (Size < Other.Size ? -1 : 1);
	}
	bool Equals(ViewType Other, ESearchCase::Type SearchCase = ESearchCase::CaseSensitive) const
	{
		return Size == Other.Size && Compare(Other, SearchCase) == 0;
	}
	bool StartsWith(ViewType Prefix, ESearchCase::Type SearchCase = ESearchCase::IgnoreCase) const
	{
		return Prefix.Size <= Size && Left(Prefix.Size).Equals(Prefix, SearchCase);
	}
	bool EndsWith(ViewType Suffix, ESearchCase::Type SearchCase = ESearchCase::IgnoreCase) const
	{
		return Suffix.Size <= Size && Right(Suffix.Size).Equals(Suffix, SearchCase);
	}
	bool FindChar(CharType InChar, int32& OutIndex) const
	{
		for (int32 I = 0; I < Size; ++I)
		{
			if (DataPtr[I] == InChar)
			{
				OutIndex = I;
				return true;
			}
		}
		OutIndex = INDEX_NONE;
		return false;
	}
	bool FindLastChar(CharType InChar, int32& OutIndex) const
	{
		for (int32 I = Size - 1; I >= 0; --I)
		{
			if (DataPtr[I] == InChar)
			{
				OutIndex = I;
				return true;
			}
		}
		OutIndex = INDEX_NONE;
		return false;
	}
	int32 Find(ViewType Search, int32 StartPosition = 0, ESearchCase::Type SearchCase = ESearchCase::IgnoreCase) const
	{
		if (StartPosition < 0)
		{
			StartPosition = 0;
		}
		for (int32 I = StartPosition; I + Search.Size <= Size; ++I)
		{
			if (ViewType(DataPtr + I, Search.Size).Equals(Search, SearchCase))
			{
				return I;
			}
		}
		return INDEX_NONE;
	}
	bool Contains(ViewType Search, ESearchCase::Type SearchCase = ESearchCase::IgnoreCase) const
	{
		return Find(Search, 0, SearchCase) != INDEX_NONE;
	}

	FORCEINLINE const CharType* begin() const
	{
		return DataPtr;
	}
	FORCEINLINE const CharType* end() const
	{
		return DataPtr + Size;
	}

	/** Case-insensitive, as the engine's string view comparison. */
	friend bool operator==(ViewType A, ViewType B)
	{
		return A.Equals(B, ESearchCase::IgnoreCase);
	}
	friend bool operator!=(ViewType A, ViewType B)
	{
		return !A.Equals(B, ESearchCase::IgnoreCase);
	}
	friend bool operator==(ViewType A, const CharType* B)
	{
		return A.Equals(ViewType(B), ESearchCase::IgnoreCase);
	}
	friend bool operator!=(ViewType A, const CharType* B)
	{
		return !A.Equals(ViewType(B), ESearchCase::IgnoreCase);
	}

	friend uint32 GetTypeHash(ViewType View)
	{
		// FNV-1a over lower-cased characters, matching case-insensitive equality.
		uint32 Hash = 2166136261u;
		for (int32 I = 0; I < View.Size; ++I)
		{
			Hash ^= TChar<CharType>::ToUnsigned(TChar<CharType>::ToLower(View.DataPtr[I]));
			Hash *= 16777619u;
		}
		return Hash;
	}

private:
	int32 Clamp(int32 Count) const
	{
		return Count < 0 ? 0 : (Count > Size ? Size : Count);
	}

	template <bool bIgnoreCase>
	static int32 CompareChars(const CharType* A, const CharType* B, int32 Count)
	{
		for (int32 I = 0; I < Count; ++I)
		{
			uint32 CA = TChar<CharType>::ToUnsigned(A[I]);
			uint32 CB = TChar<CharType>::ToUnsigned(B[I]);
			if constexpr (bIgnoreCase)
			{
				CA = TChar<CharType>::ToUnsigned(TChar<CharType>::ToLower(A[I]));
				CB = TChar<CharType>::ToUnsigned(TChar<CharType>::ToLower(B[I]));
			}
			if (CA != CB)
			{
				return CA < CB ? -1 : 1;
			}
		}
		return 0;
	}

	const CharType* DataPtr = nullptr;
	int32 Size = 0;
};

template <typename CharType>
struct TIsContiguousContainer<TStringView<CharType>>
{
	static constexpr bool Value = true;
};

template <typename CharType>
FORCEINLINE const CharType* GetData(TStringView<CharType> View)
{
	return View.GetData();
}

template <typename CharType>
FORCEINLINE int32 GetNum(TStringView<CharType> View)
{
	return View.Len();
}

#define TEXTVIEW(str) FStringView(TEXT(str), (int32)(sizeof(TEXT(str)) / sizeof(TCHAR)) - 1)
