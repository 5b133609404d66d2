// The panel's look: its palette (8-bit sRGB colours turned linear), fonts, and the button and list
// row styles it keeps.
#pragma once

#include "CoreMinimal.h"
#include "Fonts/SlateFontInfo.h"
#include "Styling/SlateTypes.h"

namespace QVPanelStyle
{
	struct FPalette
	{
		FLinearColor Accent;
		FLinearColor AccentHovered;
		FLinearColor AccentPressed;
		FLinearColor DarkButton;
		FLinearColor DarkButtonHovered;
		FLinearColor DarkButtonPressed;
		FLinearColor PageBackground;
		FLinearColor CardBackground;
		FLinearColor FieldBackground;
		FLinearColor Muted;
		FLinearColor Black;
	};

	/** The palette, made once from its sRGB values by the engine's sRGB-to-linear conversion. */
	const FPalette& GetPalette();

	/** The status line's error colour (linear). */
	FLinearColor GetErrorColor();
	/** A list row under the mouse: faint white. */
	FLinearColor GetHoveredRowColor();
	/** A selected list row: the accent at 22 percent opacity. */
	FLinearColor GetSelectedRowColor();

	/** The engine's default font in the bold or regular typeface, size in points, no outline. */
	FSlateFontInfo GetFont(bool bBold, float Size);

	/** A copy of the application's "Button" style with corner boxes of the three colours and padding (14, 8, 14, 8). */
	FButtonStyle MakeButtonStyle(const FLinearColor& Normal, const FLinearColor& Hovered, const FLinearColor& Pressed);
	/** A copy of the application's "TableView.Row" style: no row background, faint white under the mouse, the translucent accent when selected. */
	FTableRowStyle MakeRowStyle();
}
