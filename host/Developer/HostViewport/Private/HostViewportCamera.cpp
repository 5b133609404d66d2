#include "HostViewport/HostViewportCamera.h"

FHostViewportCamera FHostViewportCamera::Front(const FVector& Focus, double FacingYawDeg, double ViewHeightCm, double PitchDeg)
{
	FHostViewportCamera Camera;
	Camera.Label = TEXT("front");
	Camera.YawDeg = FacingYawDeg + 180.0;
	Camera.PitchDeg = PitchDeg;
	Camera.Focus = Focus;
	Camera.ViewHeightCm = ViewHeightCm;
	return Camera;
}

FHostViewportCamera FHostViewportCamera::Side(const FVector& Focus, double FacingYawDeg, double ViewHeightCm, double PitchDeg)
{
	FHostViewportCamera Camera;
	Camera.Label = TEXT("side");
	// Standing at the character's right, looking toward its left: the screen's right is its front.
	Camera.YawDeg = FacingYawDeg - 90.0;
	Camera.PitchDeg = PitchDeg;
	Camera.Focus = Focus;
	Camera.ViewHeightCm = ViewHeightCm;
	return Camera;
}

FVector FHostViewportCamera::GetForward() const
{
	const double Yaw = FMath::DegreesToRadians(YawDeg);
	const double Pitch = FMath::DegreesToRadians(PitchDeg);
	return FVector(FMath::Cos(Pitch) * FMath::Cos(Yaw), FMath::Cos(Pitch) * FMath::Sin(Yaw), FMath::Sin(Pitch));
}

FVector FHostViewportCamera::GetRight() const
{
	const double Yaw = FMath::DegreesToRadians(YawDeg);
	return FVector(-FMath::Sin(Yaw), FMath::Cos(Yaw), 0.0);
}

FVector FHostViewportCamera::GetUp() const
{
	// In the engine's frame (X forward, Y right, Z up) the up axis is forward x right.
	return FVector::CrossProduct(GetForward(), GetRight());
}

FVector2D FHostViewportCamera::Project(const FVector& WorldPosition, int32 PanelWidth, int32 PanelHeight) const
{
	const double PixelsPerCm = PanelHeight / FMath::Max(ViewHeightCm, 1.0);
	const FVector Offset = WorldPosition - Focus;
	const double X = FVector::DotProduct(Offset, GetRight());
	const double Y = FVector::DotProduct(Offset, GetUp());
	return FVector2D(0.5 * PanelWidth + X * PixelsPerCm, 0.5 * PanelHeight - Y * PixelsPerCm);
}
