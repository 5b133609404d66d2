// Slots: the place of one child in a widget, with the space around it and its alignment.
#pragma once

#include "CoreMinimal.h"
#include "Layout/Margin.h"
#include "Types/SlateEnums.h"
#include "Widgets/SNullWidget.h"
#include "Widgets/SWidget.h"

#include <memory>

/** One child of a widget. */
class SLATECORE_API FSlotBase
{
public:
	FSlotBase();
	virtual ~FSlotBase();

	const TSharedRef<SWidget>& GetWidget() const
	{
		return Widget;
	}
	void AttachWidget(const TSharedRef<SWidget>& InWidget)
	{
		Widget = InWidget;
	}
	void DetachWidget()
	{
		Widget = SNullWidget::NullWidget;
	}

private:
	TSharedRef<SWidget> Widget;
};

/** A slot with padding and alignment (the slot of compound widgets, borders, boxes and most panels). */
class SLATECORE_API FAlignedSlot : public FSlotBase
{
public:
	FMargin GetPadding() const
	{
		return SlotPadding.Get();
	}
	void SetPadding(TAttribute<FMargin> InPadding)
	{
		SlotPadding = MoveTemp(InPadding);
	}
	EHorizontalAlignment GetHorizontalAlignment() const
	{
		return HAlignment;
	}
	EVerticalAlignment GetVerticalAlignment() const
	{
		return VAlignment;
	}
	void SetHorizontalAlignment(EHorizontalAlignment InAlignment)
	{
		HAlignment = InAlignment;
	}
	void SetVerticalAlignment(EVerticalAlignment InAlignment)
	{
		VAlignment = InAlignment;
	}

	TAttribute<FMargin> SlotPadding = FMargin(0.0f);
	EHorizontalAlignment HAlignment = HAlign_Fill;
	EVerticalAlignment VAlignment = VAlign_Fill;
};

/**
 * The arguments of one slot as written in the declarative syntax: "+ SVerticalBox::Slot().AutoHeight()
 * .Padding(0, 8, 0, 0) [ Child ]". It owns the slot until the panel takes it.
 */
template <typename SlotType, typename ArgumentsType>
struct TSlotArgumentsBase
{
	TSlotArgumentsBase() : Slot(std::make_unique<SlotType>()) {}
	TSlotArgumentsBase(TSlotArgumentsBase&&) = default;
	TSlotArgumentsBase& operator=(TSlotArgumentsBase&&) = default;

	ArgumentsType& operator[](const TSharedRef<SWidget>& InChildWidget)
	{
		Slot->AttachWidget(InChildWidget);
		return Me();
	}
	ArgumentsType& Expose(SlotType*& OutVarToInit)
	{
		OutVarToInit = Slot.get();
		return Me();
	}

	ArgumentsType& Padding(TAttribute<FMargin> InPadding)
	{
		Slot->SlotPadding = MoveTemp(InPadding);
		return Me();
	}
	ArgumentsType& Padding(float Uniform)
	{
		return Padding(TAttribute<FMargin>(FMargin(Uniform)));
	}
	ArgumentsType& Padding(float Horizontal, float Vertical)
	{
		return Padding(TAttribute<FMargin>(FMargin(Horizontal, Vertical)));
	}
	ArgumentsType& Padding(float Left, float Top, float Right, float Bottom)
	{
		return Padding(TAttribute<FMargin>(FMargin(Left, Top, Right, Bottom)));
	}
	ArgumentsType& HAlign(EHorizontalAlignment InHAlignment)
	{
		Slot->HAlignment = InHAlignment;
		return Me();
	}
	ArgumentsType& VAlign(EVerticalAlignment InVAlignment)
	{
		Slot->VAlignment = InVAlignment;
		return Me();
	}

	/** The panel takes the slot out of its arguments. */
	std::unique_ptr<SlotType> StealSlot()
	{
		return MoveTemp(Slot);
	}

protected:
	ArgumentsType& Me()
	{
		return static_cast<ArgumentsType&>(*this);
	}
	SlotType& GetSlot()
	{
		return *Slot;
	}

	std::unique_ptr<SlotType> Slot;
};

/** An ordered list of slots owned by a panel. */
template <typename SlotType>
class TPanelChildren
{
public:
	int32 Num() const
	{
		return Slots.Num();
	}
	SlotType& operator[](int32 Index)
	{
		return *Slots[Index];
	}
	const SlotType& operator[](int32 Index) const
	{
		return *Slots[Index];
	}
	SlotType& Add(std::unique_ptr<SlotType> InSlot)
	{
		Slots.Add(TSharedPtr<SlotType>(InSlot.release()));
		return *Slots.Last();
	}
	void RemoveAt(int32 Index)
	{
		Slots.RemoveAt(Index);
	}
	void Empty()
	{
		Slots.Empty();
	}
	TSharedRef<SWidget> GetChildAt(int32 Index) const
	{
		return Slots[Index]->GetWidget();
	}

private:
	TArray<TSharedPtr<SlotType>> Slots;
};

/** The one child slot of a compound widget: "ChildSlot [ Content ]" or "ChildSlot.Padding(4) [ Content ]". */
class SLATECORE_API FSimpleSlot : public FAlignedSlot
{
public:
	FSimpleSlot& operator[](const TSharedRef<SWidget>& InChildWidget)
	{
		AttachWidget(InChildWidget);
		return *this;
	}
	FSimpleSlot& Padding(TAttribute<FMargin> InPadding)
	{
		SlotPadding = MoveTemp(InPadding);
		return *this;
	}
	FSimpleSlot& HAlign(EHorizontalAlignment InHAlignment)
	{
		HAlignment = InHAlignment;
		return *this;
	}
	FSimpleSlot& VAlign(EVerticalAlignment InVAlignment)
	{
		VAlignment = InVAlignment;
		return *this;
	}
};
