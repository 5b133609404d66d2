// Draws measured footfall patterns as a diagram: one block per gait, one row per foot, a bar over the
// stride phase wherever the foot is on the ground.
#pragma once

#include "CoreMinimal.h"

struct FDemoFootfallPattern;

namespace DemoFootfallDiagram
{
	/** Writes the patterns under a title (one line per entry) as a PNG; false with OutError set when it cannot. */
	bool Write(const FString& Path, const TArray<FString>& Title, const TArray<FDemoFootfallPattern>& Patterns, FString& OutError);
}
