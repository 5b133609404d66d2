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
	 * The frame A that ComposedFrameToTransform composes with, in the lanes it multiplies: for each k, the entries
	 * A[0][k] and A[1][k] twice each (rows 0 and 1 times B's row k, columns 0 and 1), and A[2][k] twice with A[0][k] and
	 * A[1][k] (row 2 times B's row k, and rows 0 and 1 times B's origin entry k); A's origin to add to those. Made once
	 * for all the frames composed with the same A.
	 */
	struct FComposeBase
	{
		VectorRegister4Double Rows01[3];
		VectorRegister4Double Row2AndOrigin[3];
		VectorRegister4Double OriginAdd;
		double Row2[3];
		double Origin2;

		explicit FComposeBase(const FRigidFrame& A)
		{
			const double* R = A.Rotation;
			for (int32 K = 0; K < 3; ++K)
			{
				Rows01[K] = MakeVectorRegisterDouble(R[K], R[K], R[3 + K], R[3 + K]);
				Row2AndOrigin[K] = MakeVectorRegisterDouble(R[6 + K], R[6 + K], R[K], R[3 + K]);
				Row2[K] = R[6 + K];
			}
			// Adding -0 leaves every value as it is: the first two lanes keep their sums.
			OriginAdd = MakeVectorRegisterDouble(-0.0, -0.0, A.Origin[0], A.Origin[1]);
			Origin2 = A.Origin[2];
		}
	};

	/** The dot product of the lanes (X, Y, Z, -) of A and B, its products summed left to right. */
	FORCEINLINE double LaneDot(const VectorRegister4Double& A, const VectorRegister4Double& B)
	{
		const VectorRegister4Double Products = VectorMultiply(A, B);
		return VectorGetComponent(Products, 0) + VectorGetComponent(Products, 1) + VectorGetComponent(Products, 2);
	}

	/** X·X + Y·Y + Z·Z of the lanes (X, Y, Z, -) of V, summed left to right. */
	FORCEINLINE double LaneSizeSquared(const VectorRegister4Double& V)
	{
		return LaneDot(V, V);
	}

	/** The columns 0 and 1 of a composed rotation, on their way to an engine transform's quaternion. */
	struct FComposedAxes
	{
		VectorRegister4Double X;
		VectorRegister4Double Y;
	};

	/**
	 * The first step of ComposedFrameToTransform: columns 0 and 1 (into Out) and the origin (times OriginScale, returned)
	 * of A·B, only the entries the conversion reads, in vector lanes, each lane the scalar operations in their order
	 * (rows 0 and 1 of the columns in one, row 2 of them with rows 0 and 1 of the origin in another, then the columns in
	 * lanes), and column 0 made unit. (bScaled false takes OriginScale as 1, which changes no value.)
	 */
	template <bool bScaled = true>
	FORCEINLINE FVector ComposeUnitX(const FComposeBase& Base, const FRigidFrame& B, double OriginScale, FComposedAxes& Out)
	{
		const double* RB = B.Rotation;
		const double* T = B.Origin;
		// (X0, Y0, X1, Y1) and (X2, Y2, O0, O1): the sums over k of A's entries times B's row k (and its origin).
		VectorRegister4Double Top = VectorMultiply(Base.Rows01[0], VectorLoadFloat2(RB));
		VectorRegister4Double Rest = VectorMultiply(Base.Row2AndOrigin[0], MakeVectorRegisterDouble(RB[0], RB[1], T[0], T[0]));
		Top = VectorAdd(Top, VectorMultiply(Base.Rows01[1], VectorLoadFloat2(RB + 3)));
		Rest = VectorAdd(Rest, VectorMultiply(Base.Row2AndOrigin[1], MakeVectorRegisterDouble(RB[3], RB[4], T[1], T[1])));
		Top = VectorAdd(Top, VectorMultiply(Base.Rows01[2], VectorLoadFloat2(RB + 6)));
		Rest = VectorAdd(Rest, VectorMultiply(Base.Row2AndOrigin[2], MakeVectorRegisterDouble(RB[6], RB[7], T[2], T[2])));
		Rest = VectorAdd(Rest, Base.OriginAdd);
		const double Origin2 = Base.Row2[0] * T[0] + Base.Row2[1] * T[1] + Base.Row2[2] * T[2] + Base.Origin2;
		VectorRegister4Double XLanes = VectorShuffle(Top, Rest, 0, 2, 0, 1);
		Out.Y = VectorShuffle(Top, Rest, 1, 3, 1, 1);
		FVector Origin(VectorGetComponent(Rest, 2), VectorGetComponent(Rest, 3), Origin2);
		if (bScaled)
		{
			Origin = FVector(Origin.X * OriginScale, Origin.Y * OriginScale, Origin.Z * OriginScale);
		}
		// Gram-Schmidt on the columns, X first, so that drift never tilts the bone's own axis. (Frames read from
		// a skeleton's reference pose can be off square by far more than rounding.)
		const double XSquared = LaneSizeSquared(XLanes);
		if (XSquared > ZeroDirectionSquared)
		{
			const double XSize = FMath::Sqrt(XSquared);
			XLanes = VectorDivide(XLanes, VectorLoadDouble1(&XSize));
		}
		Out.X = XLanes;
		return Origin;
	}

	/** The second step of ComposedFrameToTransform: column 1 made square to column 0 and unit (SafeNormal of the remainder). */
	FORCEINLINE void SquareUnitY(FComposedAxes& Axes)
	{
		const VectorRegister4Double& XLanes = Axes.X;
		const VectorRegister4Double& YLanes = Axes.Y;
		const double YDotX = LaneDot(YLanes, XLanes);
		VectorRegister4Double YOff = VectorSubtract(YLanes, VectorMultiply(XLanes, VectorLoadDouble1(&YDotX)));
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
		Axes.Y = YOff;
	}

	/** The last step of ComposedFrameToTransform: the unit quaternion of the square axes. */
	FORCEINLINE FQuat AxesToRotation(const FComposedAxes& Axes)
	{
		const FVector X(VectorGetComponent(Axes.X, 0), VectorGetComponent(Axes.X, 1), VectorGetComponent(Axes.X, 2));
		const FVector Y(VectorGetComponent(Axes.Y, 0), VectorGetComponent(Axes.Y, 1), VectorGetComponent(Axes.Y, 2));
		const FVector Z = FVector::CrossProduct(X, Y);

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
		return Rotation;
	}

	/**
	 * The engine transform of A·B: its rotation re-orthonormalised (Gram-Schmidt, column 0 kept in direction) and
	 * turned into a unit quaternion, its origin times OriginScale, and the given scale (ComposeUnitX, SquareUnitY,
	 * AxesToRotation).
	 */
	template <bool bScaled = true>
	FORCEINLINE FTransform ComposedFrameToTransform(const FComposeBase& Base, const FRigidFrame& B, const FVector& Scale, double OriginScale)
	{
		FComposedAxes Axes;
		const FVector Origin = ComposeUnitX<bScaled>(Base, B, OriginScale, Axes);
		SquareUnitY(Axes);
		return FTransform(AxesToRotation(Axes), Origin, Scale);
	}

	/** ComposedFrameToTransform of A and B, A made into its lanes for this one frame. */
	FORCEINLINE FTransform ComposedFrameToTransform(const FRigidFrame& A, const FRigidFrame& B, const FVector& Scale, double OriginScale)
	{
		return ComposedFrameToTransform(FComposeBase(A), B, Scale, OriginScale);
	}
}
