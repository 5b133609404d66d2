// The declarative widget syntax: SNew, SAssignNew, SLATE_BEGIN_ARGS / SLATE_END_ARGS and the argument
// macros (SLATE_ARGUMENT, SLATE_ATTRIBUTE, SLATE_STYLE_ARGUMENT, SLATE_EVENT, SLATE_DEFAULT_SLOT,
// SLATE_SLOT_ARGUMENT).
//
// Method bindings written "(this, &SMyWidget::Method)" bind the widget by shared pointer (weakly,
// pinned during each call), as the engine does for widgets.
#pragma once

#include "CoreMinimal.h"
#include "Layout/Children.h"
#include "Layout/Visibility.h"
#include "Misc/Attribute.h"
#include "Widgets/SNullWidget.h"
#include "Widgets/SWidget.h"

#include <tuple>
#include <type_traits>

/** A widget argument that always holds a widget (the null widget until one is given). */
struct TAlwaysValidWidget
{
	// A shared reference cannot be null, so it starts at the null widget and users of the slot
	// need no null check.
	TAlwaysValidWidget() : Widget(SNullWidget::NullWidget) {}
	TSharedRef<SWidget> Widget;
};

/** The arguments every widget takes. */
struct FSlateBaseNamedArgs
{
	// The fields carry an underscore because the plain names belong to the chaining setters.
	// Unless told otherwise, a widget is visible and enabled.
	TAttribute<EVisibility> _Visibility = EVisibility::Visible;
	TAttribute<bool> _IsEnabled = true;
	TAttribute<FText> _ToolTipText;
	FName _Tag;
};

// The widget's FArguments derives from this template and is named here as BaseArgsType, so the
// shared setters return the full type. That lets .Tag(...) be followed by an argument only that
// widget has.
template <typename InWidgetType>
struct TSlateBaseNamedArgs : public FSlateBaseNamedArgs
{
	using BaseArgsType = typename InWidgetType::FArguments;

	BaseArgsType& Visibility(TAttribute<EVisibility> InVisibility)
	{
		_Visibility = MoveTemp(InVisibility);
		return Self();
	}
	template <typename FunctorType>
	BaseArgsType& Visibility_Lambda(FunctorType&& InFunctor)
	{
		// The functor is stored as a getter, not called here, so visibility can change after the
		// widget is built.
		_Visibility = TAttribute<EVisibility>::Create(TAttribute<EVisibility>::FGetter::CreateLambda(Forward<FunctorType>(InFunctor)));
		return Self();
	}
	template <typename UserClass, typename MethodType>
	BaseArgsType& Visibility(UserClass* InUserObject, MethodType InFunc)
	{
		_Visibility = TAttribute<EVisibility>::Create(TAttribute<EVisibility>::FGetter::CreateSP(InUserObject, InFunc));
		return Self();
	}
	BaseArgsType& IsEnabled(TAttribute<bool> InIsEnabled)
	{
		_IsEnabled = MoveTemp(InIsEnabled);
		return Self();
	}
	template <typename FunctorType>
	BaseArgsType& IsEnabled_Lambda(FunctorType&& InFunctor)
	{
		_IsEnabled = TAttribute<bool>::Create(TAttribute<bool>::FGetter::CreateLambda(Forward<FunctorType>(InFunctor)));
		return Self();
	}
	BaseArgsType& ToolTipText(TAttribute<FText> InToolTipText)
	{
		_ToolTipText = MoveTemp(InToolTipText);
		return Self();
	}
	BaseArgsType& Tag(FName InTag)
	{
		_Tag = InTag;
		return Self();
	}

private:
	BaseArgsType& Self()
	{
		// Valid only because FArguments itself derives from this base.
		return *static_cast<BaseArgsType*>(this);
	}
};

