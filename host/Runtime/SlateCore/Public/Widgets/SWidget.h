// SWidget: the base of every widget. Widgets are owned by shared pointers (made by SNew), keep their
// arguments as attributes, and are visited by the application's paint pass, which evaluates every
// attribute of every widget it reaches, as the engine's painting does.
#pragma once

#include "CoreMinimal.h"
#include "Layout/Visibility.h"
#include "Misc/Attribute.h"

struct FSlateBaseNamedArgs;

class SLATECORE_API SWidget : public TSharedFromThis<SWidget>
{
public:
	SWidget();
	virtual ~SWidget();

	SWidget(const SWidget&) = delete;
	SWidget& operator=(const SWidget&) = delete;

	/** Applies the arguments every widget takes (visibility, enabled state, tooltip, tag); SNew calls it before Construct. */
	void SWidgetConstruct(const FSlateBaseNamedArgs& Args);
	/** Records the widget's type and where it was made (SNew). */
	void SetDebugInfo(const ANSICHAR* InType, const ANSICHAR* InFile, int32 OnLine, size_t InAllocSize);

	EVisibility GetVisibility() const
	{
		return Visibility.Get();
	}
	virtual void SetVisibility(TAttribute<EVisibility> InVisibility)
	{
		Visibility = MoveTemp(InVisibility);
	}
	/** Enabled when its own state says so and every parent is enabled. */
	bool IsEnabled() const;
	void SetEnabled(TAttribute<bool> InEnabledState)
	{
		EnabledState = MoveTemp(InEnabledState);
	}
	void SetToolTipText(const TAttribute<FText>& InToolTipText)
	{
		ToolTipText = InToolTipText;
	}
	FText GetToolTipText() const
	{
		return ToolTipText.Get();
	}
	FName GetTag() const
	{
		return Tag;
	}
	/** The widget's type as written in SNew ("SButton", "SSpinBox<float>"). */
	FName GetType() const
	{
		return TypeOfWidget;
	}
	FString GetTypeAsString() const
	{
		return TypeOfWidget.ToString();
	}
	FString GetReadableLocation() const;

	bool IsHovered() const
	{
		return bIsHovered;
	}
	/** True while this widget has keyboard focus (see FSlateApplication::SetKeyboardFocus). */
	bool HasKeyboardFocus() const;
	/** True while this widget or one below it has keyboard focus. */
	bool HasFocusedDescendants() const;
	/** True while this widget or one below it has keyboard focus. */
	bool HasAnyUserFocusOrFocusedDescendants() const
	{
		return HasKeyboardFocus() || HasFocusedDescendants();
	}

	TSharedPtr<SWidget> GetParentWidget() const
	{
		return ParentWidgetPtr.Pin();
	}
	void AssignParentWidget(TSharedPtr<SWidget> InParent)
	{
		ParentWidgetPtr = InParent;
	}

	// ---- Host: the headless widget tree (used by the application's paint pass, the test driver and snapshots)

	/**
	 * Host: the widget's children. With bAllChildren false only those the paint pass visits (a widget
	 * switcher's active page, a list's generated rows); with true every child made (all pages).
	 */
	virtual void HostGetChildren(TArray<TSharedRef<SWidget>>& OutChildren, bool bAllChildren) const;
	/** Host: one paint of this widget: evaluates its attributes (the paint pass then visits the children). */
	virtual void HostPaint();
	/** Host: the mouse is over the widget (buttons, rows and text boxes draw hovered brushes). */
	void HostSetHovered(bool bInHovered)
	{
		bIsHovered = bInHovered;
	}
	/** Host: how many paint passes reached this widget. */
	int32 HostGetPaintCount() const
	{
		return PaintCount;
	}

protected:
	TAttribute<EVisibility> Visibility;
	TAttribute<bool> EnabledState;
	TAttribute<FText> ToolTipText;
	FName Tag;
	FName TypeOfWidget;
	FString CreatedInLocation;
	TWeakPtr<SWidget> ParentWidgetPtr;
	bool bIsHovered = false;
	int32 PaintCount = 0;
};
