// Host-only: one frame of the host viewport: world-space lines collected from skeletal mesh
// components, recorded debug drawing and a ground grid, rendered from one or more orthographic
// cameras side by side into a PNG. Plugin code never includes this header.
#pragma once

#include "CoreMinimal.h"
#include "HostViewport/HostViewportCamera.h"

class FHostCollisionScene;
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
	/** Colour of collision geometry other than flat ground (ramps, boxes, height fields). */
	static const FColor GeometryColor;

	void AddLine(const FVector& Start, const FVector& End, const FColor& Color, float WidthPixels = 1.f, EHostViewportLayer Layer = EHostViewportLayer::Debug);

	/** Grid lines on the plane Z = GroundZ, centred under Center (snapped to the spacing), with a brighter line through the world origin's axes. */
	void AddGroundGrid(const FVector& Center, double HalfSizeCm = 300.0, double SpacingCm = 50.0, double GroundZ = 0.0);

	/**
	 * The static geometry of a collision scene near Center, in the grid layer: horizontal planes as a
	 * ground grid, other planes as a grid on the plane, boxes (ramps and steps) as their edges with
	 * lines across the top face every SpacingCm so slopes read from any side, height fields as their
	 * cell lines. Disabled primitives and parts farther than HalfSizeCm from Center (along X or Y) are
	 * left out.
	 */
	void AddCollisionGeometry(const FHostCollisionScene& Scene, const FVector& Center, double HalfSizeCm = 300.0, double SpacingCm = 50.0);

	/** A round dot of the given diameter on screen, centred on a world point. */
	void AddPoint(const FVector& At, const FColor& Color, float DiameterPixels = 6.f, EHostViewportLayer Layer = EHostViewportLayer::Debug);

	/**
	 * The component's bones from its last evaluation, as lines from each parent to its child, in
	 * world space. Bones in HighlightedBones (mesh bone indices) are drawn in the chain colour,
	 * wider, with a mark at each joint. Draws nothing before the component's first evaluation.
	 */
	void AddSkeleton(const USkeletalMeshComponent& Component, const TSet<int32>& HighlightedBones = TSet<int32>());

	/** As above, leaving out the bones in HiddenBones (mesh bone indices) and the lines from their parents to them and from them to their children. */
	void AddSkeleton(const USkeletalMeshComponent& Component, const TSet<int32>& HighlightedBones, const TSet<int32>& HiddenBones);

	/** Debug items recorded by an evaluation (lines, points, spheres as three circles, arrows, circles). */
	void AddDebugItems(const TArray<FQueuedDrawDebugItem>& Items);

	/** Text drawn over the image, one entry per line, in the caption colour or the one given. */
	void AddCaptionLine(const FString& Line) { AddCaptionLine(Line, CaptionColor); }
	void AddCaptionLine(const FString& Line, const FColor& Color)
	{
		CaptionLines.Add(Line);
		CaptionColors.Add(Color);
	}

	const TArray<FHostViewportLine>& GetLines() const { return Lines; }
	const TArray<FString>& GetCaptionLines() const { return CaptionLines; }
	const TArray<FColor>& GetCaptionColors() const { return CaptionColors; }

	/** The default colour of captions. */
	static const FColor CaptionColor;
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
	TArray<FColor> CaptionColors;
};
