// Footfall patterns of an animal held at one speed on flat ground, measured from its feet at 240 frames
// per second.
#pragma once

#include "CoreMinimal.h"

class USkeletalMesh;
struct FDemoFootfallPattern;

struct FDemoSteadyGait
{
	/** What the speed is meant to show ("walk"); the pattern is named by the gait the node reports. */
	FString Intent;
	float Speed = 0.0f;
};

namespace DemoSteadyStrides
{
	/**
	 * Holds forward at the gait's speed, lets the strides settle, then measures them (phase 0 at a
	 * touchdown of ReferenceFoot). False with OutError set when the feet make no measurable strides.
	 */
	bool Measure(USkeletalMesh* Mesh, const FDemoSteadyGait& Gait, int32 ReferenceFoot, FDemoFootfallPattern& OutPattern, FString& OutError);
}
