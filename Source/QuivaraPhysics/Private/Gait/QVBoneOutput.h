// A posed rig frame out as an engine transform: the output of every bone, every evaluation. A pure function of
// values; any thread.
#pragma once

#include "CoreMinimal.h"
#include "Gait/QVRigidFrame.h"
#include "QVGaitRig.h"

namespace QVGait
{
	/** Below this the quaternion's squared length counts as zero (as in the engine's FQuat::Normalize). */
	inline constexpr double QuatZeroSquared = UE_SMALL_NUMBER;

	/**
	 * The engine transform of A·B: its rotation re-orthonormalised (Gram-Schmidt, column 0 kept in direction) and
	 * turned into a unit quaternion, its origin times OriginScale, and the given scale. Only the entries of A·B the
	 * conversion reads are formed. Runs for every output bone every frame: forced inline into the output loop.
	 */
	FORCEINLINE FTransform ComposedFrameToTransform(const FRigidFrame& A, const FRigidFrame& B, const FVector& Scale, double OriginScale)
	{
		// Columns 0 and 1 and the origin of A·B; column 2 is their cross product.
		const double* RA = A.Rotation;
		const double* RB = B.Rotation;
		const double* T = B.Origin;
		FVector X(RA[0] * RB[0] + RA[1] * RB[3] + RA[2] * RB[6], RA[3] * RB[0] + RA[4] * RB[3] + RA[5] * RB[6],
			RA[6] * RB[0] + RA[7] * RB[3] + RA[8] * RB[6]);
		FVector Y(RA[0] * RB[1] + RA[1] * RB[4] + RA[2] * RB[7], RA[3] * RB[1] + RA[4] * RB[4] + RA[5] * RB[7],
			RA[6] * RB[1] + RA[7] * RB[4] + RA[8] * RB[7]);
		const FVector Origin((RA[0] * T[0] + RA[1] * T[1] + RA[2] * T[2] + A.Origin[0]) * OriginScale,
			(RA[3] * T[0] + RA[4] * T[1] + RA[5] * T[2] + A.Origin[1]) * OriginScale, (RA[6] * T[0] + RA[7] * T[1] + RA[8] * T[2] + A.Origin[2]) * OriginScale);
		// Gram-Schmidt on the columns, X first, so that drift never tilts the bone's own axis. (Frames read from
		// a skeleton's reference pose can be off square by far more than rounding.)
		const double XSquared = X.X * X.X + X.Y * X.Y + X.Z * X.Z;
		if (XSquared > ZeroDirectionSquared)
		{
			const double XSize = FMath::Sqrt(XSquared);
			X = FVector(X.X / XSize, X.Y / XSize, X.Z / XSize);
		}
		Y = SafeNormal(Y - FVector::DotProduct(Y, X) * X);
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
		return FTransform(Rotation, Origin, Scale);
	}
}
