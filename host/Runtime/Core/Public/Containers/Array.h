// TArray: the engine's dynamic array. Elements are contiguous; Reset keeps the allocation.
#pragma once

#include "CoreTypes.h"
#include "Containers/ContainerAllocationPolicies.h"
#include "Containers/ContainersFwd.h"
#include "Templates/Less.h"
#include "Templates/Sorting.h"
#include "Templates/TypeHash.h"
#include "Templates/UnrealTemplate.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <new>
#include <type_traits>

template <typename InElementType, typename InAllocatorType>
class TArray
{
	template <typename OtherElementType, typename OtherAllocatorType>
	friend class TArray;

public:
	using SizeType = int32;
	using ElementType = InElementType;
	using AllocatorType = InAllocatorType;
	using ElementAllocatorType = typename AllocatorType::template ForElementType<ElementType>;

	using RangedForIteratorType = ElementType*;
	using RangedForConstIteratorType = const ElementType*;

	TArray()
		: ArrayNum(0), ArrayMax(ElementAllocatorType::GetInitialCapacity())
	{
	}

	TArray(const ElementType* Ptr, SizeType Count)
		: TArray()
	{
		check(Count >= 0 && (Ptr != nullptr || Count == 0));
		CopyToEmpty(Ptr, Count, 0);
	}

	TArray(std::initializer_list<ElementType> InitList)
		: TArray()
	{
		CopyToEmpty(InitList.begin(), (SizeType)InitList.size(), 0);
	}

	TArray(const TArray& Other)
		: TArray()
	{
		CopyToEmpty(Other.GetData(), Other.Num(), 0);
	}

	TArray(const TArray& Other, SizeType ExtraSlack)
		: TArray()
	{
		CopyToEmpty(Other.GetData(), Other.Num(), ExtraSlack);
	}

	// The same-type test comes first and short-circuits: an element type that holds a TArray of
	// itself (a tree node) is still incomplete when the copy constructor is declared.
	template <typename OtherElementType, typename OtherAllocator,
		typename = std::enable_if_t<std::conjunction_v<std::negation<std::is_same<TArray<OtherElementType, OtherAllocator>, TArray>>,
			std::is_constructible<ElementType, const OtherElementType&>>>>
	explicit TArray(const TArray<OtherElementType, OtherAllocator>& Other)
		: TArray()
	{
		CopyToEmpty(Other.GetData(), Other.Num(), 0);
	}

	TArray(TArray&& Other)
		: TArray()
	{
		MoveFrom(Other);
	}

	~TArray()
	{
		DestructItems(GetData(), ArrayNum);
		ArrayNum = 0;
	}

	TArray& operator=(std::initializer_list<ElementType> InitList)
	{
		DestructItems(GetData(), ArrayNum);
		ArrayNum = 0;
		CopyToEmpty(InitList.begin(), (SizeType)InitList.size(), 0);
		return *this;
	}

	TArray& operator=(const TArray& Other)
	{
		if (this != &Other)
		{
			DestructItems(GetData(), ArrayNum);
			ArrayNum = 0;
			CopyToEmpty(Other.GetData(), Other.Num(), 0);
		}
		return *this;
	}

	template <typename OtherAllocator>
	TArray& operator=(const TArray<ElementType, OtherAllocator>& Other)
	{
		DestructItems(GetData(), ArrayNum);
		ArrayNum = 0;
		CopyToEmpty(Other.GetData(), Other.Num(), 0);
		return *this;
	}

	TArray& operator=(TArray&& Other)
	{
		if (this != &Other)
		{
			DestructItems(GetData(), ArrayNum);
			ArrayNum = 0;
			MoveFrom(Other);
		}
		return *this;
	}

	// Access

	FORCEINLINE ElementType* GetData()
	{
		return AllocatorInstance.GetAllocation();
	}
	FORCEINLINE const ElementType* GetData() const
	{
		return AllocatorInstance.GetAllocation();
	}
	static constexpr uint32 GetTypeSize()
	{
		return sizeof(ElementType);
	}
	SIZE_T GetAllocatedSize() const
	{
		return (SIZE_T)ArrayMax * sizeof(ElementType);
	}
	FORCEINLINE SizeType GetSlack() const
	{
		return ArrayMax - ArrayNum;
	}
	FORCEINLINE bool IsValidIndex(SizeType Index) const
	{
		return Index >= 0 && Index < ArrayNum;
	}
	FORCEINLINE bool IsEmpty() const
	{
		return ArrayNum == 0;
	}
	FORCEINLINE SizeType Num() const
	{
		return ArrayNum;
	}
	FORCEINLINE SizeType Max() const
	{
		return ArrayMax;
	}

