// Borders, boxes, widget switchers and scroll boxes.
#include "Widgets/Layout/SBorder.h"
#include "Widgets/Layout/SBox.h"
#include "Widgets/Layout/SScrollBox.h"
#include "Widgets/Layout/SWidgetSwitcher.h"

// Borders and boxes wrap one child in a slot, while switchers and scroll boxes own a list of slots
// taken from their arguments. The paint pass asks each widget for its children after painting it,
// so what HostGetChildren reports decides what is painted below. Painting itself only evaluates
// attributes, so that bound getters run.
SBorder::SBorder() = default;
SBorder::~SBorder() = default;

void SBorder::Construct(const FArguments& InArgs)
{
	BorderImage = InArgs._BorderImage;
	BorderBackgroundColor = InArgs._BorderBackgroundColor;
	ColorAndOpacityAttribute = InArgs._ColorAndOpacity;
	ForegroundColorAttribute = InArgs._ForegroundColor;
	// Read once at construction, so later changes of a bound value are not seen.
	bShowDisabledEffect = InArgs._ShowEffectWhenDisabled.Get();
	ChildSlot.SetPadding(InArgs._Padding);
	ChildSlot.SetHorizontalAlignment(InArgs._HAlign);
	ChildSlot.SetVerticalAlignment(InArgs._VAlign);
	ChildSlot.AttachWidget(InArgs._Content.Widget);
}

void SBorder::SetContent(TSharedRef<SWidget> InContent)
{
	ChildSlot.AttachWidget(InContent);
}

const TSharedRef<SWidget>& SBorder::GetContent() const
{
	return ChildSlot.GetWidget();
}

void SBorder::ClearContent()
{
	ChildSlot.DetachWidget();
}

// The results are dropped; each call only runs the getter that may be bound to it.
void SBorder::HostPaint()
{
	SCompoundWidget::HostPaint();
	BorderImage.Get();
	BorderBackgroundColor.Get();
	ChildSlot.GetPadding();
	ForegroundColorAttribute.Get();
}

SBox::SBox() = default;
SBox::~SBox() = default;

void SBox::Construct(const FArguments& InArgs)
{
	WidthOverride = InArgs._WidthOverride;
	HeightOverride = InArgs._HeightOverride;
	MinDesiredWidth = InArgs._MinDesiredWidth;
	MinDesiredHeight = InArgs._MinDesiredHeight;
	MaxDesiredWidth = InArgs._MaxDesiredWidth;
	MaxDesiredHeight = InArgs._MaxDesiredHeight;
	ChildSlot.SetPadding(InArgs._Padding);
	ChildSlot.SetHorizontalAlignment(InArgs._HAlign);
	ChildSlot.SetVerticalAlignment(InArgs._VAlign);
	ChildSlot.AttachWidget(InArgs._Content.Widget);
}

void SBox::SetContent(const TSharedRef<SWidget>& InContent)
{
	ChildSlot.AttachWidget(InContent);
}

// Reports whatever the slot holds, with no check for an empty box.
void SBox::HostGetChildren(TArray<TSharedRef<SWidget>>& OutChildren, bool bAllChildren) const
{
	(void)bAllChildren;
	OutChildren.Add(ChildSlot.GetWidget());
}

// The minimum and maximum sizes are not evaluated here, only the two overrides and the padding.
void SBox::HostPaint()
{
	SPanel::HostPaint();
	WidthOverride.Get();
	HeightOverride.Get();
	ChildSlot.GetPadding();
}

SWidgetSwitcher::SWidgetSwitcher() = default;
SWidgetSwitcher::~SWidgetSwitcher() = default;

void SWidgetSwitcher::Construct(const FArguments& InArgs)
{
	// StealSlot takes the slot out of the arguments, which needs the const removed. The same
	// arguments cannot fill a second switcher.
	for (FSlot::FSlotArguments& Args : const_cast<TArray<FSlot::FSlotArguments>&>(InArgs._Slots))
	{
		AllChildren.Add(Args.StealSlot());
	}
	WidgetIndex = InArgs._WidgetIndex;
}

// Null when the index is out of range, for example in a switcher without slots.
TSharedPtr<SWidget> SWidgetSwitcher::GetActiveWidget() const
{
	return GetWidget(WidgetIndex.Get());
}

TSharedPtr<SWidget> SWidgetSwitcher::GetWidget(int32 SlotIndex) const
{
	// With three slots, 0 to 2 are valid; -1 and 3 give null instead of reaching past the list.
	if (SlotIndex >= 0 && SlotIndex < AllChildren.Num())
	{
		return AllChildren.GetChildAt(SlotIndex);
	}
	return nullptr;
}

void SWidgetSwitcher::SetActiveWidget(TSharedRef<SWidget> Widget)
{
	for (int32 Index = 0; Index < AllChildren.Num(); ++Index)
	{
		// Compares identity, so the very widget placed in a slot must be passed. If none matches,
		// the active index stays as it was.
		if (AllChildren.GetChildAt(Index) == Widget)
		{
			// Assigning a plain number replaces a binding, so the switcher no longer follows the
			// getter it was built with.
			WidgetIndex = Index;
			return;
		}
	}
}

// Painting passes false and so reaches the active page only; bindings on the other pages are not
// evaluated. Passing true lists every page in slot order.
void SWidgetSwitcher::HostGetChildren(TArray<TSharedRef<SWidget>>& OutChildren, bool bAllChildren) const
{
	if (bAllChildren)
	{
		for (int32 Index = 0; Index < AllChildren.Num(); ++Index)
		{
			OutChildren.Add(AllChildren.GetChildAt(Index));
		}
		return;
	}
	if (TSharedPtr<SWidget> Active = GetActiveWidget())
	{
		OutChildren.Add(Active.ToSharedRef());
	}
}

void SWidgetSwitcher::HostPaint()
{
	SPanel::HostPaint();
	WidgetIndex.Get();
}

SScrollBox::SScrollBox() = default;
SScrollBox::~SScrollBox() = default;

void SScrollBox::Construct(const FArguments& InArgs)
{
	Orientation = InArgs._Orientation;
	// The slots are moved out of the arguments as in the switcher, keeping their order.
	for (FSlot::FSlotArguments& Args : const_cast<TArray<FSlot::FSlotArguments>&>(InArgs._Slots))
	{
		Children.Add(Args.StealSlot());
	}
}

// Every child is reported whatever the scroll position, so all are offered for painting.
void SScrollBox::HostGetChildren(TArray<TSharedRef<SWidget>>& OutChildren, bool bAllChildren) const
{
	(void)bAllChildren;
	for (int32 Index = 0; Index < Children.Num(); ++Index)
	{
		OutChildren.Add(Children.GetChildAt(Index));
	}
}
