#include "HostViewportCairo.h"

#include "HAL/FileManager.h"
#include "HostOnly/StringConversion.h"
#include "Misc/Paths.h"

namespace HostViewportCairo
{
	void SetColor(cairo_t* Cairo, const FColor& Color)
	{
		cairo_set_source_rgba(Cairo, Color.R / 255.0, Color.G / 255.0, Color.B / 255.0, Color.A / 255.0);
	}

	bool Fail(FString* OutError, const FString& Reason)
	{
		if (OutError)
		{
			*OutError = Reason;
		}
		return false;
	}

	bool CheckImageSize(int32 Width, int32 Height, FString* OutError)
	{
		if (Width <= 0 || Height <= 0 || Width > MaxImageSide || Height > MaxImageSide)
		{
			return Fail(OutError, FString::Printf(TEXT("image size %d x %d is out of range"), Width, Height));
		}
		return true;
	}

	void DrawText(cairo_t* Cairo, double X, double Y, const FString& Text, double Size, const FColor& Color)
	{
		cairo_select_font_face(Cairo, "monospace", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
		cairo_set_font_size(Cairo, Size);
		SetColor(Cairo, Color);
		cairo_move_to(Cairo, X, Y);
		cairo_show_text(Cairo, UE::HostOnly::ToStdString(Text).c_str());
	}

	double MeasureText(cairo_t* Cairo, const FString& Text, double Size)
	{
		cairo_select_font_face(Cairo, "monospace", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
		cairo_set_font_size(Cairo, Size);
		cairo_text_extents_t Extents;
		cairo_text_extents(Cairo, UE::HostOnly::ToStdString(Text).c_str(), &Extents);
		return Extents.x_advance;
	}

	bool SavePng(cairo_surface_t* Surface, const FString& Path, FString* OutError)
	{
		const FString Folder = FPaths::GetPath(Path);
		if (!Folder.IsEmpty() && !FPaths::DirectoryExists(Folder) && !IFileManager::Get().MakeDirectory(*Folder, true))
		{
			return Fail(OutError, FString::Printf(TEXT("cannot make the folder '%s'"), *Folder));
		}
		const cairo_status_t Status = cairo_surface_write_to_png(Surface, UE::HostOnly::ToStdString(Path).c_str());
		if (Status != CAIRO_STATUS_SUCCESS)
		{
			return Fail(OutError, FString::Printf(TEXT("cannot write '%s': %s"), *Path, UTF8_TO_TCHAR(cairo_status_to_string(Status))));
		}
		return true;
	}

	void ReadPixels(cairo_surface_t* Surface, TArray<FColor>& OutPixels)
	{
		cairo_surface_flush(Surface);
		const int32 Width = cairo_image_surface_get_width(Surface);
		const int32 Height = cairo_image_surface_get_height(Surface);
		const int32 Stride = cairo_image_surface_get_stride(Surface);
		const unsigned char* Data = cairo_image_surface_get_data(Surface);
		OutPixels.Reset();
		OutPixels.Reserve(Width * Height);
		for (int32 Y = 0; Y < Height; ++Y)
		{
			// RGB24 keeps each pixel as a native-endian 32-bit 0x00RRGGBB.
			const uint32* Row = reinterpret_cast<const uint32*>(Data + (size_t)Y * Stride);
			for (int32 X = 0; X < Width; ++X)
			{
				const uint32 Pixel = Row[X];
				OutPixels.Add(FColor((uint8)(Pixel >> 16), (uint8)(Pixel >> 8), (uint8)Pixel, 255));
			}
		}
	}
}
