// TSet: a hashed set over a sparse element array, as the engine's.
//
// Elements live in slots; iteration runs in slot order, so without removals it is insertion order.
// A removed element's slot goes to a free list (last freed, first reused), so a later add fills
// the most recent hole, as in the engine.
#pragma once

#include "CoreTypes.h"
#include "Containers/Array.h"
#include "Containers/ContainerAllocationPolicies.h"
#include "Containers/ContainersFwd.h"
#include "Templates/Sorting.h"
#include "Templates/TypeHash.h"
#include "Templates/UnrealTemplate.h"
#include "Templates/UnrealTypeTraits.h"

#include <initializer_list>
#include <new>
#include <type_traits>

/** Identifies an element in a set; stays valid until that element is removed. */
class FSetElementId
{
public:
	FORCEINLINE FSetElementId() = default;

	FORCEINLINE bool IsValidId() const
	{
		return Index != INDEX_NONE;
	}
	FORCEINLINE friend bool operator==(const FSetElementId& A, const FSetElementId& B)
	{
		return A.Index == B.Index;
	}
	FORCEINLINE friend bool operator!=(const FSetElementId& A, const FSetElementId& B)
	{
		return A.Index != B.Index;
	}
	FORCEINLINE int32 AsInteger() const
	{
		return Index;
	}
	FORCEINLINE static FSetElementId FromInteger(int32 Integer)
	{
		FSetElementId Id;
		Id.Index = Integer;
		return Id;
	}
	friend uint32 GetTypeHash(const FSetElementId& Id)
	{
		return (uint32)Id.Index;
	}

private:
	int32 Index = INDEX_NONE;
};

/** Key access for a set element type; derive from it and add GetSetKey, Matches and GetKeyHash. */
template <typename ElementType, typename InKeyType, bool bInAllowDuplicateKeys = false>
struct BaseKeyFuncs
{
	using KeyType = InKeyType;
	using KeyInitType = typename TCallTraits<InKeyType>::ParamType;
	using ElementInitType = typename TCallTraits<ElementType>::ParamType;

	enum { bAllowDuplicateKeys = bInAllowDuplicateKeys };
};

template <typename ElementType, bool bInAllowDuplicateKeys>
struct DefaultKeyFuncs : BaseKeyFuncs<ElementType, ElementType, bInAllowDuplicateKeys>
{
	using KeyInitType = typename TCallTraits<ElementType>::ParamType;
	using ElementInitType = typename TCallTraits<ElementType>::ParamType;

	static FORCEINLINE KeyInitType GetSetKey(ElementInitType Element)
	{
		return Element;
	}
	static FORCEINLINE bool Matches(KeyInitType A, KeyInitType B)
	{
		return A == B;
	}
	template <typename ComparableKey>
	static FORCEINLINE bool Matches(KeyInitType A, const ComparableKey& B)
	{
		return A == B;
	}
	static FORCEINLINE uint32 GetKeyHash(KeyInitType Key)
	{
		return GetTypeHash(Key);
	}
	template <typename ComparableKey>
	static FORCEINLINE uint32 GetKeyHash(const ComparableKey& Key)
	{
		return GetTypeHash(Key);
	}
};

template <typename InElementType, typename KeyFuncs, typename Allocator>
class TSet
{
	template <typename, typename, typename>
	friend class TSet;

public:
	using ElementType = InElementType;
	using KeyFuncsType = KeyFuncs;
	using AllocatorType = Allocator;
	using SizeType = int32;
	using KeyInitType = typename KeyFuncs::KeyInitType;
	using ElementInitType = typename KeyFuncs::ElementInitType;

	TSet() = default;

	TSet(const TSet& Other)
	{
		CopyFrom(Other);
	}

	TSet(TSet&& Other)
	{
		StealFrom(Other);
	}

	TSet(std::initializer_list<ElementType> InitList)
	{
		Append(InitList);
	}

	template <typename OtherAllocator>
	explicit TSet(const TArray<ElementType, OtherAllocator>& InArray)
	{
		Append(InArray);
	}

	~TSet()
	{
		Release();
	}

	TSet& operator=(const TSet& Other)
	{
		if (this != &Other)
		{
			Release();
			CopyFrom(Other);
		}
		return *this;
	}

	TSet& operator=(TSet&& Other)
	{
		if (this != &Other)
		{
			Release();
			StealFrom(Other);
		}
		return *this;
	}

