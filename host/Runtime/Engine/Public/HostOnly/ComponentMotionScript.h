// Host-only: scripted motion of a component over time, as straight runs, arcs, stops and
// teleports. Evaluated in closed form, so the path at any time is the same whatever the frame
// rate. Plugin code never includes this header.
#pragma once

#include "CoreMinimal.h"

/** One piece of a motion script. Units: seconds, cm, cm/s, degrees, degrees per second. */
struct FHostMotionSegment
{
	/** Length of the segment; the last segment's motion continues past its end. */
	double Duration = 1.0;
	/** Speed along the current heading (the component's forward, turned by the yaw so far). */
	double Speed = 0.0;
	/** Turn about world up; positive turns from +X toward +Y. */
	double YawRateDeg = 0.0;
	/** Jump applied at the start of the segment, world space. */
	FVector TeleportOffset = FVector::ZeroVector;
	/** Turn applied at the start of the segment, degrees. */
	double TeleportYawDeg = 0.0;
};

/** A start transform and the segments after it. */
struct ENGINE_API FHostComponentMotion
{
	FTransform Start = FTransform::Identity;
	/** Local axis of the component that the speed pushes along. */
	FVector LocalForward = FVector(1.0, 0.0, 0.0);
	TArray<FHostMotionSegment> Segments;

	FHostComponentMotion& Run(double Duration, double Speed, double YawRateDeg = 0.0);
	FHostComponentMotion& Stand(double Duration);
	FHostComponentMotion& Teleport(const FVector& Offset, double YawDeg = 0.0);

	/** Component-to-world transform at a time since the start (times before 0 give the start). */
	FTransform Evaluate(double Time) const;

	/** World velocity at a time, cm/s (the speed of the segment in progress). */
	FVector EvaluateVelocity(double Time) const;

	/** Index of the segment in progress at a time (the last one past the end), INDEX_NONE without segments. */
	int32 FindSegment(double Time, double* OutTimeInSegment = nullptr) const;
};
