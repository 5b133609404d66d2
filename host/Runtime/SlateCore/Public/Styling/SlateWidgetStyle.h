// FSlateWidgetStyle: the base of every widget style kept in a style set.
#pragma once

#include "CoreMinimal.h"

struct SLATECORE_API FSlateWidgetStyle
{
	FSlateWidgetStyle() = default;
	virtual ~FSlateWidgetStyle() = default;

	/** The style type's name ("FButtonStyle", ...); a style set answers a lookup only with the asked type. */
	virtual const FName GetTypeName() const = 0;
};
