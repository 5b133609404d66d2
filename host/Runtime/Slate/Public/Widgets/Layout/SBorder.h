// SBorder: one child drawn over a brush, with padding, alignment and a background colour that tints
// the brush.
#pragma once

#include "CoreMinimal.h"
#include "Styling/CoreStyle.h"
#include "Styling/SlateBrush.h"
#include "Styling/SlateColor.h"
#include "Widgets/DeclarativeSyntaxSupport.h"
#include "Widgets/SCompoundWidget.h"

// Compound widget that wraps one child and keeps the brush behind it and that brush's tint as
// attributes. Padding and alignment are not members here: their setters forward to the ChildSlot
// inherited from the base, while the brush and tint setters replace protected members that derived
// widgets can also reach. The two inline getters evaluate their attribute at the call, so with a
// bound value two calls may give different results.
class SLATE_API SBorder : public SCompoundWidget
{
public:
	// Without other arguments the child fills the border inside a padding of 2 on each side, and
	// the white tint leaves the brush's own colours as they are.
	SLATE_BEGIN_ARGS(SBorder)
		: _HAlign(HAlign_Fill), _VAlign(VAlign_Fill), _Padding(FMargin(2.0f)), _BorderImage(FCoreStyle::Get().GetBrush(FName(TEXT("Border")))),
		  _ColorAndOpacity(FLinearColor::White), _BorderBackgroundColor(FLinearColor::White), _ForegroundColor(FSlateColor::UseForeground()),
		  _ShowEffectWhenDisabled(true)
	{
	}
	SLATE_DEFAULT_SLOT(FArguments, Content)
	SLATE_ARGUMENT(EHorizontalAlignment, HAlign)
	SLATE_ARGUMENT(EVerticalAlignment, VAlign)
	SLATE_ATTRIBUTE(FMargin, Padding)
	SLATE_ATTRIBUTE(const FSlateBrush*, BorderImage)
	SLATE_ATTRIBUTE(FLinearColor, ColorAndOpacity)
	SLATE_ATTRIBUTE(FSlateColor, BorderBackgroundColor)
	SLATE_ATTRIBUTE(FSlateColor, ForegroundColor)
	SLATE_ATTRIBUTE(bool, ShowEffectWhenDisabled)
	SLATE_END_ARGS()

	SBorder();
	virtual ~SBorder() override;

	void Construct(const FArguments& InArgs);

	void SetContent(TSharedRef<SWidget> InContent);
	const TSharedRef<SWidget>& GetContent() const;
	void ClearContent();

	void SetBorderImage(TAttribute<const FSlateBrush*> InBorderImage)
	{
		BorderImage = MoveTemp(InBorderImage);
	}
	void SetBorderBackgroundColor(TAttribute<FSlateColor> InColorAndOpacity)
	{
		BorderBackgroundColor = MoveTemp(InColorAndOpacity);
	}
	FSlateColor GetBorderBackgroundColor() const
	{
		return BorderBackgroundColor.Get();
	}
	void SetPadding(TAttribute<FMargin> InPadding)
	{
		ChildSlot.SetPadding(MoveTemp(InPadding));
	}
	// Alignment is a plain value, not an attribute, so it cannot be bound; call again to change
	// it.
	void SetHAlign(EHorizontalAlignment HAlign)
	{
		ChildSlot.SetHorizontalAlignment(HAlign);
	}
	void SetVAlign(EVerticalAlignment VAlign)
	{
		ChildSlot.SetVerticalAlignment(VAlign);
	}

	/** Host: the brush drawn now (evaluated). */
	const FSlateBrush* HostGetBorderImage() const
	{
		return BorderImage.Get();
	}
	virtual void HostPaint() override;

protected:
	TAttribute<const FSlateBrush*> BorderImage;
	TAttribute<FSlateColor> BorderBackgroundColor;
	TAttribute<FVector2D> DesiredSizeScale;
	bool bShowDisabledEffect = true;
};
