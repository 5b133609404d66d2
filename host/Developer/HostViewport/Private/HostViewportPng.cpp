// Rendering a viewport frame with cairo and writing it as PNG.
#include "HostViewport/HostViewportFrame.h"

#include "HAL/FileManager.h"
#include "HostOnly/StringConversion.h"
#include "Misc/Paths.h"

#include <cairo/cairo.h>

namespace
{
	/** Largest image written, pixels per side: keeps a bad size from exhausting memory. */
	constexpr int32 MaxImageSide = 8192;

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

	bool CheckImageSize(int32 NumCameras, int32 PanelWidth, int32 PanelHeight, FString* OutError)
	{
		if (NumCameras == 0)
		{
			return Fail(OutError, TEXT("no camera to render from"));
		}
		if (PanelWidth <= 0 || PanelHeight <= 0 || PanelHeight > MaxImageSide || (int64)PanelWidth * NumCameras > MaxImageSide)
		{
			return Fail(OutError, FString::Printf(TEXT("image size %d x %d (x %d panels) is out of range"), PanelWidth, PanelHeight, NumCameras));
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

	/** The image of every panel of a frame; the caller destroys the surface. */
	cairo_surface_t* Render(const FHostViewportFrame& Frame, const TArray<FHostViewportCamera>& Cameras, int32 PanelWidth, int32 PanelHeight)
	{
		cairo_surface_t* Surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, PanelWidth * Cameras.Num(), PanelHeight);
		cairo_t* Cairo = cairo_create(Surface);
		cairo_set_line_cap(Cairo, CAIRO_LINE_CAP_ROUND);

		for (int32 Panel = 0; Panel < Cameras.Num(); ++Panel)
		{
			const FHostViewportCamera& Camera = Cameras[Panel];
			const double Left = (double)Panel * PanelWidth;
			cairo_save(Cairo);
			cairo_rectangle(Cairo, Left, 0, PanelWidth, PanelHeight);
			cairo_clip(Cairo);
			SetColor(Cairo, FHostViewportFrame::BackgroundColor);
			cairo_paint(Cairo);

			for (const EHostViewportLayer Layer : { EHostViewportLayer::Grid, EHostViewportLayer::Bones, EHostViewportLayer::Chains, EHostViewportLayer::Debug })
			{
				for (const FHostViewportLine& Line : Frame.GetLines())
				{
					if (Line.Layer != Layer)
					{
						continue;
					}
					const FVector2D A = Camera.Project(Line.Start, PanelWidth, PanelHeight);
					const FVector2D B = Camera.Project(Line.End, PanelWidth, PanelHeight);
					if (!FMath::IsFinite(A.X) || !FMath::IsFinite(A.Y) || !FMath::IsFinite(B.X) || !FMath::IsFinite(B.Y))
					{
						continue;
					}
					SetColor(Cairo, Line.Color);
					cairo_set_line_width(Cairo, Line.WidthPixels);
					cairo_move_to(Cairo, Left + A.X, A.Y);
					cairo_line_to(Cairo, Left + B.X, B.Y);
					cairo_stroke(Cairo);
				}
			}

			DrawText(Cairo, Left + 8, PanelHeight - 10, Camera.Label, 13, FColor(160, 165, 175, 255));
			if (Panel > 0)
			{
				// Separator between panels.
				cairo_set_source_rgb(Cairo, 0.3, 0.3, 0.33);
				cairo_set_line_width(Cairo, 1.0);
				cairo_move_to(Cairo, Left + 0.5, 0);
				cairo_line_to(Cairo, Left + 0.5, PanelHeight);
				cairo_stroke(Cairo);
			}
			cairo_restore(Cairo);
		}

		for (int32 Index = 0; Index < Frame.GetCaptionLines().Num(); ++Index)
		{
			DrawText(Cairo, 8, 18 + 16 * Index, Frame.GetCaptionLines()[Index], 13, FColor(230, 230, 235, 255));
		}
		cairo_destroy(Cairo);
		cairo_surface_flush(Surface);
		return Surface;
	}
}

bool FHostViewportFrame::WritePng(const FString& Path, const TArray<FHostViewportCamera>& Cameras, int32 PanelWidth, int32 PanelHeight, FString* OutError) const
{
	if (!CheckImageSize(Cameras.Num(), PanelWidth, PanelHeight, OutError))
	{
		return false;
	}
	const FString Folder = FPaths::GetPath(Path);
	if (!Folder.IsEmpty() && !FPaths::DirectoryExists(Folder) && !IFileManager::Get().MakeDirectory(*Folder, true))
	{
		return Fail(OutError, FString::Printf(TEXT("cannot make the folder '%s'"), *Folder));
	}
	cairo_surface_t* Surface = Render(*this, Cameras, PanelWidth, PanelHeight);
	const cairo_status_t Status = cairo_surface_write_to_png(Surface, UE::HostOnly::ToStdString(Path).c_str());
	cairo_surface_destroy(Surface);
	if (Status != CAIRO_STATUS_SUCCESS)
	{
		return Fail(OutError, FString::Printf(TEXT("cannot write '%s': %s"), *Path, UTF8_TO_TCHAR(cairo_status_to_string(Status))));
	}
	return true;
}

bool FHostViewportFrame::RenderPixels(const TArray<FHostViewportCamera>& Cameras, int32 PanelWidth, int32 PanelHeight, TArray<FColor>& OutPixels, FString* OutError) const
{
	OutPixels.Reset();
	if (!CheckImageSize(Cameras.Num(), PanelWidth, PanelHeight, OutError))
	{
		return false;
	}
	cairo_surface_t* Surface = Render(*this, Cameras, PanelWidth, PanelHeight);
	const int32 Width = cairo_image_surface_get_width(Surface);
	const int32 Height = cairo_image_surface_get_height(Surface);
	const int32 Stride = cairo_image_surface_get_stride(Surface);
	const unsigned char* Data = cairo_image_surface_get_data(Surface);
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
	cairo_surface_destroy(Surface);
	return true;
}

