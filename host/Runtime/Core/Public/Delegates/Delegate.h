// Single-cast and multicast delegates: TDelegate, TMulticastDelegate, FDelegateHandle and the
// DECLARE_DELEGATE_* family.
//
// A delegate holds one bound function (static, lambda, raw object method or shared-pointer object
// method) with optional payload values appended after the call's own parameters. A delegate bound
// to a shared-pointer object holds it weakly: it reports unbound once the object is gone, and pins
// the object for the duration of each call, so the object cannot die while its method runs.
// Copies of a delegate share the bound instance (instances are immutable once made).
#pragma once

#include "CoreTypes.h"
#include "Containers/Array.h"
#include "Misc/AssertionMacros.h"
#include "Templates/SharedPointer.h"
#include "Templates/TypeHash.h"
#include "Templates/UnrealTemplate.h"

#include <functional>
#include <memory>
#include <tuple>
#include <type_traits>

/** Identifies one binding; a multicast delegate removes a binding by it. */
class FDelegateHandle
{
public:
	enum EGenerateNewHandleType
	{
		GenerateNewHandle
	};

	FDelegateHandle() = default;
	explicit FDelegateHandle(EGenerateNewHandleType) : ID(GenerateNewID()) {}

	bool IsValid() const
	{
		return ID != 0;
	}
	void Reset()
	{
		ID = 0;
	}
	bool operator==(const FDelegateHandle& Other) const
	{
		return ID == Other.ID;
	}
	bool operator!=(const FDelegateHandle& Other) const
	{
		return ID != Other.ID;
	}
	friend uint32 GetTypeHash(const FDelegateHandle& Handle)
	{
		return GetTypeHash(Handle.ID);
	}

private:
	/** Process-wide counter (one copy in Core, whatever library makes the handle). */
	static CORE_API uint64 GenerateNewID();

	uint64 ID = 0;
};

struct FDefaultDelegateUserPolicy
{
};

namespace UE::Delegates::Private
{
	template <typename RetType, typename... ParamTypes>
	struct IDelegateInstance
	{
		virtual ~IDelegateInstance() = default;
		virtual RetType Execute(ParamTypes... Params) const = 0;
		/** False once a weakly held object is gone. */
		virtual bool IsSafeToExecute() const = 0;
		/** The bound object (raw or shared-pointer bindings), for removal by object; null otherwise. */
		virtual const void* GetObjectPtr() const
		{
			return nullptr;
		}

		FDelegateHandle Handle{FDelegateHandle::GenerateNewHandle};
	};

	/** A free function or a functor (lambda), with payload. */
	template <typename FunctorType, typename PayloadTuple, typename RetType, typename... ParamTypes>
	struct TFunctorInstance final : IDelegateInstance<RetType, ParamTypes...>
	{
		mutable FunctorType Functor;
		mutable PayloadTuple Payload;

		TFunctorInstance(FunctorType&& InFunctor, PayloadTuple&& InPayload) : Functor(MoveTemp(InFunctor)), Payload(MoveTemp(InPayload)) {}

		virtual RetType Execute(ParamTypes... Params) const override
		{
			return std::apply([&](auto&... Vars) -> RetType { return std::invoke(Functor, Forward<ParamTypes>(Params)..., Vars...); }, Payload);
		}
		virtual bool IsSafeToExecute() const override
		{
			return true;
		}
	};

	/** A method of an object held by raw pointer, with payload. */
	template <typename UserClass, typename MethodType, typename PayloadTuple, typename RetType, typename... ParamTypes>
	struct TRawMethodInstance final : IDelegateInstance<RetType, ParamTypes...>
	{
		UserClass* Object;
		MethodType Method;
		mutable PayloadTuple Payload;

		TRawMethodInstance(UserClass* InObject, MethodType InMethod, PayloadTuple&& InPayload)
			: Object(InObject), Method(InMethod), Payload(MoveTemp(InPayload))
		{
		}

		virtual RetType Execute(ParamTypes... Params) const override
		{
			return std::apply([&](auto&... Vars) -> RetType { return std::invoke(Method, Object, Forward<ParamTypes>(Params)..., Vars...); }, Payload);
		}
		virtual bool IsSafeToExecute() const override
		{
			return Object != nullptr;
		}
		virtual const void* GetObjectPtr() const override
		{
			return Object;
		}
	};

