// Sorting helpers. As the engine's, sorting a range of raw pointers compares the pointees.
#pragma once

#include "CoreTypes.h"
#include "Templates/Less.h"
#include "Templates/UnrealTemplate.h"

#include <algorithm>
#include <type_traits>

/** Wraps a predicate so that, for pointer elements, it is called with the dereferenced objects. */
template <typename T, typename PredicateType>
class TDereferenceWrapper
{
	const PredicateType& Predicate;

public:
	explicit TDereferenceWrapper(const PredicateType& InPredicate) : Predicate(InPredicate) {}

	FORCEINLINE bool operator()(T& A, T& B) const
	{
		return Predicate(A, B);
	}
	FORCEINLINE bool operator()(const T& A, const T& B) const
	{
		return Predicate(A, B);
	}
};

template <typename T, typename PredicateType>
class TDereferenceWrapper<T*, PredicateType>
{
	const PredicateType& Predicate;

public:
	explicit TDereferenceWrapper(const PredicateType& InPredicate) : Predicate(InPredicate) {}

	FORCEINLINE bool operator()(T* A, T* B) const
	{
		return Predicate(*A, *B);
	}
};

/** Unstable sort of First[0..Num); pointers are ordered by what they point at. */
template <typename T, typename PredicateType>
FORCEINLINE void Sort(T* First, const int32 Num, const PredicateType& Predicate)
{
	if (Num > 1)
	{
		std::sort(First, First + Num, TDereferenceWrapper<T, PredicateType>(Predicate));
	}
}

template <typename T>
FORCEINLINE void Sort(T* First, const int32 Num)
{
	Sort(First, Num, TLess<std::remove_pointer_t<T>>());
}

/** Stable sort of First[0..Num); pointers are ordered by what they point at. */
template <typename T, typename PredicateType>
FORCEINLINE void StableSort(T* First, const int32 Num, const PredicateType& Predicate)
{
	if (Num > 1)
	{
		std::stable_sort(First, First + Num, TDereferenceWrapper<T, PredicateType>(Predicate));
	}
}

template <typename T>
FORCEINLINE void StableSort(T* First, const int32 Num)
{
	StableSort(First, Num, TLess<std::remove_pointer_t<T>>());
}
