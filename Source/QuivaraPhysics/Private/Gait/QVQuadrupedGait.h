// Four-legged gait selection by Froude number over walk, trot, canter and gallop. Worker thread (evaluation), and the
// editor's game thread for the natural top speed; pure functions of the rig.
#pragma once

#include "CoreMinimal.h"
#include "QVGaitRig.h"

namespace QVGait
{
	/** Gait numbers: index into the gait tables. */
	enum EQuadrupedGait : int32
	{
		GaitWalk = 0,
		GaitTrot = 1,
		GaitCanter = 2,
		GaitGallop = 3,
		QuadrupedGaitCount = 4,
	};

	/** "walk", "trot", "canter" or "gallop". */
	FName QuadrupedGaitName(int32 Gait);

	/**
	 * Fills Out for one speed (cm/s). StepRateCap bounds the stride rate at that many times the natural rate; with
	 * bLeftLead the canter and gallop mirror their left and right feet.
	 */
	void QuadrupedGaitBlend(const FQuadrupedSolver& Rig, FQuadrupedGaitParams& Out, double Speed, double StepRateCap, bool bLeftLead);

	/** Usable stride length (cm) at a body drop (cm), interpolated in the rig's stride table; 0 for an empty table. */
	double StrideTableLookup(const FQuadrupedSolver& Rig, double Drop);
}
