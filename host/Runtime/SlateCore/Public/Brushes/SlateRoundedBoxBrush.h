// FSlateRoundedBoxBrush: a filled box with rounded corners and an optional outline.
#pragma once

#include "Styling/SlateBrush.h"

struct FSlateRoundedBoxBrush : public FSlateBrush
{
	/** Filled with the colour, the same radius on every corner, no outline, no image size. */
	FSlateRoundedBoxBrush(const FLinearColor& InColor, float InRadius, const FVector2D& InImageSize = FVector2D(0.0, 0.0))
	{
		DrawAs = ESlateBrushDrawType::RoundedBox;
		TintColor = InColor;
		OutlineSettings = FSlateBrushOutlineSettings(InRadius);
		ImageSize = InImageSize;
	}

	FSlateRoundedBoxBrush(const FLinearColor& InColor, float InRadius, const FLinearColor& InOutlineColor, float InOutlineWidth,
		const FVector2D& InImageSize = FVector2D(0.0, 0.0))
	{
		DrawAs = ESlateBrushDrawType::RoundedBox;
		TintColor = InColor;
		OutlineSettings = FSlateBrushOutlineSettings(InRadius, InOutlineColor, InOutlineWidth);
		ImageSize = InImageSize;
	}

	/** Corner radii per corner (top left, top right, bottom right, bottom left). */
	FSlateRoundedBoxBrush(const FLinearColor& InColor, const FVector4& InRadii)
	{
		DrawAs = ESlateBrushDrawType::RoundedBox;
		TintColor = InColor;
		OutlineSettings = FSlateBrushOutlineSettings(InRadii);
	}
};
