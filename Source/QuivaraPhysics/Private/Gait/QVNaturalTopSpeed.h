// Natural top speed of a skeleton: how fast the legs of its rig can carry it at its fastest gait. Editor game thread
// (animal import); builds temporary rigs and keeps no state.
#pragma once

#include "CoreMinimal.h"

namespace QVGait
{
	/**
	 * Top speed in cm/s of a skeleton given as bone names, parent indices and parent-relative reference transforms,
	 * at a uniform scale: the gallop's supported speed for a four-legged rig, 1.25 x the full-speed gait for a
	 * many-legged one, 0 for anything else.
	 */
	float NaturalTopSpeed(const TArray<FName>& Names, const TArray<int32>& Parents, const TArray<FTransform>& LocalPose, float Scale);
}
