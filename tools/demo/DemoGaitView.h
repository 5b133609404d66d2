// Viewport frames of a walking animal: the ground geometry, the skeleton with each leg in its foot's
// colour, a mark on every foot that is down, and the footprints it left. A picture is taken in two
// steps, since whether a foot is down in a frame is known only once the next frame has run.
#pragma once

#include "CoreMinimal.h"
#include "HostViewport/HostViewportFrame.h"

class FHostCollisionScene;
class FDemoFootContacts;
struct FDemoGaitCreature;

struct FDemoGaitViewOptions
{
	/** World height shown from the bottom to the top of a panel, cm, and the focus above the floor. */
	double ViewHeightCm = 320.0;
	double FocusHeightCm = 110.0;
	/** The side view looks down this much (0: the ground edge on), degrees. */
	double SidePitchDeg = -8.0;
	int32 PanelWidth = 640;
	int32 PanelHeight = 480;
	/** Ground drawn this far around the animal, cm, with grid lines this far apart. */
	double GroundHalfSizeCm = 400.0;
	double GridSpacingCm = 50.0;
	/** Footprints from this many seconds back are drawn, and each foot's path over the last TrailSeconds. */
	double FootprintSeconds = 3.0;
	double TrailSeconds = 0.4;
};

class FDemoGaitPicture
{
public:
	/**
	 * Draws the ground, the skeleton and the legs as they are after the last frame, seen from the
	 * animal's right side and from ahead of its right shoulder, with the caption lines over them.
	 */
	void Capture(const FDemoGaitCreature& Creature, const FHostCollisionScene& Scene, const TArray<FString>& Captions, const FDemoGaitViewOptions& Options);

	/**
	 * Adds the feet as judged for the captured frame (the contacts' judged frame FrameIndex), their paths
	 * over the frames before it (a foot's jump in red) and the footprints up to it, then writes the PNG;
	 * false with OutError set when it cannot.
	 */
	bool Write(const FString& Path, const FDemoGaitCreature& Creature, const FDemoFootContacts& Contacts, int32 FrameIndex, FString& OutError);

	/** Adds what Write adds, without writing; false with OutError set when the frame was not judged. */
	bool Complete(const FDemoGaitCreature& Creature, const FDemoFootContacts& Contacts, int32 FrameIndex, FString& OutError);

	const FHostViewportFrame& GetFrame() const { return Frame; }
	const TArray<FHostViewportCamera>& GetCameras() const { return Cameras; }
	const FDemoGaitViewOptions& GetOptions() const { return Options; }

private:
	FHostViewportFrame Frame;
	TArray<FHostViewportCamera> Cameras;
	FDemoGaitViewOptions Options;
};