	FORCEINLINE void CheckInvariants() const
	{
		checkSlow((ArrayNum >= 0) & (ArrayMax >= ArrayNum));
	}

	FORCEINLINE void RangeCheck(SizeType Index) const
	{
		checkf((Index >= 0) & (Index < ArrayNum), TEXT("Array index out of bounds: %lld from an array of size %lld"), (long long)Index, (long long)ArrayNum);
	}

	FORCEINLINE ElementType& operator[](SizeType Index)
	{
		RangeCheck(Index);
		return GetData()[Index];
	}
	FORCEINLINE const ElementType& operator[](SizeType Index) const
	{
		RangeCheck(Index);
		return GetData()[Index];
	}

	ElementType& Last(SizeType IndexFromTheEnd = 0)
	{
		RangeCheck(ArrayNum - IndexFromTheEnd - 1);
		return GetData()[ArrayNum - IndexFromTheEnd - 1];
	}
	const ElementType& Last(SizeType IndexFromTheEnd = 0) const
	{
		RangeCheck(ArrayNum - IndexFromTheEnd - 1);
		return GetData()[ArrayNum - IndexFromTheEnd - 1];
	}
	ElementType& Top()
	{
		return Last();
	}
	const ElementType& Top() const
	{
		return Last();
	}

	ElementType Pop(bool bAllowShrinking = true)
	{
		RangeCheck(0);
		ElementType Result = MoveTempIfPossible(GetData()[ArrayNum - 1]);
		RemoveAt(ArrayNum - 1, 1, bAllowShrinking);
		return Result;
	}

	void Push(const ElementType& Item)
	{
		Add(Item);
	}
	void Push(ElementType&& Item)
	{
		Add(MoveTempIfPossible(Item));
	}

	// Search

	bool Find(const ElementType& Item, SizeType& Index) const
	{
		Index = Find(Item);
		return Index != INDEX_NONE;
	}
	SizeType Find(const ElementType& Item) const
	{
		const ElementType* Data = GetData();
		for (SizeType Index = 0; Index < ArrayNum; ++Index)
		{
			if (Data[Index] == Item)
			{
				return Index;
			}
		}
		return INDEX_NONE;
	}
	bool FindLast(const ElementType& Item, SizeType& Index) const
	{
		Index = FindLast(Item);
		return Index != INDEX_NONE;
	}
	SizeType FindLast(const ElementType& Item) const
	{
		const ElementType* Data = GetData();
		for (SizeType Index = ArrayNum - 1; Index >= 0; --Index)
		{
			if (Data[Index] == Item)
			{
				return Index;
			}
		}
		return INDEX_NONE;
	}
	template <typename Predicate>
	SizeType FindLastByPredicate(Predicate Pred, SizeType Count) const
	{
		check(Count >= 0 && Count <= ArrayNum);
		for (SizeType Index = Count - 1; Index >= 0; --Index)
		{
			if (Pred(GetData()[Index]))
			{
				return Index;
			}
		}
		return INDEX_NONE;
	}
	template <typename Predicate>
	SizeType FindLastByPredicate(Predicate Pred) const
	{
		return FindLastByPredicate(Pred, ArrayNum);
	}
	template <typename KeyType>
	SizeType IndexOfByKey(const KeyType& Key) const
	{
		const ElementType* Data = GetData();
		for (SizeType Index = 0; Index < ArrayNum; ++Index)
		{
			if (Data[Index] == Key)
			{
				return Index;
			}
		}
		return INDEX_NONE;
	}
	template <typename Predicate>
	SizeType IndexOfByPredicate(Predicate Pred) const
	{
		const ElementType* Data = GetData();
		for (SizeType Index = 0; Index < ArrayNum; ++Index)
		{
			if (Pred(Data[Index]))
			{
				return Index;
			}
		}
		return INDEX_NONE;
	}
	template <typename KeyType>
	const ElementType* FindByKey(const KeyType& Key) const
	{
		const SizeType Index = IndexOfByKey(Key);
		return Index == INDEX_NONE ? nullptr : GetData() + Index;
	}
	template <typename KeyType>
	ElementType* FindByKey(const KeyType& Key)
	{
		const SizeType Index = IndexOfByKey(Key);
		return Index == INDEX_NONE ? nullptr : GetData() + Index;
	}
	template <typename Predicate>
	const ElementType* FindByPredicate(Predicate Pred) const
	{
		const SizeType Index = IndexOfByPredicate(Pred);
		return Index == INDEX_NONE ? nullptr : GetData() + Index;
	}
	template <typename Predicate>
	ElementType* FindByPredicate(Predicate Pred)
	{
		const SizeType Index = IndexOfByPredicate(Pred);
		return Index == INDEX_NONE ? nullptr : GetData() + Index;
	}
	template <typename Predicate>
	TArray<ElementType> FilterByPredicate(Predicate Pred) const
	{
		TArray<ElementType> Result;
		for (const ElementType& Element : *this)
		{
			if (Pred(Element))
			{
				Result.Add(Element);
			}
		}
		return Result;
	}
	template <typename ComparisonType>
	bool Contains(const ComparisonType& Item) const
	{
		return IndexOfByKey(Item) != INDEX_NONE;
	}
	template <typename Predicate>
	bool ContainsByPredicate(Predicate Pred) const
	{
		return IndexOfByPredicate(Pred) != INDEX_NONE;
	}

