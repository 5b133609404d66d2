// Cast<To>(Object): the object as a To when it is one (its class is To or a child of To), else
// null; the result keeps the constness of the argument. CastChecked asserts instead of answering
// null for a non-null object of another class; ExactCast accepts the class To only.
#pragma once

#include "CoreTypes.h"
#include "Misc/AssertionMacros.h"
#include "UObject/Class.h"
#include "UObject/Object.h"
#include "UObject/ObjectPtr.h"

#include <type_traits>

namespace UE::CoreUObject::Private
{
	template <class From, class To>
	using TCastResult = std::conditional_t<std::is_const_v<From>, const To, To>;
}

template <class To, class From>
FORCEINLINE UE::CoreUObject::Private::TCastResult<From, To>* Cast(From* Src)
{
	static_assert(std::is_base_of_v<UObject, std::remove_cv_t<From>>, "Cast needs an object pointer");
	return (Src && Src->IsA(To::StaticClass())) ? static_cast<UE::CoreUObject::Private::TCastResult<From, To>*>(Src) : nullptr;
}

template <class To, class From>
FORCEINLINE UE::CoreUObject::Private::TCastResult<From, To>* Cast(const TObjectPtr<From>& Src)
{
	return Cast<To>(Src.Get());
}

template <class To, class From>
FORCEINLINE UE::CoreUObject::Private::TCastResult<From, To>* ExactCast(From* Src)
{
	return (Src && Src->GetClass() == To::StaticClass()) ? static_cast<UE::CoreUObject::Private::TCastResult<From, To>*>(Src) : nullptr;
}

template <class To, class From>
FORCEINLINE UE::CoreUObject::Private::TCastResult<From, To>* CastChecked(From* Src)
{
	UE::CoreUObject::Private::TCastResult<From, To>* Result = Cast<To>(Src);
	checkf(!Src || Result, TEXT("Cast of %s to %s failed"), *Src->GetName(), *To::StaticClass()->GetName());
	return Result;
}