// Ends at the head of the constructor, so the widget writes an optional initializer list and a
// body next, then its argument macros, then SLATE_END_ARGS to close the struct. For example:
// SLATE_BEGIN_ARGS(SFoo) : _Count(3) {} SLATE_ARGUMENT(int32, Count) SLATE_END_ARGS(). The public
// access stays in force after it.
#define SLATE_BEGIN_ARGS(InWidgetType) \
public: \
	struct FArguments : public TSlateBaseNamedArgs<InWidgetType> \
	{ \
		typedef FArguments WidgetArgsType; \
		typedef InWidgetType WidgetType; \
		FORCENOINLINE FArguments()

#define SLATE_END_ARGS() \
	} \
	;

// The field gets no initial value here, so a plain type such as int32 needs one in the
// constructor's initializer list.
#define SLATE_ARGUMENT(ArgType, ArgName) \
	ArgType _##ArgName; \
	WidgetArgsType& ArgName(ArgType InArg) \
	{ \
		_##ArgName = MoveTempIfPossible(InArg); \
		return *this; \
	}

// Keeps the pointer, not a copy, and sets no default; the initializer list after SLATE_BEGIN_ARGS
// is the place for one.
#define SLATE_STYLE_ARGUMENT(ArgType, ArgName) \
	const ArgType* _##ArgName; \
	WidgetArgsType& ArgName(const ArgType* InArg) \
	{ \
		_##ArgName = InArg; \
		return *this; \
	}

// An attribute takes a value or a getter. The _Raw form does not keep its object alive, so that
// object must outlive the binding, while the shared pointer forms hold it weakly. Trailing Vars
// are stored and handed to the function on each call. The enable_if admits the pointer form only
// for an object with a member function.
#define SLATE_ATTRIBUTE(AttrType, AttrName) \
	TAttribute<AttrType> _##AttrName; \
	WidgetArgsType& AttrName(TAttribute<AttrType> InAttribute) \
	{ \
		_##AttrName = MoveTemp(InAttribute); \
		return *this; \
	} \
	template <typename FunctorType> \
	WidgetArgsType& AttrName##_Lambda(FunctorType&& InFunctor) \
	{ \
		_##AttrName = TAttribute<AttrType>::Create(TAttribute<AttrType>::FGetter::CreateLambda(Forward<FunctorType>(InFunctor))); \
		return *this; \
	} \
	template <typename UserClass, typename MethodType, typename... VarTypes> \
	WidgetArgsType& AttrName##_Raw(UserClass* InUserObject, MethodType InFunc, VarTypes... Vars) \
	{ \
		_##AttrName = TAttribute<AttrType>::Create(TAttribute<AttrType>::FGetter::CreateRaw(InUserObject, InFunc, Vars...)); \
		return *this; \
	} \
	template <typename FuncPtrType, typename... VarTypes> \
	WidgetArgsType& AttrName##_Static(FuncPtrType InFunc, VarTypes... Vars) \
	{ \
		_##AttrName = TAttribute<AttrType>::Create(TAttribute<AttrType>::FGetter::CreateStatic(InFunc, Vars...)); \
		return *this; \
	} \
	template <typename UserClass, typename MethodType, typename... VarTypes> \
	std::enable_if_t<std::is_class_v<UserClass> && std::is_member_function_pointer_v<MethodType>, WidgetArgsType&> AttrName( \
		UserClass* InUserObject, MethodType InFunc, VarTypes... Vars) \
	{ \
		_##AttrName = TAttribute<AttrType>::Create(TAttribute<AttrType>::FGetter::CreateSP(InUserObject, InFunc, Vars...)); \
		return *this; \
	} \
	template <typename UserClass, ESPMode Mode, typename MethodType, typename... VarTypes> \
	WidgetArgsType& AttrName(const TSharedRef<UserClass, Mode>& InUserObject, MethodType InFunc, VarTypes... Vars) \
	{ \
		_##AttrName = TAttribute<AttrType>::Create(TAttribute<AttrType>::FGetter::CreateSP(InUserObject, InFunc, Vars...)); \
		return *this; \
	}

