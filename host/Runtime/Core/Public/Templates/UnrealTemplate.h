// Move, forward, swap and the other small templates the engine code uses everywhere.
#pragma once

#include "CoreTypes.h"
#include "Templates/UnrealTypeTraits.h"

#include <cstring>
#include <type_traits>
#include <utility>

/** Casts to an rvalue; unlike std::move it refuses const arguments and non-lvalues. */
template <typename T>
FORCEINLINE std::remove_reference_t<T>&& MoveTemp(T&& Obj)
{
	using CastType = std::remove_reference_t<T>;
	static_assert(std::is_lvalue_reference_v<T>, "MoveTemp called on an rvalue");
	static_assert(!std::is_const_v<CastType>, "MoveTemp called on a const object");
	return (CastType&&)Obj;
}

/** Like MoveTemp but accepts const objects and rvalues (then it copies). */
template <typename T>
FORCEINLINE std::remove_reference_t<T>&& MoveTempIfPossible(T&& Obj)
{
	using CastType = std::remove_reference_t<T>;
	return (CastType&&)Obj;
}

template <typename T>
FORCEINLINE T CopyTemp(T& Val)
{
	return const_cast<const T&>(Val);
}

template <typename T>
FORCEINLINE T CopyTemp(const T& Val)
{
	return Val;
}

template <typename T>
FORCEINLINE T&& CopyTemp(T&& Val)
{
	return MoveTemp(Val);
}

template <typename T>
FORCEINLINE T&& Forward(std::remove_reference_t<T>& Obj)
{
	return (T&&)Obj;
}

template <typename T>
FORCEINLINE T&& Forward(std::remove_reference_t<T>&& Obj)
{
	return (T&&)Obj;
}

template <typename T>
FORCEINLINE void Swap(T& A, T& B)
{
	T Temp = MoveTemp(A);
	A = MoveTemp(B);
	B = MoveTemp(Temp);
}

template <typename T>
FORCEINLINE void Exchange(T& A, T& B)
{
	Swap(A, B);
}

template <typename T, typename U = T>
FORCEINLINE T ExchangeValue(T& Obj, U&& NewValue)
{
	T Old = MoveTemp(Obj);
	Obj = Forward<U>(NewValue);
	return Old;
}

template <bool Predicate, typename Result = void>
struct TEnableIf
{
};

template <typename Result>
struct TEnableIf<true, Result>
{
	using Type = Result;
};

template <typename T>
struct TIdentity
{
	using Type = T;
};

template <typename T>
using TIdentity_T = typename TIdentity<T>::Type;

/** Number of elements of a C array, as a compile-time constant. */
template <typename T, uint32 N>
char (&UE4ArrayCountHelper(const T (&)[N]))[N + 1];
#define UE_ARRAY_COUNT(array) (sizeof(UE4ArrayCountHelper(array)) - 1)

template <typename T>
FORCEINLINE constexpr T Align(T Val, uint64 Alignment)
{
	return (T)(((uint64)Val + Alignment - 1) & ~(Alignment - 1));
}

/** Calls the destructor through the type's name so aliases work. */
template <typename T>
FORCEINLINE void DestructItem(T* Element)
{
	Element->~T();
}

template <typename T>
FORCEINLINE void DestructItems(T* Elements, int32 Count)
{
	if constexpr (!std::is_trivially_destructible_v<T>)
	{
		for (int32 Index = 0; Index < Count; ++Index)
		{
			Elements[Index].~T();
		}
	}
}

template <typename T>
FORCEINLINE void DefaultConstructItems(void* Address, int32 Count)
{
	T* Elements = (T*)Address;
	for (int32 Index = 0; Index < Count; ++Index)
	{
		new (Elements + Index) T();
	}
}

/** Moves Count elements from Source into raw memory at Dest, then destroys the sources. */
template <typename T>
FORCEINLINE void RelocateConstructItems(void* Dest, T* Source, int32 Count)
{
	if (Count <= 0)
	{
		return;
	}
	if constexpr (std::is_trivially_copyable_v<T>)
	{
		std::memmove(Dest, (const void*)Source, sizeof(T) * (size_t)Count);
	}
	else
	{
		T* Out = (T*)Dest;
		if (Out < Source || Out >= Source + Count)
		{
			for (int32 Index = 0; Index < Count; ++Index)
			{
				new (Out + Index) T(MoveTemp(Source[Index]));
				Source[Index].~T();
			}
		}
		else
		{
			for (int32 Index = Count - 1; Index >= 0; --Index)
			{
				new (Out + Index) T(MoveTemp(Source[Index]));
				Source[Index].~T();
			}
		}
	}
}

/** Guard that restores a variable's value at scope exit. */
template <typename T>
struct TGuardValue
{
	TGuardValue(T& ReferenceValue, const T& NewValue)
		: RefValue(ReferenceValue), OldValue(ReferenceValue)
	{
		RefValue = NewValue;
	}
	~TGuardValue()
	{
		RefValue = OldValue;
	}
	TGuardValue(const TGuardValue&) = delete;
	TGuardValue& operator=(const TGuardValue&) = delete;

	const T& operator*() const
	{
		return OldValue;
	}

private:
	T& RefValue;
	T OldValue;
};

/** Base for classes that must not be copied. */
class FNoncopyable
{
protected:
	FNoncopyable() = default;
	~FNoncopyable() = default;

private:
	FNoncopyable(const FNoncopyable&) = delete;
	FNoncopyable& operator=(const FNoncopyable&) = delete;
};

#define UE_NONCOPYABLE(TypeName) \
	TypeName(TypeName&&) = delete; \
	TypeName(const TypeName&) = delete; \
	TypeName& operator=(const TypeName&) = delete; \
	TypeName& operator=(TypeName&&) = delete;

template <typename T>
FORCEINLINE constexpr std::add_const_t<T>& AsConst(T& Ref)
{
	return Ref;
}

template <typename T, typename... ArgTypes>
FORCEINLINE T* ConstructAt(void* Address, ArgTypes&&... Args)
{
	return ::new (Address) T(Forward<ArgTypes>(Args)...);
}