	TSet& operator=(std::initializer_list<ElementType> InitList)
	{
		Reset();
		Append(InitList);
		return *this;
	}

	// Size

	FORCEINLINE int32 Num() const
	{
		return SlotNum - NumFree;
	}
	FORCEINLINE bool IsEmpty() const
	{
		return Num() == 0;
	}
	/** One past the highest element index in use; element ids are below it. */
	FORCEINLINE int32 GetMaxIndex() const
	{
		return SlotNum;
	}
	SIZE_T GetAllocatedSize() const
	{
		return (SIZE_T)SlotMax * sizeof(FSlot) + (SIZE_T)NumBuckets * sizeof(int32);
	}

	/** Removes all elements; keeps room for ExpectedNumElements. */
	void Empty(int32 ExpectedNumElements = 0)
	{
		DestroyElements();
		if (ExpectedNumElements != SlotMax)
		{
			ResizeSlots(ExpectedNumElements);
		}
		const int32 WantedBuckets = DesiredBucketCount(ExpectedNumElements);
		if (WantedBuckets != NumBuckets)
		{
			delete[] Buckets;
			Buckets = WantedBuckets ? new int32[WantedBuckets] : nullptr;
			NumBuckets = WantedBuckets;
		}
		ClearBuckets();
	}

	/** Removes all elements; keeps the allocation. */
	void Reset()
	{
		DestroyElements();
		ClearBuckets();
	}

	void Reserve(int32 Number)
	{
		if (Number > SlotMax)
		{
			ResizeSlots(Number);
		}
		if (DesiredBucketCount(Number) > NumBuckets)
		{
			Rehash(DesiredBucketCount(Number));
		}
	}

	/** Drops trailing free slots, as the engine's Shrink. */
	void Shrink()
	{
		while (SlotNum > 0 && !Slots[SlotNum - 1].bAllocated)
		{
			RemoveFromFreeList(SlotNum - 1);
			--SlotNum;
		}
		if (SlotMax != SlotNum)
		{
			ResizeSlots(SlotNum);
		}
		Rehash(DesiredBucketCount(Num()));
	}

	/** Removes the holes left by removals, keeping the order of the remaining elements. */
	void Compact()
	{
		if (NumFree == 0)
		{
			return;
		}
		int32 Write = 0;
		for (int32 Read = 0; Read < SlotNum; ++Read)
		{
			if (Slots[Read].bAllocated)
			{
				if (Write != Read)
				{
					new (Slots[Write].Storage) ElementType(MoveTemp(Slots[Read].Get()));
					Slots[Read].Get().~ElementType();
					Slots[Write].KeyHash = Slots[Read].KeyHash;
					Slots[Write].bAllocated = true;
					Slots[Read].bAllocated = false;
				}
				++Write;
			}
		}
		SlotNum = Write;
		FirstFree = INDEX_NONE;
		NumFree = 0;
		Rehash(NumBuckets);
	}

	void CompactStable()
	{
		Compact();
	}

	// Adding

	FORCEINLINE FSetElementId Add(const ElementType& InElement, bool* bIsAlreadyInSetPtr = nullptr)
	{
		return Emplace(InElement, bIsAlreadyInSetPtr);
	}
	FORCEINLINE FSetElementId Add(ElementType&& InElement, bool* bIsAlreadyInSetPtr = nullptr)
	{
		return Emplace(MoveTempIfPossible(InElement), bIsAlreadyInSetPtr);
	}

