// FSlateColor: a specified linear colour, or "use the foreground colour" of the enclosing widget.
#pragma once

#include "CoreMinimal.h"

namespace ESlateColorStylingMode
{
	enum Type : uint8
	{
		UseColor_Specified,
		UseColor_Foreground,
		UseColor_Foreground_Subdued,
	};
}

struct FSlateColor
{
	// Follows the foreground; the magenta is stored but GetColor does not answer it under this
	// rule.
	FSlateColor() : SpecifiedColor(FLinearColor(1.0f, 0.0f, 1.0f)), ColorUseRule(ESlateColorStylingMode::UseColor_Foreground) {}
	// Not explicit, so a plain FLinearColor can stand wherever an FSlateColor is expected, as the
	// outline settings' default Color does.
	FSlateColor(const FLinearColor& InColor) : SpecifiedColor(InColor), ColorUseRule(ESlateColorStylingMode::UseColor_Specified) {}

	static FSlateColor UseForeground()
	{
		return FSlateColor();
	}
	static FSlateColor UseSubduedForeground()
	{
		FSlateColor Color;
		Color.ColorUseRule = ESlateColorStylingMode::UseColor_Foreground_Subdued;
		return Color;
	}

	/** The colour to draw with, the given foreground standing in where this colour uses it. */
	FLinearColor GetColor(const FLinearColor& InForegroundColor) const
	{
		switch (ColorUseRule)
		{
		case ESlateColorStylingMode::UseColor_Foreground:
			return InForegroundColor;
		case ESlateColorStylingMode::UseColor_Foreground_Subdued:
			// Only the opacity is halved: a foreground with alpha 0.8 is drawn with 0.4.
			return InForegroundColor.CopyWithNewOpacity(InForegroundColor.A * 0.5f);
		default:
			return SpecifiedColor;
		}
	}
	// Answers the stored colour whatever the rule, so ask IsColorSpecified first when the
	// difference matters.
	const FLinearColor& GetSpecifiedColor() const
	{
		return SpecifiedColor;
	}
	bool IsColorSpecified() const
	{
		return ColorUseRule == ESlateColorStylingMode::UseColor_Specified;
	}
	bool operator==(const FSlateColor& Other) const
	{
		// The stored colour counts only when it is used: two foreground colours are equal even if
		// their SpecifiedColor differs.
		return ColorUseRule == Other.ColorUseRule && (ColorUseRule != ESlateColorStylingMode::UseColor_Specified || SpecifiedColor == Other.SpecifiedColor);
	}
	bool operator!=(const FSlateColor& Other) const
	{
		return !(*this == Other);
	}

private:
	FLinearColor SpecifiedColor;
	ESlateColorStylingMode::Type ColorUseRule;
};
