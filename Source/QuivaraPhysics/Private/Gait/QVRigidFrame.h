// Rigid-frame operations of the gait rigs and the clock helper Wrap01. Pure functions of values; any thread.
#pragma once

#include "CoreMinimal.h"
#include "QVGaitRig.h"

namespace QVGait
{
	inline constexpr FRigidFrame IdentityFrame = { { 1.0, 0.0, 0.0, 0.0, 1.0, 0.0, 0.0, 0.0, 1.0 }, { 0.0, 0.0, 0.0 } };

	/** Every component within 1e-4 (single precision) of zero, as the engine's IsNearlyZero. */
	inline bool IsNearlyZeroVector(const FVector& V)
	{
		constexpr double Tolerance = 9.999999747378752e-05; // 1e-4 in single precision
		return FMath::Abs(V.X) <= Tolerance && FMath::Abs(V.Y) <= Tolerance && FMath::Abs(V.Z) <= Tolerance;
	}

	/** Kept when its squared length is exactly 1, zero when the squared length is below 1e-8, else divided by its length. */
	FVector SafeNormal(const FVector& V);

	/** A·B: carries p to A(B(p)) (B applied first). */
	inline FRigidFrame ComposeFrames(const FRigidFrame& A, const FRigidFrame& B);

	/** F turned by Q's rotation about the point Pivot; Q's own origin is ignored. */
	inline FRigidFrame ComposeAboutPivot(const FRigidFrame& F, const FRigidFrame& Q, const FVector& Pivot);

	/** Zero-origin frame turning From onto To; opposite or zero inputs give a half turn about X. */
	FRigidFrame RotationBetween(const FVector& From, const FVector& To);

	/** Zero-origin frame turning by Angle (radians, right-handed) about Axis; a zero axis gives cos(Angle)·I. */
	FRigidFrame AxisAngleMatrix(const FVector& Axis, double Angle);

	/** Frame with the rotation matrix of T's quaternion and T's translation; the scale is ignored. */
	FRigidFrame FrameFromQuatTranslation(const FTransform& T);

	/** Transposed rotation and -Rᵀ·t: exact for orthonormal rotations. */
	FRigidFrame InverseFrame(const FRigidFrame& F);

	/** Engine transform with F's re-orthonormalised rotation (column 0 kept exactly), F's origin and the given 3-D scale. */
	FTransform FrameToTransform(const FRigidFrame& F, const FVector& Scale);

	/** Sizes the array to Count: surplus elements removed, existing ones kept, new ones identities. */
	void ResetFrames(TArray<FRigidFrame>& Frames, int32 Count);

	/** Fractional part in [0, 1): the remainder by 1 with the sign of X, plus 1 when negative. */
	double Wrap01(double X);

	/** R·p + t. */
	inline FVector TransformPoint(const FRigidFrame& F, const FVector& P)
	{
		const double* R = F.Rotation;
		return FVector(
			R[0] * P.X + R[1] * P.Y + R[2] * P.Z + F.Origin[0],
			R[3] * P.X + R[4] * P.Y + R[5] * P.Z + F.Origin[1],
			R[6] * P.X + R[7] * P.Y + R[8] * P.Z + F.Origin[2]);
	}

	/** R·v. */
	inline FVector RotateVector(const FRigidFrame& F, const FVector& V)
	{
		const double* R = F.Rotation;
		return FVector(
			R[0] * V.X + R[1] * V.Y + R[2] * V.Z,
			R[3] * V.X + R[4] * V.Y + R[5] * V.Z,
			R[6] * V.X + R[7] * V.Y + R[8] * V.Z);
	}

	inline FVector GetOrigin(const FRigidFrame& F)
	{
		return FVector(F.Origin[0], F.Origin[1], F.Origin[2]);
	}

	inline void SetOrigin(FRigidFrame& F, const FVector& P)
	{
		F.Origin[0] = P.X;
		F.Origin[1] = P.Y;
		F.Origin[2] = P.Z;
	}

	/** Column Index (0..2) of the rotation: the frame's own X, Y or Z axis. */
	inline FVector GetColumn(const FRigidFrame& F, int32 Index)
	{
		return FVector(F.Rotation[Index], F.Rotation[3 + Index], F.Rotation[6 + Index]);
	}

	/** The frame with its origin set to zero. */
	inline FRigidFrame RotationOnly(const FRigidFrame& F)
	{
		FRigidFrame Result = F;
		Result.Origin[0] = Result.Origin[1] = Result.Origin[2] = 0.0;
		return Result;
	}

	// Composition runs for every bone every frame: defined here so that it inlines into the evaluations.
	inline FRigidFrame ComposeFrames(const FRigidFrame& A, const FRigidFrame& B)
	{
		const double* RA = A.Rotation;
		const double* RB = B.Rotation;
		FRigidFrame Result;
		double* R = Result.Rotation;
		R[0] = RA[0] * RB[0] + RA[1] * RB[3] + RA[2] * RB[6];
		R[1] = RA[0] * RB[1] + RA[1] * RB[4] + RA[2] * RB[7];
		R[2] = RA[0] * RB[2] + RA[1] * RB[5] + RA[2] * RB[8];
		R[3] = RA[3] * RB[0] + RA[4] * RB[3] + RA[5] * RB[6];
		R[4] = RA[3] * RB[1] + RA[4] * RB[4] + RA[5] * RB[7];
		R[5] = RA[3] * RB[2] + RA[4] * RB[5] + RA[5] * RB[8];
		R[6] = RA[6] * RB[0] + RA[7] * RB[3] + RA[8] * RB[6];
		R[7] = RA[6] * RB[1] + RA[7] * RB[4] + RA[8] * RB[7];
		R[8] = RA[6] * RB[2] + RA[7] * RB[5] + RA[8] * RB[8];
		SetOrigin(Result, TransformPoint(A, GetOrigin(B)));
		return Result;
	}

	inline FRigidFrame ComposeAboutPivot(const FRigidFrame& F, const FRigidFrame& Q, const FVector& Pivot)
	{
		FRigidFrame Result = ComposeFrames(RotationOnly(Q), RotationOnly(F));
		SetOrigin(Result, RotateVector(Q, GetOrigin(F) - Pivot) + Pivot);
		return Result;
	}

	/** Frame whose rotation columns are X, Y and Z, with the given origin. */
	FRigidFrame FrameFromColumns(const FVector& X, const FVector& Y, const FVector& Z, const FVector& Origin);

	/** World point of a rig-space point: the component transform (unit scale) applied to the body frame applied to it. */
	inline FVector RigToWorld(const FRigidFrame& BodyFrame, const FTransform& ComponentTransform, const FVector& RigPoint)
	{
		return ComponentTransform.TransformPosition(TransformPoint(BodyFrame, RigPoint));
	}

	/** Rig-space point of a world point: the inverse component transform, then the inverse body frame (InvBody). */
	inline FVector WorldToRig(const FRigidFrame& InvBody, const FTransform& ComponentTransform, const FVector& WorldPoint)
	{
		return TransformPoint(InvBody, ComponentTransform.InverseTransformPosition(WorldPoint));
	}
}