// Offers the same binding forms as SLATE_ATTRIBUTE, but for a delegate. Setting the event again
// replaces the earlier binding, so one handler is kept.
#define SLATE_EVENT(DelegateName, EventName) \
	DelegateName _##EventName; \
	WidgetArgsType& EventName(const DelegateName& InDelegate) \
	{ \
		_##EventName = InDelegate; \
		return *this; \
	} \
	template <typename FunctorType, typename... VarTypes> \
	WidgetArgsType& EventName##_Lambda(FunctorType&& InFunctor, VarTypes... Vars) \
	{ \
		_##EventName = DelegateName::CreateLambda(Forward<FunctorType>(InFunctor), Vars...); \
		return *this; \
	} \
	template <typename UserClass, typename MethodType, typename... VarTypes> \
	WidgetArgsType& EventName##_Raw(UserClass* InUserObject, MethodType InFunc, VarTypes... Vars) \
	{ \
		_##EventName = DelegateName::CreateRaw(InUserObject, InFunc, Vars...); \
		return *this; \
	} \
	template <typename FuncPtrType, typename... VarTypes> \
	WidgetArgsType& EventName##_Static(FuncPtrType InFunc, VarTypes... Vars) \
	{ \
		_##EventName = DelegateName::CreateStatic(InFunc, Vars...); \
		return *this; \
	} \
	template <typename UserClass, typename MethodType, typename... VarTypes> \
	std::enable_if_t<std::is_class_v<UserClass> && std::is_member_function_pointer_v<MethodType>, WidgetArgsType&> EventName( \
		UserClass* InUserObject, MethodType InFunc, VarTypes... Vars) \
	{ \
		_##EventName = DelegateName::CreateSP(InUserObject, InFunc, Vars...); \
		return *this; \
	} \
	template <typename UserClass, ESPMode Mode, typename MethodType, typename... VarTypes> \
	WidgetArgsType& EventName(const TSharedRef<UserClass, Mode>& InUserObject, MethodType InFunc, VarTypes... Vars) \
	{ \
		_##EventName = DelegateName::CreateSP(InUserObject, InFunc, Vars...); \
		return *this; \
	}

// Lets the child be written in brackets after the arguments. A second pair of brackets replaces
// the first child.
#define SLATE_DEFAULT_SLOT(DeclarationType, SlotName) \
	TAlwaysValidWidget _##SlotName; \
	DeclarationType& operator[](const TSharedRef<SWidget>& InChild) \
	{ \
		_##SlotName.Widget = InChild; \
		return *this; \
	}

#define SLATE_NAMED_SLOT(DeclarationType, SlotName) \
	TAlwaysValidWidget _##SlotName; \
	DeclarationType& SlotName(const TSharedRef<SWidget>& InChild) \
	{ \
		_##SlotName.Widget = InChild; \
		return *this; \
	}

// Slot arguments own their slot through a unique pointer and cannot be copied, so both overloads
// move. The lvalue one is needed because chained setters return a reference: Slot().Padding(4) is
// an lvalue, a bare Slot() is not. Slots keep the order in which they are added.
#define SLATE_SLOT_ARGUMENT(SlotType, SlotName) \
	TArray<typename SlotType::FSlotArguments> _##SlotName; \
	WidgetArgsType& operator+(typename SlotType::FSlotArguments& SlotToAdd) \
	{ \
		_##SlotName.Add(MoveTemp(SlotToAdd)); \
		return *this; \
	} \
	WidgetArgsType& operator+(typename SlotType::FSlotArguments&& SlotToAdd) \
	{ \
		_##SlotName.Add(MoveTemp(SlotToAdd)); \
		return *this; \
	}

namespace RequiredArgs
{
	/** The arguments written inside SNew's parentheses after the type, passed on to Construct. */
	template <typename... ArgTypes>
	struct TRequiredArgs
	{
		std::tuple<ArgTypes...> Values;

		template <typename WidgetType>
		void CallConstruct(const TSharedRef<WidgetType>& OnWidget, const typename WidgetType::FArguments& WithNamedArgs)
		{
			// Unpacks the tuple behind the named arguments: SNew(SFoo, 3, Name) ends in
			// Construct(InArgs, 3, Name). The values arrive as lvalues, so Construct cannot take
			// them by rvalue reference.
			std::apply([&](auto&... Args) { OnWidget->Construct(WithNamedArgs, Args...); }, Values);
		}
	};

