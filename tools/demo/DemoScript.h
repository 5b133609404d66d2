// The demo's scripted motion: idle in wind, run, a sudden stop, a turn, a teleport.
#pragma once

#include "CoreMinimal.h"
#include "HostOnly/ComponentMotionScript.h"

/** One stretch of the script, for captions and the summary. Times in seconds, speed in cm/s. */
struct FDemoPhase
{
	FString Label;
	double StartSeconds = 0.0;
	double EndSeconds = 0.0;
};

struct FDemoScript
{
	FHostComponentMotion Motion;
	TArray<FDemoPhase> Phases;

	/** The demo's script; the character starts at the origin facing +X. */
	static FDemoScript Make();

	double GetDuration() const { return Phases.Num() > 0 ? Phases.Last().EndSeconds : 0.0; }

	/** Index of the phase in progress at a time (the last one past the end). */
	int32 FindPhase(double Time) const;
};
