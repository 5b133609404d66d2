// Widget styles: buttons, check boxes, text blocks, editable text boxes, spin boxes, table rows.
// Each style is a plain value type with chaining setters; widgets keep a pointer to the style they
// were given, so a style must outlive the widgets that use it.
#pragma once

#include "CoreMinimal.h"
#include "Fonts/SlateFontInfo.h"
#include "Layout/Margin.h"
#include "Styling/SlateBrush.h"
#include "Styling/SlateColor.h"
#include "Styling/SlateWidgetStyle.h"

/** The state of a check box. */
enum class ECheckBoxState : uint8
{
	Unchecked,
	Checked,
	Undetermined,
};

DECLARE_DELEGATE_OneParam(FOnCheckStateChanged, ECheckBoxState);

#define QV_SLATE_STYLE_MEMBER(Type, Name) \
	Type Name; \
	ThisType& Set##Name(const Type& In##Name) \
	{ \
		Name = In##Name; \
		return *this; \
	}

struct SLATECORE_API FTextBlockStyle : public FSlateWidgetStyle
{
	using ThisType = FTextBlockStyle;
	FTextBlockStyle();
	static const FName TypeName;
	virtual const FName GetTypeName() const override
	{
		return TypeName;
	}
	static const FTextBlockStyle& GetDefault();

	QV_SLATE_STYLE_MEMBER(FSlateFontInfo, Font)
	QV_SLATE_STYLE_MEMBER(FSlateColor, ColorAndOpacity)
	QV_SLATE_STYLE_MEMBER(FVector2D, ShadowOffset)
	QV_SLATE_STYLE_MEMBER(FLinearColor, ShadowColorAndOpacity)
	QV_SLATE_STYLE_MEMBER(FSlateColor, SelectedBackgroundColor)
	QV_SLATE_STYLE_MEMBER(FSlateBrush, HighlightShape)

	FTextBlockStyle& SetFontSize(float InSize)
	{
		Font.Size = InSize;
		return *this;
	}
	FTextBlockStyle& SetTypefaceFontName(FName InTypeface)
	{
		Font.TypefaceFontName = InTypeface;
		return *this;
	}
};

struct SLATECORE_API FButtonStyle : public FSlateWidgetStyle
{
	using ThisType = FButtonStyle;
	FButtonStyle();
	static const FName TypeName;
	virtual const FName GetTypeName() const override
	{
		return TypeName;
	}
	static const FButtonStyle& GetDefault();

	QV_SLATE_STYLE_MEMBER(FSlateBrush, Normal)
	QV_SLATE_STYLE_MEMBER(FSlateBrush, Hovered)
	QV_SLATE_STYLE_MEMBER(FSlateBrush, Pressed)
	QV_SLATE_STYLE_MEMBER(FSlateBrush, Disabled)
	QV_SLATE_STYLE_MEMBER(FSlateColor, NormalForeground)
	QV_SLATE_STYLE_MEMBER(FSlateColor, HoveredForeground)
	QV_SLATE_STYLE_MEMBER(FSlateColor, PressedForeground)
	QV_SLATE_STYLE_MEMBER(FSlateColor, DisabledForeground)
	/** Space between the button's border and its content, while not pressed. */
	QV_SLATE_STYLE_MEMBER(FMargin, NormalPadding)
	/** Space between the button's border and its content, while pressed. */
	QV_SLATE_STYLE_MEMBER(FMargin, PressedPadding)
};

struct SLATECORE_API FCheckBoxStyle : public FSlateWidgetStyle
{
	using ThisType = FCheckBoxStyle;
	FCheckBoxStyle();
	static const FName TypeName;
	virtual const FName GetTypeName() const override
	{
		return TypeName;
	}
	static const FCheckBoxStyle& GetDefault();

	QV_SLATE_STYLE_MEMBER(FSlateBrush, UncheckedImage)
	QV_SLATE_STYLE_MEMBER(FSlateBrush, UncheckedHoveredImage)
	QV_SLATE_STYLE_MEMBER(FSlateBrush, CheckedImage)
	QV_SLATE_STYLE_MEMBER(FSlateBrush, CheckedHoveredImage)
	QV_SLATE_STYLE_MEMBER(FSlateBrush, UndeterminedImage)
	QV_SLATE_STYLE_MEMBER(FSlateBrush, BackgroundImage)
	QV_SLATE_STYLE_MEMBER(FMargin, Padding)
	QV_SLATE_STYLE_MEMBER(FSlateColor, ForegroundColor)
	QV_SLATE_STYLE_MEMBER(FSlateColor, CheckedForeground)
};

