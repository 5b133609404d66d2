// The widget base, the null widget, compound widgets and box panels.
#include "Widgets/SBoxPanel.h"
#include "Widgets/SCompoundWidget.h"
#include "Widgets/SLeafWidget.h"
#include "Widgets/SNullWidget.h"
#include "Widgets/SPanel.h"
#include "Widgets/SWidget.h"

namespace
{
	/** The widget with keyboard focus; set through FSlateApplication (Slate), read by every widget. */
	TWeakPtr<SWidget>& FocusedWidget()
	{
		// Weak, so having focus does not keep a widget alive; once it is destroyed, Pin gives null
		// and nothing has focus.
		static TWeakPtr<SWidget> Focused;
		return Focused;
	}

	class SNullWidgetContent : public SLeafWidget
	{
	public:
		SNullWidgetContent()
		{
			// Set by hand because MakeShared, used below, does not call SetDebugInfo.
			TypeOfWidget = FName(TEXT("SNullWidget"));
			Visibility = EVisibility::SelfHitTestInvisible;
		}
	};
}

namespace UE::Slate::Private
{
	SLATECORE_API void SetFocusedWidget(const TSharedPtr<SWidget>& InWidget)
	{
		FocusedWidget() = InWidget;
	}
	SLATECORE_API TSharedPtr<SWidget> GetFocusedWidget()
	{
		return FocusedWidget().Pin();
	}
}

// One shared instance fills every new slot (see FSlotBase), so an empty slot still holds a widget
// and tree walks need no null check.
TSharedRef<SWidget> SNullWidget::NullWidget = MakeShared<SNullWidgetContent>();

const EVisibility EVisibility::Visible(EVisibility::VIS_Visible);
const EVisibility EVisibility::Collapsed(EVisibility::VIS_Collapsed);
const EVisibility EVisibility::Hidden(EVisibility::VIS_Hidden);
const EVisibility EVisibility::HitTestInvisible(EVisibility::VIS_HitTestInvisible);
const EVisibility EVisibility::SelfHitTestInvisible(EVisibility::VIS_SelfHitTestInvisible);
const EVisibility EVisibility::All(EVisibility::VIS_All);

FString EVisibility::ToString() const
{
	switch (Value)
	{
	case VIS_Visible:
		return TEXT("Visible");
	case VIS_Collapsed:
		return TEXT("Collapsed");
	case VIS_Hidden:
		return TEXT("Hidden");
	case VIS_HitTestInvisible:
		return TEXT("HitTestInvisible");
	case VIS_SelfHitTestInvisible:
		return TEXT("SelfHitTestInvisible");
	// Covers VIS_All, the value without a case of its own.
	default:
		return TEXT("All");
	}
}

SWidget::SWidget() : Visibility(EVisibility::Visible), EnabledState(true) {}

SWidget::~SWidget() = default;

void SWidget::SWidgetConstruct(const FSlateBaseNamedArgs& Args)
{
	// Attributes are copied with their bindings, so bound values are still read live afterwards.
	Visibility = Args._Visibility;
	EnabledState = Args._IsEnabled;
	ToolTipText = Args._ToolTipText;
	Tag = Args._Tag;
}

void SWidget::SetDebugInfo(const ANSICHAR* InType, const ANSICHAR* InFile, int32 OnLine, size_t InAllocSize)
{
	(void)InAllocSize;
	TypeOfWidget = FName(UTF8_TO_TCHAR(InType));
	CreatedInLocation = FString::Printf(TEXT("%s(%d)"), UTF8_TO_TCHAR(InFile), OnLine);
}

FString SWidget::GetReadableLocation() const
{
	return CreatedInLocation;
}

bool SWidget::IsEnabled() const
{
	return EnabledState.Get();
}

bool SWidget::HasKeyboardFocus() const
{
	// With no focus the pinned pointer is null, which never equals this.
	return FocusedWidget().Pin().Get() == this;
}

bool SWidget::HasFocusedDescendants() const
{
	const TSharedPtr<SWidget> Focused = FocusedWidget().Pin();
	// A widget is not its own descendant, so focus on this widget itself gives false.
	if (!Focused.IsValid() || Focused.Get() == this)
	{
		return false;
	}
	TArray<TSharedRef<SWidget>> Pending;
	HostGetChildren(Pending, true);
	// Walks the tree with a stack instead of recursion. With children A and B, and focused C
	// inside B, it pops B, adds C, then pops C and returns true without visiting A.
	while (Pending.Num() > 0)
	{
		TSharedRef<SWidget> Child = Pending.Pop();
		if (&Child.Get() == Focused.Get())
		{
			return true;
		}
		// Relies on HostGetChildren appending to the array; an override that cleared it would lose
		// the branches still waiting.
		Child->HostGetChildren(Pending, true);
	}
	return false;
}

// Reports no children. A widget that has some must override this, or the focus search will not see
// below it.
void SWidget::HostGetChildren(TArray<TSharedRef<SWidget>>& OutChildren, bool bAllChildren) const
{
	(void)OutChildren;
	(void)bAllChildren;
}

void SWidget::HostPaint()
{
	++PaintCount;
	// The results are dropped; the reads make bound attributes evaluate at each paint.
	Visibility.Get();
	EnabledState.Get();
}

SLeafWidget::~SLeafWidget() = default;
SPanel::~SPanel() = default;

SCompoundWidget::SCompoundWidget() = default;
SCompoundWidget::~SCompoundWidget() = default;

void SCompoundWidget::HostGetChildren(TArray<TSharedRef<SWidget>>& OutChildren, bool bAllChildren) const
{
	(void)bAllChildren;
	// Always adds one entry, the null widget when no content was set.
	OutChildren.Add(ChildSlot.GetWidget());
}

FSlotBase::FSlotBase() : Widget(SNullWidget::NullWidget) {}
FSlotBase::~FSlotBase() = default;

void SBoxPanel::HostGetChildren(TArray<TSharedRef<SWidget>>& OutChildren, bool bAllChildren) const
{
	(void)bAllChildren;
	// Children are reported in slot order.
	for (int32 Index = 0; Index < Children.Num(); ++Index)
	{
		OutChildren.Add(Children.GetChildAt(Index));
	}
}

void SHorizontalBox::Construct(const FArguments& InArgs)
{
	AddSlotsFrom(InArgs._Slots);
}

void SVerticalBox::Construct(const FArguments& InArgs)
{
	AddSlotsFrom(InArgs._Slots);
}
