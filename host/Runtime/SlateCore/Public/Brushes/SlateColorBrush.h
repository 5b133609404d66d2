// FSlateColorBrush: a brush that fills its area with one colour.
#pragma once

#include "Styling/SlateBrush.h"

struct FSlateColorBrush : public FSlateBrush
{
	FSlateColorBrush(const FLinearColor& InColor)
	{
		DrawAs = ESlateBrushDrawType::Image;
		TintColor = InColor;
		ResourceName = FName(TEXT("WhiteTexture"));
	}
	FSlateColorBrush(const FColor& InColor) : FSlateColorBrush(FLinearColor(InColor)) {}
};
