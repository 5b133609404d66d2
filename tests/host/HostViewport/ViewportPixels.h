// Reading rendered viewport pixels in tests.
#pragma once

#include "CoreMinimal.h"
#include "HostViewport/HostViewportFrame.h"

namespace ViewportPixels
{
	inline FColor PixelAt(const TArray<FColor>& Pixels, int32 ImageWidth, const FVector2D& At)
	{
		const int32 X = FMath::Clamp((int32)At.X, 0, ImageWidth - 1);
		const int32 Y = FMath::Clamp((int32)At.Y, 0, Pixels.Num() / ImageWidth - 1);
		return Pixels[Y * ImageWidth + X];
	}

	/**
	 * True when a pixel next to At (3 x 3) shows the colour over the background: thin lines are
	 * antialiased, so a line's pixels hold the colour blended with the background by how much of
	 * them it covers (at least a third here).
	 */
	inline bool DrawnNear(const TArray<FColor>& Pixels, int32 ImageWidth, const FVector2D& At, const FColor& Color,
		const FColor& Back = FHostViewportFrame::BackgroundColor)
	{
		const FVector Wanted(Color.R - Back.R, Color.G - Back.G, Color.B - Back.B);
		for (int32 DY = -1; DY <= 1; ++DY)
		{
			for (int32 DX = -1; DX <= 1; ++DX)
			{
				const FColor P = PixelAt(Pixels, ImageWidth, At + FVector2D(DX, DY));
				const FVector Seen(P.R - Back.R, P.G - Back.G, P.B - Back.B);
				const double Coverage = FVector::DotProduct(Seen, Wanted) / Wanted.SizeSquared();
				if (Coverage > 0.33 && (Seen - Wanted * Coverage).Size() < 0.1 * Wanted.Size())
				{
					return true;
				}
			}
		}
		return false;
	}

	/** True when any pixel in the rectangle [Min, Max] differs from Back. */
	inline bool AnyDrawnIn(const TArray<FColor>& Pixels, int32 ImageWidth, const FIntPoint& Min, const FIntPoint& Max,
		const FColor& Back = FHostViewportFrame::BackgroundColor)
	{
		for (int32 Y = Min.Y; Y <= Max.Y; ++Y)
		{
			for (int32 X = Min.X; X <= Max.X; ++X)
			{
				if (PixelAt(Pixels, ImageWidth, FVector2D(X, Y)) != Back)
				{
					return true;
				}
			}
		}
		return false;
	}
}