	bool operator==(const TArray& Other) const
	{
		if (ArrayNum != Other.ArrayNum)
		{
			return false;
		}
		for (SizeType Index = 0; Index < ArrayNum; ++Index)
		{
			if (!(GetData()[Index] == Other.GetData()[Index]))
			{
				return false;
			}
		}
		return true;
	}
	bool operator!=(const TArray& Other) const
	{
		return !(*this == Other);
	}

	// Adding

	SizeType AddUninitialized(SizeType Count = 1)
	{
		check(Count >= 0);
		const SizeType OldNum = ArrayNum;
		GrowTo(ArrayNum + Count);
		if constexpr (!std::is_trivially_default_constructible_v<ElementType>)
		{
			// Non-trivial elements are value-initialised so the array never holds raw objects.
			for (SizeType Index = 0; Index < Count; ++Index)
			{
				new (GetData() + OldNum + Index) ElementType();
			}
		}
		ArrayNum += Count;
		return OldNum;
	}

	void InsertUninitialized(SizeType Index, SizeType Count = 1)
	{
		check(Index >= 0 && Index <= ArrayNum && Count >= 0);
		const SizeType OldNum = ArrayNum;
		GrowTo(ArrayNum + Count);
		ElementType* Data = GetData();
		RelocateConstructItems<ElementType>(Data + Index + Count, Data + Index, OldNum - Index);
		if constexpr (!std::is_trivially_default_constructible_v<ElementType>)
		{
			for (SizeType I = 0; I < Count; ++I)
			{
				new (Data + Index + I) ElementType();
			}
		}
		ArrayNum += Count;
	}

	void InsertZeroed(SizeType Index, SizeType Count = 1)
	{
		InsertUninitialized(Index, Count);
		ZeroItems(GetData() + Index, Count);
	}

	ElementType& InsertZeroed_GetRef(SizeType Index)
	{
		InsertZeroed(Index, 1);
		return GetData()[Index];
	}

	void InsertDefaulted(SizeType Index, SizeType Count = 1)
	{
		InsertUninitialized(Index, Count);
		for (SizeType I = 0; I < Count; ++I)
		{
			GetData()[Index + I].~ElementType();
			new (GetData() + Index + I) ElementType;
		}
	}

	ElementType& InsertDefaulted_GetRef(SizeType Index)
	{
		InsertDefaulted(Index, 1);
		return GetData()[Index];
	}

	SizeType Insert(std::initializer_list<ElementType> InitList, const SizeType InIndex)
	{
		return Insert(InitList.begin(), (SizeType)InitList.size(), InIndex);
	}

	template <typename OtherAllocator>
	SizeType Insert(const TArray<ElementType, OtherAllocator>& Items, const SizeType InIndex)
	{
		check((const void*)this != (const void*)&Items);
		return Insert(Items.GetData(), Items.Num(), InIndex);
	}

	template <typename OtherAllocator>
	SizeType Insert(TArray<ElementType, OtherAllocator>&& Items, const SizeType InIndex)
	{
		check((const void*)this != (const void*)&Items);
		const SizeType Count = Items.Num();
		OpenGap(InIndex, Count);
		for (SizeType I = 0; I < Count; ++I)
		{
			new (GetData() + InIndex + I) ElementType(MoveTempIfPossible(Items.GetData()[I]));
		}
		ArrayNum += Count;
		Items.Empty();
		return InIndex;
	}

	SizeType Insert(const ElementType* Ptr, SizeType Count, SizeType Index)
	{
		check(Ptr != nullptr || Count == 0);
		CheckAddress(Ptr);
		OpenGap(Index, Count);
		for (SizeType I = 0; I < Count; ++I)
		{
			new (GetData() + Index + I) ElementType(Ptr[I]);
		}
		ArrayNum += Count;
		return Index;
	}

