// Host-only: a flat drawing in pixels (filled rectangles, lines and text) written as a PNG, for
// charts that sit beside the viewport frames. Plugin code never includes this header.
#pragma once

#include "CoreMinimal.h"

enum class EHostCanvasAlign : uint8
{
	Left,
	Center,
	Right,
};

class HOSTVIEWPORT_API FHostViewportCanvas
{
public:
	/** A canvas of Width x Height pixels filled with Background. */
	FHostViewportCanvas(int32 InWidth, int32 InHeight, const FColor& InBackground);

	int32 GetWidth() const { return Width; }
	int32 GetHeight() const { return Height; }

	/** Pixels, origin top left, y down. Colours with alpha below 255 are blended over what lies under them. Items are drawn in the order added. */
	void FillRect(double X, double Y, double RectWidth, double RectHeight, const FColor& Color);
	void AddLine(const FVector2D& Start, const FVector2D& End, const FColor& Color, float WidthPixels = 1.f);
	/** Text in a monospace face of SizePixels; At is the start (Left), middle (Center) or end (Right) of its baseline. */
	void AddText(const FVector2D& At, const FString& Text, double SizePixels, const FColor& Color, EHostCanvasAlign Align = EHostCanvasAlign::Left);

	int32 GetNumItems() const { return Items.Num(); }

	/** Writes the canvas as PNG (folders are created); false, with OutError set, for a size out of range or a path that cannot be written. */
	bool WritePng(const FString& Path, FString* OutError = nullptr) const;

	/** The canvas as WritePng draws it, row by row from the top left, opaque; false with a reason for a size out of range. */
	bool RenderPixels(TArray<FColor>& OutPixels, FString* OutError = nullptr) const;

private:
	friend struct FHostViewportCanvasRenderer;

	enum class EKind : uint8
	{
		Rect,
		Line,
		Text,
	};

	struct FItem
	{
		EKind Kind = EKind::Rect;
		FVector2D A = FVector2D::ZeroVector;
		FVector2D B = FVector2D::ZeroVector;
		FColor Color = FColor(255, 255, 255, 255);
		double Size = 1.0;
		EHostCanvasAlign Align = EHostCanvasAlign::Left;
		FString Text;
	};

	int32 Width = 0;
	int32 Height = 0;
	FColor Background;
	TArray<FItem> Items;
};
