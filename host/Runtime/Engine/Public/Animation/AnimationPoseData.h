// The pose an animation asset is sampled into.
#pragma once

#include "CoreMinimal.h"
#include "BonePose.h"

struct FPoseContext;

/** Wraps the local-space pose of an evaluation; the engine also carries curves and attributes here. */
struct ENGINE_API FAnimationPoseData
{
	explicit FAnimationPoseData(FPoseContext& InPoseContext);
	explicit FAnimationPoseData(FCompactPose& InPose) : Pose(InPose) {}

	FCompactPose& GetPose() { return Pose; }
	const FCompactPose& GetPose() const { return Pose; }

private:
	FCompactPose& Pose;
};
