// Pixel images as PNG (through cairo) and animated WebP (through libwebp's animation encoder).
#include "HostViewport/HostViewportImage.h"

#include "HAL/FileManager.h"
#include "HostOnly/StringConversion.h"
#include "HostViewportCairo.h"
#include "Misc/FileHelper.h"
#include "Misc/Paths.h"

#include <webp/encode.h>
#include <webp/mux.h>

namespace
{
	using namespace HostViewportCairo;

	bool MakeFolderFor(const FString& Path, FString* OutError)
	{
		const FString Folder = FPaths::GetPath(Path);
		if (!Folder.IsEmpty() && !FPaths::DirectoryExists(Folder) && !IFileManager::Get().MakeDirectory(*Folder, true))
		{
			return Fail(OutError, FString::Printf(TEXT("cannot make the folder '%s'"), *Folder));
		}
		return true;
	}

	bool CheckPixels(const TArray<FColor>& Pixels, int32 Width, int32 Height, FString* OutError)
	{
		if (!CheckImageSize(Width, Height, OutError))
		{
			return false;
		}
		if (Pixels.Num() != Width * Height)
		{
			return Fail(OutError, FString::Printf(TEXT("%d pixels do not make an image of %d x %d"), Pixels.Num(), Width, Height));
		}
		return true;
	}
}

namespace HostViewportImage
{
	bool WritePng(const FString& Path, const TArray<FColor>& Pixels, int32 Width, int32 Height, FString* OutError)
	{
		if (!CheckPixels(Pixels, Width, Height, OutError))
		{
			return false;
		}
		cairo_surface_t* Surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, Width, Height);
		cairo_surface_flush(Surface);
		unsigned char* Data = cairo_image_surface_get_data(Surface);
		const int32 Stride = cairo_image_surface_get_stride(Surface);
		for (int32 Y = 0; Y < Height; ++Y)
		{
			// RGB24 keeps each pixel as a native-endian 32-bit 0x00RRGGBB.
			uint32* Row = reinterpret_cast<uint32*>(Data + (size_t)Y * Stride);
			for (int32 X = 0; X < Width; ++X)
			{
				const FColor& C = Pixels[Y * Width + X];
				Row[X] = ((uint32)C.R << 16) | ((uint32)C.G << 8) | (uint32)C.B;
			}
		}
		cairo_surface_mark_dirty(Surface);
		const bool bSaved = SavePng(Surface, Path, OutError);
		cairo_surface_destroy(Surface);
		return bSaved;
	}

	TArray<FColor> ShrinkPixels(const TArray<FColor>& Pixels, int32 Width, int32 Height, int32 Factor, int32& OutWidth, int32& OutHeight)
	{
		const int32 F = FMath::Max(Factor, 1);
		OutWidth = Width / F;
		OutHeight = Height / F;
		TArray<FColor> Result;
		if (OutWidth <= 0 || OutHeight <= 0 || Pixels.Num() != Width * Height)
		{
			OutWidth = OutHeight = 0;
			return Result;
		}
		Result.SetNumUninitialized(OutWidth * OutHeight);
		for (int32 Y = 0; Y < OutHeight; ++Y)
		{
			for (int32 X = 0; X < OutWidth; ++X)
			{
				uint32 R = 0, G = 0, B = 0;
				for (int32 DY = 0; DY < F; ++DY)
				{
					const FColor* Row = Pixels.GetData() + (size_t)(Y * F + DY) * Width + X * F;
					for (int32 DX = 0; DX < F; ++DX)
					{
						R += Row[DX].R;
						G += Row[DX].G;
						B += Row[DX].B;
					}
				}
				const uint32 N = (uint32)(F * F);
				Result[Y * OutWidth + X] = FColor((uint8)(R / N), (uint8)(G / N), (uint8)(B / N), 255);
			}
		}
		return Result;
	}
}