	/**
	 * Adds an element built from Arg. When an equal key is present (and duplicates are not allowed),
	 * the new element replaces the old one in the old one's place.
	 */
	template <typename ArgType>
	FSetElementId Emplace(ArgType&& Arg, bool* bIsAlreadyInSetPtr = nullptr)
	{
		if (FirstFree == INDEX_NONE && SlotNum == SlotMax)
		{
			// The slots will move: build the element first, Arg may refer into this set.
			ElementType Temp(Forward<ArgType>(Arg));
			return EmplaceImpl(MoveTemp(Temp), bIsAlreadyInSetPtr);
		}
		return EmplaceImpl(Forward<ArgType>(Arg), bIsAlreadyInSetPtr);
	}

private:
	template <typename ArgType>
	FSetElementId EmplaceImpl(ArgType&& Arg, bool* bIsAlreadyInSetPtr)
	{
		const int32 NewIndex = AllocateSlot();
		FSlot& NewSlot = Slots[NewIndex];
		new (NewSlot.Storage) ElementType(Forward<ArgType>(Arg));
		NewSlot.bAllocated = true;
		NewSlot.KeyHash = KeyFuncs::GetKeyHash(KeyFuncs::GetSetKey(NewSlot.Get()));

		bool bIsAlreadyInSet = false;
		int32 ResultIndex = NewIndex;
		if (!KeyFuncs::bAllowDuplicateKeys)
		{
			const int32 ExistingIndex = FindIndexByHash(NewSlot.KeyHash, KeyFuncs::GetSetKey(NewSlot.Get()), NewIndex);
			if (ExistingIndex != INDEX_NONE)
			{
				bIsAlreadyInSet = true;
				FSlot& Existing = Slots[ExistingIndex];
				Existing.Get().~ElementType();
				new (Existing.Storage) ElementType(MoveTemp(NewSlot.Get()));
				NewSlot.Get().~ElementType();
				NewSlot.bAllocated = false;
				FreeSlot(NewIndex);
				ResultIndex = ExistingIndex;
			}
		}
		if (!bIsAlreadyInSet)
		{
			if (DesiredBucketCount(Num()) > NumBuckets)
			{
				Rehash(DesiredBucketCount(Num()));
			}
			else
			{
				LinkToBucket(NewIndex);
			}
		}
		if (bIsAlreadyInSetPtr)
		{
			*bIsAlreadyInSetPtr = bIsAlreadyInSet;
		}
		return FSetElementId::FromInteger(ResultIndex);
	}

public:

	template <typename OtherAllocator>
	void Append(const TArray<ElementType, OtherAllocator>& InElements)
	{
		Reserve(Num() + InElements.Num());
		for (const ElementType& Element : InElements)
		{
			Add(Element);
		}
	}
	template <typename OtherAllocator>
	void Append(TArray<ElementType, OtherAllocator>&& InElements)
	{
		Reserve(Num() + InElements.Num());
		for (ElementType& Element : InElements)
		{
			Add(MoveTempIfPossible(Element));
		}
		InElements.Reset();
	}
	template <typename OtherKeyFuncs, typename OtherAllocator>
	void Append(const TSet<ElementType, OtherKeyFuncs, OtherAllocator>& OtherSet)
	{
		Reserve(Num() + OtherSet.Num());
		for (const ElementType& Element : OtherSet)
		{
			Add(Element);
		}
	}
	void Append(std::initializer_list<ElementType> InitList)
	{
		Reserve(Num() + (int32)InitList.size());
		for (const ElementType& Element : InitList)
		{
			Add(Element);
		}
	}

	// Lookup

	template <typename ComparableKey>
	FSetElementId FindId(const ComparableKey& Key) const
	{
		return FSetElementId::FromInteger(FindIndex(Key));
	}
	FSetElementId FindId(KeyInitType Key) const
	{
		return FSetElementId::FromInteger(FindIndex(Key));
	}

	ElementType* Find(KeyInitType Key)
	{
		const int32 Index = FindIndex(Key);
		return Index == INDEX_NONE ? nullptr : &Slots[Index].Get();
	}
	const ElementType* Find(KeyInitType Key) const
	{
		const int32 Index = FindIndex(Key);
		return Index == INDEX_NONE ? nullptr : &Slots[Index].Get();
	}
	template <typename ComparableKey>
	ElementType* FindByHash(uint32 KeyHash, const ComparableKey& Key)
	{
		const int32 Index = FindIndexByHash(KeyHash, Key, INDEX_NONE);
		return Index == INDEX_NONE ? nullptr : &Slots[Index].Get();
	}
	template <typename ComparableKey>
	const ElementType* FindByHash(uint32 KeyHash, const ComparableKey& Key) const
	{
		const int32 Index = FindIndexByHash(KeyHash, Key, INDEX_NONE);
		return Index == INDEX_NONE ? nullptr : &Slots[Index].Get();
	}

	FORCEINLINE bool Contains(KeyInitType Key) const
	{
		return FindIndex(Key) != INDEX_NONE;
	}

	FORCEINLINE bool IsValidId(FSetElementId Id) const
	{
		const int32 Index = Id.AsInteger();
		return Index >= 0 && Index < SlotNum && Slots[Index].bAllocated;
	}

