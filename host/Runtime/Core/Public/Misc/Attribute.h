// TAttribute: a value that is either set once or bound to a getter that is called again every
// time the value is read. Widgets keep their arguments as attributes, so a bound getter follows
// whatever it reads (a member, a settings object) each time the widget is painted.
#pragma once

#include "CoreTypes.h"
#include "Delegates/Delegate.h"
#include "Templates/Function.h"
#include "Templates/UnrealTemplate.h"

#include <type_traits>

template <typename ObjectType>
class TAttribute
{
public:
	using FGetter = TDelegate<ObjectType()>;

	/** Not set: Get() answers a default-made value. */
	TAttribute() : Value(), bIsSet(false) {}

	template <typename OtherType, typename = std::enable_if_t<!std::is_same_v<std::decay_t<OtherType>, TAttribute>>>
	TAttribute(const OtherType& InInitialValue) : Value(InInitialValue), bIsSet(true)
	{
	}

	TAttribute(ObjectType&& InInitialValue) : Value(MoveTemp(InInitialValue)), bIsSet(true) {}

	template <typename SourceType, ESPMode Mode>
	TAttribute(const TSharedRef<SourceType, Mode>& InUserObject, typename FGetter::template TConstMethodPtr<SourceType> InMethodPtr)
		: Value(), bIsSet(true), Getter(FGetter::CreateSP(InUserObject, InMethodPtr))
	{
	}

	template <typename SourceType>
	TAttribute(SourceType* InUserObject, typename FGetter::template TConstMethodPtr<SourceType> InMethodPtr)
		: Value(), bIsSet(true), Getter(FGetter::CreateSP(InUserObject, InMethodPtr))
	{
	}

	TAttribute(const TAttribute&) = default;
	TAttribute(TAttribute&&) = default;
	TAttribute& operator=(const TAttribute&) = default;
	TAttribute& operator=(TAttribute&&) = default;

	[[nodiscard]] static TAttribute Create(const FGetter& InGetter)
	{
		TAttribute Attrib;
		Attrib.Bind(InGetter);
		return Attrib;
	}

	[[nodiscard]] static TAttribute Create(TFunction<ObjectType()>&& InLambda)
	{
		return Create(FGetter::CreateLambda(MoveTemp(InLambda)));
	}

	template <typename SourceType>
	[[nodiscard]] static TAttribute Create(SourceType* InUserObject, typename FGetter::template TConstMethodPtr<SourceType> InMethodPtr)
	{
		return Create(FGetter::CreateSP(InUserObject, InMethodPtr));
	}

	void Set(const ObjectType& InNewValue)
	{
		Getter.Unbind();
		Value = InNewValue;
		bIsSet = true;
	}

	void Bind(const FGetter& InGetter)
	{
		bIsSet = true;
		Getter = InGetter;
	}

	template <typename FunctorType>
	void BindLambda(FunctorType&& InFunctor)
	{
		Bind(FGetter::CreateLambda(Forward<FunctorType>(InFunctor)));
	}

	template <typename SourceType>
	void BindRaw(SourceType* InUserObject, typename FGetter::template TConstMethodPtr<SourceType> InMethodPtr)
	{
		Bind(FGetter::CreateRaw(InUserObject, InMethodPtr));
	}

	bool IsSet() const
	{
		return bIsSet;
	}

	/** The value: a bound getter is called again on every read (its last answer is kept when its object is gone). */
	const ObjectType& Get() const
	{
		if (Getter.IsBound())
		{
			Value = Getter.Execute();
		}
		return Value;
	}

	const ObjectType& Get(const ObjectType& DefaultValue) const
	{
		return bIsSet ? Get() : DefaultValue;
	}

	bool IsBound() const
	{
		return Getter.IsBound();
	}

	const FGetter& GetBinding() const
	{
		return Getter;
	}

private:
	mutable ObjectType Value;
	bool bIsSet;
	FGetter Getter;
};

/** An attribute bound to a lambda: MakeAttributeLambda([this] { return Member; }). */
template <typename LambdaType>
[[nodiscard]] TAttribute<std::decay_t<std::invoke_result_t<LambdaType>>> MakeAttributeLambda(LambdaType&& InCallable)
{
	using FResult = std::decay_t<std::invoke_result_t<LambdaType>>;
	return TAttribute<FResult>::Create(TAttribute<FResult>::FGetter::CreateLambda(Forward<LambdaType>(InCallable)));
}

template <typename SourceType, typename ResultType>
[[nodiscard]] TAttribute<ResultType> MakeAttributeSP(SourceType* InObject, ResultType (SourceType::*InMethod)() const)
{
	return TAttribute<ResultType>::Create(TAttribute<ResultType>::FGetter::CreateSP(InObject, InMethod));
}

template <typename SourceType, typename ResultType>
[[nodiscard]] TAttribute<ResultType> MakeAttributeRaw(const SourceType* InObject, ResultType (SourceType::*InMethod)() const)
{
	return TAttribute<ResultType>::Create(TAttribute<ResultType>::FGetter::CreateRaw(InObject, InMethod));
}