	/** A method (or a functor) of an object held weakly by shared pointer; pinned for each call. */
	template <typename UserClass, ESPMode Mode, typename CallableType, bool bIsMethod, typename PayloadTuple, typename RetType, typename... ParamTypes>
	struct TSPInstance final : IDelegateInstance<RetType, ParamTypes...>
	{
		TWeakPtr<UserClass, Mode> Object;
		const void* RawObject;
		mutable CallableType Callable;
		mutable PayloadTuple Payload;

		TSPInstance(const TSharedRef<UserClass, Mode>& InObject, CallableType&& InCallable, PayloadTuple&& InPayload)
			: Object(InObject), RawObject(&InObject.Get()), Callable(MoveTemp(InCallable)), Payload(MoveTemp(InPayload))
		{
		}

		virtual RetType Execute(ParamTypes... Params) const override
		{
			TSharedPtr<UserClass, Mode> Pinned = Object.Pin();
			checkf(Pinned.IsValid(), TEXT("Executing a delegate whose object is gone"));
			return std::apply(
				[&](auto&... Vars) -> RetType
				{
					if constexpr (bIsMethod)
					{
						return std::invoke(Callable, Pinned.Get(), Forward<ParamTypes>(Params)..., Vars...);
					}
					else
					{
						return std::invoke(Callable, Forward<ParamTypes>(Params)..., Vars...);
					}
				},
				Payload);
		}
		virtual bool IsSafeToExecute() const override
		{
			return Object.IsValid();
		}
		virtual const void* GetObjectPtr() const override
		{
			return Object.IsValid() ? RawObject : nullptr;
		}
	};

	/** The shared reference of an object that derives from TSharedFromThis, as its own type. */
	template <typename UserClass>
	auto SharedRefOf(UserClass* Object)
	{
		check(Object != nullptr);
		auto Ref = Object->AsShared();
		using RefType = decltype(Ref);
		using ResultType = TSharedRef<UserClass, RefType::Mode_>;
		return ResultType(Ref, Object);
	}
}

template <typename DelegateSignature, typename UserPolicy = FDefaultDelegateUserPolicy>
class TDelegate;

template <typename RetValType, typename... ParamTypes, typename UserPolicy>
class TDelegate<RetValType(ParamTypes...), UserPolicy>
{
	using FInstance = UE::Delegates::Private::IDelegateInstance<RetValType, ParamTypes...>;

public:
	using FuncType = RetValType(ParamTypes...);
	template <typename UserClass, typename... VarTypes>
	using TMethodPtr = RetValType (UserClass::*)(ParamTypes..., VarTypes...);
	template <typename UserClass, typename... VarTypes>
	using TConstMethodPtr = RetValType (UserClass::*)(ParamTypes..., VarTypes...) const;

	TDelegate() = default;
	TDelegate(std::nullptr_t) {}

	// ---- Making

	template <typename FuncPtrType, typename... VarTypes>
	[[nodiscard]] static TDelegate CreateStatic(FuncPtrType InFunc, VarTypes... Vars)
	{
		return MakeFunctor(MoveTemp(InFunc), std::make_tuple(MoveTemp(Vars)...));
	}

	template <typename FunctorType, typename... VarTypes>
	[[nodiscard]] static TDelegate CreateLambda(FunctorType&& InFunctor, VarTypes... Vars)
	{
		return MakeFunctor(std::decay_t<FunctorType>(Forward<FunctorType>(InFunctor)), std::make_tuple(MoveTemp(Vars)...));
	}

	template <typename UserClass, typename MethodType, typename... VarTypes>
	[[nodiscard]] static TDelegate CreateRaw(UserClass* InUserObject, MethodType InFunc, VarTypes... Vars)
	{
		using FPayload = std::tuple<VarTypes...>;
		using FImpl = UE::Delegates::Private::TRawMethodInstance<UserClass, MethodType, FPayload, RetValType, ParamTypes...>;
		return TDelegate(std::make_shared<FImpl>(InUserObject, InFunc, std::make_tuple(MoveTemp(Vars)...)));
	}

