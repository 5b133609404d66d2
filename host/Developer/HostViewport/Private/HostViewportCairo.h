// Cairo helpers shared by the viewport frame and the canvas: colours, text, size checks, and
// turning a rendered surface into a PNG file or pixels.
#pragma once

#include "CoreMinimal.h"

#include <cairo/cairo.h>

namespace HostViewportCairo
{
	/** Largest image written, pixels per side: keeps a bad size from exhausting memory. */
	constexpr int32 MaxImageSide = 8192;

	void SetColor(cairo_t* Cairo, const FColor& Color);

	/** Sets OutError (when given) to Reason; returns false. */
	bool Fail(FString* OutError, const FString& Reason);

	/** False, with a reason, unless both sides are positive and at most MaxImageSide. */
	bool CheckImageSize(int32 Width, int32 Height, FString* OutError);

	/** Text in the monospace face with its baseline starting at (X, Y). */
	void DrawText(cairo_t* Cairo, double X, double Y, const FString& Text, double Size, const FColor& Color);

	/** Width in pixels of Text in the monospace face at Size. */
	double MeasureText(cairo_t* Cairo, const FString& Text, double Size);

	/** Writes the surface as PNG, making the folder first; false with a reason when it cannot. */
	bool SavePng(cairo_surface_t* Surface, const FString& Path, FString* OutError);

	/** The surface's pixels, row by row from the top left, opaque. */
	void ReadPixels(cairo_surface_t* Surface, TArray<FColor>& OutPixels);
}
