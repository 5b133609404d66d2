// Many-legged rig (spiders, insects, crabs): limbs found by bone name, the body frame, reference frames, hip height and
// step reach, plus the per-limb run-time state of its gait. Built on rebuilds (the thread that initialises bone
// references or evaluates); afterwards the game thread writes the traced ground and the worker thread the rest.
#pragma once

#include "CoreMinimal.h"
#include "Math/Vector2D.h"
#include "QVGaitRig.h"

/** One limb: its joints root first, measured in rig space (X = side, Y = up, Z = forward), cm. */
struct FMultiLegLimb
{
	/** Rig bone indices of the joints, ascending joint number. */
	TArray<int32> Bones;

	/** Reference position of each joint. */
	TArray<FVector> RefPositions;

	/** Distance between consecutive reference joints (one fewer than the joints). */
	TArray<double> SegmentLengths;

	/** Reference position of the last joint: the foot's rest point. */
	FVector TipPosition = FVector::ZeroVector;

	/** 0 for a key beginning with "l", 1 for "r". */
	int32 Side = 0;

	/** Pair number read from the limb key. */
	int32 Pair = 0;

	// Worked out from the fields above once per build (PrepareMultiLegLimbs), for the evaluations.

	/** Set when the fields below hold. */
	bool bPrepared = false;

	/** The limb's reference plane: (tip - root) in X and Z, normalised in two dimensions. */
	FVector2D RefAcross = FVector2D(0.0, 0.0);

	/** Each reference joint in that plane, relative to the root: (across, up). */
	TArray<FVector2D> RefPlanePoints;

	/** Each joint's reference segment: toward the next joint, for the last joint from the one before. */
	TArray<FVector> RefSegments;

	/** Sine and cosine of the limb's wave-gait and tripod-gait phase angles. */
	double WaveSin = 0.0;
	double WaveCos = 1.0;
	double TripodSin = 0.0;
	double TripodCos = 1.0;
};

/** The gait of one speed fraction. */
struct FMultiLegGaitParams
{
	/** 0 = pure wave gait, 1 = pure tripod gait. */
	double TripodWeight = 0.0;

	/** Share of the step cycle a foot is on the ground. */
	double DutyFactor = 0.0;

	/** Step cycles per second. */
	double StepFrequency = 0.0;

	/** Distance a foot travels on the ground during one stance, cm. */
	double StanceLength = 0.0;

	/** Speed the gait carries, cm/s. */
	double Speed = 0.0;

	/** Foot lift at mid-swing, cm. */
	double StepHeight = 0.0;

	/** Each limb's phase offset in [0, 1), in limb order. */
	TArray<double> PhaseOffsets;
};

/** Working arrays of one many-legged evaluation, kept so that evaluations allocate nothing after the first. */
struct FMultiLegScratch
{
	/** One rig-space frame per bone. */
	TArray<FRigidFrame> Frames;

	/** Whether the bone's frame was computed this evaluation. */
	TArray<bool> Done;

	/** One limb's joints in its own vertical plane. */
	TArray<FVector2D> PlanePoints;

	/** One limb's solved joint positions, rig space. */
	TArray<FVector> Joints;

	FMultiLegGaitParams Gait;

	/** Gait.PhaseOffsets hold the offsets of this tripod weight (they depend on nothing else of the gait). */
	bool bHaveOffsets = false;
	double OffsetsWeight = 0.0;

	/**
	 * The following shares (1 - e^(-rate x dt)) of the speed fraction, the limbs' ground, the body and the head turn for
	 * the step length SharesDt (negative: none yet); a step as long as the last reuses them.
	 */
	double SharesDt = -1.0;
	double SpeedFractionShare = 0.0;
	double GroundShare = 0.0;
	double BodyShare = 0.0;
	double HeadYawShare = 0.0;

	/**
	 * Under the pitch rotation PitchedFor: each limb bone's reference rotation (ComposeRotationsAboutX, one entry per
	 * rig bone) and each limb joint's reference segment (RotateVectorAboutX, one entry per joint, limbs in order, the
	 * last joint's unused). Made again when the pitch changes: on even ground it stays the same.
	 */
	TArray<FRigidFrame> PitchedRefFrames;
	TArray<FVector> PitchedRefSegments;
	bool bHavePitched = false;
	double PitchedFor[9] = {};

	/**
	 * The trigonometry of the angles a steady pace on even ground repeats from frame to frame: the body's pitch from
	 * the ground and its turn, the look into the motion and the head's turn.
	 */
	FGaitAtan2Memo BodyPitchAtan;
	FGaitAtan2Memo LookAtan;
	FGaitSinCosMemo PitchTurn;
	FGaitSinCosMemo HeadTurn;

	/** The last speed given to the speed-fraction search, and its answer. */
	bool bHaveFraction = false;
	double FractionSpeed = 0.0;
	double Fraction = 0.0;
};

/** The many-legged rig and its run-time state. */
struct FMultiLegSolver
{
	TArray<FName> BoneNames;
	TArray<int32> BoneParents;
	TArray<FRigidFrame> RigRefFrames;

