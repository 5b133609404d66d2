// TFunction (copyable), TUniqueFunction (move-only) and TFunctionRef (non-owning) callables.
#pragma once

#include "CoreTypes.h"
#include "Templates/UnrealTemplate.h"

#include <cstddef>
#include <type_traits>

template <typename FuncType>
class TFunction;
template <typename FuncType>
class TUniqueFunction;
template <typename FuncType>
class TFunctionRef;

namespace UE::Core::Private::Function
{
	template <typename Ret, typename... ParamTypes>
	struct IHolder
	{
		virtual ~IHolder() = default;
		virtual Ret Call(ParamTypes... Params) = 0;
		virtual IHolder* Clone() const = 0;
	};

	template <typename FunctorType, bool bCopyable, typename Ret, typename... ParamTypes>
	struct THolder final : IHolder<Ret, ParamTypes...>
	{
		FunctorType Functor;

		template <typename ArgType>
		explicit THolder(ArgType&& InFunctor) : Functor(Forward<ArgType>(InFunctor))
		{
		}

		Ret Call(ParamTypes... Params) override
		{
			if constexpr (std::is_void_v<Ret>)
			{
				Functor(Forward<ParamTypes>(Params)...);
			}
			else
			{
				return Functor(Forward<ParamTypes>(Params)...);
			}
		}

		IHolder<Ret, ParamTypes...>* Clone() const override
		{
			if constexpr (bCopyable)
			{
				return new THolder(Functor);
			}
			else
			{
				return nullptr;
			}
		}
	};

	template <typename T>
	inline bool IsBound(const T& Func)
	{
		if constexpr (std::is_pointer_v<T> || std::is_member_pointer_v<T>)
		{
			return Func != nullptr;
		}
		else if constexpr (std::is_constructible_v<bool, const T&>)
		{
			return (bool)Func;
		}
		else
		{
			return true;
		}
	}

	template <bool bCopyable, typename Ret, typename... ParamTypes>
	class TFunctionStorage
	{
	public:
		using HolderType = IHolder<Ret, ParamTypes...>;

		TFunctionStorage() = default;
		~TFunctionStorage()
		{
			delete Holder;
		}

		TFunctionStorage(const TFunctionStorage& Other) : Holder(Other.Holder ? Other.Holder->Clone() : nullptr) {}
		TFunctionStorage(TFunctionStorage&& Other) : Holder(Other.Holder)
		{
			Other.Holder = nullptr;
		}
		TFunctionStorage& operator=(const TFunctionStorage& Other)
		{
			if (this != &Other)
			{
				HolderType* Copy = Other.Holder ? Other.Holder->Clone() : nullptr;
				delete Holder;
				Holder = Copy;
			}
			return *this;
		}
		TFunctionStorage& operator=(TFunctionStorage&& Other)
		{
			if (this != &Other)
			{
				delete Holder;
				Holder = Other.Holder;
				Other.Holder = nullptr;
			}
			return *this;
		}

		template <typename FunctorType>
		void Bind(FunctorType&& Functor)
		{
			using DecayedType = std::decay_t<FunctorType>;
			delete Holder;
			Holder = nullptr;
			if (IsBound(Functor))
			{
				Holder = new THolder<DecayedType, bCopyable, Ret, ParamTypes...>(Forward<FunctorType>(Functor));
			}
		}

		void Reset()
		{
			delete Holder;
			Holder = nullptr;
		}

		HolderType* Holder = nullptr;
	};
}

/** A copyable owning callable, like the engine's TFunction. Calling an unbound one is a fatal error. */
template <typename Ret, typename... ParamTypes>
class TFunction<Ret(ParamTypes...)>
{
public:
	TFunction() = default;
	TFunction(std::nullptr_t) {}

	template <typename FunctorType,
		typename = std::enable_if_t<!std::is_same_v<std::decay_t<FunctorType>, TFunction> && std::is_invocable_r_v<Ret, std::decay_t<FunctorType>&, ParamTypes...>>>
	TFunction(FunctorType&& InFunc)
	{
		static_assert(std::is_copy_constructible_v<std::decay_t<FunctorType>>, "TFunction needs a copyable functor; use TUniqueFunction for move-only ones");
		Storage.Bind(Forward<FunctorType>(InFunc));
	}

	TFunction(const TFunction&) = default;
	TFunction(TFunction&&) = default;
	TFunction& operator=(const TFunction&) = default;
	TFunction& operator=(TFunction&&) = default;

