// SBox: one child with fixed or minimum sizes, padding and alignment.
#pragma once

#include "CoreMinimal.h"
#include "Types/SlateStructs.h"
#include "Widgets/DeclarativeSyntaxSupport.h"
#include "Widgets/SPanel.h"

// Panel around a single child slot that stores size constraints as attributes beside it. Padding
// goes straight to the slot, while width and height overrides and the minimum and maximum desired
// sizes stay in the box. The override setters replace the whole attribute, binding included, and
// the Host getters evaluate on each call, so a bound size is current when read.
class SLATE_API SBox : public SPanel
{
public:
	// Padding starts at zero, so by default the box adds no space around its child. The size
	// arguments get no initial value in this list; a size applies only when the caller supplies
	// one.
	SLATE_BEGIN_ARGS(SBox) : _HAlign(HAlign_Fill), _VAlign(VAlign_Fill), _Padding(0.0f) {}
	SLATE_DEFAULT_SLOT(FArguments, Content)
	SLATE_ARGUMENT(EHorizontalAlignment, HAlign)
	SLATE_ARGUMENT(EVerticalAlignment, VAlign)
	SLATE_ATTRIBUTE(FMargin, Padding)
	SLATE_ATTRIBUTE(FOptionalSize, WidthOverride)
	SLATE_ATTRIBUTE(FOptionalSize, HeightOverride)
	SLATE_ATTRIBUTE(FOptionalSize, MinDesiredWidth)
	SLATE_ATTRIBUTE(FOptionalSize, MinDesiredHeight)
	SLATE_ATTRIBUTE(FOptionalSize, MaxDesiredWidth)
	SLATE_ATTRIBUTE(FOptionalSize, MaxDesiredHeight)
	SLATE_END_ARGS()

	SBox();
	virtual ~SBox() override;

	void Construct(const FArguments& InArgs);

	void SetContent(const TSharedRef<SWidget>& InContent);
	void SetWidthOverride(TAttribute<FOptionalSize> InWidthOverride)
	{
		WidthOverride = MoveTemp(InWidthOverride);
	}
	void SetHeightOverride(TAttribute<FOptionalSize> InHeightOverride)
	{
		HeightOverride = MoveTemp(InHeightOverride);
	}
	void SetPadding(TAttribute<FMargin> InPadding)
	{
		ChildSlot.SetPadding(MoveTemp(InPadding));
	}

	/** Host: the evaluated size overrides and the child slot. */
	FOptionalSize HostGetWidthOverride() const
	{
		// An FOptionalSize can be unset, which is different from a size of 0, so test it before
		// using the number.
		return WidthOverride.Get();
	}
	FOptionalSize HostGetHeightOverride() const
	{
		return HeightOverride.Get();
	}
	FOptionalSize HostGetMinDesiredWidth() const
	{
		return MinDesiredWidth.Get();
	}
	FOptionalSize HostGetMinDesiredHeight() const
	{
		return MinDesiredHeight.Get();
	}
	const FSimpleSlot& HostGetChildSlot() const
	{
		return ChildSlot;
	}
	virtual void HostGetChildren(TArray<TSharedRef<SWidget>>& OutChildren, bool bAllChildren) const override;
	virtual void HostPaint() override;

protected:
	FSimpleSlot ChildSlot;
	TAttribute<FOptionalSize> WidthOverride;
	TAttribute<FOptionalSize> HeightOverride;
	TAttribute<FOptionalSize> MinDesiredWidth;
	TAttribute<FOptionalSize> MinDesiredHeight;
	TAttribute<FOptionalSize> MaxDesiredWidth;
	TAttribute<FOptionalSize> MaxDesiredHeight;
};