	FORCEINLINE ElementType& operator[](FSetElementId Id)
	{
		checkf(IsValidId(Id), TEXT("Invalid set element id %d"), Id.AsInteger());
		return Slots[Id.AsInteger()].Get();
	}
	FORCEINLINE const ElementType& operator[](FSetElementId Id) const
	{
		checkf(IsValidId(Id), TEXT("Invalid set element id %d"), Id.AsInteger());
		return Slots[Id.AsInteger()].Get();
	}

	// Removing

	void Remove(FSetElementId Id)
	{
		checkf(IsValidId(Id), TEXT("Invalid set element id %d"), Id.AsInteger());
		RemoveIndex(Id.AsInteger());
	}

	/** Removes the elements matching Key; returns how many were removed. */
	int32 Remove(KeyInitType Key)
	{
		int32 NumRemoved = 0;
		for (;;)
		{
			const int32 Index = FindIndex(Key);
			if (Index == INDEX_NONE)
			{
				break;
			}
			RemoveIndex(Index);
			++NumRemoved;
			if (!KeyFuncs::bAllowDuplicateKeys)
			{
				break;
			}
		}
		return NumRemoved;
	}

	// Set algebra

	TSet Intersect(const TSet& OtherSet) const
	{
		TSet Result;
		for (const ElementType& Element : *this)
		{
			if (OtherSet.Contains(KeyFuncs::GetSetKey(Element)))
			{
				Result.Add(Element);
			}
		}
		return Result;
	}
	TSet Union(const TSet& OtherSet) const
	{
		TSet Result(*this);
		Result.Append(OtherSet);
		return Result;
	}
	TSet Difference(const TSet& OtherSet) const
	{
		TSet Result;
		for (const ElementType& Element : *this)
		{
			if (!OtherSet.Contains(KeyFuncs::GetSetKey(Element)))
			{
				Result.Add(Element);
			}
		}
		return Result;
	}
	bool Includes(const TSet& OtherSet) const
	{
		for (const ElementType& Element : OtherSet)
		{
			if (!Contains(KeyFuncs::GetSetKey(Element)))
			{
				return false;
			}
		}
		return true;
	}

	TArray<ElementType> Array() const
	{
		TArray<ElementType> Result;
		Result.Reserve(Num());
		for (const ElementType& Element : *this)
		{
			Result.Add(Element);
		}
		return Result;
	}

	/** Reorders the elements (and compacts them). Not stable. */
	template <typename PredicateType>
	void Sort(const PredicateType& Predicate)
	{
		Reorder([&Predicate](TArray<ElementType>& Elements) { Elements.Sort(Predicate); });
	}
	template <typename PredicateType>
	void StableSort(const PredicateType& Predicate)
	{
		Reorder([&Predicate](TArray<ElementType>& Elements) { Elements.StableSort(Predicate); });
	}

	// Iteration

	template <bool bConst>
	class TBaseIterator
	{
		using SetType = std::conditional_t<bConst, const TSet, TSet>;
		using ItElementType = std::conditional_t<bConst, const ElementType, ElementType>;

	public:
		TBaseIterator(SetType& InSet, int32 StartIndex) : Set(&InSet), Index(StartIndex)
		{
			SkipFree();
		}

		FORCEINLINE TBaseIterator& operator++()
		{
			++Index;
			SkipFree();
			return *this;
		}
		FORCEINLINE explicit operator bool() const
		{
			return Index < Set->SlotNum;
		}
		FORCEINLINE bool operator!() const
		{
			return !(bool)*this;
		}
		FORCEINLINE bool operator==(const TBaseIterator& Rhs) const
		{
			return Set == Rhs.Set && Index == Rhs.Index;
		}
		FORCEINLINE bool operator!=(const TBaseIterator& Rhs) const
		{
			return !(*this == Rhs);
		}
		FORCEINLINE ItElementType& operator*() const
		{
			return Set->Slots[Index].Get();
		}
		FORCEINLINE ItElementType* operator->() const
		{
			return &Set->Slots[Index].Get();
		}
		FORCEINLINE FSetElementId GetId() const
		{
			return FSetElementId::FromInteger(Index);
		}
		/** Removes the current element; the next ++ moves to the element after it. */
		void RemoveCurrent()
		{
			static_assert(!bConst, "Cannot remove through a const iterator");
			Set->RemoveIndex(Index);
		}

	private:
		void SkipFree()
		{
			while (Index < Set->SlotNum && !Set->Slots[Index].bAllocated)
			{
				++Index;
			}
		}

		SetType* Set;
		int32 Index;
	};