FHostWebPAnimation::~FHostWebPAnimation()
{
	if (Encoder != nullptr)
	{
		WebPAnimEncoderDelete(Encoder);
	}
}

bool FHostWebPAnimation::AddFrame(const TArray<FColor>& Pixels, int32 Width, int32 Height, int32 FrameMilliseconds, FString* OutError)
{
	if (!CheckPixels(Pixels, Width, Height, OutError))
	{
		return false;
	}
	if (Encoder == nullptr)
	{
		WebPAnimEncoderOptions Options;
		if (!WebPAnimEncoderOptionsInit(&Options))
		{
			return Fail(OutError, TEXT("the WebP library does not match its headers"));
		}
		Options.anim_params.loop_count = 0;
		Encoder = WebPAnimEncoderNew(Width, Height, &Options);
		if (Encoder == nullptr)
		{
			return Fail(OutError, TEXT("cannot start a WebP animation"));
		}
		FrameWidth = Width;
		FrameHeight = Height;
	}
	else if (Width != FrameWidth || Height != FrameHeight)
	{
		return Fail(OutError, FString::Printf(TEXT("a frame of %d x %d in a film of %d x %d"), Width, Height, FrameWidth, FrameHeight));
	}

	WebPConfig Config;
	WebPPicture Picture;
	if (!WebPConfigInit(&Config) || !WebPPictureInit(&Picture))
	{
		return Fail(OutError, TEXT("the WebP library does not match its headers"));
	}
	// Line drawings on a flat background: a middling lossy quality keeps lines readable and files small.
	Config.quality = 80.0f;
	Config.method = 2;
	Picture.use_argb = 1;
	Picture.width = Width;
	Picture.height = Height;
	TArray<uint8> Rgba;
	Rgba.SetNumUninitialized(Pixels.Num() * 4);
	for (int32 Index = 0; Index < Pixels.Num(); ++Index)
	{
		Rgba[Index * 4 + 0] = Pixels[Index].R;
		Rgba[Index * 4 + 1] = Pixels[Index].G;
		Rgba[Index * 4 + 2] = Pixels[Index].B;
		Rgba[Index * 4 + 3] = 255;
	}
	const bool bImported = WebPPictureImportRGBA(&Picture, Rgba.GetData(), Width * 4) != 0;
	const bool bAdded = bImported && WebPAnimEncoderAdd(Encoder, &Picture, TimestampMs, &Config) != 0;
	WebPPictureFree(&Picture);
	if (!bAdded)
	{
		return Fail(OutError, FString::Printf(TEXT("cannot encode frame %d: %s"), NumFrames, UTF8_TO_TCHAR(WebPAnimEncoderGetError(Encoder))));
	}
	TimestampMs += FMath::Max(FrameMilliseconds, 1);
	++NumFrames;
	return true;
}

bool FHostWebPAnimation::Write(const FString& Path, FString* OutError)
{
	if (Encoder == nullptr || NumFrames == 0)
	{
		return Fail(OutError, TEXT("the film has no frame"));
	}
	if (!MakeFolderFor(Path, OutError))
	{
		return false;
	}
	WebPData Data;
	WebPDataInit(&Data);
	// A last, empty call closes the film at the time the last frame ends.
	bool bDone = WebPAnimEncoderAdd(Encoder, nullptr, TimestampMs, nullptr) != 0 && WebPAnimEncoderAssemble(Encoder, &Data) != 0;
	if (!bDone)
	{
		WebPDataClear(&Data);
		return Fail(OutError, FString::Printf(TEXT("cannot assemble the film: %s"), UTF8_TO_TCHAR(WebPAnimEncoderGetError(Encoder))));
	}
	TArray<uint8> Bytes(Data.bytes, (int32)Data.size);
	WebPDataClear(&Data);
	if (!FFileHelper::SaveArrayToFile(Bytes, *Path))
	{
		return Fail(OutError, FString::Printf(TEXT("cannot write '%s'"), *Path));
	}
	return true;
}
