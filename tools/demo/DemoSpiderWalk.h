// The spider as a player's character over ramps: forward held walks it over a first hump (up a ramp,
// across a top, down a ramp), Left Shift makes it run over a second, longer one.
#pragma once

#include "CoreMinimal.h"

class USkeletalMesh;

namespace DemoSpiderWalk
{
	/** Its walking and running speeds, cm/s. */
	constexpr float WalkSpeed = 40.0f;
	constexpr float RunSpeed = 220.0f;

	/** Writes the frames into OutDir and adds its part of the summary; false with OutError set when it fails. */
	bool Run(USkeletalMesh* Spider, const FString& OutDir, int32 ImageEveryFrames, TArray<FString>& OutSummary, FString& OutError);
}
