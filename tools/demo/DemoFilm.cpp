#include "DemoFilm.h"

#include "HostViewport/HostViewportFrame.h"

#include <cstring>

namespace
{
	/** Space between the sheet's thumbnails, pixels, and its colour. */
	constexpr int32 SheetGap = 3;
	const FColor SheetBackground(20, 20, 24, 255);
}

FDemoFilm::FDemoFilm(int32 InFilmShrink, int32 InSheetShrink, int32 InSheetColumns)
	: FilmShrink(FMath::Max(InFilmShrink, 1))
	, SheetShrink(FMath::Max(InSheetShrink, 1))
	, SheetColumns(FMath::Max(InSheetColumns, 1))
{
}

bool FDemoFilm::AddFilmFrame(const FHostViewportFrame& Frame, const TArray<FHostViewportCamera>& Cameras, int32 PanelWidth, int32 PanelHeight, int32 FrameMilliseconds,
	FString& OutError)
{
	// Rendered at full size and then shrunk, so that captions shrink with the picture and keep clear of it.
	TArray<FColor> Pixels;
	if (!Frame.RenderPixels(Cameras, PanelWidth, PanelHeight, Pixels, &OutError))
	{
		return false;
	}
	int32 Width = 0;
	int32 Height = 0;
	const TArray<FColor> Small = HostViewportImage::ShrinkPixels(Pixels, PanelWidth * Cameras.Num(), PanelHeight, FilmShrink, Width, Height);
	return Film.AddFrame(Small, Width, Height, FrameMilliseconds, &OutError);
}

bool FDemoFilm::WriteStill(const FHostViewportFrame& Frame, const TArray<FHostViewportCamera>& Cameras, int32 PanelWidth, int32 PanelHeight, const FString& Path,
	FString& OutError)
{
	TArray<FColor> Pixels;
	const int32 Width = PanelWidth * Cameras.Num();
	if (!Frame.RenderPixels(Cameras, PanelWidth, PanelHeight, Pixels, &OutError) || !HostViewportImage::WritePng(Path, Pixels, Width, PanelHeight, &OutError))
	{
		return false;
	}
	int32 ThumbWidth = 0;
	int32 ThumbHeight = 0;
	TArray<FColor> Thumbnail = HostViewportImage::ShrinkPixels(Pixels, Width, PanelHeight, SheetShrink, ThumbWidth, ThumbHeight);
	if (Thumbnails.IsEmpty())
	{
		ThumbnailWidth = ThumbWidth;
		ThumbnailHeight = ThumbHeight;
	}
	if (ThumbWidth == ThumbnailWidth && ThumbHeight == ThumbnailHeight && ThumbWidth > 0)
	{
		Thumbnails.Add(MoveTemp(Thumbnail));
	}
	return true;
}

bool FDemoFilm::Finish(const FString& FilmPath, const FString& SheetPath, FString& OutError)
{
	if (!Film.Write(FilmPath, &OutError))
	{
		return false;
	}
	if (Thumbnails.IsEmpty())
	{
		OutError = TEXT("no still for the contact sheet");
		return false;
	}
	const int32 Columns = FMath::Min(SheetColumns, Thumbnails.Num());
	const int32 Rows = (Thumbnails.Num() + Columns - 1) / Columns;
	const int32 Width = Columns * ThumbnailWidth + (Columns + 1) * SheetGap;
	const int32 Height = Rows * ThumbnailHeight + (Rows + 1) * SheetGap;
	TArray<FColor> Sheet;
	Sheet.Init(SheetBackground, Width * Height);
	for (int32 Index = 0; Index < Thumbnails.Num(); ++Index)
	{
		const int32 Left = SheetGap + (Index % Columns) * (ThumbnailWidth + SheetGap);
		const int32 Top = SheetGap + (Index / Columns) * (ThumbnailHeight + SheetGap);
		for (int32 Y = 0; Y < ThumbnailHeight; ++Y)
		{
			std::memcpy(&Sheet[(Top + Y) * Width + Left], &Thumbnails[Index][Y * ThumbnailWidth], sizeof(FColor) * ThumbnailWidth);
		}
	}
	return HostViewportImage::WritePng(SheetPath, Sheet, Width, Height, &OutError);
}
