// Plain data of the gait rigs that the gait node holds by value: the rigid frame and the four-legged rig.
// Core only. The operations on these records live with the gait kernels of the runtime module.
#pragma once

#include "CoreMinimal.h"

/**
 * A rotation and an origin in double precision, without scale. The rotation is a 3 x 3 matrix stored row by row
 * (R00, R01, R02, R10, ...); a point p maps to R·p + t, so the columns are the frame's own X, Y and Z axes. There is
 * deliberately no constructor: identities are written explicitly, arrays are sized with the frame helpers.
 */
struct FRigidFrame
{
	double Rotation[9];
	double Origin[3];
};

/** One leg of a four-legged rig, measured on the scaled reference pose; rig space is X = side, Y = up, Z = forward (cm). */
struct FQuadrupedLeg
{
	int32 ThighBBone = INDEX_NONE;
	int32 ThighBone = INDEX_NONE;
	int32 LegBone = INDEX_NONE;
	int32 FootBone = INDEX_NONE;
	int32 ToesBone = INDEX_NONE;

	/** Direction the middle joint bends toward: forward for fore legs, backward for hind legs. */
	FVector BendHint = FVector::ZeroVector;

	/** Foot joint to toes joint in the reference pose. */
	FVector ToeOffset = FVector::ZeroVector;

	/** Reference position of the toes joint: where the hoof stands at rest. */
	FVector RestPoint = FVector::ZeroVector;

	/** Point the whole leg swings about (the shoulder is raised above the thigh_b joint, the hip is not). */
	FVector Pivot = FVector::ZeroVector;

	/** Thigh joint to leg joint, cm. */
	double UpperLength = 0.0;

	/** Leg joint to foot joint, cm. */
	double LowerLength = 0.0;

	bool bFore = false;
};

/** What a four-legged leg's pose and solve read of the rig alone, for one leg: worked out once per rig build. */
struct FQuadrupedLegConstants
{
	/** InverseFrame of the reference frame of thigh_b's parent (the identity when thigh_b has none). */
	FRigidFrame ParentInverse = { { 1.0, 0.0, 0.0, 0.0, 1.0, 0.0, 0.0, 0.0, 1.0 }, { 0.0, 0.0, 0.0 } };

	/** Angle of the pivot-to-rest direction in the rig's Y-Z plane. */
	double RestSwing = 0.0;

	/** The reference segments thigh to leg, leg to foot and foot to toes joint (rig space; zero for bones the rig lacks). */
	FVector Segments[3] = { FVector::ZeroVector, FVector::ZeroVector, FVector::ZeroVector };

	/**
	 * Nothing but the output reads the posed frames of thigh, leg, foot and toes (no bone that is posed hangs from
	 * them but the leg's own next one, which the solve places itself): their third rotation column need not be formed.
	 */
	bool bOutputOnly = false;

	/**
	 * The bone pass has posed thigh_b under its parent as the leg solve would (QuadrupedThighBPosedByBodyPass): the solve
	 * swings that frame instead of composing it again.
	 */
	bool bThighBPosed = false;

	/** No bone of this leg is the parent of a leg's thigh_b: its solve leaves every leg's pivot motion as it was. */
	bool bMovesNoLegParent = false;
};

/** What a rig does with a bone. */
enum class EGaitBoneFlag : uint8
{
	/** Posed by the body pass of the evaluation. */
	Ordinary = 0,
	/** Posed by the leg (or limb) solver. */
	LegSolved = 1,
	/** Never written to the output (the skeleton's root above the pelvis, the second and later bones of a hair chain). */
	LeftAlone = 2,
};

/** What one four-legged leg remembers of its present swing. */
struct FQuadrupedSwingMemory
{
	/** The duty factor when the swing began: its progress is measured from it. */
	double Duty = 0.0;

	/** The largest share of its full lift the swing has had. */
	double Lift = 0.0;

	/** The farthest the lift-off point may have fallen behind the rest point during the swing, cm. */
	double RunOn = 0.0;
};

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

