#include "HostViewport/HostViewportCanvas.h"

#include "HostViewportCairo.h"

using namespace HostViewportCairo;

FHostViewportCanvas::FHostViewportCanvas(int32 InWidth, int32 InHeight, const FColor& InBackground)
	: Width(InWidth)
	, Height(InHeight)
	, Background(InBackground)
{
}

void FHostViewportCanvas::FillRect(double X, double Y, double RectWidth, double RectHeight, const FColor& Color)
{
	FItem& Item = Items.AddDefaulted_GetRef();
	Item.Kind = EKind::Rect;
	Item.A = FVector2D(X, Y);
	Item.B = FVector2D(RectWidth, RectHeight);
	Item.Color = Color;
}

void FHostViewportCanvas::AddLine(const FVector2D& Start, const FVector2D& End, const FColor& Color, float WidthPixels)
{
	FItem& Item = Items.AddDefaulted_GetRef();
	Item.Kind = EKind::Line;
	Item.A = Start;
	Item.B = End;
	Item.Color = Color;
	Item.Size = FMath::Max(WidthPixels, 1.f);
}

void FHostViewportCanvas::AddText(const FVector2D& At, const FString& Text, double SizePixels, const FColor& Color, EHostCanvasAlign Align)
{
	FItem& Item = Items.AddDefaulted_GetRef();
	Item.Kind = EKind::Text;
	Item.A = At;
	Item.Color = Color;
	Item.Size = FMath::Max(SizePixels, 1.0);
	Item.Align = Align;
	Item.Text = Text;
}

/** Draws a canvas's items onto a new surface; the caller destroys it. */
struct FHostViewportCanvasRenderer
{
	static cairo_surface_t* Render(const FHostViewportCanvas& Canvas)
	{
		using EKind = FHostViewportCanvas::EKind;
		cairo_surface_t* Surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, Canvas.Width, Canvas.Height);
		cairo_t* Cairo = cairo_create(Surface);
		SetColor(Cairo, FColor(Canvas.Background.R, Canvas.Background.G, Canvas.Background.B, 255));
		cairo_paint(Cairo);
		cairo_set_line_cap(Cairo, CAIRO_LINE_CAP_BUTT);
		for (const FHostViewportCanvas::FItem& Item : Canvas.Items)
		{
			if (!FMath::IsFinite(Item.A.X) || !FMath::IsFinite(Item.A.Y) || !FMath::IsFinite(Item.B.X) || !FMath::IsFinite(Item.B.Y))
			{
				continue;
			}
			switch (Item.Kind)
			{
			case EKind::Rect:
				SetColor(Cairo, Item.Color);
				cairo_rectangle(Cairo, Item.A.X, Item.A.Y, Item.B.X, Item.B.Y);
				cairo_fill(Cairo);
				break;
			case EKind::Line:
				SetColor(Cairo, Item.Color);
				cairo_set_line_width(Cairo, Item.Size);
				cairo_move_to(Cairo, Item.A.X, Item.A.Y);
				cairo_line_to(Cairo, Item.B.X, Item.B.Y);
				cairo_stroke(Cairo);
				break;
			case EKind::Text:
			{
				const double TextWidth = Item.Align == EHostCanvasAlign::Left ? 0.0 : MeasureText(Cairo, Item.Text, Item.Size);
				const double Shift = Item.Align == EHostCanvasAlign::Center ? 0.5 * TextWidth : TextWidth;
				DrawText(Cairo, Item.A.X - Shift, Item.A.Y, Item.Text, Item.Size, Item.Color);
				break;
			}
			}
		}
		cairo_destroy(Cairo);
		cairo_surface_flush(Surface);
		return Surface;
	}
};

bool FHostViewportCanvas::RenderPixels(TArray<FColor>& OutPixels, FString* OutError) const
{
	OutPixels.Reset();
	if (!CheckImageSize(Width, Height, OutError))
	{
		return false;
	}
	cairo_surface_t* Surface = FHostViewportCanvasRenderer::Render(*this);
	ReadPixels(Surface, OutPixels);
	cairo_surface_destroy(Surface);
	return true;
}

bool FHostViewportCanvas::WritePng(const FString& Path, FString* OutError) const
{
	if (!CheckImageSize(Width, Height, OutError))
	{
		return false;
	}
	cairo_surface_t* Surface = FHostViewportCanvasRenderer::Render(*this);
	const bool bSaved = SavePng(Surface, Path, OutError);
	cairo_surface_destroy(Surface);
	return bSaved;
}
