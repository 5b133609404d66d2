// Interlocked operations on plain integers and pointers (sequentially consistent), as the engine's
// FPlatformAtomics offers them. Prefer std::atomic in new code; these exist for engine-style callers.
#pragma once

#include "CoreTypes.h"

#include <type_traits>

struct FPlatformAtomics
{
	/** Adds one and returns the new value. */
	template <typename T, typename = std::enable_if_t<std::is_integral_v<T>>>
	static FORCEINLINE T InterlockedIncrement(volatile T* Value)
	{
		return __atomic_add_fetch(Value, T(1), __ATOMIC_SEQ_CST);
	}

	/** Subtracts one and returns the new value. */
	template <typename T, typename = std::enable_if_t<std::is_integral_v<T>>>
	static FORCEINLINE T InterlockedDecrement(volatile T* Value)
	{
		return __atomic_sub_fetch(Value, T(1), __ATOMIC_SEQ_CST);
	}

	/** Adds Amount and returns the old value. */
	template <typename T, typename = std::enable_if_t<std::is_integral_v<T>>>
	static FORCEINLINE T InterlockedAdd(volatile T* Value, T Amount)
	{
		return __atomic_fetch_add(Value, Amount, __ATOMIC_SEQ_CST);
	}

	/** Stores Exchange and returns the old value. */
	template <typename T, typename = std::enable_if_t<std::is_integral_v<T>>>
	static FORCEINLINE T InterlockedExchange(volatile T* Value, T Exchange)
	{
		return __atomic_exchange_n(Value, Exchange, __ATOMIC_SEQ_CST);
	}

	static FORCEINLINE void* InterlockedExchangePtr(void* volatile* Dest, void* Exchange)
	{
		return __atomic_exchange_n(Dest, Exchange, __ATOMIC_SEQ_CST);
	}

	/** Stores Exchange if *Dest equals Comparand; returns the value *Dest held before either way. */
	template <typename T, typename = std::enable_if_t<std::is_integral_v<T>>>
	static FORCEINLINE T InterlockedCompareExchange(volatile T* Dest, T Exchange, T Comparand)
	{
		__atomic_compare_exchange_n(Dest, &Comparand, Exchange, false, __ATOMIC_SEQ_CST, __ATOMIC_SEQ_CST);
		return Comparand;
	}

	static FORCEINLINE void* InterlockedCompareExchangePointer(void* volatile* Dest, void* Exchange, void* Comparand)
	{
		__atomic_compare_exchange_n(Dest, &Comparand, Exchange, false, __ATOMIC_SEQ_CST, __ATOMIC_SEQ_CST);
		return Comparand;
	}

	template <typename T, typename = std::enable_if_t<std::is_integral_v<T>>>
	static FORCEINLINE T InterlockedAnd(volatile T* Value, T AndValue)
	{
		return __atomic_fetch_and(Value, AndValue, __ATOMIC_SEQ_CST);
	}

	template <typename T, typename = std::enable_if_t<std::is_integral_v<T>>>
	static FORCEINLINE T InterlockedOr(volatile T* Value, T OrValue)
	{
		return __atomic_fetch_or(Value, OrValue, __ATOMIC_SEQ_CST);
	}

	template <typename T, typename = std::enable_if_t<std::is_integral_v<T>>>
	static FORCEINLINE T AtomicRead(volatile const T* Src)
	{
		return __atomic_load_n(Src, __ATOMIC_SEQ_CST);
	}

	template <typename T, typename = std::enable_if_t<std::is_integral_v<T>>>
	static FORCEINLINE T AtomicRead_Relaxed(volatile const T* Src)
	{
		return __atomic_load_n(Src, __ATOMIC_RELAXED);
	}

	template <typename T, typename = std::enable_if_t<std::is_integral_v<T>>>
	static FORCEINLINE void AtomicStore(volatile T* Dest, T Value)
	{
		__atomic_store_n(Dest, Value, __ATOMIC_SEQ_CST);
	}

	template <typename T, typename = std::enable_if_t<std::is_integral_v<T>>>
	static FORCEINLINE void AtomicStore_Relaxed(volatile T* Dest, T Value)
	{
		__atomic_store_n(Dest, Value, __ATOMIC_RELAXED);
	}
};
