// Image decoding with libpng's simplified reading interface.
#include "ImageUtils.h"

#include "Engine/Texture2D.h"
#include "Misc/FileHelper.h"

#include <png.h>

#include <cstring>

namespace
{
	/** Larger images are refused: a logo or an icon never needs more, and a forged header cannot ask for gigabytes. */
	constexpr png_uint_32 MaxImageSide = 8192;
}

UTexture2D* FImageUtils::ImportBufferAsTexture2D(const TArray<uint8>& Buffer)
{
	if (Buffer.Num() == 0)
	{
		return nullptr;
	}
	png_image Image;
	std::memset(&Image, 0, sizeof(Image));
	Image.version = PNG_IMAGE_VERSION;
	if (!png_image_begin_read_from_memory(&Image, Buffer.GetData(), static_cast<png_size_t>(Buffer.Num())))
	{
		return nullptr;
	}
	if (Image.width == 0 || Image.height == 0 || Image.width > MaxImageSide || Image.height > MaxImageSide)
	{
		png_image_free(&Image);
		return nullptr;
	}
	Image.format = PNG_FORMAT_BGRA;
	TArray<uint8> Pixels;
	Pixels.SetNumUninitialized(static_cast<int32>(PNG_IMAGE_SIZE(Image)));
	// On failure libpng frees the image itself.
	if (!png_image_finish_read(&Image, nullptr, Pixels.GetData(), 0, nullptr))
	{
		return nullptr;
	}
	UTexture2D* Texture = UTexture2D::CreateTransient(static_cast<int32>(Image.width), static_cast<int32>(Image.height), PF_B8G8R8A8);
	if (Texture == nullptr)
	{
		return nullptr;
	}
	Texture->HostSetPixels(static_cast<int32>(Image.width), static_cast<int32>(Image.height), PF_B8G8R8A8, MoveTemp(Pixels));
	Texture->SRGB = true;
	Texture->UpdateResource();
	return Texture;
}

UTexture2D* FImageUtils::ImportFileAsTexture2D(const FString& Filename)
{
	TArray<uint8> Bytes;
	if (!FFileHelper::LoadFileToArray(Bytes, *Filename))
	{
		return nullptr;
	}
	return ImportBufferAsTexture2D(Bytes);
}