struct SLATECORE_API FEditableTextBoxStyle : public FSlateWidgetStyle
{
	using ThisType = FEditableTextBoxStyle;
	FEditableTextBoxStyle();
	static const FName TypeName;
	virtual const FName GetTypeName() const override
	{
		return TypeName;
	}
	static const FEditableTextBoxStyle& GetDefault();

	QV_SLATE_STYLE_MEMBER(FSlateBrush, BackgroundImageNormal)
	QV_SLATE_STYLE_MEMBER(FSlateBrush, BackgroundImageHovered)
	QV_SLATE_STYLE_MEMBER(FSlateBrush, BackgroundImageFocused)
	QV_SLATE_STYLE_MEMBER(FTextBlockStyle, TextStyle)
	QV_SLATE_STYLE_MEMBER(FMargin, Padding)
	QV_SLATE_STYLE_MEMBER(FSlateColor, ForegroundColor)
	QV_SLATE_STYLE_MEMBER(FSlateColor, BackgroundColor)
	QV_SLATE_STYLE_MEMBER(FSlateColor, FocusedForegroundColor)
};

struct SLATECORE_API FSpinBoxStyle : public FSlateWidgetStyle
{
	using ThisType = FSpinBoxStyle;
	FSpinBoxStyle();
	static const FName TypeName;
	virtual const FName GetTypeName() const override
	{
		return TypeName;
	}
	static const FSpinBoxStyle& GetDefault();

	QV_SLATE_STYLE_MEMBER(FSlateBrush, BackgroundBrush)
	QV_SLATE_STYLE_MEMBER(FSlateBrush, HoveredBackgroundBrush)
	QV_SLATE_STYLE_MEMBER(FSlateBrush, ActiveFillBrush)
	QV_SLATE_STYLE_MEMBER(FSlateBrush, InactiveFillBrush)
	QV_SLATE_STYLE_MEMBER(FSlateColor, ForegroundColor)
	QV_SLATE_STYLE_MEMBER(FMargin, TextPadding)
};

struct SLATECORE_API FTableRowStyle : public FSlateWidgetStyle
{
	using ThisType = FTableRowStyle;
	FTableRowStyle();
	static const FName TypeName;
	virtual const FName GetTypeName() const override
	{
		return TypeName;
	}
	static const FTableRowStyle& GetDefault();

	QV_SLATE_STYLE_MEMBER(FSlateBrush, SelectorFocusedBrush)
	/** Selected row under the mouse while its list has keyboard focus. */
	QV_SLATE_STYLE_MEMBER(FSlateBrush, ActiveHoveredBrush)
	/** Selected row while its list has keyboard focus. */
	QV_SLATE_STYLE_MEMBER(FSlateBrush, ActiveBrush)
	/** Selected row under the mouse while its list does not have focus. */
	QV_SLATE_STYLE_MEMBER(FSlateBrush, InactiveHoveredBrush)
	/** Selected row while its list does not have focus. */
	QV_SLATE_STYLE_MEMBER(FSlateBrush, InactiveBrush)
	QV_SLATE_STYLE_MEMBER(FSlateBrush, EvenRowBackgroundHoveredBrush)
	QV_SLATE_STYLE_MEMBER(FSlateBrush, EvenRowBackgroundBrush)
	QV_SLATE_STYLE_MEMBER(FSlateBrush, OddRowBackgroundHoveredBrush)
	QV_SLATE_STYLE_MEMBER(FSlateBrush, OddRowBackgroundBrush)
	QV_SLATE_STYLE_MEMBER(FSlateColor, TextColor)
	QV_SLATE_STYLE_MEMBER(FSlateColor, SelectedTextColor)
	QV_SLATE_STYLE_MEMBER(FSlateBrush, ActiveHighlightedBrush)
	QV_SLATE_STYLE_MEMBER(FSlateBrush, InactiveHighlightedBrush)
};

struct SLATECORE_API FScrollBoxStyle : public FSlateWidgetStyle
{
	using ThisType = FScrollBoxStyle;
	FScrollBoxStyle();
	static const FName TypeName;
	virtual const FName GetTypeName() const override
	{
		return TypeName;
	}
	static const FScrollBoxStyle& GetDefault();

	QV_SLATE_STYLE_MEMBER(FSlateBrush, TopShadowBrush)
	QV_SLATE_STYLE_MEMBER(FSlateBrush, BottomShadowBrush)
};

#undef QV_SLATE_STYLE_MEMBER