	template <typename UserClass, ESPMode Mode, typename MethodType, typename... VarTypes>
	[[nodiscard]] static TDelegate CreateSP(const TSharedRef<UserClass, Mode>& InUserObject, MethodType InFunc, VarTypes... Vars)
	{
		using FPayload = std::tuple<VarTypes...>;
		using FImpl = UE::Delegates::Private::TSPInstance<UserClass, Mode, MethodType, true, FPayload, RetValType, ParamTypes...>;
		return TDelegate(std::make_shared<FImpl>(InUserObject, MoveTemp(InFunc), std::make_tuple(MoveTemp(Vars)...)));
	}

	template <typename UserClass, ESPMode Mode, typename MethodType, typename... VarTypes>
	[[nodiscard]] static TDelegate CreateSP(const TSharedPtr<UserClass, Mode>& InUserObject, MethodType InFunc, VarTypes... Vars)
	{
		return CreateSP(InUserObject.ToSharedRef(), InFunc, MoveTemp(Vars)...);
	}

	/** The object must derive from TSharedFromThis and already be owned by a shared pointer. */
	template <typename UserClass, typename MethodType, typename... VarTypes>
	[[nodiscard]] static TDelegate CreateSP(UserClass* InUserObject, MethodType InFunc, VarTypes... Vars)
	{
		return CreateSP(UE::Delegates::Private::SharedRefOf(InUserObject), InFunc, MoveTemp(Vars)...);
	}

	template <typename UserClass, typename MethodType, typename... VarTypes>
	[[nodiscard]] static TDelegate CreateThreadSafeSP(UserClass* InUserObject, MethodType InFunc, VarTypes... Vars)
	{
		return CreateSP(InUserObject, InFunc, MoveTemp(Vars)...);
	}

	template <typename UserClass, ESPMode Mode, typename FunctorType, typename... VarTypes>
	[[nodiscard]] static TDelegate CreateSPLambda(const TSharedRef<UserClass, Mode>& InUserObject, FunctorType&& InFunctor, VarTypes... Vars)
	{
		using FCallable = std::decay_t<FunctorType>;
		using FPayload = std::tuple<VarTypes...>;
		using FImpl = UE::Delegates::Private::TSPInstance<UserClass, Mode, FCallable, false, FPayload, RetValType, ParamTypes...>;
		return TDelegate(std::make_shared<FImpl>(InUserObject, FCallable(Forward<FunctorType>(InFunctor)), std::make_tuple(MoveTemp(Vars)...)));
	}

	template <typename UserClass, typename FunctorType, typename... VarTypes>
	[[nodiscard]] static TDelegate CreateSPLambda(UserClass* InUserObject, FunctorType&& InFunctor, VarTypes... Vars)
	{
		return CreateSPLambda(UE::Delegates::Private::SharedRefOf(InUserObject), Forward<FunctorType>(InFunctor), MoveTemp(Vars)...);
	}

	// ---- Binding

	template <typename... ArgTypes>
	void BindStatic(ArgTypes&&... Args)
	{
		*this = CreateStatic(Forward<ArgTypes>(Args)...);
	}
	template <typename... ArgTypes>
	void BindLambda(ArgTypes&&... Args)
	{
		*this = CreateLambda(Forward<ArgTypes>(Args)...);
	}
	template <typename... ArgTypes>
	void BindRaw(ArgTypes&&... Args)
	{
		*this = CreateRaw(Forward<ArgTypes>(Args)...);
	}
	template <typename... ArgTypes>
	void BindSP(ArgTypes&&... Args)
	{
		*this = CreateSP(Forward<ArgTypes>(Args)...);
	}
	template <typename... ArgTypes>
	void BindThreadSafeSP(ArgTypes&&... Args)
	{
		*this = CreateSP(Forward<ArgTypes>(Args)...);
	}
	template <typename... ArgTypes>
	void BindSPLambda(ArgTypes&&... Args)
	{
		*this = CreateSPLambda(Forward<ArgTypes>(Args)...);
	}

	void Unbind()
	{
		Instance.reset();
	}

	// ---- Calling

	/** True when a function is bound and (for shared-pointer bindings) its object is alive. */
	bool IsBound() const
	{
		return Instance && Instance->IsSafeToExecute();
	}
	bool IsBoundToObject(const void* InUserObject) const
	{
		return Instance && InUserObject != nullptr && Instance->GetObjectPtr() == InUserObject;
	}

