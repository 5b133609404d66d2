// TBitArray: a packed array of bools over 32-bit words.
#pragma once

#include "CoreTypes.h"
#include "Containers/Array.h"
#include "Containers/ContainersFwd.h"

/** Proxy for one bit, returned by the non-const operator[]. */
class FBitReference
{
public:
	FORCEINLINE FBitReference(uint32& InData, uint32 InMask) : Data(InData), Mask(InMask) {}

	FORCEINLINE operator bool() const
	{
		return (Data & Mask) != 0;
	}
	FORCEINLINE void operator=(const bool NewValue)
	{
		if (NewValue)
		{
			Data |= Mask;
		}
		else
		{
			Data &= ~Mask;
		}
	}
	FORCEINLINE FBitReference& operator=(const FBitReference& Copy)
	{
		*this = (bool)Copy;
		return *this;
	}
	FORCEINLINE void operator|=(const bool NewValue)
	{
		if (NewValue)
		{
			Data |= Mask;
		}
	}
	FORCEINLINE void operator&=(const bool NewValue)
	{
		if (!NewValue)
		{
			Data &= ~Mask;
		}
	}
	FORCEINLINE void AtomicSet(const bool NewValue)
	{
		*this = NewValue;
	}

private:
	uint32& Data;
	uint32 Mask;
};

template <typename Allocator>
class TBitArray
{
public:
	static constexpr int32 NumBitsPerWord = 32;

	TBitArray() = default;

	explicit TBitArray(bool bValue, int32 InNumBits)
	{
		Init(bValue, InNumBits);
	}

	FORCEINLINE int32 Num() const
	{
		return NumBits;
	}
	FORCEINLINE int32 Max() const
	{
		return Words.Max() * NumBitsPerWord;
	}
	FORCEINLINE bool IsEmpty() const
	{
		return NumBits == 0;
	}
	FORCEINLINE bool IsValidIndex(int32 Index) const
	{
		return Index >= 0 && Index < NumBits;
	}

	/** Sets the array to NumBits bits, all of value bValue. */
	void Init(bool bValue, int32 InNumBits)
	{
		check(InNumBits >= 0);
		NumBits = InNumBits;
		const int32 NumWords = WordsFor(InNumBits);
		Words.Reset(NumWords);
		Words.SetNumUninitialized(NumWords, false);
		for (int32 I = 0; I < NumWords; ++I)
		{
			Words[I] = bValue ? ~0u : 0u;
		}
		ClearUnusedBits();
	}

	void SetNumUninitialized(int32 InNumBits)
	{
		SetNum(InNumBits, false);
	}

	/** Resizes to InNumBits; new bits take bValue. */
	void SetNum(int32 InNumBits, bool bValue)
	{
		check(InNumBits >= 0);
		if (InNumBits > NumBits)
		{
			const int32 OldNum = NumBits;
			Words.SetNumZeroed(WordsFor(InNumBits), false);
			NumBits = InNumBits;
			SetRange(OldNum, InNumBits - OldNum, bValue);
		}
		else
		{
			NumBits = InNumBits;
			Words.SetNum(WordsFor(InNumBits), false);
			ClearUnusedBits();
		}
	}

	int32 Add(const bool bValue)
	{
		const int32 Index = NumBits;
		SetNum(NumBits + 1, bValue);
		return Index;
	}

	int32 Add(const bool bValue, int32 NumBitsToAdd)
	{
		const int32 Index = NumBits;
		SetNum(NumBits + NumBitsToAdd, bValue);
		return Index;
	}

	void Empty(int32 ExpectedNumBits = 0)
	{
		NumBits = 0;
		Words.Empty(WordsFor(ExpectedNumBits));
	}

	void Reset()
	{
		NumBits = 0;
		Words.Reset();
	}

	void Reserve(int32 Number)
	{
		Words.Reserve(WordsFor(Number));
	}

	void SetRange(int32 Index, int32 NumBitsToSet, bool bValue)
	{
		check(Index >= 0 && NumBitsToSet >= 0 && Index + NumBitsToSet <= NumBits);
		for (int32 I = Index; I < Index + NumBitsToSet; ++I)
		{
			(*this)[I] = bValue;
		}
	}

	void RemoveAt(int32 BaseIndex, int32 NumBitsToRemove = 1)
	{
		check(BaseIndex >= 0 && NumBitsToRemove >= 0 && BaseIndex + NumBitsToRemove <= NumBits);
		for (int32 I = BaseIndex; I + NumBitsToRemove < NumBits; ++I)
		{
			(*this)[I] = (bool)(*this)[I + NumBitsToRemove];
		}
		SetNum(NumBits - NumBitsToRemove, false);
	}

	FORCEINLINE FBitReference operator[](int32 Index)
	{
		checkf(IsValidIndex(Index), TEXT("Bit index out of bounds: %d from a bit array of size %d"), Index, NumBits);
		return FBitReference(Words.GetData()[Index / NumBitsPerWord], 1u << (Index & (NumBitsPerWord - 1)));
	}
	FORCEINLINE bool operator[](int32 Index) const
	{
		checkf(IsValidIndex(Index), TEXT("Bit index out of bounds: %d from a bit array of size %d"), Index, NumBits);
		return (Words.GetData()[Index / NumBitsPerWord] & (1u << (Index & (NumBitsPerWord - 1)))) != 0;
	}
	FORCEINLINE FBitReference AccessCorrespondingBit(int32 Index)
	{
		return (*this)[Index];
	}

	/** Index of the first bit equal to bValue, or INDEX_NONE. */
	int32 Find(bool bValue) const
	{
		for (int32 I = 0; I < NumBits; ++I)
		{
			if ((*this)[I] == bValue)
			{
				return I;
			}
		}
		return INDEX_NONE;
	}

	int32 FindLast(bool bValue) const
	{
		for (int32 I = NumBits - 1; I >= 0; --I)
		{
			if ((*this)[I] == bValue)
			{
				return I;
			}
		}
		return INDEX_NONE;
	}

	bool Contains(bool bValue) const
	{
		return Find(bValue) != INDEX_NONE;
	}

	int32 CountSetBits(int32 FromIndex = 0, int32 ToIndex = INDEX_NONE) const
	{
		if (ToIndex == INDEX_NONE)
		{
			ToIndex = NumBits;
		}
		int32 Count = 0;
		for (int32 I = FromIndex; I < ToIndex; ++I)
		{
			Count += (*this)[I] ? 1 : 0;
		}
		return Count;
	}

	bool operator==(const TBitArray& Other) const
	{
		return NumBits == Other.NumBits && Words == Other.Words;
	}
	bool operator!=(const TBitArray& Other) const
	{
		return !(*this == Other);
	}

	uint32* GetData()
	{
		return Words.GetData();
	}
	const uint32* GetData() const
	{
		return Words.GetData();
	}

private:
	static int32 WordsFor(int32 Bits)
	{
		return (Bits + NumBitsPerWord - 1) / NumBitsPerWord;
	}

	// Bits past NumBits stay zero so word-wise comparison is exact.
	void ClearUnusedBits()
	{
		const int32 Used = NumBits % NumBitsPerWord;
		if (Used != 0 && Words.Num() > 0)
		{
			Words.Last() &= (1u << Used) - 1u;
		}
	}

	TArray<uint32, Allocator> Words;
	int32 NumBits = 0;
};
