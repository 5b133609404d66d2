// The horse ridden by a player: forward held from a stand, then Left Shift for the ride component's
// sprint up to a full gallop, then both let go until it stands again.
#pragma once

#include "CoreMinimal.h"

class USkeletalMesh;

namespace DemoHorseRide
{
	/** Writes the frames into OutDir and adds its part of the summary; false with OutError set when it fails. */
	bool Run(USkeletalMesh* Horse, const FString& OutDir, int32 ImageEveryFrames, TArray<FString>& OutSummary, FString& OutError);
}
