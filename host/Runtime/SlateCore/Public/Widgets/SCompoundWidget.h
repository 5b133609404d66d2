// SCompoundWidget: a widget made of one child slot, filled by its Construct ("ChildSlot [ ... ]").
#pragma once

#include "CoreMinimal.h"
#include "Layout/Children.h"
#include "Styling/SlateColor.h"
#include "Widgets/DeclarativeSyntaxSupport.h"
#include "Widgets/SWidget.h"

class SLATECORE_API SCompoundWidget : public SWidget
{
public:
	virtual ~SCompoundWidget() override;

	virtual void HostGetChildren(TArray<TSharedRef<SWidget>>& OutChildren, bool bAllChildren) const override;

	/** Host: the one child slot (padding and alignment of the content). */
	const FSimpleSlot& HostGetChildSlot() const
	{
		return ChildSlot;
	}

	FLinearColor GetColorAndOpacity() const
	{
		return ColorAndOpacityAttribute.Get();
	}
	void SetColorAndOpacity(const TAttribute<FLinearColor>& InColorAndOpacity)
	{
		ColorAndOpacityAttribute = InColorAndOpacity;
	}
	void SetForegroundColor(const TAttribute<FSlateColor>& InForegroundColor)
	{
		ForegroundColorAttribute = InForegroundColor;
	}
	FSlateColor GetForegroundColor() const
	{
		return ForegroundColorAttribute.Get();
	}

protected:
	SCompoundWidget();

	FSimpleSlot ChildSlot;
	TAttribute<FLinearColor> ColorAndOpacityAttribute = FLinearColor::White;
	TAttribute<FSlateColor> ForegroundColorAttribute = FSlateColor::UseForeground();
};
