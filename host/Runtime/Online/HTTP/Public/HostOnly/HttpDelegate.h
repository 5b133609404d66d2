// Host-only: the single-cast delegate the HTTP interfaces declare. It offers the members the
// engine's delegates offer for these signatures (BindLambda, CreateLambda, ExecuteIfBound, ...).
// Plugin code uses it only through those members, never by this header's name.
#pragma once

#include "CoreTypes.h"
#include "Templates/Function.h"

#include <utility>

namespace UE::HostHttp
{
	template <typename... ParamTypes>
	class TRequestDelegate
	{
	public:
		TRequestDelegate() = default;

		template <typename FunctorType>
		static TRequestDelegate CreateLambda(FunctorType&& Functor)
		{
			TRequestDelegate Delegate;
			Delegate.Function = TFunction<void(ParamTypes...)>(std::forward<FunctorType>(Functor));
			return Delegate;
		}

		template <typename FunctorType>
		void BindLambda(FunctorType&& Functor)
		{
			Function = TFunction<void(ParamTypes...)>(std::forward<FunctorType>(Functor));
		}

		bool IsBound() const
		{
			return (bool)Function;
		}

		void Unbind()
		{
			Function = nullptr;
		}

		void Execute(ParamTypes... Params) const
		{
			Function(std::forward<ParamTypes>(Params)...);
		}

		bool ExecuteIfBound(ParamTypes... Params) const
		{
			if (!Function)
			{
				return false;
			}
			Function(std::forward<ParamTypes>(Params)...);
			return true;
		}

	private:
		TFunction<void(ParamTypes...)> Function;
	};
}
