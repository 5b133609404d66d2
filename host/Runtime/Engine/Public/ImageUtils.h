// FImageUtils: image files to textures.
#pragma once

#include "CoreMinimal.h"

class UTexture2D;

class ENGINE_API FImageUtils
{
public:
	/**
	 * Decodes an image file held in memory (PNG) into a new transient texture (B8G8R8A8, sRGB, its
	 * resource updated). Null for an empty buffer, data that is not a decodable image, or an image
	 * larger than 8192 pixels on a side.
	 */
	static UTexture2D* ImportBufferAsTexture2D(const TArray<uint8>& Buffer);
	/** Loads the file and decodes it as ImportBufferAsTexture2D does; null when it cannot be read. */
	static UTexture2D* ImportFileAsTexture2D(const FString& Filename);
};
