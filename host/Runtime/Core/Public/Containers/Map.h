// TMap: key-value pairs in a TSet keyed by the pair's Key. Iteration order is insertion order
// until elements are removed (see Set.h).
#pragma once

#include "CoreTypes.h"
#include "Containers/Array.h"
#include "Containers/ContainersFwd.h"
#include "Containers/Set.h"
#include "Templates/Tuple.h"
#include "Templates/UnrealTemplate.h"

#include <initializer_list>

template <typename KeyType, typename ValueType, bool bInAllowDuplicateKeys>
struct TDefaultMapKeyFuncs : BaseKeyFuncs<TPair<KeyType, ValueType>, KeyType, bInAllowDuplicateKeys>
{
	using KeyInitType = typename TCallTraits<KeyType>::ParamType;
	using ElementInitType = const TPair<KeyType, ValueType>&;

	static FORCEINLINE KeyInitType GetSetKey(ElementInitType Element)
	{
		return Element.Key;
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

template <typename KeyType, typename ValueType, bool bInAllowDuplicateKeys>
struct TDefaultMapHashableKeyFuncs : TDefaultMapKeyFuncs<KeyType, ValueType, bInAllowDuplicateKeys>
{
};

template <typename InKeyType, typename InValueType, typename SetAllocator, typename KeyFuncs>
class TMap
{
public:
	using KeyType = InKeyType;
	using ValueType = InValueType;
	using ElementType = TPair<KeyType, ValueType>;
	using SizeType = int32;
	using KeyConstPointerType = typename TCallTraits<KeyType>::ParamType;
	using KeyInitType = typename KeyFuncs::KeyInitType;
	using ValueInitType = typename TCallTraits<ValueType>::ParamType;
	using ElementSetType = TSet<ElementType, KeyFuncs, SetAllocator>;

	TMap() = default;
	TMap(const TMap&) = default;
	TMap(TMap&&) = default;
	TMap& operator=(const TMap&) = default;
	TMap& operator=(TMap&&) = default;

	TMap(std::initializer_list<TPair<KeyType, ValueType>> InitList)
	{
		Reserve((int32)InitList.size());
		for (const TPair<KeyType, ValueType>& Element : InitList)
		{
			Add(Element.Key, Element.Value);
		}
	}

	// Size

	FORCEINLINE int32 Num() const
	{
		return Pairs.Num();
	}
	FORCEINLINE bool IsEmpty() const
	{
		return Pairs.IsEmpty();
	}
	void Empty(int32 ExpectedNumElements = 0)
	{
		Pairs.Empty(ExpectedNumElements);
	}
	void Reset()
	{
		Pairs.Reset();
	}
	void Shrink()
	{
		Pairs.Shrink();
	}
	void Compact()
	{
		Pairs.Compact();
	}
	void CompactStable()
	{
		Pairs.CompactStable();
	}
	void Reserve(int32 Number)
	{
		Pairs.Reserve(Number);
	}
	SIZE_T GetAllocatedSize() const
	{
		return Pairs.GetAllocatedSize();
	}

	// Adding: an existing key's pair is replaced in place (its position is kept, key and value are the new ones).

	FORCEINLINE ValueType& Add(const KeyType& InKey, const ValueType& InValue)
	{
		return Emplace(InKey, InValue);
	}
	FORCEINLINE ValueType& Add(const KeyType& InKey, ValueType&& InValue)
	{
		return Emplace(InKey, MoveTempIfPossible(InValue));
	}
	FORCEINLINE ValueType& Add(KeyType&& InKey, const ValueType& InValue)
	{
		return Emplace(MoveTempIfPossible(InKey), InValue);
	}
	FORCEINLINE ValueType& Add(KeyType&& InKey, ValueType&& InValue)
	{
		return Emplace(MoveTempIfPossible(InKey), MoveTempIfPossible(InValue));
	}
	FORCEINLINE ValueType& Add(const KeyType& InKey)
	{
		return Emplace(InKey);
	}
	FORCEINLINE ValueType& Add(KeyType&& InKey)
	{
		return Emplace(MoveTempIfPossible(InKey));
	}
	FORCEINLINE ValueType& Add(const TPair<KeyType, ValueType>& InPair)
	{
		return Emplace(InPair.Key, InPair.Value);
	}
	FORCEINLINE ValueType& Add(TPair<KeyType, ValueType>&& InPair)
	{
		return Emplace(MoveTempIfPossible(InPair.Key), MoveTempIfPossible(InPair.Value));
	}

	template <typename InitKeyType, typename InitValueType>
	ValueType& Emplace(InitKeyType&& InKey, InitValueType&& InValue)
	{
		const FSetElementId Id = Pairs.Emplace(ElementType(Forward<InitKeyType>(InKey), Forward<InitValueType>(InValue)));
		return Pairs[Id].Value;
	}

	template <typename InitKeyType>
	ValueType& Emplace(InitKeyType&& InKey)
	{
		const FSetElementId Id = Pairs.Emplace(ElementType(Forward<InitKeyType>(InKey), ValueType()));
		return Pairs[Id].Value;
	}

	ValueType& FindOrAdd(const KeyType& Key)
	{
		if (ValueType* Found = Find(Key))
		{
			return *Found;
		}
		return Add(Key);
	}
	ValueType& FindOrAdd(KeyType&& Key)
	{
		if (ValueType* Found = Find(Key))
		{
			return *Found;
		}
		return Add(MoveTempIfPossible(Key));
	}
	template <typename InitValueType>
	ValueType& FindOrAdd(const KeyType& Key, InitValueType&& Value)
	{
		if (ValueType* Found = Find(Key))
		{
			return *Found;
		}
		return Emplace(Key, Forward<InitValueType>(Value));
	}
	template <typename InitValueType>
	ValueType& FindOrAdd(KeyType&& Key, InitValueType&& Value)
	{
		if (ValueType* Found = Find(Key))
		{
			return *Found;
		}
		return Emplace(MoveTempIfPossible(Key), Forward<InitValueType>(Value));
	}

	template <typename OtherSetAllocator>
	void Append(const TMap<KeyType, ValueType, OtherSetAllocator, KeyFuncs>& OtherMap)
	{
		Reserve(Num() + OtherMap.Num());
		for (const ElementType& Pair : OtherMap)
		{
			Add(Pair.Key, Pair.Value);
		}
	}
	template <typename OtherSetAllocator>
	void Append(TMap<KeyType, ValueType, OtherSetAllocator, KeyFuncs>&& OtherMap)
	{
		Reserve(Num() + OtherMap.Num());
		for (ElementType& Pair : OtherMap)
		{
			Add(MoveTempIfPossible(Pair.Key), MoveTempIfPossible(Pair.Value));
		}
		OtherMap.Reset();
	}

	// Lookup

	FORCEINLINE ValueType* Find(KeyConstPointerType Key)
	{
		ElementType* Pair = Pairs.Find(Key);
		return Pair ? &Pair->Value : nullptr;
	}
	FORCEINLINE const ValueType* Find(KeyConstPointerType Key) const
	{
		const ElementType* Pair = Pairs.Find(Key);
		return Pair ? &Pair->Value : nullptr;
	}
	FORCEINLINE ValueType FindRef(KeyConstPointerType Key) const
	{
		const ValueType* Found = Find(Key);
		return Found ? *Found : ValueType();
	}
	FORCEINLINE ValueType& FindChecked(KeyConstPointerType Key)
	{
		ValueType* Found = Find(Key);
		check(Found != nullptr);
		return *Found;
	}
	FORCEINLINE const ValueType& FindChecked(KeyConstPointerType Key) const
	{
		const ValueType* Found = Find(Key);
		check(Found != nullptr);
		return *Found;
	}
	FORCEINLINE ValueType& operator[](KeyConstPointerType Key)
	{
		return FindChecked(Key);
	}
	FORCEINLINE const ValueType& operator[](KeyConstPointerType Key) const
	{
		return FindChecked(Key);
	}
	FORCEINLINE bool Contains(KeyConstPointerType Key) const
	{
		return Pairs.Contains(Key);
	}
	/** The key of the first pair whose value equals Value, or null. */
	const KeyType* FindKey(ValueInitType Value) const
	{
		for (const ElementType& Pair : Pairs)
		{
			if (Pair.Value == Value)
			{
				return &Pair.Key;
			}
		}
		return nullptr;
	}

	// Removing

	FORCEINLINE int32 Remove(KeyConstPointerType InKey)
	{
		return Pairs.Remove(InKey);
	}
	bool RemoveAndCopyValue(KeyInitType Key, ValueType& OutRemovedValue)
	{
		const FSetElementId Id = Pairs.FindId(Key);
		if (!Id.IsValidId())
		{
			return false;
		}
		OutRemovedValue = MoveTemp(Pairs[Id].Value);
		Pairs.Remove(Id);
		return true;
	}
	ValueType FindAndRemoveChecked(KeyConstPointerType Key)
	{
		const FSetElementId Id = Pairs.FindId(Key);
		check(Id.IsValidId());
		ValueType Result = MoveTemp(Pairs[Id].Value);
		Pairs.Remove(Id);
		return Result;
	}

	// Whole-map operations

	template <typename Allocator>
	int32 GetKeys(TArray<KeyType, Allocator>& OutKeys) const
	{
		OutKeys.Reset();
		for (const ElementType& Pair : Pairs)
		{
			OutKeys.AddUnique(Pair.Key);
		}
		return OutKeys.Num();
	}
	template <typename Allocator>
	void GenerateKeyArray(TArray<KeyType, Allocator>& OutArray) const
	{
		OutArray.Empty(Pairs.Num());
		for (const ElementType& Pair : Pairs)
		{
			OutArray.Add(Pair.Key);
		}
	}
	template <typename Allocator>
	void GenerateValueArray(TArray<ValueType, Allocator>& OutArray) const
	{
		OutArray.Empty(Pairs.Num());
		for (const ElementType& Pair : Pairs)
		{
			OutArray.Add(Pair.Value);
		}
	}

	template <typename PredicateType>
	void KeySort(const PredicateType& Predicate)
	{
		Pairs.Sort([&Predicate](const ElementType& A, const ElementType& B) { return Predicate(A.Key, B.Key); });
	}
	template <typename PredicateType>
	void KeyStableSort(const PredicateType& Predicate)
	{
		Pairs.StableSort([&Predicate](const ElementType& A, const ElementType& B) { return Predicate(A.Key, B.Key); });
	}
	template <typename PredicateType>
	void ValueSort(const PredicateType& Predicate)
	{
		Pairs.Sort([&Predicate](const ElementType& A, const ElementType& B) { return Predicate(A.Value, B.Value); });
	}
	template <typename PredicateType>
	void ValueStableSort(const PredicateType& Predicate)
	{
		Pairs.StableSort([&Predicate](const ElementType& A, const ElementType& B) { return Predicate(A.Value, B.Value); });
	}

	template <typename Predicate>
	TMap FilterByPredicate(Predicate Pred) const
	{
		TMap Result;
		for (const ElementType& Pair : Pairs)
		{
			if (Pred(Pair))
			{
				Result.Add(Pair.Key, Pair.Value);
			}
		}
		return Result;
	}

	bool OrderIndependentCompareEqual(const TMap& Other) const
	{
		if (Num() != Other.Num())
		{
			return false;
		}
		for (const ElementType& Pair : Pairs)
		{
			const ValueType* OtherValue = Other.Find(Pair.Key);
			if (!OtherValue || !(*OtherValue == Pair.Value))
			{
				return false;
			}
		}
		return true;
	}

	// Iteration: over TPair<KeyType, ValueType>.

	template <bool bConst>
	class TBaseIterator
	{
		using SetItType = std::conditional_t<bConst, typename ElementSetType::TConstIterator, typename ElementSetType::TIterator>;
		using ItKeyType = const KeyType;
		using ItValueType = std::conditional_t<bConst, const ValueType, ValueType>;
		using ItElementType = std::conditional_t<bConst, const ElementType, ElementType>;

	public:
		explicit TBaseIterator(const SetItType& InIt) : It(InIt) {}

		FORCEINLINE TBaseIterator& operator++()
		{
			++It;
			return *this;
		}
		FORCEINLINE explicit operator bool() const
		{
			return (bool)It;
		}
		FORCEINLINE bool operator!() const
		{
			return !(bool)It;
		}
		FORCEINLINE bool operator==(const TBaseIterator& Rhs) const
		{
			return It == Rhs.It;
		}
		FORCEINLINE bool operator!=(const TBaseIterator& Rhs) const
		{
			return It != Rhs.It;
		}
		FORCEINLINE ItKeyType& Key() const
		{
			return It->Key;
		}
		FORCEINLINE ItValueType& Value() const
		{
			return It->Value;
		}
		FORCEINLINE ItElementType& operator*() const
		{
			return *It;
		}
		FORCEINLINE ItElementType* operator->() const
		{
			return &*It;
		}
		FORCEINLINE FSetElementId GetId() const
		{
			return It.GetId();
		}
		void RemoveCurrent()
		{
			It.RemoveCurrent();
		}

	private:
		SetItType It;
	};

	using TIterator = TBaseIterator<false>;
	using TConstIterator = TBaseIterator<true>;

	TIterator CreateIterator()
	{
		return TIterator(Pairs.CreateIterator());
	}
	TConstIterator CreateConstIterator() const
	{
		return TConstIterator(Pairs.CreateConstIterator());
	}

	FORCEINLINE auto begin()
	{
		return Pairs.begin();
	}
	FORCEINLINE auto begin() const
	{
		return Pairs.begin();
	}
	FORCEINLINE auto end()
	{
		return Pairs.end();
	}
	FORCEINLINE auto end() const
	{
		return Pairs.end();
	}

	const ElementSetType& GetPairs() const
	{
		return Pairs;
	}

private:
	ElementSetType Pairs;
};
