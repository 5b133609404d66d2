// Named constants of the physics kernels and the physics node: thresholds, tolerances, bone names and tables.
#pragma once

#include "CoreMinimal.h"

#include <cfloat>

namespace QVPhysics
{
	/** Stage bits of the ablation mask of qv.Physics.Ablate (a debugging switch: a set bit skips the stage). */
	namespace EAblateStage
	{
		inline constexpr int32 HardCollision = 1;
		inline constexpr int32 OutputProjection = 2;
		inline constexpr int32 SoftCollision = 4;
		inline constexpr int32 EdgeCollision = 8;
		inline constexpr int32 RingConstraint = 16;
	}

	// A clearance or floor of this value means "no limit".
	inline constexpr float NoLimit = FLT_MAX;

	// Chord clearances at or above this count as missing (the caller falls back to joint clearances), cm.
	inline constexpr float MissingFloor = 1e8f;

	// Slack taken off every stored clearance so a point may sit a little closer than it did when measured, cm.
	inline constexpr float ClearanceSlackCm = 0.3f;

	// Sample points of a segment, as fractions of the way from the parent joint: the joint itself, then two inner points.
	inline constexpr int32 NumSegmentSamples = 3;
	inline constexpr float SegmentPointFractions[NumSegmentSamples] = {1.0f, 0.667f, 0.333f};

	// The virtual tip continues the last segment by half its length.
	inline constexpr double TipExtension = 0.5;

	// Squared axis lengths below this are treated as this (a zero-length capsule acts as a sphere), cm^2.
	inline constexpr double AxisLengthSquaredFloor = 1e-6;

	// Tolerance of the segment-segment closest-point routine (squared lengths and the determinant).
	inline constexpr double SegmentEpsilon = 1e-9;

	// Values beyond this size count as unbounded: their arithmetic may overflow on the way to a radius or a distance, so a
	// capsule, point or edge this large or not a number is never skipped by the reach tests, cm.
	inline constexpr float LargestBoundedCm = 1.0e15f;

	// Lengths at or below this are too short to take a direction from, cm.
	inline constexpr float MinLengthCm = 0.0001f;

	// Smallest correction that the velocity rule of a hard contact takes a normal from, cm.
	inline constexpr float MinContactCorrectionCm = 1e-5f;

	// Squared lengths below this give the zero direction (the engine's safe-normal tolerance).
	inline constexpr double SafeNormalTolerance = 1e-8;

	// Capsule radii at scale 1 and margins are in cm; the world scale multiplies them. The world scale never drops below this.
	inline constexpr float MinWorldScale = 0.01f;

	// Gravity, cm/s^2.
	inline constexpr float GravityCmPerSec2 = 980.0f;

	// Damping and velocity retention are expressed per 1/60 s.
	inline constexpr float ReferenceRate = 60.0f;

	// Warm-up steps are 1/60 s (divided by the sub-step count).
	inline constexpr float WarmUpStepSeconds = 1.0f / 60.0f;

	// Tail chains: fixed damping, fixed looseness and a stiffness floor.
	inline constexpr float TailDamping = 0.16f;
	inline constexpr float TailLoose = 0.6f;
	inline constexpr float TailMinStiffness = 0.2f;

	// Body jiggle: the root's acceleration is capped at this (cm/s^2, times the world scale); the smallest step the root
	// velocity is measured over, s; the response to it for bust and other jiggle chains.
	inline constexpr float MaxRootAcceleration = 6000.0f;
	inline constexpr float MinRootHistoryDt = 0.0001f;
	inline constexpr float BustInertia = 1.62f;
	inline constexpr float JiggleInertia = 0.9f;
	inline constexpr float MinJiggleForStiffness = 0.05f;
	inline constexpr float MinJiggleForSwing = 0.25f;
	inline constexpr float BustSwingFactor = 1.7f;
	inline constexpr float MinSwingLimitDeg = 2.0f;
	inline constexpr float MaxSwingLimitDeg = 80.0f;
	inline constexpr float MaxJiggleAmount = 4.0f;

	// Wind: strength grows slightly faster than linearly; the force on the pull target is a tenth of the base.
	inline constexpr float WindStrengthGrowth = 0.004f;
	inline constexpr float WindForceShare = 0.1f;
	inline constexpr float WindMinDirectionComponent = 0.0001f;
	inline constexpr float ClothWindJointPhase = 0.6f;
	inline constexpr float ClothWindChainPhase = 0.8f;

	// Neighbouring strips farther apart than these at the roots (cm, times the world scale) are not joined.
	inline constexpr float RingMaxRootDistanceCm = 60.0f;
	inline constexpr float EdgeMaxRootDistanceCm = 40.0f;
	// Rows whose animated spacing is below this are not ring-constrained, cm (times the world scale).
	inline constexpr float RingMinSpacingCm = 0.5f;
	inline constexpr double RingMinError = 1e-8;
	inline constexpr double EdgeMinWeight = 1e-6;

