// SWidgetSwitcher: shows one of its slots, chosen by an index attribute (read again at every paint).
#pragma once

#include "CoreMinimal.h"
#include "Layout/Children.h"
#include "Widgets/DeclarativeSyntaxSupport.h"
#include "Widgets/SPanel.h"

class SLATE_API SWidgetSwitcher : public SPanel
{
public:
	class FSlot : public FAlignedSlot
	{
	public:
		struct FSlotArguments : public TSlotArgumentsBase<FSlot, FSlotArguments>
		{
		};
	};

	static FSlot::FSlotArguments Slot()
	{
		return FSlot::FSlotArguments();
	}

	SLATE_BEGIN_ARGS(SWidgetSwitcher) : _WidgetIndex(0) {}
	SLATE_SLOT_ARGUMENT(FSlot, Slots)
	SLATE_ATTRIBUTE(int32, WidgetIndex)
	SLATE_END_ARGS()

	SWidgetSwitcher();
	virtual ~SWidgetSwitcher() override;

	void Construct(const FArguments& InArgs);

	int32 GetActiveWidgetIndex() const
	{
		return WidgetIndex.Get();
	}
	/** The shown widget; null when the index is outside the slots. */
	TSharedPtr<SWidget> GetActiveWidget() const;
	TSharedPtr<SWidget> GetWidget(int32 SlotIndex) const;
	int32 GetNumWidgets() const
	{
		return AllChildren.Num();
	}
	void SetActiveWidgetIndex(int32 Index)
	{
		WidgetIndex = Index;
	}
	void SetActiveWidget(TSharedRef<SWidget> Widget);

	const FSlot& HostGetSlot(int32 SlotIndex) const
	{
		return AllChildren[SlotIndex];
	}
	/** Host: the paint pass visits the shown page only; all pages with bAllChildren. */
	virtual void HostGetChildren(TArray<TSharedRef<SWidget>>& OutChildren, bool bAllChildren) const override;
	virtual void HostPaint() override;

private:
	TPanelChildren<FSlot> AllChildren;
	TAttribute<int32> WidgetIndex;
};