	// Decay makes the tuple hold values instead of references; a string literal becomes a pointer.
	template <typename... ArgTypes>
	TRequiredArgs<std::decay_t<ArgTypes>...> MakeRequiredArgs(ArgTypes&&... Args)
	{
		return TRequiredArgs<std::decay_t<ArgTypes>...>{std::tuple<std::decay_t<ArgTypes>...>(Forward<ArgTypes>(Args)...)};
	}
}

/** One widget being declared: made at once, constructed by operator<<= with its named arguments. */
template <typename WidgetType, typename RequiredArgsPayloadType>
struct TSlateDecl
{
	TSlateDecl(const ANSICHAR* InType, const ANSICHAR* InFile, int32 OnLine, RequiredArgsPayloadType&& InRequiredArgs)
		: Widget(MakeShared<WidgetType>()), RequiredArgs(MoveTemp(InRequiredArgs))
	{
		Widget->SetDebugInfo(InType, InFile, OnLine, sizeof(WidgetType));
	}

	// Runs before Construct, so the variable is already set while the widget builds itself. The
	// result stays an rvalue because operator<<= accepts nothing else.
	template <typename ExposeAsWidgetType>
	TSlateDecl&& Expose(TSharedPtr<ExposeAsWidgetType>& OutVarToInit) &&
	{
		OutVarToInit = Widget;
		return MoveTemp(*this);
	}
	// The variable must already refer to some widget, as a shared reference has no empty state.
	template <typename ExposeAsWidgetType>
	TSlateDecl&& Expose(TSharedRef<ExposeAsWidgetType>& OutVarToInit) &&
	{
		OutVarToInit = Widget;
		return MoveTemp(*this);
	}
	template <typename ExposeAsWidgetType>
	TSlateDecl&& Expose(TWeakPtr<ExposeAsWidgetType>& OutVarToInit) &&
	{
		OutVarToInit = Widget;
		return MoveTemp(*this);
	}

	// Construction is a separate step from creation so that a shared pointer already owns the
	// widget when Construct runs, which bindings to (this, &Method) rely on. SWidgetConstruct goes
	// first, so Construct can build on what it did.
	TSharedRef<WidgetType> operator<<=(const typename WidgetType::FArguments& InArgs) &&
	{
		Widget->SWidgetConstruct(InArgs);
		RequiredArgs.CallConstruct(Widget, InArgs);
		return Widget;
	}

	TSharedRef<WidgetType> Widget;
	RequiredArgsPayloadType RequiredArgs;
};

// The payload type is deduced, so the macros need to name only the widget type.
template <typename WidgetType, typename RequiredArgsPayloadType>
TSlateDecl<WidgetType, RequiredArgsPayloadType> MakeTDecl(const ANSICHAR* InType, const ANSICHAR* InFile, int32 OnLine, RequiredArgsPayloadType&& InRequiredArgs)
{
	return TSlateDecl<WidgetType, RequiredArgsPayloadType>(InType, InFile, OnLine, Forward<RequiredArgsPayloadType>(InRequiredArgs));
}

#define TYPENAME_OUTSIDE_TEMPLATE typename

// The macro ends in FArguments(), so the setters, brackets and + slots written after it act on the
// arguments. They bind tighter than <<=, which therefore receives the finished set. C++17 also
// evaluates the right side first, so nested child widgets are built before this one is made.
#define SNew(WidgetType, ...) \
	MakeTDecl<WidgetType>(#WidgetType, __FILE__, __LINE__, RequiredArgs::MakeRequiredArgs(__VA_ARGS__)) <<= TYPENAME_OUTSIDE_TEMPLATE WidgetType::FArguments()

// As the arguments are evaluated first, an expression among them that reads ExposeAs still sees
// its old value; a lambda called later sees the new widget.
#define SAssignNew(ExposeAs, WidgetType, ...) \
	MakeTDecl<WidgetType>(#WidgetType, __FILE__, __LINE__, RequiredArgs::MakeRequiredArgs(__VA_ARGS__)).Expose(ExposeAs) <<= \
		TYPENAME_OUTSIDE_TEMPLATE WidgetType::FArguments()