	// Rounds and iterations of the passes.
	inline constexpr int32 HardCollisionRounds = 4;
	inline constexpr int32 SoftCollisionRounds = 6;
	inline constexpr int32 OutputProjectionRounds = 16;
	inline constexpr int32 RingIterations = 2;
	inline constexpr int32 EdgeIterations = 2;
	inline constexpr int32 MaxCoherenceNeighbours = 4;

	// Sample fractions between two neighbouring strips.
	inline constexpr float BetweenChainFractions[3] = {0.25f, 0.5f, 0.75f};
	inline constexpr float EdgeSampleFractions[3] = {0.5f, 0.25f, 0.75f};

	// The soft collision pushes the inner samples harder: they move less when the joint moves.
	inline constexpr float SoftPushInner1 = 1.5f;
	inline constexpr float SoftPushInner2 = 3.0f;

	// Ranges that the evaluation clamps its step counts to, so a damaged or code-filled node cannot stall the thread.
	inline constexpr int32 MaxSubSteps = 8;
	inline constexpr int32 MaxStepsPerFrameLimit = 10;
	inline constexpr int32 MaxWarmUpFrames = 300;
	inline constexpr float MinSimulationFrequency = 1.0f;

	// A preset head capsule without its own end offset reaches this far above the head bone, cm.
	inline constexpr float DefaultHeadEndUpCm = 17.0f;
	inline constexpr float HeadEndUpTolerance = 1e-8f;

	// Four-legged rigs: the hips-to-head length is at least this, cm.
	inline constexpr float MinHipsToHeadCm = 1.0f;

	/** One row of the built-in capsule set of four-legged rigs: radii as fractions of the hips-to-head length (0 = unused). */
	struct FFourLeggedCapsuleRow
	{
		const TCHAR* BoneA;
		const TCHAR* BoneB;
		float HorseFraction;
		float DogFraction;
	};

	inline constexpr FFourLeggedCapsuleRow FourLeggedBodyCapsules[] = {
		{TEXT("pelvis"), TEXT("spine_01"), 0.12f, 0.18f},
		{TEXT("spine_01"), TEXT("spine_02"), 0.12f, 0.18f},
		{TEXT("spine_02"), TEXT("subneck_01"), 0.13f, 0.0f},
		{TEXT("spine_02"), TEXT("spine_03"), 0.0f, 0.18f},
		{TEXT("spine_03"), TEXT("neck"), 0.0f, 0.09f},
		{TEXT("subneck_01"), TEXT("subneck_02"), 0.085f, 0.0f},
		{TEXT("subneck_02"), TEXT("subneck_03"), 0.08f, 0.0f},
		{TEXT("subneck_03"), TEXT("neck"), 0.07f, 0.0f},
		{TEXT("neck"), TEXT("head"), 0.085f, 0.17f},
		{TEXT("head"), TEXT("jaw"), 0.08f, 0.22f},
		{TEXT("pelvis"), TEXT("tail_01"), 0.05f, 0.1f},
		{TEXT("thigh_b_fore_l"), TEXT("thigh_fore_l"), 0.08f, 0.11f},
		{TEXT("thigh_fore_l"), TEXT("leg_fore_l"), 0.028f, 0.04f},
		{TEXT("leg_fore_l"), TEXT("foot_fore_l"), 0.028f, 0.045f},
		{TEXT("thigh_b_fore_r"), TEXT("thigh_fore_r"), 0.08f, 0.11f},
		{TEXT("thigh_fore_r"), TEXT("leg_fore_r"), 0.028f, 0.04f},
		{TEXT("leg_fore_r"), TEXT("foot_fore_r"), 0.028f, 0.045f},
		{TEXT("thigh_b_hind_l"), TEXT("thigh_hind_l"), 0.06f, 0.085f},
		{TEXT("thigh_hind_l"), TEXT("leg_hind_l"), 0.03f, 0.04f},
		{TEXT("leg_hind_l"), TEXT("foot_hind_l"), 0.03f, 0.06f},
		{TEXT("thigh_b_hind_r"), TEXT("thigh_hind_r"), 0.06f, 0.085f},
		{TEXT("thigh_hind_r"), TEXT("leg_hind_r"), 0.03f, 0.04f},
		{TEXT("leg_hind_r"), TEXT("foot_hind_r"), 0.03f, 0.06f},
	};

	// Bones that mark a four-legged rig (all three present), and the one that makes it horse-like.
	inline constexpr const TCHAR* FourLeggedMarkerBone = TEXT("thigh_b_fore_l");
	inline constexpr const TCHAR* PelvisBone = TEXT("pelvis");
	inline constexpr const TCHAR* HeadBone = TEXT("head");
	inline constexpr const TCHAR* HorseMarkerBone = TEXT("subneck_01");

	// Capsules starting at these bones hold hair no farther out than its animated pose.
	inline constexpr const TCHAR* HairPoseFloorBones[] = {TEXT("head"), TEXT("neck_01"), TEXT("neck_02")};

	// Kind and bone-name texts.
	inline constexpr const TCHAR* CapeKindName = TEXT("cape");
	inline constexpr const TCHAR* BustKindName = TEXT("bust");
	inline constexpr const TCHAR* TailBonePrefix = TEXT("tail");
}
