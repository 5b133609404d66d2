// A posed rig frame out as an engine transform: the output of every bone, every evaluation. A pure function of
// values; any thread.
#pragma once

#include "CoreMinimal.h"
#include "Math/VectorRegister.h"
#include "Gait/QVRigidFrame.h"
#include "QVGaitRig.h"

namespace QVGait
{
	/** Below this the quaternion's squared length counts as zero (as in the engine's FQuat::Normalize). */
	inline constexpr double QuatZeroSquared = UE_SMALL_NUMBER;

	/**
	 * The frame A that ComposedFrameToTransform composes with, as vector lanes (X, Y, Z, 0): the columns of its rotation
	 * and its origin. Made once for all the frames composed with the same A.
	 */
	struct FComposeBase
	{
		VectorRegister4Double Columns[3];
		VectorRegister4Double Origin;

		explicit FComposeBase(const FRigidFrame& A)
		{
			const double* R = A.Rotation;
			for (int32 Column = 0; Column < 3; ++Column)
			{
				Columns[Column] = MakeVectorRegisterDouble(R[Column], R[3 + Column], R[6 + Column], 0.0);
			}
			Origin = MakeVectorRegisterDouble(A.Origin[0], A.Origin[1], A.Origin[2], 0.0);
		}
	};

	/** The rotation of Base's frame times the vector (X, Y, Z), each lane summed left to right as RotateVector sums it. */
	FORCEINLINE VectorRegister4Double RotateByBase(const FComposeBase& Base, const double& X, const double& Y, const double& Z)
	{
		return VectorAdd(VectorAdd(VectorMultiply(Base.Columns[0], VectorLoadDouble1(&X)), VectorMultiply(Base.Columns[1], VectorLoadDouble1(&Y))),
			VectorMultiply(Base.Columns[2], VectorLoadDouble1(&Z)));
	}

	/** X·X + Y·Y + Z·Z of the lanes (X, Y, Z, -) of V, summed left to right. */
	FORCEINLINE double LaneSizeSquared(const VectorRegister4Double& V)
	{
		const VectorRegister4Double Squares = VectorMultiply(V, V);
		return VectorGetComponent(Squares, 0) + VectorGetComponent(Squares, 1) + VectorGetComponent(Squares, 2);
	}

	/**
	 * The engine transform of A·B: its rotation re-orthonormalised (Gram-Schmidt, column 0 kept in direction) and
	 * turned into a unit quaternion, its origin times OriginScale, and the given scale. Only the entries of A·B the
	 * conversion reads are formed: the columns and the origin three lanes at a time, each lane the scalar operations
	 * in their order. Runs for every output bone every frame: forced inline into the output loop. (bScaled false
	 * takes OriginScale as 1, which changes no value.)
	 */
	template <bool bScaled = true>
	FORCEINLINE FTransform ComposedFrameToTransform(const FComposeBase& Base, const FRigidFrame& B, const FVector& Scale, double OriginScale)
	{
		// Columns 0 and 1 and the origin of A·B; column 2 is their cross product.
		const double* RB = B.Rotation;
		VectorRegister4Double XLanes = RotateByBase(Base, RB[0], RB[3], RB[6]);
		const VectorRegister4Double YLanes = RotateByBase(Base, RB[1], RB[4], RB[7]);
		VectorRegister4Double OriginLanes = VectorAdd(RotateByBase(Base, B.Origin[0], B.Origin[1], B.Origin[2]), Base.Origin);
		if (bScaled)
		{
			OriginLanes = VectorMultiply(OriginLanes, VectorLoadDouble1(&OriginScale));
		}
		// Gram-Schmidt on the columns, X first, so that drift never tilts the bone's own axis. (Frames read from
		// a skeleton's reference pose can be off square by far more than rounding.)
		const double XSquared = LaneSizeSquared(XLanes);
		if (XSquared > ZeroDirectionSquared)
		{
			const double XSize = FMath::Sqrt(XSquared);
			XLanes = VectorDivide(XLanes, VectorLoadDouble1(&XSize));
		}
		const FVector X(VectorGetComponent(XLanes, 0), VectorGetComponent(XLanes, 1), VectorGetComponent(XLanes, 2));
		const double YDotX = VectorGetComponent(YLanes, 0) * X.X + VectorGetComponent(YLanes, 1) * X.Y + VectorGetComponent(YLanes, 2) * X.Z;
		VectorRegister4Double YOff = VectorSubtract(YLanes, VectorMultiply(XLanes, VectorLoadDouble1(&YDotX)));
		// SafeNormal of the remainder.
		const double YSquared = LaneSizeSquared(YOff);
		if (YSquared != 1.0)
		{
			if (YSquared < ZeroDirectionSquared)
			{
				YOff = VectorZeroDouble();
			}
			else
			{
				const double YSize = FMath::Sqrt(YSquared);
				YOff = VectorDivide(YOff, VectorLoadDouble1(&YSize));
			}
		}
		const FVector Y(VectorGetComponent(YOff, 0), VectorGetComponent(YOff, 1), VectorGetComponent(YOff, 2));
		const FVector Z = FVector::CrossProduct(X, Y);
		const FVector Origin(VectorGetComponent(OriginLanes, 0), VectorGetComponent(OriginLanes, 1), VectorGetComponent(OriginLanes, 2));

		// The quaternion (X, Y, Z, W) of the matrix whose rows are the axes X, Y and Z (the engine's row-vector
		// convention), times a positive number: the largest of the trace and the diagonal picks the component
		// whose square is known best, and the others are sums and differences of opposite entries.
		double P[4];
		const double Trace = X.X + Y.Y + Z.Z;
		if (Trace > 0.0)
		{
			P[0] = Y.Z - Z.Y;
			P[1] = Z.X - X.Z;
			P[2] = X.Y - Y.X;
			P[3] = Trace + 1.0;
		}
		else if (Y.Y <= X.X && Z.Z <= X.X)
		{
			P[0] = X.X - Y.Y - Z.Z + 1.0;
			P[1] = X.Y + Y.X;
			P[2] = X.Z + Z.X;
			P[3] = Y.Z - Z.Y;
		}
		else if (Z.Z <= Y.Y)
		{
			P[0] = Y.X + X.Y;
			P[1] = Y.Y - Z.Z - X.X + 1.0;
			P[2] = Y.Z + Z.Y;
			P[3] = Z.X - X.Z;
		}
		else
		{
			P[0] = Z.X + X.Z;
			P[1] = Z.Y + Y.Z;
			P[2] = Z.Z - X.X - Y.Y + 1.0;
			P[3] = X.Y - Y.X;
		}

		// Made unit. (A matrix without a rotation in it, too short or not finite, gives the identity.)
		const double SquareSum = P[0] * P[0] + P[1] * P[1] + P[2] * P[2] + P[3] * P[3];
		FQuat Rotation = FQuat::Identity;
		if (SquareSum >= QuatZeroSquared)
		{
			const double Scale = 1.0 / FMath::Sqrt(SquareSum);
			Rotation = FQuat(P[0] * Scale, P[1] * Scale, P[2] * Scale, P[3] * Scale);
		}
		return FTransform(Rotation, Origin, Scale);
	}

	/** ComposedFrameToTransform of A and B, A made into its lanes for this one frame. */
	FORCEINLINE FTransform ComposedFrameToTransform(const FRigidFrame& A, const FRigidFrame& B, const FVector& Scale, double OriginScale)
	{
		return ComposedFrameToTransform(FComposeBase(A), B, Scale, OriginScale);
	}
}
