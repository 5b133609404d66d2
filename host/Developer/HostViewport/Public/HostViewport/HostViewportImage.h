// Host-only: images made of pixels (row by row from the top left) written as a PNG, and an animated
// WebP built frame by frame, for the demo's films and contact sheets. Plugin code never includes
// this header.
#pragma once

#include "CoreMinimal.h"

struct WebPAnimEncoder;

namespace HostViewportImage
{
	/** Writes Width x Height pixels as PNG (folders are created); false with OutError set for a bad size or a path that cannot be written. */
	HOSTVIEWPORT_API bool WritePng(const FString& Path, const TArray<FColor>& Pixels, int32 Width, int32 Height, FString* OutError = nullptr);

	/** Pixels scaled down by a whole factor (each output pixel the mean of Factor x Factor input pixels). */
	HOSTVIEWPORT_API TArray<FColor> ShrinkPixels(const TArray<FColor>& Pixels, int32 Width, int32 Height, int32 Factor, int32& OutWidth, int32& OutHeight);
}

/** An animated WebP encoded as its frames arrive, so that a long film is never held in memory whole. */
class HOSTVIEWPORT_API FHostWebPAnimation
{
public:
	FHostWebPAnimation() = default;
	FHostWebPAnimation(const FHostWebPAnimation&) = delete;
	FHostWebPAnimation& operator=(const FHostWebPAnimation&) = delete;
	~FHostWebPAnimation();

	/** Adds a frame shown for FrameMilliseconds; every frame must have the size of the first. False with OutError set otherwise. */
	bool AddFrame(const TArray<FColor>& Pixels, int32 Width, int32 Height, int32 FrameMilliseconds, FString* OutError = nullptr);

	int32 GetNumFrames() const { return NumFrames; }

	/** Writes the film (folders are created); false with OutError set when there is no frame or it cannot be written. */
	bool Write(const FString& Path, FString* OutError = nullptr);

private:
	WebPAnimEncoder* Encoder = nullptr;
	int32 FrameWidth = 0;
	int32 FrameHeight = 0;
	int32 NumFrames = 0;
	int32 TimestampMs = 0;
};
