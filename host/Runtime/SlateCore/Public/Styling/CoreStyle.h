// FCoreStyle: the engine's core style set and its default font.
#pragma once

#include "CoreMinimal.h"
#include "Fonts/SlateFontInfo.h"
#include "Styling/ISlateStyle.h"

class SLATECORE_API FCoreStyle
{
public:
	static const ISlateStyle& Get();

	/** The engine's default font family ("Roboto") in the given typeface ("Regular", "Bold", ...) and size in points. */
	static FSlateFontInfo GetDefaultFontStyle(const FName TypefaceFontName, const float Size, const FFontOutlineSettings& OutlineSettings = FFontOutlineSettings());

	static const int32 RegularTextSize = 10;
	static const int32 SmallTextSize = 8;
};