	using TIterator = TBaseIterator<false>;
	using TConstIterator = TBaseIterator<true>;

	TIterator CreateIterator()
	{
		return TIterator(*this, 0);
	}
	TConstIterator CreateConstIterator() const
	{
		return TConstIterator(*this, 0);
	}

	TIterator begin()
	{
		return TIterator(*this, 0);
	}
	TConstIterator begin() const
	{
		return TConstIterator(*this, 0);
	}
	TIterator end()
	{
		return TIterator(*this, SlotNum);
	}
	TConstIterator end() const
	{
		return TConstIterator(*this, SlotNum);
	}

private:
	struct FSlot
	{
		alignas(ElementType) unsigned char Storage[sizeof(ElementType)];
		uint32 KeyHash;
		/** Next slot in the hash chain when allocated; next free slot when free. */
		int32 Next;
		bool bAllocated;

		FORCEINLINE ElementType& Get()
		{
			return *std::launder(reinterpret_cast<ElementType*>(Storage));
		}
		FORCEINLINE const ElementType& Get() const
		{
			return *std::launder(reinterpret_cast<const ElementType*>(Storage));
		}
	};

	/** The engine's hash sizing: one bucket below 4 elements, then a power of two near Num/2 + 8. */
	static int32 DesiredBucketCount(int32 NumElements)
	{
		if (NumElements < 4)
		{
			return 1;
		}
		const uint32 Wanted = (uint32)(NumElements / 2 + 8);
		uint32 Pow2 = 1;
		while (Pow2 < Wanted)
		{
			Pow2 <<= 1;
		}
		return (int32)Pow2;
	}

	template <typename ComparableKey>
	int32 FindIndex(const ComparableKey& Key) const
	{
		if (Num() == 0)
		{
			return INDEX_NONE;
		}
		return FindIndexByHash(KeyFuncs::GetKeyHash(Key), Key, INDEX_NONE);
	}

	template <typename ComparableKey>
	int32 FindIndexByHash(uint32 KeyHash, const ComparableKey& Key, int32 IgnoreIndex) const
	{
		if (NumBuckets == 0)
		{
			return INDEX_NONE;
		}
		for (int32 Index = Buckets[KeyHash & (uint32)(NumBuckets - 1)]; Index != INDEX_NONE; Index = Slots[Index].Next)
		{
			if (Index != IgnoreIndex && Slots[Index].KeyHash == KeyHash && KeyFuncs::Matches(KeyFuncs::GetSetKey(Slots[Index].Get()), Key))
			{
				return Index;
			}
		}
		return INDEX_NONE;
	}

	int32 AllocateSlot()
	{
		if (FirstFree != INDEX_NONE)
		{
			const int32 Index = FirstFree;
			FirstFree = Slots[Index].Next;
			--NumFree;
			Slots[Index].Next = INDEX_NONE;
			return Index;
		}
		if (SlotNum == SlotMax)
		{
			const int32 Grown = UE::Core::Private::CalculateSlackGrow(SlotNum + 1, SlotMax);
			ResizeSlots(Grown);
		}
		const int32 Index = SlotNum++;
		Slots[Index].bAllocated = false;
		Slots[Index].Next = INDEX_NONE;
		return Index;
	}

	void FreeSlot(int32 Index)
	{
		Slots[Index].bAllocated = false;
		Slots[Index].Next = FirstFree;
		FirstFree = Index;
		++NumFree;
	}

	void RemoveFromFreeList(int32 Index)
	{
		int32* Link = &FirstFree;
		while (*Link != INDEX_NONE)
		{
			if (*Link == Index)
			{
				*Link = Slots[Index].Next;
				--NumFree;
				return;
			}
			Link = &Slots[*Link].Next;
		}
	}

	void RemoveIndex(int32 Index)
	{
		// Unlink from the hash chain first, while Next still holds the chain link.
		int32* Link = &Buckets[Slots[Index].KeyHash & (uint32)(NumBuckets - 1)];
		while (*Link != Index)
		{
			checkSlow(*Link != INDEX_NONE);
			Link = &Slots[*Link].Next;
		}
		*Link = Slots[Index].Next;
		Slots[Index].Get().~ElementType();
		FreeSlot(Index);
	}

	void LinkToBucket(int32 Index)
	{
		int32& Head = Buckets[Slots[Index].KeyHash & (uint32)(NumBuckets - 1)];
		Slots[Index].Next = Head;
		Head = Index;
	}

