// Module-wide diagnostics of the physics node: log category, console variables and the shared profiling sums.
#pragma once

#include "CoreMinimal.h"
#include "HAL/IConsoleManager.h"

DECLARE_LOG_CATEGORY_EXTERN(LogQuivaraPhysics, Log, All);

namespace QVPhysicsCVars
{
	// Bit mask of solver stages to skip (QVPhysics::EAblateStage; see the help text for the bits).
	extern TAutoConsoleVariable<int32> Ablate;
	// Above 0: every node runs the in-loop soft collision passes.
	extern TAutoConsoleVariable<int32> PreCollision;
	// Above 0: time evaluations and log the averages every 300 evaluations.
	extern TAutoConsoleVariable<int32> Profile;
}

/** What one evaluation adds to the profiling sums. */
struct FQVProfileSample
{
	double TotalSeconds = 0.0;
	double SimulateSeconds = 0.0;
	double WriteBackSeconds = 0.0;
	int32 Steps = 0;
	int32 WarmUps = 0;
};

/** The profiling sums shared by every physics node of the process. */
struct FQVProfileSums
{
	double ProfileTotalSeconds = 0.0;
	double ProfileSimulateSeconds = 0.0;
	double ProfileWriteBackSeconds = 0.0;
	int32 ProfileEvaluations = 0;
	int32 ProfileSteps = 0;
	int32 ProfileWarmUps = 0;
};

namespace QVPhysicsProfile
{
	/**
	 * Adds one evaluation to the shared sums. When more than 299 evaluations are summed, writes the averages to
	 * LogQuivaraPhysics (when it lets Log through) and sets every sum back to zero. Safe to call from any thread: the add,
	 * the test, the report and the reset happen as one step, so a report is written once per 300 evaluations.
	 */
	void AddEvaluation(const FQVProfileSample& Sample);

	/** A consistent copy of the current sums. */
	FQVProfileSums Read();

	/** Clears the sums. */
	void Reset();
}
