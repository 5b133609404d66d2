// STextBlock: a piece of text in a font and colour, optionally wrapped to its width.
#pragma once

#include "CoreMinimal.h"
#include "Fonts/SlateFontInfo.h"
#include "Styling/CoreStyle.h"
#include "Styling/SlateTypes.h"
#include "Widgets/DeclarativeSyntaxSupport.h"
#include "Widgets/SLeafWidget.h"

class SLATE_API STextBlock : public SLeafWidget
{
public:
	SLATE_BEGIN_ARGS(STextBlock)
		: _Text(), _TextStyle(&FCoreStyle::Get().GetWidgetStyle<FTextBlockStyle>(FName(TEXT("NormalText")))), _AutoWrapText(false), _WrapTextAt(0.0f),
		  _Margin(FMargin(0.0f)), _Justification(ETextJustify::Left)
	{
	}
	SLATE_ATTRIBUTE(FText, Text)
	SLATE_STYLE_ARGUMENT(FTextBlockStyle, TextStyle)
	SLATE_ATTRIBUTE(FSlateFontInfo, Font)
	SLATE_ATTRIBUTE(FSlateColor, ColorAndOpacity)
	SLATE_ATTRIBUTE(bool, AutoWrapText)
	SLATE_ATTRIBUTE(float, WrapTextAt)
	SLATE_ATTRIBUTE(FMargin, Margin)
	SLATE_ATTRIBUTE(ETextJustify, Justification)
	SLATE_END_ARGS()

	STextBlock();
	virtual ~STextBlock() override;

	void Construct(const FArguments& InArgs);

	/** The text shown now (a bound text is read again). */
	const FText& GetText() const
	{
		return BoundText.Get();
	}
	void SetText(TAttribute<FText> InText)
	{
		BoundText = MoveTemp(InText);
	}
	void SetText(const FText& InText)
	{
		BoundText = InText;
	}
	void SetFont(TAttribute<FSlateFontInfo> InFont)
	{
		Font = MoveTemp(InFont);
	}
	void SetColorAndOpacity(TAttribute<FSlateColor> InColorAndOpacity)
	{
		ColorAndOpacity = MoveTemp(InColorAndOpacity);
	}
	void SetAutoWrapText(TAttribute<bool> InAutoWrapText)
	{
		AutoWrapText = MoveTemp(InAutoWrapText);
	}

	/** The font used: the Font argument when given, else the text style's. */
	FSlateFontInfo GetFont() const;
	/** The colour used: the ColorAndOpacity argument when given, else the text style's. */
	FSlateColor GetColorAndOpacity() const;
	bool GetAutoWrapText() const
	{
		return AutoWrapText.Get();
	}
	float GetWrapTextAt() const
	{
		return WrapTextAt.Get();
	}
	FMargin GetMargin() const
	{
		return Margin.Get();
	}
	ETextJustify GetJustification() const
	{
		return Justification.Get();
	}

	/** Host: the text, font and colour as of the last paint. */
	const FText& HostGetPaintedText() const
	{
		return PaintedText;
	}
	const FSlateColor& HostGetPaintedColor() const
	{
		return PaintedColor;
	}
	virtual void HostPaint() override;

private:
	TAttribute<FText> BoundText;
	FTextBlockStyle TextStyle;
	TAttribute<FSlateFontInfo> Font;
	TAttribute<FSlateColor> ColorAndOpacity;
	TAttribute<bool> AutoWrapText;
	TAttribute<float> WrapTextAt;
	TAttribute<FMargin> Margin;
	TAttribute<ETextJustify> Justification;
	FText PaintedText;
	FSlateColor PaintedColor;
};
