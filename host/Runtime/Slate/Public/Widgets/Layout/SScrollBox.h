// SScrollBox: a column (or row) of slots that scrolls when it is longer than its space.
#pragma once

#include "CoreMinimal.h"
#include "Layout/Children.h"
#include "Styling/SlateTypes.h"
#include "Widgets/DeclarativeSyntaxSupport.h"
#include "Widgets/SPanel.h"

// Panel that owns an ordered list of slots and lays them along one orientation, vertical by
// default. Callers describe each child with Slot(), pass the results in the declarative arguments,
// and can then read the slots back by index.
class SLATE_API SScrollBox : public SPanel
{
public:
	class FSlot : public FAlignedSlot
	{
	public:
		// Names itself as the second template argument so that the base can work with this exact
		// type in chained calls.
		struct FSlotArguments : public TSlotArgumentsBase<FSlot, FSlotArguments>
		{
		};
	};

	static FSlot::FSlotArguments Slot()
	{
		return FSlot::FSlotArguments();
	}

	SLATE_BEGIN_ARGS(SScrollBox) : _Style(&FScrollBoxStyle::GetDefault()), _Orientation(Orient_Vertical), _ScrollBarVisibility(EVisibility::Visible) {}
	SLATE_SLOT_ARGUMENT(FSlot, Slots)
	SLATE_STYLE_ARGUMENT(FScrollBoxStyle, Style)
	SLATE_ARGUMENT(EOrientation, Orientation)
	SLATE_ARGUMENT(EVisibility, ScrollBarVisibility)
	SLATE_END_ARGS()

	SScrollBox();
	virtual ~SScrollBox() override;

	void Construct(const FArguments& InArgs);

	EOrientation GetOrientation() const
	{
		return Orientation;
	}
	int32 NumSlots() const
	{
		return Children.Num();
	}
	// SlotIndex must be from 0 to NumSlots() - 1: with three slots, 0 to 2.
	const FSlot& HostGetSlot(int32 SlotIndex) const
	{
		return Children[SlotIndex];
	}
	virtual void HostGetChildren(TArray<TSharedRef<SWidget>>& OutChildren, bool bAllChildren) const override;

private:
	TPanelChildren<FSlot> Children;
	EOrientation Orientation = Orient_Vertical;
};
