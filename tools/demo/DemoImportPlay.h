// The import played: the sample Hero imported with Third Person onto the Mannequin and played
// (W held), and the sample Horse imported to ride and played (W, then Left Shift), in a project
// of the demo's own, with the Third Person content from the host's feature pack.
#pragma once

#include "CoreMinimal.h"

namespace DemoImportPlay
{
	/** Writes frames into OutDir/import_play and one summary line per stage; false with OutError set when it fails. */
	bool Run(const FString& SamplesDir, const FString& OutDir, int32 ImageEveryFrames, TArray<FString>& OutSummaryLines, FString& OutError);
}
