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

	/** Per bone: 0 ordinary, 1 posed by the leg solver, 2 left alone (never written to the output). */
	TArray<uint8> BoneFlags;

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
