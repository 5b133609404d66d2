// The Hero's physics Animation Blueprint made by the editor module: built from the collider
// preset, saved into the demo's project, loaded back from disk and played as the mesh's
// post-process Animation Blueprint over the run cycle.
#pragma once

#include "CoreMinimal.h"

namespace DemoAnimBlueprint
{
	/** Writes its frames into OutDir/anim_blueprint and one summary line; false with OutError set when it fails. */
	bool Run(const FString& SamplesDir, const FString& OutDir, int32 ImageEveryFrames, FString& OutSummaryLine, FString& OutError);
}