	RetValType Execute(ParamTypes... Params) const
	{
		checkf(IsBound(), TEXT("Executing an unbound delegate"));
		// Keeps the instance alive even when the call rebinds or unbinds this delegate.
		std::shared_ptr<const FInstance> Local = Instance;
		return Local->Execute(Forward<ParamTypes>(Params)...);
	}

	template <typename R = RetValType, typename = std::enable_if_t<std::is_void_v<R>>>
	bool ExecuteIfBound(ParamTypes... Params) const
	{
		if (!IsBound())
		{
			return false;
		}
		std::shared_ptr<const FInstance> Local = Instance;
		Local->Execute(Forward<ParamTypes>(Params)...);
		return true;
	}

	FDelegateHandle GetHandle() const
	{
		return Instance ? Instance->Handle : FDelegateHandle();
	}

private:
	explicit TDelegate(std::shared_ptr<const FInstance> InInstance) : Instance(MoveTemp(InInstance)) {}

	template <typename FunctorType, typename PayloadTuple>
	static TDelegate MakeFunctor(FunctorType&& InFunctor, PayloadTuple&& InPayload)
	{
		using FImpl = UE::Delegates::Private::TFunctorInstance<std::decay_t<FunctorType>, std::decay_t<PayloadTuple>, RetValType, ParamTypes...>;
		return TDelegate(std::make_shared<FImpl>(Forward<FunctorType>(InFunctor), Forward<PayloadTuple>(InPayload)));
	}

	std::shared_ptr<const FInstance> Instance;
};

template <typename DelegateSignature, typename UserPolicy = FDefaultDelegateUserPolicy>
class TMulticastDelegate;

/** Any number of bindings, called in the order they were added. */
template <typename... ParamTypes, typename UserPolicy>
class TMulticastDelegate<void(ParamTypes...), UserPolicy>
{
public:
	using FDelegate = TDelegate<void(ParamTypes...), UserPolicy>;

	FDelegateHandle Add(const FDelegate& InNewDelegate)
	{
		if (InNewDelegate.GetHandle().IsValid())
		{
			Bindings.Add(InNewDelegate);
		}
		return InNewDelegate.GetHandle();
	}
	template <typename... ArgTypes>
	FDelegateHandle AddStatic(ArgTypes&&... Args)
	{
		return Add(FDelegate::CreateStatic(Forward<ArgTypes>(Args)...));
	}
	template <typename... ArgTypes>
	FDelegateHandle AddLambda(ArgTypes&&... Args)
	{
		return Add(FDelegate::CreateLambda(Forward<ArgTypes>(Args)...));
	}
	template <typename... ArgTypes>
	FDelegateHandle AddRaw(ArgTypes&&... Args)
	{
		return Add(FDelegate::CreateRaw(Forward<ArgTypes>(Args)...));
	}
	template <typename... ArgTypes>
	FDelegateHandle AddSP(ArgTypes&&... Args)
	{
		return Add(FDelegate::CreateSP(Forward<ArgTypes>(Args)...));
	}
	template <typename... ArgTypes>
	FDelegateHandle AddSPLambda(ArgTypes&&... Args)
	{
		return Add(FDelegate::CreateSPLambda(Forward<ArgTypes>(Args)...));
	}

	/** Removes the binding with this handle; false when there was none. */
	bool Remove(FDelegateHandle Handle)
	{
		if (!Handle.IsValid())
		{
			return false;
		}
		return Bindings.RemoveAll([&](const FDelegate& D) { return D.GetHandle() == Handle; }) > 0;
	}

	/** Removes every binding to this object; returns how many were removed. */
	int32 RemoveAll(const void* InUserObject)
	{
		return Bindings.RemoveAll([&](const FDelegate& D) { return D.IsBoundToObject(InUserObject); });
	}

	void Clear()
	{
		Bindings.Empty();
	}

	bool IsBound() const
	{
		for (const FDelegate& D : Bindings)
		{
			if (D.IsBound())
			{
				return true;
			}
		}
		return false;
	}
	bool IsBoundToObject(const void* InUserObject) const
	{
		for (const FDelegate& D : Bindings)
		{
			if (D.IsBoundToObject(InUserObject))
			{
				return true;
			}
		}
		return false;
	}

	/** Calls every live binding; bindings added or removed by a call take effect at the next broadcast. */
	void Broadcast(ParamTypes... Params) const
	{
		const TArray<FDelegate> Snapshot = Bindings;
		for (const FDelegate& D : Snapshot)
		{
			D.ExecuteIfBound(Params...);
		}
	}

private:
	TArray<FDelegate> Bindings;
};