	SizeType Insert(ElementType&& Item, SizeType Index)
	{
		CheckAddress(&Item);
		OpenGap(Index, 1);
		new (GetData() + Index) ElementType(MoveTempIfPossible(Item));
		++ArrayNum;
		return Index;
	}

	SizeType Insert(const ElementType& Item, SizeType Index)
	{
		CheckAddress(&Item);
		OpenGap(Index, 1);
		new (GetData() + Index) ElementType(Item);
		++ArrayNum;
		return Index;
	}

	ElementType& Insert_GetRef(const ElementType& Item, SizeType Index)
	{
		Insert(Item, Index);
		return GetData()[Index];
	}

	ElementType& Insert_GetRef(ElementType&& Item, SizeType Index)
	{
		Insert(MoveTempIfPossible(Item), Index);
		return GetData()[Index];
	}

	template <typename... ArgsType>
	FORCEINLINE SizeType Emplace(ArgsType&&... Args)
	{
		if (ArrayNum == ArrayMax)
		{
			// Build first: an argument may refer into this array's storage.
			ElementType Temp(Forward<ArgsType>(Args)...);
			GrowTo(ArrayNum + 1);
			new (GetData() + ArrayNum) ElementType(MoveTemp(Temp));
		}
		else
		{
			new (GetData() + ArrayNum) ElementType(Forward<ArgsType>(Args)...);
		}
		return ArrayNum++;
	}

	template <typename... ArgsType>
	FORCEINLINE ElementType& Emplace_GetRef(ArgsType&&... Args)
	{
		const SizeType Index = Emplace(Forward<ArgsType>(Args)...);
		return GetData()[Index];
	}

	template <typename... ArgsType>
	FORCEINLINE void EmplaceAt(SizeType Index, ArgsType&&... Args)
	{
		ElementType Temp(Forward<ArgsType>(Args)...);
		OpenGap(Index, 1);
		new (GetData() + Index) ElementType(MoveTemp(Temp));
		++ArrayNum;
	}

	template <typename... ArgsType>
	FORCEINLINE ElementType& EmplaceAt_GetRef(SizeType Index, ArgsType&&... Args)
	{
		EmplaceAt(Index, Forward<ArgsType>(Args)...);
		return GetData()[Index];
	}

	FORCEINLINE SizeType Add(ElementType&& Item)
	{
		CheckAddress(&Item);
		return Emplace(MoveTempIfPossible(Item));
	}
	FORCEINLINE SizeType Add(const ElementType& Item)
	{
		CheckAddress(&Item);
		return Emplace(Item);
	}
	FORCEINLINE ElementType& Add_GetRef(ElementType&& Item)
	{
		CheckAddress(&Item);
		return Emplace_GetRef(MoveTempIfPossible(Item));
	}
	FORCEINLINE ElementType& Add_GetRef(const ElementType& Item)
	{
		CheckAddress(&Item);
		return Emplace_GetRef(Item);
	}

	SizeType AddZeroed(SizeType Count = 1)
	{
		const SizeType Index = AddUninitialized(Count);
		ZeroItems(GetData() + Index, Count);
		return Index;
	}
	ElementType& AddZeroed_GetRef()
	{
		const SizeType Index = AddZeroed(1);
		return GetData()[Index];
	}

	SizeType AddDefaulted(SizeType Count = 1)
	{
		check(Count >= 0);
		const SizeType Index = ArrayNum;
		GrowTo(ArrayNum + Count);
		if constexpr (std::is_arithmetic_v<ElementType> || std::is_enum_v<ElementType> || std::is_pointer_v<ElementType>)
		{
			// As the engine does for types that are zero when constructed: numbers, enums and pointers start at zero.
			ZeroItems(GetData() + Index, Count);
		}
		else
		{
			for (SizeType I = 0; I < Count; ++I)
			{
				new (GetData() + Index + I) ElementType;
			}
		}
		ArrayNum += Count;
		return Index;
	}
	ElementType& AddDefaulted_GetRef()
	{
		const SizeType Index = AddDefaulted(1);
		return GetData()[Index];
	}

	SizeType AddUnique(ElementType&& Item)
	{
		const SizeType Index = Find(Item);
		return Index != INDEX_NONE ? Index : Add(MoveTempIfPossible(Item));
	}
	SizeType AddUnique(const ElementType& Item)
	{
		const SizeType Index = Find(Item);
		return Index != INDEX_NONE ? Index : Add(Item);
	}

	template <typename OtherElementType, typename OtherAllocator>
	void Append(const TArray<OtherElementType, OtherAllocator>& Source)
	{
		check((const void*)this != (const void*)&Source);
		const SizeType Count = Source.Num();
		GrowTo(ArrayNum + Count);
		for (SizeType I = 0; I < Count; ++I)
		{
			new (GetData() + ArrayNum + I) ElementType(Source.GetData()[I]);
		}
		ArrayNum += Count;
	}

