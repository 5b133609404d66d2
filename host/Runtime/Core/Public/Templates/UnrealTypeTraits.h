// Type traits the engine's containers and templates use, over the standard ones.
#pragma once

#include "CoreTypes.h"

#include <type_traits>

template <typename T>
struct TIsPointer
{
	enum { Value = std::is_pointer_v<T> };
};

template <typename T>
struct TIsArithmetic
{
	enum { Value = std::is_arithmetic_v<T> };
};

template <typename T>
struct TIsEnum
{
	enum { Value = std::is_enum_v<T> };
};

template <typename T>
struct TIsPODType
{
	enum { Value = std::is_trivial_v<T> && std::is_standard_layout_v<T> };
};

template <typename T>
struct TIsTriviallyDestructible
{
	enum { Value = std::is_trivially_destructible_v<T> };
};

template <typename T>
struct TIsTriviallyCopyConstructible
{
	enum { Value = std::is_trivially_copy_constructible_v<T> };
};

template <typename A, typename B>
struct TIsSame
{
	enum { Value = std::is_same_v<A, B> };
};

template <typename From, typename To>
struct TIsDerivedFrom
{
	enum { Value = std::is_base_of_v<To, From> };
};

template <typename T>
struct TRemoveReference
{
	using Type = std::remove_reference_t<T>;
};

template <typename T>
struct TDecay
{
	using Type = std::decay_t<T>;
};

template <typename T>
struct TRemoveCV
{
	using Type = std::remove_cv_t<T>;
};

/** Argument type for passing T: by value for small trivially copyable types, else by const reference. */
template <typename T>
struct TCallTraits
{
	using ParamType = std::conditional_t<std::is_arithmetic_v<T> || std::is_pointer_v<T> || std::is_enum_v<T>, const T, const T&>;
	using ConstReference = const T&;
	using Reference = T&;
	using ValueType = T;
	using ConstPointerType = const T*;
};

/** Whether a type may be moved by memcpy; true for trivially copyable types. */
template <typename T>
struct TIsBitwiseConstructible
{
	enum { Value = std::is_trivially_copyable_v<T> };
};

template <typename T>
struct TIsZeroConstructType
{
	enum { Value = std::is_enum_v<T> || std::is_arithmetic_v<T> || std::is_pointer_v<T> };
};

/** Whether T is a contiguous container (TArray, FString, TArrayView...). Specialised beside each container. */
template <typename T>
struct TIsContiguousContainer
{
	static constexpr bool Value = false;
};

template <typename T>
struct TIsContiguousContainer<const T> : TIsContiguousContainer<T>
{
};

template <typename T>
struct TIsContiguousContainer<T&> : TIsContiguousContainer<T>
{
};

template <typename T>
struct TIsContiguousContainer<T&&> : TIsContiguousContainer<T>
{
};

template <typename T, size_t N>
struct TIsContiguousContainer<T[N]>
{
	static constexpr bool Value = true;
};
