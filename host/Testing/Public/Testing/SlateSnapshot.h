// Snapshots of widget trees: an HTML page that lays the tree out as Slate would (boxes and slots as
// flex boxes with their padding, sizes and alignment, the evaluated colours, brushes, fonts and
// texts, images embedded), and a PNG of it made by a real headless browser.
#pragma once

#include "CoreMinimal.h"
#include "Widgets/SWidget.h"

namespace UE::SlateTesting
{
	/** The page of a tree, drawn in a frame of that size in Slate units (1 unit = 1 CSS pixel). */
	HOSTTESTING_API FString MakeSnapshotHtml(const TSharedRef<SWidget>& Root, int32 Width, int32 Height, const FString& Title = FString());

	/** The headless browser to screenshot with (chromium-headless-shell, else chromium); empty when none is installed. */
	HOSTTESTING_API FString FindHeadlessBrowser();

	/** Screenshots an HTML file into a PNG of that size; false (with a reason) when no browser exists or it failed. */
	HOSTTESTING_API bool ScreenshotHtml(const FString& HtmlPath, const FString& PngPath, int32 Width, int32 Height, FString* OutError = nullptr);

	/** Writes <BasePath>.html and, when a browser exists, <BasePath>.png. True when the PNG was written. */
	HOSTTESTING_API bool WriteSnapshot(const TSharedRef<SWidget>& Root, const FString& BasePath, int32 Width, int32 Height, FString* OutError = nullptr);
}
