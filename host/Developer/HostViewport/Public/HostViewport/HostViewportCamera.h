// Host-only: an orthographic camera of the host viewport. Plugin code never includes this header.
#pragma once

#include "CoreMinimal.h"

/**
 * Looks along the direction given by yaw and pitch (the engine's rotator axes: yaw turns from +X
 * toward +Y, positive pitch looks up) at Focus, which lands in the middle of the panel. Units:
 * degrees, cm.
 */
struct HOSTVIEWPORT_API FHostViewportCamera
{
	FString Label;
	double YawDeg = 180.0;
	double PitchDeg = -15.0;
	FVector Focus = FVector(0.0, 0.0, 95.0);
	/** World height shown from the bottom to the top of the panel, cm. */
	double ViewHeightCm = 230.0;

	/** A camera in front of a character facing FacingYawDeg, looking back at it (its left on screen right). */
	static FHostViewportCamera Front(const FVector& Focus, double FacingYawDeg, double ViewHeightCm = 230.0, double PitchDeg = -15.0);

	/** A camera at a character's right side, looking across it (the character faces screen right). */
	static FHostViewportCamera Side(const FVector& Focus, double FacingYawDeg, double ViewHeightCm = 230.0, double PitchDeg = -15.0);

	/** Unit view direction, right and up axes in world space. */
	FVector GetForward() const;
	FVector GetRight() const;
	FVector GetUp() const;

	/** Pixel position of a world point in a panel of the given size (origin top left, y down). */
	FVector2D Project(const FVector& WorldPosition, int32 PanelWidth, int32 PanelHeight) const;
};
