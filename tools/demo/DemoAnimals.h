// The demo's animals: the horse ridden through its gaits, the spider over ramps, and footfall
// diagrams of both measured at held speeds.
#pragma once

#include "CoreMinimal.h"

namespace DemoAnimals
{
	/**
	 * Writes horse/ and spider/ frames and footfall_horse.png and footfall_spider.png into OutDir and
	 * adds their part of the summary. False with OutError set when a sample cannot be loaded or a file
	 * cannot be written.
	 */
	bool Run(const FString& SamplesDir, const FString& OutDir, int32 ImageEveryFrames, TArray<FString>& OutSummary, FString& OutError);
}