	template <typename OtherElementType, typename OtherAllocator>
	void Append(TArray<OtherElementType, OtherAllocator>&& Source)
	{
		check((const void*)this != (const void*)&Source);
		const SizeType Count = Source.Num();
		GrowTo(ArrayNum + Count);
		for (SizeType I = 0; I < Count; ++I)
		{
			new (GetData() + ArrayNum + I) ElementType(MoveTempIfPossible(Source.GetData()[I]));
		}
		ArrayNum += Count;
		Source.Empty();
	}

	void Append(const ElementType* Ptr, SizeType Count)
	{
		check(Ptr != nullptr || Count == 0);
		CheckAddress(Ptr);
		GrowTo(ArrayNum + Count);
		for (SizeType I = 0; I < Count; ++I)
		{
			new (GetData() + ArrayNum + I) ElementType(Ptr[I]);
		}
		ArrayNum += Count;
	}

	void Append(std::initializer_list<ElementType> InitList)
	{
		Append(InitList.begin(), (SizeType)InitList.size());
	}

	template <typename OtherAllocator>
	TArray& operator+=(TArray<ElementType, OtherAllocator>&& Other)
	{
		Append(MoveTemp(Other));
		return *this;
	}
	template <typename OtherAllocator>
	TArray& operator+=(const TArray<ElementType, OtherAllocator>& Other)
	{
		Append(Other);
		return *this;
	}
	TArray& operator+=(std::initializer_list<ElementType> InitList)
	{
		Append(InitList);
		return *this;
	}

	void Init(const ElementType& Element, SizeType Number)
	{
		Empty(Number);
		for (SizeType I = 0; I < Number; ++I)
		{
			new (GetData() + I) ElementType(Element);
		}
		ArrayNum = Number;
	}

	// Removing

	void RemoveAt(SizeType Index, SizeType Count = 1, bool bAllowShrinking = true)
	{
		if (Count == 0)
		{
			return;
		}
		checkf((Count >= 0) & (Index >= 0) & (Index + Count <= ArrayNum), TEXT("RemoveAt(%d, %d) out of bounds of an array of size %d"), Index, Count, ArrayNum);
		ElementType* Data = GetData();
		DestructItems(Data + Index, Count);
		RelocateConstructItems<ElementType>(Data + Index, Data + Index + Count, ArrayNum - Index - Count);
		ArrayNum -= Count;
		if (bAllowShrinking)
		{
			ShrinkIfSlackTooLarge();
		}
	}

	void RemoveAtSwap(SizeType Index, SizeType Count = 1, bool bAllowShrinking = true)
	{
		if (Count == 0)
		{
			return;
		}
		checkf((Count >= 0) & (Index >= 0) & (Index + Count <= ArrayNum), TEXT("RemoveAtSwap(%d, %d) out of bounds of an array of size %d"), Index, Count, ArrayNum);
		ElementType* Data = GetData();
		DestructItems(Data + Index, Count);
		// Fill the hole from the end, never moving an element onto itself.
		const SizeType NumAfterHole = ArrayNum - (Index + Count);
		const SizeType NumToMove = Count < NumAfterHole ? Count : NumAfterHole;
		RelocateConstructItems<ElementType>(Data + Index, Data + ArrayNum - NumToMove, NumToMove);
		ArrayNum -= Count;
		if (bAllowShrinking)
		{
			ShrinkIfSlackTooLarge();
		}
	}

	void Reset(SizeType NewSize = 0)
	{
		if (NewSize <= ArrayMax)
		{
			DestructItems(GetData(), ArrayNum);
			ArrayNum = 0;
		}
		else
		{
			Empty(NewSize);
		}
	}

	void Empty(SizeType Slack = 0)
	{
		check(Slack >= 0);
		DestructItems(GetData(), ArrayNum);
		ArrayNum = 0;
		if (Slack != ArrayMax)
		{
			ResizeTo(Slack);
		}
	}

	void SetNum(SizeType NewNum, bool bAllowShrinking = true)
	{
		check(NewNum >= 0);
		if (NewNum > ArrayNum)
		{
			AddDefaulted(NewNum - ArrayNum);
		}
		else if (NewNum < ArrayNum)
		{
			RemoveAt(NewNum, ArrayNum - NewNum, bAllowShrinking);
		}
	}

