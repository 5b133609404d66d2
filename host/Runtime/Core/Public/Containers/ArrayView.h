// TArrayView: a non-owning view of contiguous elements.
#pragma once

#include "CoreTypes.h"
#include "Containers/Array.h"
#include "Containers/ContainersFwd.h"

#include <initializer_list>
#include <type_traits>

template <typename InElementType>
class TArrayView
{
public:
	using ElementType = InElementType;
	using SizeType = int32;

	TArrayView() = default;

	TArrayView(ElementType* InData, SizeType InCount) : DataPtr(InData), ArrayNum(InCount)
	{
		check(InCount >= 0);
	}

	template <typename OtherElementType, typename Allocator,
		typename = std::enable_if_t<std::is_convertible_v<OtherElementType (*)[], ElementType (*)[]>>>
	TArrayView(TArray<OtherElementType, Allocator>& Other) : DataPtr(Other.GetData()), ArrayNum(Other.Num())
	{
	}

	template <typename OtherElementType, typename Allocator,
		typename = std::enable_if_t<std::is_convertible_v<const OtherElementType (*)[], ElementType (*)[]>>>
	TArrayView(const TArray<OtherElementType, Allocator>& Other) : DataPtr(Other.GetData()), ArrayNum(Other.Num())
	{
	}

	template <typename OtherElementType,
		typename = std::enable_if_t<std::is_convertible_v<OtherElementType (*)[], ElementType (*)[]>>>
	TArrayView(const TArrayView<OtherElementType>& Other) : DataPtr(Other.GetData()), ArrayNum(Other.Num())
	{
	}

	template <size_t N>
	TArrayView(ElementType (&Array)[N]) : DataPtr(Array), ArrayNum((SizeType)N)
	{
	}

	/** Only for const views: the list must outlive the view (as in the engine). */
	TArrayView(std::initializer_list<std::remove_const_t<ElementType>> List) : DataPtr(List.begin()), ArrayNum((SizeType)List.size())
	{
	}

	FORCEINLINE ElementType* GetData() const
	{
		return DataPtr;
	}
	FORCEINLINE SizeType Num() const
	{
		return ArrayNum;
	}
	FORCEINLINE bool IsEmpty() const
	{
		return ArrayNum == 0;
	}
	FORCEINLINE bool IsValidIndex(SizeType Index) const
	{
		return Index >= 0 && Index < ArrayNum;
	}
	FORCEINLINE ElementType& operator[](SizeType Index) const
	{
		checkf(IsValidIndex(Index), TEXT("Array view index out of bounds: %d from a view of size %d"), Index, ArrayNum);
		return DataPtr[Index];
	}
	ElementType& Last(SizeType IndexFromTheEnd = 0) const
	{
		return (*this)[ArrayNum - IndexFromTheEnd - 1];
	}
	TArrayView Slice(SizeType Index, SizeType InNum) const
	{
		check(InNum >= 0 && Index >= 0 && Index + InNum <= ArrayNum);
		return TArrayView(DataPtr + Index, InNum);
	}
	TArrayView Left(SizeType Count) const
	{
		return Slice(0, Count < 0 ? 0 : (Count > ArrayNum ? ArrayNum : Count));
	}
	TArrayView RightChop(SizeType Count) const
	{
		const SizeType Clamped = Count < 0 ? 0 : (Count > ArrayNum ? ArrayNum : Count);
		return Slice(Clamped, ArrayNum - Clamped);
	}
	template <typename KeyType>
	SizeType IndexOfByKey(const KeyType& Key) const
	{
		for (SizeType Index = 0; Index < ArrayNum; ++Index)
		{
			if (DataPtr[Index] == Key)
			{
				return Index;
			}
		}
		return INDEX_NONE;
	}
	template <typename Predicate>
	SizeType IndexOfByPredicate(Predicate Pred) const
	{
		for (SizeType Index = 0; Index < ArrayNum; ++Index)
		{
			if (Pred(DataPtr[Index]))
			{
				return Index;
			}
		}
		return INDEX_NONE;
	}
	template <typename KeyType>
	bool Contains(const KeyType& Key) const
	{
		return IndexOfByKey(Key) != INDEX_NONE;
	}
	bool Find(const std::remove_const_t<ElementType>& Item, SizeType& Index) const
	{
		Index = IndexOfByKey(Item);
		return Index != INDEX_NONE;
	}
	SizeType Find(const std::remove_const_t<ElementType>& Item) const
	{
		return IndexOfByKey(Item);
	}

	FORCEINLINE ElementType* begin() const
	{
		return DataPtr;
	}
	FORCEINLINE ElementType* end() const
	{
		return DataPtr + ArrayNum;
	}

private:
	ElementType* DataPtr = nullptr;
	SizeType ArrayNum = 0;
};

template <typename T>
struct TIsContiguousContainer<TArrayView<T>>
{
	static constexpr bool Value = true;
};

template <typename ElementType, typename Allocator>
TArrayView<ElementType> MakeArrayView(TArray<ElementType, Allocator>& Other)
{
	return TArrayView<ElementType>(Other);
}

template <typename ElementType, typename Allocator>
TArrayView<const ElementType> MakeArrayView(const TArray<ElementType, Allocator>& Other)
{
	return TArrayView<const ElementType>(Other);
}

template <typename ElementType>
TArrayView<ElementType> MakeArrayView(ElementType* Pointer, int32 Size)
{
	return TArrayView<ElementType>(Pointer, Size);
}

template <typename ElementType, size_t N>
TArrayView<ElementType> MakeArrayView(ElementType (&Array)[N])
{
	return TArrayView<ElementType>(Array);
}