	void ClearBuckets()
	{
		for (int32 I = 0; I < NumBuckets; ++I)
		{
			Buckets[I] = INDEX_NONE;
		}
	}

	void Rehash(int32 NewNumBuckets)
	{
		if (NewNumBuckets != NumBuckets)
		{
			delete[] Buckets;
			Buckets = NewNumBuckets ? new int32[NewNumBuckets] : nullptr;
			NumBuckets = NewNumBuckets;
		}
		ClearBuckets();
		if (NumBuckets == 0)
		{
			return;
		}
		for (int32 Index = 0; Index < SlotNum; ++Index)
		{
			if (Slots[Index].bAllocated)
			{
				LinkToBucket(Index);
			}
		}
	}

	void ResizeSlots(int32 NewMax)
	{
		if (NewMax < SlotNum)
		{
			NewMax = SlotNum;
		}
		FSlot* NewSlots = NewMax ? new FSlot[NewMax] : nullptr;
		for (int32 Index = 0; Index < SlotNum; ++Index)
		{
			FSlot& From = Slots[Index];
			FSlot& To = NewSlots[Index];
			To.KeyHash = From.KeyHash;
			To.Next = From.Next;
			To.bAllocated = From.bAllocated;
			if (From.bAllocated)
			{
				new (To.Storage) ElementType(MoveTemp(From.Get()));
				From.Get().~ElementType();
			}
		}
		delete[] Slots;
		Slots = NewSlots;
		SlotMax = NewMax;
	}

	void DestroyElements()
	{
		for (int32 Index = 0; Index < SlotNum; ++Index)
		{
			if (Slots[Index].bAllocated)
			{
				Slots[Index].Get().~ElementType();
				Slots[Index].bAllocated = false;
			}
		}
		SlotNum = 0;
		FirstFree = INDEX_NONE;
		NumFree = 0;
	}

	void Release()
	{
		DestroyElements();
		delete[] Slots;
		delete[] Buckets;
		Slots = nullptr;
		Buckets = nullptr;
		SlotMax = 0;
		NumBuckets = 0;
	}

	void CopyFrom(const TSet& Other)
	{
		// Copy slot by slot, holes and free list included, so iteration and later adds match.
		if (Other.SlotNum > 0)
		{
			Slots = new FSlot[Other.SlotNum];
			SlotMax = Other.SlotNum;
		}
		for (int32 Index = 0; Index < Other.SlotNum; ++Index)
		{
			const FSlot& From = Other.Slots[Index];
			FSlot& To = Slots[Index];
			To.KeyHash = From.KeyHash;
			To.Next = From.Next;
			To.bAllocated = false;
			if (From.bAllocated)
			{
				new (To.Storage) ElementType(From.Get());
				To.bAllocated = true;
			}
			SlotNum = Index + 1;
		}
		FirstFree = Other.FirstFree;
		NumFree = Other.NumFree;
		if (Other.NumBuckets > 0)
		{
			Buckets = new int32[Other.NumBuckets];
			NumBuckets = Other.NumBuckets;
			for (int32 I = 0; I < NumBuckets; ++I)
			{
				Buckets[I] = Other.Buckets[I];
			}
		}
	}

	void StealFrom(TSet& Other)
	{
		Slots = Other.Slots;
		SlotNum = Other.SlotNum;
		SlotMax = Other.SlotMax;
		FirstFree = Other.FirstFree;
		NumFree = Other.NumFree;
		Buckets = Other.Buckets;
		NumBuckets = Other.NumBuckets;
		Other.Slots = nullptr;
		Other.SlotNum = 0;
		Other.SlotMax = 0;
		Other.FirstFree = INDEX_NONE;
		Other.NumFree = 0;
		Other.Buckets = nullptr;
		Other.NumBuckets = 0;
	}

	template <typename ReorderFunc>
	void Reorder(ReorderFunc&& Func)
	{
		TArray<ElementType> Elements;
		Elements.Reserve(Num());
		for (ElementType& Element : *this)
		{
			Elements.Add(MoveTemp(Element));
		}
		Func(Elements);
		Reset();
		for (ElementType& Element : Elements)
		{
			Add(MoveTemp(Element));
		}
	}

	FSlot* Slots = nullptr;
	int32 SlotNum = 0;
	int32 SlotMax = 0;
	int32 FirstFree = INDEX_NONE;
	int32 NumFree = 0;
	int32* Buckets = nullptr;
	int32 NumBuckets = 0;
};
