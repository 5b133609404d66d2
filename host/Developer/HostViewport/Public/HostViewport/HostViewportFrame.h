// Host-only: one frame of the host viewport: world-space lines collected from skeletal mesh
// components, recorded debug drawing and a ground grid, rendered from one or more orthographic
// cameras side by side into a PNG. Plugin code never includes this header.
#pragma once

#include "CoreMinimal.h"
#include "HostViewport/HostViewportCamera.h"

class USkeletalMeshComponent;
struct FQueuedDrawDebugItem;

/** Drawing order: each layer is drawn over the ones before it. */
enum class EHostViewportLayer : uint8
{
	Grid,
	Bones,
	Chains,
	Debug,
};

/** One line, world space, cm. */
struct FHostViewportLine
{
	FVector Start = FVector::ZeroVector;
	FVector End = FVector::ZeroVector;
	FColor Color = FColor(255, 255, 255, 255);
	/** Width on screen, pixels. */
	float WidthPixels = 1.f;
	EHostViewportLayer Layer = EHostViewportLayer::Debug;
};

class HOSTVIEWPORT_API FHostViewportFrame
{
public:
	/** Colours of the built-in layers. */
	static const FColor GridColor;
	static const FColor BoneColor;
	static const FColor ChainColor;
	static const FColor BackgroundColor;

	void AddLine(const FVector& Start, const FVector& End, const FColor& Color, float WidthPixels = 1.f, EHostViewportLayer Layer = EHostViewportLayer::Debug);

	/** Grid lines on the plane Z = GroundZ, centred under Center (snapped to the spacing), with a brighter line through the world origin's axes. */
	void AddGroundGrid(const FVector& Center, double HalfSizeCm = 300.0, double SpacingCm = 50.0, double GroundZ = 0.0);

	/**
	 * The component's bones from its last evaluation, as lines from each parent to its child, in
	 * world space. Bones in HighlightedBones (mesh bone indices) are drawn in the chain colour,
	 * wider, with a mark at each joint. Draws nothing before the component's first evaluation.
	 */
	void AddSkeleton(const USkeletalMeshComponent& Component, const TSet<int32>& HighlightedBones = TSet<int32>());

	/** Debug items recorded by an evaluation (lines, points, spheres as three circles, arrows, circles). */
	void AddDebugItems(const TArray<FQueuedDrawDebugItem>& Items);

	/** Text drawn over the image, one entry per line. */
	void AddCaptionLine(const FString& Line) { CaptionLines.Add(Line); }

	const TArray<FHostViewportLine>& GetLines() const { return Lines; }
	const TArray<FString>& GetCaptionLines() const { return CaptionLines; }
	int32 GetNumLines(EHostViewportLayer Layer) const;

	/**
	 * Renders one panel per camera, left to right, each PanelWidth x PanelHeight pixels, and
	 * writes them as one PNG (folders are created). False, with OutError set, when there is no
	 * camera, the size is not positive or the file cannot be written.
	 */
	bool WritePng(const FString& Path, const TArray<FHostViewportCamera>& Cameras, int32 PanelWidth, int32 PanelHeight, FString* OutError = nullptr) const;

	/**
	 * Renders as WritePng does into OutPixels (row by row from the top left, opaque), the image
	 * being PanelWidth x number of cameras wide. False, with OutError set, for the same bad
	 * arguments.
	 */
	bool RenderPixels(const TArray<FHostViewportCamera>& Cameras, int32 PanelWidth, int32 PanelHeight, TArray<FColor>& OutPixels, FString* OutError = nullptr) const;

	void Reset();

private:
	TArray<FHostViewportLine> Lines;
	TArray<FString> CaptionLines;
};
