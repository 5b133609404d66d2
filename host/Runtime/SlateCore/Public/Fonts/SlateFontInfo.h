// FSlateFontInfo: a typeface of a font family, its size in points and its outline.
#pragma once

#include "CoreMinimal.h"
#include "Styling/SlateColor.h"

struct FFontOutlineSettings
{
	FFontOutlineSettings() = default;
	FFontOutlineSettings(int32 InOutlineSize, const FLinearColor& InColor = FLinearColor::Black) : OutlineSize(InOutlineSize), OutlineColor(InColor) {}

	bool operator==(const FFontOutlineSettings& Other) const
	{
		return OutlineSize == Other.OutlineSize && OutlineColor == Other.OutlineColor;
	}

	/** Outline thickness in pixels; 0 = no outline. */
	int32 OutlineSize = 0;
	FLinearColor OutlineColor = FLinearColor::Black;

	static const FFontOutlineSettings NoOutline;
};

struct SLATECORE_API FSlateFontInfo
{
	FSlateFontInfo() = default;
	FSlateFontInfo(FName InFontFamily, FName InTypefaceFontName, float InSize, const FFontOutlineSettings& InOutlineSettings = FFontOutlineSettings())
		: FontFamily(InFontFamily), TypefaceFontName(InTypefaceFontName), Size(InSize), OutlineSettings(InOutlineSettings)
	{
	}

	bool operator==(const FSlateFontInfo& Other) const
	{
		return FontFamily == Other.FontFamily && TypefaceFontName == Other.TypefaceFontName && Size == Other.Size && OutlineSettings == Other.OutlineSettings;
	}
	bool operator!=(const FSlateFontInfo& Other) const
	{
		return !(*this == Other);
	}

	/** The font family ("Roboto" for the engine's default font). */
	FName FontFamily;
	/** The typeface within the family: "Regular", "Bold", "Italic", ... */
	FName TypefaceFontName;
	/** Size in points (drawn at 96 dots per inch: a 10-point font is 13.3 Slate units high). */
	float Size = 24.0f;
	FFontOutlineSettings OutlineSettings;
};