	TFunction& operator=(std::nullptr_t)
	{
		Storage.Reset();
		return *this;
	}

	FORCEINLINE explicit operator bool() const
	{
		return Storage.Holder != nullptr;
	}
	FORCEINLINE bool IsSet() const
	{
		return Storage.Holder != nullptr;
	}
	FORCEINLINE void Reset()
	{
		Storage.Reset();
	}

	Ret operator()(ParamTypes... Params) const
	{
		checkf(Storage.Holder, TEXT("Attempting to call an unbound TFunction!"));
		return Storage.Holder->Call(Forward<ParamTypes>(Params)...);
	}

private:
	UE::Core::Private::Function::TFunctionStorage<true, Ret, ParamTypes...> Storage;
};

/** A move-only owning callable. */
template <typename Ret, typename... ParamTypes>
class TUniqueFunction<Ret(ParamTypes...)>
{
public:
	TUniqueFunction() = default;
	TUniqueFunction(std::nullptr_t) {}

	template <typename FunctorType,
		typename = std::enable_if_t<!std::is_same_v<std::decay_t<FunctorType>, TUniqueFunction> && !std::is_same_v<std::decay_t<FunctorType>, TFunction<Ret(ParamTypes...)>>
			&& std::is_invocable_r_v<Ret, std::decay_t<FunctorType>&, ParamTypes...>>>
	TUniqueFunction(FunctorType&& InFunc)
	{
		Storage.Bind(Forward<FunctorType>(InFunc));
	}

	TUniqueFunction(TFunction<Ret(ParamTypes...)>&& Other)
	{
		if (Other)
		{
			Storage.Bind(MoveTemp(Other));
		}
	}
	TUniqueFunction(const TFunction<Ret(ParamTypes...)>& Other)
	{
		if (Other)
		{
			Storage.Bind(Other);
		}
	}

	TUniqueFunction(const TUniqueFunction&) = delete;
	TUniqueFunction& operator=(const TUniqueFunction&) = delete;
	TUniqueFunction(TUniqueFunction&&) = default;
	TUniqueFunction& operator=(TUniqueFunction&&) = default;

	TUniqueFunction& operator=(std::nullptr_t)
	{
		Storage.Reset();
		return *this;
	}

	FORCEINLINE explicit operator bool() const
	{
		return Storage.Holder != nullptr;
	}
	FORCEINLINE bool IsSet() const
	{
		return Storage.Holder != nullptr;
	}
	FORCEINLINE void Reset()
	{
		Storage.Reset();
	}

	Ret operator()(ParamTypes... Params) const
	{
		checkf(Storage.Holder, TEXT("Attempting to call an unbound TUniqueFunction!"));
		return Storage.Holder->Call(Forward<ParamTypes>(Params)...);
	}

private:
	UE::Core::Private::Function::TFunctionStorage<false, Ret, ParamTypes...> Storage;
};

/** A non-owning reference to a callable; the callable must outlive it. Never null. */
template <typename Ret, typename... ParamTypes>
class TFunctionRef<Ret(ParamTypes...)>
{
public:
	template <typename FunctorType,
		typename = std::enable_if_t<!std::is_same_v<std::decay_t<FunctorType>, TFunctionRef> && std::is_invocable_r_v<Ret, std::remove_reference_t<FunctorType>&, ParamTypes...>>>
	TFunctionRef(FunctorType&& InFunc)
	{
		if constexpr (std::is_function_v<std::remove_reference_t<FunctorType>>)
		{
			Callable = (void*)&InFunc;
			Invoker = [](void* Obj, ParamTypes... Params) -> Ret
			{
				return (*(std::remove_reference_t<FunctorType>*)Obj)(Forward<ParamTypes>(Params)...);
			};
		}
		else
		{
			checkf(UE::Core::Private::Function::IsBound(InFunc), TEXT("Cannot bind a null callable to a TFunctionRef"));
			Callable = (void*)std::addressof(InFunc);
			Invoker = [](void* Obj, ParamTypes... Params) -> Ret
			{
				return (*(std::remove_reference_t<FunctorType>*)Obj)(Forward<ParamTypes>(Params)...);
			};
		}
	}

	TFunctionRef(const TFunctionRef&) = default;
	TFunctionRef& operator=(const TFunctionRef&) = delete;

	Ret operator()(ParamTypes... Params) const
	{
		return Invoker(Callable, Forward<ParamTypes>(Params)...);
	}

private:
	void* Callable = nullptr;
	Ret (*Invoker)(void*, ParamTypes...) = nullptr;
};
