// Four-legged rig recognition and the stride table. Runs on rebuilds only (the thread that initialises bone
// references or evaluates), and on the editor's game thread for the natural top speed.
#pragma once

#include "CoreMinimal.h"
#include "QVGaitRig.h"

namespace QVGait
{
	/** Leg order of every four-legged array. */
	enum EQuadrupedLeg : int32
	{
		ForeLeft = 0,
		ForeRight = 1,
		HindLeft = 2,
		HindRight = 3,
		QuadrupedLegCount = 4,
	};

	/** Rows of the stride table (drops of 0 to 14 percent of the hip height). */
	inline constexpr int32 StrideTableRows = 15;

	/**
	 * Builds the rig in place from bone names, parent indices (-1 for roots) and the component-space reference pose,
	 * whose translations the caller has already multiplied by the component scale. Returns whether the skeleton is
	 * four-legged; on failure bValid is false and the solver holds whatever the build had filled.
	 */
	bool BuildQuadrupedRig(FQuadrupedSolver& Solver, const TArray<FName>& Names, const TArray<int32>& Parents, const TArray<FTransform>& Pose);

	/** Whether the leg still reaches its foot target with the hoof moved ForwardOffset cm along rig Z and the body lowered by Drop cm. */
	bool LegReachTest(const FQuadrupedSolver& Solver, const FQuadrupedLeg& Leg, double ForwardOffset, double Drop);

	/** The usable stride length (cm) at one body drop: one row of the stride table. */
	double LegReachSearch(const FQuadrupedSolver& Solver, double Drop);
}