#define FUNC_DECLARE_DELEGATE(DelegateName, ReturnType, ...) typedef TDelegate<ReturnType(__VA_ARGS__)> DelegateName;
#define FUNC_DECLARE_MULTICAST_DELEGATE(MulticastDelegateName, ReturnType, ...) typedef TMulticastDelegate<ReturnType(__VA_ARGS__)> MulticastDelegateName;

#define DECLARE_DELEGATE(DelegateName) FUNC_DECLARE_DELEGATE(DelegateName, void)
#define DECLARE_DELEGATE_OneParam(DelegateName, Param1Type) FUNC_DECLARE_DELEGATE(DelegateName, void, Param1Type)
#define DECLARE_DELEGATE_TwoParams(DelegateName, Param1Type, Param2Type) FUNC_DECLARE_DELEGATE(DelegateName, void, Param1Type, Param2Type)
#define DECLARE_DELEGATE_ThreeParams(DelegateName, Param1Type, Param2Type, Param3Type) \
	FUNC_DECLARE_DELEGATE(DelegateName, void, Param1Type, Param2Type, Param3Type)
#define DECLARE_DELEGATE_FourParams(DelegateName, Param1Type, Param2Type, Param3Type, Param4Type) \
	FUNC_DECLARE_DELEGATE(DelegateName, void, Param1Type, Param2Type, Param3Type, Param4Type)
#define DECLARE_DELEGATE_FiveParams(DelegateName, Param1Type, Param2Type, Param3Type, Param4Type, Param5Type) \
	FUNC_DECLARE_DELEGATE(DelegateName, void, Param1Type, Param2Type, Param3Type, Param4Type, Param5Type)

#define DECLARE_DELEGATE_RetVal(ReturnValueType, DelegateName) FUNC_DECLARE_DELEGATE(DelegateName, ReturnValueType)
#define DECLARE_DELEGATE_RetVal_OneParam(ReturnValueType, DelegateName, Param1Type) FUNC_DECLARE_DELEGATE(DelegateName, ReturnValueType, Param1Type)
#define DECLARE_DELEGATE_RetVal_TwoParams(ReturnValueType, DelegateName, Param1Type, Param2Type) \
	FUNC_DECLARE_DELEGATE(DelegateName, ReturnValueType, Param1Type, Param2Type)
#define DECLARE_DELEGATE_RetVal_ThreeParams(ReturnValueType, DelegateName, Param1Type, Param2Type, Param3Type) \
	FUNC_DECLARE_DELEGATE(DelegateName, ReturnValueType, Param1Type, Param2Type, Param3Type)
#define DECLARE_DELEGATE_RetVal_FourParams(ReturnValueType, DelegateName, Param1Type, Param2Type, Param3Type, Param4Type) \
	FUNC_DECLARE_DELEGATE(DelegateName, ReturnValueType, Param1Type, Param2Type, Param3Type, Param4Type)

#define DECLARE_MULTICAST_DELEGATE(DelegateName) FUNC_DECLARE_MULTICAST_DELEGATE(DelegateName, void)
#define DECLARE_MULTICAST_DELEGATE_OneParam(DelegateName, Param1Type) FUNC_DECLARE_MULTICAST_DELEGATE(DelegateName, void, Param1Type)
#define DECLARE_MULTICAST_DELEGATE_TwoParams(DelegateName, Param1Type, Param2Type) \
	FUNC_DECLARE_MULTICAST_DELEGATE(DelegateName, void, Param1Type, Param2Type)
#define DECLARE_MULTICAST_DELEGATE_ThreeParams(DelegateName, Param1Type, Param2Type, Param3Type) \
	FUNC_DECLARE_MULTICAST_DELEGATE(DelegateName, void, Param1Type, Param2Type, Param3Type)
#define DECLARE_MULTICAST_DELEGATE_FourParams(DelegateName, Param1Type, Param2Type, Param3Type, Param4Type) \
	FUNC_DECLARE_MULTICAST_DELEGATE(DelegateName, void, Param1Type, Param2Type, Param3Type, Param4Type)

DECLARE_DELEGATE(FSimpleDelegate);
DECLARE_MULTICAST_DELEGATE(FSimpleMulticastDelegate);
