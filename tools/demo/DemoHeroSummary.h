// The Hero part of the demo's summary: chains, timing, each phase's figures and whether they keep their bounds.
#pragma once

#include "CoreMinimal.h"

class FDemoProfileCapture;
struct FAnimNode_QuivaraPhysics;
struct FDemoRunOptions;
struct FDemoRunResult;

namespace DemoHeroSummary
{
	FString Make(const FDemoRunResult& Result, const FDemoRunOptions& Options, const FAnimNode_QuivaraPhysics& Node, const FDemoProfileCapture& Profile);
}
