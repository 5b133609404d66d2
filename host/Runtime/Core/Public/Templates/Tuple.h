// TTuple and TPair (a two-element tuple whose members are Key and Value, as the engine's).
#pragma once

#include "CoreTypes.h"
#include "Templates/TypeHash.h"
#include "Templates/UnrealTemplate.h"

#include <cstddef>
#include <tuple>
#include <type_traits>

template <typename... Types>
struct TTuple;

namespace UE::Core::Private
{
	template <size_t Index, typename T>
	struct TTupleElementHolder
	{
		T Value;

		TTupleElementHolder() = default;
		template <typename U>
		explicit TTupleElementHolder(U&& In) : Value(Forward<U>(In))
		{
		}
	};

	template <typename IndexSeq, typename... Types>
	struct TTupleStorage;

	template <size_t... Indices, typename... Types>
	struct TTupleStorage<std::index_sequence<Indices...>, Types...> : TTupleElementHolder<Indices, Types>...
	{
		TTupleStorage() = default;
		template <typename... ArgTypes>
		explicit TTupleStorage(int, ArgTypes&&... Args) : TTupleElementHolder<Indices, Types>(Forward<ArgTypes>(Args))...
		{
		}
	};

	template <size_t Index, typename T>
	T& GetHeld(TTupleElementHolder<Index, T>& Holder)
	{
		return Holder.Value;
	}
	template <size_t Index, typename T>
	const T& GetHeld(const TTupleElementHolder<Index, T>& Holder)
	{
		return Holder.Value;
	}
}

/** A fixed-size heterogeneous tuple. */
template <typename... Types>
struct TTuple : UE::Core::Private::TTupleStorage<std::index_sequence_for<Types...>, Types...>
{
private:
	using Super = UE::Core::Private::TTupleStorage<std::index_sequence_for<Types...>, Types...>;

public:
	TTuple() = default;

	template <typename... ArgTypes,
		typename = std::enable_if_t<sizeof...(ArgTypes) == sizeof...(Types) && sizeof...(Types) != 0 && (std::is_constructible_v<Types, ArgTypes&&> && ...)>>
	TTuple(ArgTypes&&... Args) : Super(0, Forward<ArgTypes>(Args)...)
	{
	}

	template <size_t Index>
	auto& Get() &
	{
		return UE::Core::Private::GetHeld<Index>(*this);
	}
	template <size_t Index>
	const auto& Get() const&
	{
		return UE::Core::Private::GetHeld<Index>(*this);
	}

	bool operator==(const TTuple& Other) const
	{
		return Equal(Other, std::index_sequence_for<Types...>());
	}
	bool operator!=(const TTuple& Other) const
	{
		return !(*this == Other);
	}

	friend uint32 GetTypeHash(const TTuple& T)
	{
		return T.Hash(std::index_sequence_for<Types...>());
	}

private:
	template <size_t... I>
	bool Equal(const TTuple& Other, std::index_sequence<I...>) const
	{
		return ((Get<I>() == Other.template Get<I>()) && ...);
	}
	template <size_t... I>
	uint32 Hash(std::index_sequence<I...>) const
	{
		uint32 Result = 0;
		((Result = HashCombine(Result, GetTypeHash(Get<I>()))), ...);
		return Result;
	}
};

/** The two-element tuple: members Key and Value. */
template <typename KeyType, typename ValueType>
struct TTuple<KeyType, ValueType>
{
	KeyType Key;
	ValueType Value;

	TTuple() = default;

	template <typename KeyInitType, typename ValueInitType,
		typename = std::enable_if_t<std::is_constructible_v<KeyType, KeyInitType&&> && std::is_constructible_v<ValueType, ValueInitType&&>>>
	TTuple(KeyInitType&& InKey, ValueInitType&& InValue) : Key(Forward<KeyInitType>(InKey)), Value(Forward<ValueInitType>(InValue))
	{
	}

	template <typename OtherKey, typename OtherValue,
		typename = std::enable_if_t<std::is_constructible_v<KeyType, const OtherKey&> && std::is_constructible_v<ValueType, const OtherValue&>
			&& !(std::is_same_v<OtherKey, KeyType> && std::is_same_v<OtherValue, ValueType>)>>
	TTuple(const TTuple<OtherKey, OtherValue>& Other) : Key(Other.Key), Value(Other.Value)
	{
	}

	template <size_t Index>
	auto& Get() &
	{
		static_assert(Index < 2, "TPair has two elements");
		if constexpr (Index == 0)
		{
			return Key;
		}
		else
		{
			return Value;
		}
	}
	template <size_t Index>
	const auto& Get() const&
	{
		static_assert(Index < 2, "TPair has two elements");
		if constexpr (Index == 0)
		{
			return Key;
		}
		else
		{
			return Value;
		}
	}

	bool operator==(const TTuple& Other) const
	{
		return Key == Other.Key && Value == Other.Value;
	}
	bool operator!=(const TTuple& Other) const
	{
		return !(*this == Other);
	}
	bool operator<(const TTuple& Other) const
	{
		return Key < Other.Key || (!(Other.Key < Key) && Value < Other.Value);
	}

	friend uint32 GetTypeHash(const TTuple& T)
	{
		return HashCombine(GetTypeHash(T.Key), GetTypeHash(T.Value));
	}
};

template <typename KeyType, typename ValueType>
using TPair = TTuple<KeyType, ValueType>;

template <typename... Types>
TTuple<std::decay_t<Types>...> MakeTuple(Types&&... Args)
{
	return TTuple<std::decay_t<Types>...>(Forward<Types>(Args)...);
}

/** Structured bindings: auto [Key, Value] = Pair; */
namespace std
{
	template <typename... Types>
	struct tuple_size<TTuple<Types...>> : std::integral_constant<size_t, sizeof...(Types)>
	{
	};
	template <size_t Index, typename... Types>
	struct tuple_element<Index, TTuple<Types...>>
	{
		using type = std::tuple_element_t<Index, std::tuple<Types...>>;
	};
}

template <size_t Index, typename... Types>
decltype(auto) get(TTuple<Types...>& T)
{
	return T.template Get<Index>();
}
template <size_t Index, typename... Types>
decltype(auto) get(const TTuple<Types...>& T)
{
	return T.template Get<Index>();
}
template <size_t Index, typename... Types>
decltype(auto) get(TTuple<Types...>&& T)
{
	return MoveTemp(T.template Get<Index>());
}
