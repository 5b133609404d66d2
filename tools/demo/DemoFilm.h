// Every run's motion at a glance: its viewport frames also go into one animated WebP (at half size,
// several frames a second more often than the stills) and a contact sheet of the stills.
#pragma once

#include "CoreMinimal.h"
#include "HostViewport/HostViewportCamera.h"
#include "HostViewport/HostViewportImage.h"

class FHostViewportFrame;

class FDemoFilm
{
public:
	/** Film frames are rendered at 1 / FilmShrink of the stills' panel size; the sheet shows stills at 1 / SheetShrink in SheetColumns columns. */
	explicit FDemoFilm(int32 InFilmShrink = 2, int32 InSheetShrink = 4, int32 InSheetColumns = 6);

	/** Renders the frame, shrinks it and adds it to the film, shown for FrameMilliseconds; false with OutError set when it cannot. */
	bool AddFilmFrame(const FHostViewportFrame& Frame, const TArray<FHostViewportCamera>& Cameras, int32 PanelWidth, int32 PanelHeight, int32 FrameMilliseconds,
		FString& OutError);

	/** Renders the frame, writes it as a PNG still and keeps a thumbnail for the sheet; false with OutError set when it cannot. */
	bool WriteStill(const FHostViewportFrame& Frame, const TArray<FHostViewportCamera>& Cameras, int32 PanelWidth, int32 PanelHeight, const FString& Path,
		FString& OutError);

	/** Writes the film and the contact sheet (stills left to right, top to bottom, in the order written); false with OutError set when it cannot. */
	bool Finish(const FString& FilmPath, const FString& SheetPath, FString& OutError);

	int32 GetNumFilmFrames() const { return Film.GetNumFrames(); }

private:
	int32 FilmShrink;
	int32 SheetShrink;
	int32 SheetColumns;
	FHostWebPAnimation Film;
	TArray<TArray<FColor>> Thumbnails;
	int32 ThumbnailWidth = 0;
	int32 ThumbnailHeight = 0;
};