/** The last gait blend worked out, for the speed, stride rate cap and lead it was made for: a steady pace repeats it. */
struct FQuadrupedGaitCache
{
	bool bValid = false;
	double Speed = 0.0;
	double StepRateCap = 0.0;
	bool bLeftLead = false;
	FQuadrupedGaitParams Gait;
};

/**
 * A four-legged rig: every bone's reference frame in rig space, the four legs, neck and tail chains, the hip height and
 * the stride table. Built in place from bone names, parents and a scaled component-space reference pose; read-only
 * between builds. All indices refer to the bone order given to the build.
 */
struct FQuadrupedSolver
{
	bool bValid = false;

	TArray<FName> BoneNames;
	TArray<int32> BoneParents;

	/** Each bone's reference frame in rig space. */
	TArray<FRigidFrame> RigRefFrames;

	/** Each bone's reference frame relative to its parent's rig frame (unused for roots). */
	TArray<FRigidFrame> LocalRefFrames;

	/** Reference 3-D scale of each bone, handed back unchanged with the output transforms. */
	TArray<FVector> RefScales;

	/** Per bone: what the evaluation does with it. */
	TArray<EGaitBoneFlag> BoneFlags;

	/** Rig space to component space: columns side, up, forward; origin at the pelvis. */
	FRigidFrame BodyFrame = { { 1.0, 0.0, 0.0, 0.0, 1.0, 0.0, 0.0, 0.0, 1.0 }, { 0.0, 0.0, 0.0 } };

	/** fore_l, fore_r, hind_l, hind_r. */
	FQuadrupedLeg Legs[4];

	/** Neck bones, root end first. */
	TArray<int32> NeckChain;

	/** Tail bones, root end first. */
	TArray<int32> TailChain;

	int32 PelvisBone = INDEX_NONE;
	int32 Spine01Bone = INDEX_NONE;
	int32 Spine02Bone = INDEX_NONE;

	/** Pelvis height above the lowest toes bone, cm; greater than 1 in every valid rig. */
	double HipHeight = 0.0;

	/** Stride table keys: how far the body is lowered, cm (ascending). */
	TArray<double> StrideDrop;

	/** Stride table values: usable stride length at that drop, cm. */
	TArray<double> StrideReach;
};

/** The last angle a sine and cosine were taken of (its bits) and their values; QVGait::SinCosOf fills it. */
struct FGaitSinCosMemo
{
	bool bValid = false;
	uint64 AngleBits = 0;
	double Sin = 0.0;
	double Cos = 1.0;
};

/** The last arguments of a two-argument arc tangent (their bits) and its value; QVGait::Atan2Of fills it. */
struct FGaitAtan2Memo
{
	bool bValid = false;
	uint64 YBits = 0;
	uint64 XBits = 0;
	double Value = 0.0;
};

/**
 * The four-legged evaluation's arc tangents whose arguments a steady pace on even ground repeats from frame to frame:
 * the ground's pitch, the look into the motion and each hoof's tilt.
 */
struct FQuadrupedTrigMemos
{
	FGaitAtan2Memo GroundPitch;
	FGaitAtan2Memo Look;
	FGaitAtan2Memo HoofTilt[4];
};

/**
 * Which bones each pass of a four-legged evaluation poses, in its order: fixed by the rig's bones, parents and flags,
 * worked out once per rig build so that the passes walk short lists instead of testing every bone.
 */
struct FQuadrupedBoneOrder
{
	/** Bones the body pass poses (parents first); bones whose frames nothing reads are left out. */
	TArray<int32> BodyBones;

	/** Per bone: done once the body pass is over (posed by it, or left unread under a posed parent). */
	TArray<bool> DoneAfterBody;

	/** Bones posed from their parents once the legs are solved (those below the hooves), in bone order. */
	TArray<int32> CompletedBones;

	/** Bones handed to the output, ascending. */
	TArray<int32> OutputBones;
};