	void SetNumZeroed(SizeType NewNum, bool bAllowShrinking = true)
	{
		check(NewNum >= 0);
		if (NewNum > ArrayNum)
		{
			AddZeroed(NewNum - ArrayNum);
		}
		else if (NewNum < ArrayNum)
		{
			RemoveAt(NewNum, ArrayNum - NewNum, bAllowShrinking);
		}
	}

	void SetNumUninitialized(SizeType NewNum, bool bAllowShrinking = true)
	{
		check(NewNum >= 0);
		if (NewNum > ArrayNum)
		{
			AddUninitialized(NewNum - ArrayNum);
		}
		else if (NewNum < ArrayNum)
		{
			RemoveAt(NewNum, ArrayNum - NewNum, bAllowShrinking);
		}
	}

	void SetNumUnsafeInternal(SizeType NewNum)
	{
		checkSlow(NewNum <= ArrayNum && NewNum >= 0);
		ArrayNum = NewNum;
	}

	void Reserve(SizeType Number)
	{
		check(Number >= 0);
		if (Number > ArrayMax)
		{
			ResizeTo(Number);
		}
	}

	void Shrink()
	{
		if (ArrayMax != ArrayNum)
		{
			ResizeTo(ArrayNum);
		}
	}

	SizeType Remove(const ElementType& Item)
	{
		CheckAddress(&Item);
		// Copy: Item may be one of our elements.
		const ElementType Copy = Item;
		return RemoveAll([&Copy](const ElementType& Element) { return Element == Copy; });
	}

	SizeType RemoveSingle(const ElementType& Item)
	{
		const SizeType Index = Find(Item);
		if (Index == INDEX_NONE)
		{
			return 0;
		}
		RemoveAt(Index, 1, true);
		return 1;
	}

	SizeType RemoveSwap(const ElementType& Item, bool bAllowShrinking = true)
	{
		CheckAddress(&Item);
		const ElementType Copy = Item;
		const SizeType OldNum = ArrayNum;
		for (SizeType Index = 0; Index < ArrayNum;)
		{
			if (GetData()[Index] == Copy)
			{
				RemoveAtSwap(Index, 1, false);
			}
			else
			{
				++Index;
			}
		}
		if (bAllowShrinking)
		{
			ShrinkIfSlackTooLarge();
		}
		return OldNum - ArrayNum;
	}

	SizeType RemoveSingleSwap(const ElementType& Item, bool bAllowShrinking = true)
	{
		const SizeType Index = Find(Item);
		if (Index == INDEX_NONE)
		{
			return 0;
		}
		RemoveAtSwap(Index, 1, bAllowShrinking);
		return 1;
	}

	/** Removes every element matching Predicate, keeping the order of the rest. Returns the count removed. */
	template <typename Predicate>
	SizeType RemoveAll(const Predicate& Pred)
	{
		ElementType* Data = GetData();
		SizeType WriteIndex = 0;
		for (SizeType ReadIndex = 0; ReadIndex < ArrayNum; ++ReadIndex)
		{
			if (!Pred(Data[ReadIndex]))
			{
				if (WriteIndex != ReadIndex)
				{
					Data[WriteIndex] = MoveTemp(Data[ReadIndex]);
				}
				++WriteIndex;
			}
		}
		const SizeType NumRemoved = ArrayNum - WriteIndex;
		DestructItems(Data + WriteIndex, NumRemoved);
		ArrayNum = WriteIndex;
		return NumRemoved;
	}

	template <typename Predicate>
	void RemoveAllSwap(const Predicate& Pred, bool bAllowShrinking = true)
	{
		for (SizeType Index = 0; Index < ArrayNum;)
		{
			if (Pred(GetData()[Index]))
			{
				RemoveAtSwap(Index, 1, false);
			}
			else
			{
				++Index;
			}
		}
		if (bAllowShrinking)
		{
			ShrinkIfSlackTooLarge();
		}
	}

	// Ordering

	void Swap(SizeType FirstIndexToSwap, SizeType SecondIndexToSwap)
	{
		RangeCheck(FirstIndexToSwap);
		RangeCheck(SecondIndexToSwap);
		if (FirstIndexToSwap != SecondIndexToSwap)
		{
			::Swap(GetData()[FirstIndexToSwap], GetData()[SecondIndexToSwap]);
		}
	}

	void SwapMemory(SizeType FirstIndexToSwap, SizeType SecondIndexToSwap)
	{
		Swap(FirstIndexToSwap, SecondIndexToSwap);
	}

	/** Unstable sort (introsort). Arrays of raw pointers are ordered by pointee. */
	void Sort()
	{
		::Sort(GetData(), ArrayNum);
	}
	template <typename PredicateType>
	void Sort(const PredicateType& Predicate)
	{
		::Sort(GetData(), ArrayNum, Predicate);
	}