	/** Relative to the parent's rig frame; identity for a root. */
	TArray<FRigidFrame> LocalRefFrames;

	TArray<FVector> RefScales;

	/** 1 for a bone that belongs to a limb, 0 otherwise. */
	TArray<EGaitBoneFlag> BoneFlags;

	/** Rig space to component space: columns side, up, forward; origin at the pelvis. */
	FRigidFrame BodyFrame = { { 1.0, 0.0, 0.0, 0.0, 1.0, 0.0, 0.0, 0.0, 1.0 }, { 0.0, 0.0, 0.0 } };

	/** In limb-key order. */
	TArray<FMultiLegLimb> Limbs;

	int32 PelvisBone = INDEX_NONE;
	int32 HeadBone = INDEX_NONE;
	int32 AbdomenBone = INDEX_NONE;

	/** Depth of the lowest limb tip below the pelvis, at least 1 cm. */
	double HipHeight = 0.0;

	/** The longest stance step: 0.55 x the smallest horizontal limb extent, cm. */
	double Reach = 0.0;

	/** The largest pair number, at least 1. */
	int32 PairCount = 1;

	/** Step cycle phase in [0, 1). */
	double CyclePhase = 0.0;

	/** Smoothed mean ground height under the limbs, cm. */
	double BodyHeight = 0.0;

	/** Smoothed body pitch from front and hind ground, rad. */
	double BodyPitch = 0.0;

	/** Smoothed head and abdomen turn, rad. */
	double HeadYaw = 0.0;

	/** Seconds of evaluation time. */
	double Clock = 0.0;

	/** Smoothed speed fraction, 1 = full natural speed. */
	double SpeedFraction = 0.0;

	/** Each limb's step phase in [0, 1); stance below the duty factor. */
	TArray<double> LimbPhase;

	/** Traced ground height under each limb's foot target (written on the game thread). */
	TArray<double> LimbGround;

	/** LimbGround followed at a rate: what the body's height and pitch follow. */
	TArray<double> SmoothedLimbGround;

	/** Ground height under the foot at the last stance frame; a swing blends from it. */
	TArray<double> LimbLiftOffGround;

	TArray<bool> bLimbPlanted;
	TArray<bool> bLimbSwingStarted;

	/** World point of the planted foot. */
	TArray<FVector> LimbPlantedFoot;

	/** World point of the foot at lift-off. */
	TArray<FVector> LimbSwingStart;

	/** World foot target of the last evaluation; the game thread traces under it. */
	TArray<FVector> LimbFootTarget;

	/** Set at the end of every evaluation; the game thread traces only when set. */
	bool bFeetValid = false;

	/**
	 * Which bones each pass of an evaluation poses, fixed by the bones, their parents and flags and the limbs (worked
	 * out by PrepareMultiLegLimbs, for BoneOrderCount bones): the body pass's bones (parents first), the done bits it
	 * leaves, the bones posed from their parents after the limbs, and the bones written out (ascending; roots never).
	 */
	int32 BoneOrderCount = INDEX_NONE;
	TArray<int32> BodyPassBones;
	TArray<bool> DoneAfterBody;
	TArray<int32> CompletedBones;
	TArray<int32> OutputBones;

	/**
	 * Per limb: nothing but the output reads its bones' posed frames (no bone hangs from them but the limb's own next
	 * joint, which the solve places itself), so their third rotation column need not be formed.
	 */
	TArray<bool> LimbFramesOutputOnly;

	/** Evaluation working arrays (never carried between frames). */
	FMultiLegScratch Scratch;
};

/** One limb joint while limbs are collected: its joint number and rig bone index. */
struct FMultiLegJoint
{
	int32 Joint = 0;
	int32 Bone = INDEX_NONE;
};

namespace QVGait
{
	/**
	 * Whether a bone name names a limb joint ("leg_" in any case, at least 9 characters, three "_" pieces, a key of a
	 * lower-case "l" or "r" and a number, and a numeric joint); gives the limb key and the joint number.
	 */
	bool ParseLimbBoneName(const FString& Name, FString& OutKey, int32& OutJoint);

	/** Integer value of numeric text: optional sign and the leading digits, saturated at +/- one million. */
	int32 ParseLeadingInteger(const FString& Text);

	/** Sorts limb keys ascending by case-insensitive text comparison (l10 before l2, every "l" before every "r"). */
	void SortLimbKeys(TArray<FString>& Keys);

	/** Sorts one limb's joints ascending by joint number (equal numbers by bone index). */
	void SortLimbJoints(TArray<FMultiLegJoint>& Joints);

	/**
	 * Builds the rig from bone names, parents (-1 for roots) and the scaled component-space reference pose, all
	 * indexed alike. Returns false without "pelvis", with fewer than two limbs, or with a limb of a single joint.
	 */
	bool BuildMultiLegRig(FMultiLegSolver& Solver, const TArray<FName>& Names, const TArray<int32>& Parents, const TArray<FTransform>& Pose);
}
