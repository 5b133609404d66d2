// Four-legged gait selection by Froude number over walk, trot, canter and gallop. Worker thread (evaluation), and the
// editor's game thread for the natural top speed; pure functions of the rig.
#pragma once

#include "CoreMinimal.h"
#include "QVGaitRig.h"

/** The gait of one speed: timing, body motion amplitudes and the name of the dominant gait. Lengths cm, angles rad. */
struct FQuadrupedGaitParams
{
	/** speed² / (981 x hip height). */
	double Froude = 0.0;

	/** Share of the stride a foot is on the ground. */
	double DutyFactor = 0.0;

	/** Strides per second actually used. */
	double StrideFrequency = 0.0;

	/** Distance the body travels while a foot is on the ground, cm. */
	double StanceLength = 0.0;

	double BobAmplitude = 0.0;
	double PitchAmplitude = 0.0;
	double NodAmplitude = 0.0;
	double BobsPerStride = 0.0;
	double Crouch = 0.0;
	double FlexAmplitude = 0.0;

	/** Stride fraction at which bob, pitch and flex peak, in [0, 1). */
	double BodyPhase = 0.0;

	double StepHeight = 0.0;

	/** Each foot's phase offset in [0, 1): fore_l, fore_r, hind_l, hind_r. */
	double FootPhase[4] = { 0.0, 0.0, 0.0, 0.0 };

	/** Name of the gait with the largest weight. */
	FName GaitName;

	/** The speed the legs can carry at this stride frequency, cm/s. */
	double SupportedSpeed = 0.0;

	double RollAmplitude = 0.0;
	double NeckPitch = 0.0;
	double SwingCurl = 0.0;
	double NaturalFrequency = 0.0;
	double TailLift = 0.0;
	double TailSwing = 0.0;
};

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