	/** Stable sort. Arrays of raw pointers are ordered by pointee. */
	void StableSort()
	{
		::StableSort(GetData(), ArrayNum);
	}
	template <typename PredicateType>
	void StableSort(const PredicateType& Predicate)
	{
		::StableSort(GetData(), ArrayNum, Predicate);
	}

	// Min-heap operations with the same default ordering as the engine (smallest at the top).

	template <typename PredicateType>
	void Heapify(const PredicateType& Predicate)
	{
		std::make_heap(GetData(), GetData() + ArrayNum, FHeapCompare<PredicateType>{Predicate});
	}
	void Heapify()
	{
		Heapify(TLess<ElementType>());
	}
	template <typename PredicateType>
	SizeType HeapPush(const ElementType& InItem, const PredicateType& Predicate)
	{
		Add(InItem);
		std::push_heap(GetData(), GetData() + ArrayNum, FHeapCompare<PredicateType>{Predicate});
		return ArrayNum - 1;
	}
	SizeType HeapPush(const ElementType& InItem)
	{
		return HeapPush(InItem, TLess<ElementType>());
	}
	template <typename PredicateType>
	void HeapPop(ElementType& OutItem, const PredicateType& Predicate, bool bAllowShrinking = true)
	{
		std::pop_heap(GetData(), GetData() + ArrayNum, FHeapCompare<PredicateType>{Predicate});
		OutItem = MoveTemp(GetData()[ArrayNum - 1]);
		RemoveAt(ArrayNum - 1, 1, bAllowShrinking);
	}
	void HeapPop(ElementType& OutItem, bool bAllowShrinking = true)
	{
		HeapPop(OutItem, TLess<ElementType>(), bAllowShrinking);
	}
	template <typename PredicateType>
	void HeapPopDiscard(const PredicateType& Predicate, bool bAllowShrinking = true)
	{
		std::pop_heap(GetData(), GetData() + ArrayNum, FHeapCompare<PredicateType>{Predicate});
		RemoveAt(ArrayNum - 1, 1, bAllowShrinking);
	}
	void HeapPopDiscard(bool bAllowShrinking = true)
	{
		HeapPopDiscard(TLess<ElementType>(), bAllowShrinking);
	}
	const ElementType& HeapTop() const
	{
		return (*this)[0];
	}
	ElementType& HeapTop()
	{
		return (*this)[0];
	}

	// Iteration

	FORCEINLINE ElementType* begin()
	{
		return GetData();
	}
	FORCEINLINE const ElementType* begin() const
	{
		return GetData();
	}
	FORCEINLINE ElementType* end()
	{
		return GetData() + ArrayNum;
	}
	FORCEINLINE const ElementType* end() const
	{
		return GetData() + ArrayNum;
	}

	/** Index-based iterator with RemoveCurrent, as the engine's TIndexedContainerIterator. */
	template <typename ContainerType, typename ItElementType>
	class TIndexedIterator
	{
	public:
		TIndexedIterator(ContainerType& InContainer, SizeType StartIndex = 0) : Container(InContainer), Index(StartIndex) {}

		TIndexedIterator& operator++()
		{
			++Index;
			return *this;
		}
		TIndexedIterator& operator--()
		{
			--Index;
			return *this;
		}
		ItElementType& operator*() const
		{
			return Container[Index];
		}
		ItElementType* operator->() const
		{
			return &Container[Index];
		}
		explicit operator bool() const
		{
			return Container.IsValidIndex(Index);
		}
		SizeType GetIndex() const
		{
			return Index;
		}
		void Reset()
		{
			Index = 0;
		}
		void SetToEnd()
		{
			Index = Container.Num();
		}
		void RemoveCurrent()
		{
			Container.RemoveAt(Index);
			--Index;
		}
		void RemoveCurrentSwap()
		{
			Container.RemoveAtSwap(Index);
			--Index;
		}
		bool operator==(const TIndexedIterator& Rhs) const
		{
			return &Container == &Rhs.Container && Index == Rhs.Index;
		}
		bool operator!=(const TIndexedIterator& Rhs) const
		{
			return !(*this == Rhs);
		}

	private:
		ContainerType& Container;
		SizeType Index;
	};

	using TIterator = TIndexedIterator<TArray, ElementType>;
	using TConstIterator = TIndexedIterator<const TArray, const ElementType>;

	TIterator CreateIterator()
	{
		return TIterator(*this);
	}
	TConstIterator CreateConstIterator() const
	{
		return TConstIterator(*this);
	}

