// Rendering a viewport frame with cairo and writing it as PNG.
#include "HostViewport/HostViewportFrame.h"

#include "HostViewportCairo.h"

namespace
{
	using namespace HostViewportCairo;

	bool CheckFrameSize(int32 NumCameras, int32 PanelWidth, int32 PanelHeight, FString* OutError)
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
			DrawText(Cairo, 8, 18 + 16 * Index, Frame.GetCaptionLines()[Index], 13, Frame.GetCaptionColors()[Index]);
		}
		cairo_destroy(Cairo);
		cairo_surface_flush(Surface);
		return Surface;
	}
}

bool FHostViewportFrame::WritePng(const FString& Path, const TArray<FHostViewportCamera>& Cameras, int32 PanelWidth, int32 PanelHeight, FString* OutError) const
{
	if (!CheckFrameSize(Cameras.Num(), PanelWidth, PanelHeight, OutError))
	{
		return false;
	}
	cairo_surface_t* Surface = Render(*this, Cameras, PanelWidth, PanelHeight);
	const bool bSaved = SavePng(Surface, Path, OutError);
	cairo_surface_destroy(Surface);
	return bSaved;
}

bool FHostViewportFrame::RenderPixels(const TArray<FHostViewportCamera>& Cameras, int32 PanelWidth, int32 PanelHeight, TArray<FColor>& OutPixels, FString* OutError) const
{
	OutPixels.Reset();
	if (!CheckFrameSize(Cameras.Num(), PanelWidth, PanelHeight, OutError))
	{
		return false;
	}
	cairo_surface_t* Surface = Render(*this, Cameras, PanelWidth, PanelHeight);
	ReadPixels(Surface, OutPixels);
	cairo_surface_destroy(Surface);
	return true;
}