	friend uint32 GetTypeHash(const TArray& A)
	{
		uint32 Hash = 0;
		for (const ElementType& V : A)
		{
			Hash = HashCombine(Hash, GetTypeHash(V));
		}
		return Hash;
	}

private:
	template <typename PredicateType>
	struct FHeapCompare
	{
		const PredicateType& Predicate;
		// std heaps keep the largest on top; inverting the predicate keeps the smallest there.
		bool operator()(const ElementType& A, const ElementType& B) const
		{
			return TDereferenceWrapper<ElementType, PredicateType>(Predicate)(const_cast<ElementType&>(B), const_cast<ElementType&>(A));
		}
	};

	static void ZeroItems(ElementType* Items, SizeType Count)
	{
		if (Count > 0)
		{
			std::memset((void*)Items, 0, sizeof(ElementType) * (size_t)Count);
		}
	}

	FORCEINLINE void CheckAddress(const ElementType* Addr) const
	{
		checkf(Addr < GetData() || Addr >= (GetData() + ArrayMax), TEXT("Attempting to use a container element (%p) which already comes from the container being modified (%p, ArrayMax: %d, ArrayNum: %d, SizeofElement: %d)!"),
			(const void*)Addr, (const void*)GetData(), ArrayMax, ArrayNum, (int32)sizeof(ElementType));
	}

	void ResizeTo(SizeType NewMax)
	{
		const SizeType Initial = ElementAllocatorType::GetInitialCapacity();
		if (NewMax < Initial)
		{
			NewMax = Initial;
		}
		if (NewMax != ArrayMax)
		{
			AllocatorInstance.ResizeAllocation(ArrayNum, NewMax);
			ArrayMax = NewMax;
		}
	}

	void GrowTo(SizeType NewNum)
	{
		checkf(NewNum >= 0, TEXT("Invalid array size %d"), NewNum);
		if (NewNum > ArrayMax)
		{
			const SizeType Grown = UE::Core::Private::CalculateSlackGrow(NewNum, ArrayMax);
			ResizeTo(Grown > NewNum ? Grown : NewNum);
		}
	}

	void ShrinkIfSlackTooLarge()
	{
		// The engine gives memory back when the slack is large: more than a third unused and at
		// least 64 KiB, or the array emptied.
		const SizeType Slack = ArrayMax - ArrayNum;
		const SizeType Initial = ElementAllocatorType::GetInitialCapacity();
		if (ArrayMax <= Initial)
		{
			return;
		}
		if (ArrayNum == 0 || ((3 * ArrayNum < 2 * ArrayMax) && (SIZE_T)Slack * sizeof(ElementType) >= 16384))
		{
			ResizeTo(ArrayNum);
		}
	}

	void OpenGap(SizeType Index, SizeType Count)
	{
		checkf(Index >= 0 && Index <= ArrayNum && Count >= 0, TEXT("Insert at %d of %d elements out of bounds of an array of size %d"), Index, Count, ArrayNum);
		GrowTo(ArrayNum + Count);
		ElementType* Data = GetData();
		RelocateConstructItems<ElementType>(Data + Index + Count, Data + Index, ArrayNum - Index);
	}

	template <typename OtherElementType>
	void CopyToEmpty(const OtherElementType* Source, SizeType Count, SizeType ExtraSlack)
	{
		checkSlow(ArrayNum == 0);
		const SizeType Needed = Count + ExtraSlack;
		if (Needed > ArrayMax)
		{
			ResizeTo(Needed);
		}
		for (SizeType I = 0; I < Count; ++I)
		{
			new (GetData() + I) ElementType(Source[I]);
		}
		ArrayNum = Count;
	}

	void MoveFrom(TArray& Other)
	{
		checkSlow(ArrayNum == 0);
		ArrayMax = AllocatorInstance.MoveToEmpty(Other.AllocatorInstance, Other.ArrayNum, Other.ArrayMax);
		ArrayNum = Other.ArrayNum;
		Other.ArrayNum = 0;
		Other.ArrayMax = ElementAllocatorType::GetInitialCapacity();
	}

	ElementAllocatorType AllocatorInstance;
	SizeType ArrayNum;
	SizeType ArrayMax;
};

template <typename InElementType, typename Allocator>
struct TIsContiguousContainer<TArray<InElementType, Allocator>>
{
	static constexpr bool Value = true;
};

template <typename T, typename Allocator>
FORCEINLINE T* GetData(TArray<T, Allocator>& Array)
{
	return Array.GetData();
}

template <typename T, typename Allocator>
FORCEINLINE const T* GetData(const TArray<T, Allocator>& Array)
{
	return Array.GetData();
}

template <typename T, typename Allocator>
FORCEINLINE int32 GetNum(const TArray<T, Allocator>& Array)
{
	return Array.Num();
}
