#include "Gait/QVRigidFrame.h"

#include "Gait/QVGaitConstants.h"

namespace QVGait
{
	namespace
	{
		// Below this cross-product length two directions count as parallel.
		constexpr double ParallelSine = 1e-9;

		// An opposite direction leaning on X more than this (a unit direction's X) turns about its cross product with Y.
		constexpr double AcrossXLimit = 0.5;
	}

	FRigidFrame AxisAngleMatrix(const FVector& Axis, double Angle)
	{
		return AxisAngleUnit(MakeUnitAxis(Axis), Angle);
	}

	FRigidFrame RotationBetween(const FVector& From, const FVector& To)
	{
		const FVector F = SafeNormal(From);
		const FVector G = SafeNormal(To);
		const FVector Axis = FVector::CrossProduct(F, G);
		const double SizeSquared = Axis.X * Axis.X + Axis.Y * Axis.Y + Axis.Z * Axis.Z;
		const double S = FMath::Sqrt(SizeSquared);
		const double C = FVector::DotProduct(F, G);
		// Nearly opposite directions whose cross product is too short to normalise would give -I (a reflection, not a
		// rotation): they take the half turn below.
		const bool bOpposite = C < 0.0 && SizeSquared < ZeroDirectionSquared;
		if (S >= ParallelSine && !bOpposite)
		{
			// AxisAngleMatrix of Axis, whose safe normalisation reuses the length just taken.
			FVector U;
			if (SizeSquared == 1.0)
			{
				U = Axis;
			}
			else if (SizeSquared < ZeroDirectionSquared)
			{
				U = FVector::ZeroVector;
			}
			else
			{
				U = FVector(Axis.X / S, Axis.Y / S, Axis.Z / S);
			}
			return AxisAngleUnit(UnitAxisOf(U), FMath::Atan2(S, C));
		}
		if (C > 0.0)
		{
			return IdentityFrame;
		}
		// Opposite directions: a half turn about any axis across From carries it onto To. X is across every direction
		// without an X part (and serves a zero input, which has nothing to carry); any other direction turns about its
		// cross product with the coordinate axis it leans on least.
		if (F.X == 0.0)
		{
			return AxisAngleMatrix(FVector(1.0, 0.0, 0.0), Pi);
		}
		const FVector Helper = FMath::Abs(F.X) < AcrossXLimit ? FVector(1.0, 0.0, 0.0) : FVector(0.0, 1.0, 0.0);
		return AxisAngleMatrix(FVector::CrossProduct(F, Helper), Pi);
	}

	FRigidFrame FrameFromQuatTranslation(const FTransform& T)
	{
		const FQuat Q = T.GetRotation();
		const double X = Q.X;
		const double Y = Q.Y;
		const double Z = Q.Z;
		const double W = Q.W;

		FRigidFrame Result;
		double* R = Result.Rotation;
		R[0] = 1.0 - 2.0 * (Y * Y + Z * Z);
		R[1] = 2.0 * (X * Y - W * Z);
		R[2] = 2.0 * (X * Z + W * Y);
		R[3] = 2.0 * (X * Y + W * Z);
		R[4] = 1.0 - 2.0 * (X * X + Z * Z);
		R[5] = 2.0 * (Y * Z - W * X);
		R[6] = 2.0 * (X * Z - W * Y);
		R[7] = 2.0 * (Y * Z + W * X);
		R[8] = 1.0 - 2.0 * (X * X + Y * Y);
		SetOrigin(Result, T.GetTranslation());
		return Result;
	}

	FRigidFrame InverseFrame(const FRigidFrame& F)
	{
		FRigidFrame Result;
		for (int32 Row = 0; Row < 3; ++Row)
		{
			for (int32 Col = 0; Col < 3; ++Col)
			{
				Result.Rotation[Row * 3 + Col] = F.Rotation[Col * 3 + Row];
			}
		}
		const FVector T = RotateVector(Result, GetOrigin(F));
		SetOrigin(Result, -T);
		return Result;
	}

	namespace
	{
		/**
		 * The engine's rotation-matrix-to-quaternion conversion (FQuat(FMatrix)) of the matrix whose rows are X, Y and Z,
		 * followed by FQuat::Normalize: the same operations in the same order, without building the 4x4 matrix or
		 * indexing it at run time in the common case of a positive trace.
		 */
		FORCEINLINE FQuat NormalizedQuatFromRows(const FVector& X, const FVector& Y, const FVector& Z)
		{
			FQuat Q;
			if (X.IsNearlyZero() || Y.IsNearlyZero() || Z.IsNearlyZero())
			{
				Q = FQuat::Identity;
			}
			else
			{
				const double Trace = X.X + Y.Y + Z.Z;
				if (Trace > 0.0)
				{
					const double InvS = FMath::InvSqrt(Trace + 1.0);
					Q.W = 0.5 * (1.0 / InvS);
					const double S = 0.5 * InvS;
					Q.X = (Y.Z - Z.Y) * S;
					Q.Y = (Z.X - X.Z) * S;
					Q.Z = (X.Y - Y.X) * S;
				}
				else
				{
					// The largest diagonal element picks the component computed from the square root.
					const double M[3][3] = { { X.X, X.Y, X.Z }, { Y.X, Y.Y, Y.Z }, { Z.X, Z.Y, Z.Z } };
					int32 I = 0;
					if (M[1][1] > M[0][0])
					{
						I = 1;
					}
					if (M[2][2] > M[I][I])
					{
						I = 2;
					}
					static constexpr int32 Next[3] = { 1, 2, 0 };
					const int32 J = Next[I];
					const int32 K = Next[J];
					double S = M[I][I] - M[J][J] - M[K][K] + 1.0;
					const double InvS = FMath::InvSqrt(S);
					double Qt[4];
					Qt[I] = 0.5 * (1.0 / InvS);
					S = 0.5 * InvS;
					Qt[3] = (M[J][K] - M[K][J]) * S;
					Qt[J] = (M[I][J] + M[J][I]) * S;
					Qt[K] = (M[I][K] + M[K][I]) * S;
					Q = FQuat(Qt[0], Qt[1], Qt[2], Qt[3]);
				}
			}
			Q.Normalize();
			return Q;
		}

		/** FrameToTransform from the frame's first two rotation columns and its origin (the third column is not read). */
		FORCEINLINE FTransform TransformFromColumns(FVector X, FVector Y, const FVector& Origin, const FVector& Scale)
		{
			// Gram-Schmidt on the columns, X first, so that drift never tilts the bone's own axis.
			const double XSquared = X.X * X.X + X.Y * X.Y + X.Z * X.Z;
			if (XSquared > ZeroDirectionSquared)
			{
				const double XSize = FMath::Sqrt(XSquared);
				X = FVector(X.X / XSize, X.Y / XSize, X.Z / XSize);
			}
			Y = SafeNormal(Y - FVector::DotProduct(Y, X) * X);
			const FVector Z = FVector::CrossProduct(X, Y);

			// The engine's matrix rows are the axes (row-vector convention).
			return FTransform(NormalizedQuatFromRows(X, Y, Z), Origin, Scale);
		}
	}

	FTransform FrameToTransform(const FRigidFrame& F, const FVector& Scale)
	{
		return TransformFromColumns(GetColumn(F, 0), GetColumn(F, 1), GetOrigin(F), Scale);
	}

	FTransform ComposedFrameToTransform(const FRigidFrame& A, const FRigidFrame& B, const FVector& Scale)
	{
		// The entries of ComposeFrames(A, B) that FrameToTransform reads: rotation columns 0 and 1, and the origin.
		const double* RA = A.Rotation;
		const double* RB = B.Rotation;
		const double* T = B.Origin;
		const FVector X(RA[0] * RB[0] + RA[1] * RB[3] + RA[2] * RB[6], RA[3] * RB[0] + RA[4] * RB[3] + RA[5] * RB[6],
			RA[6] * RB[0] + RA[7] * RB[3] + RA[8] * RB[6]);
		const FVector Y(RA[0] * RB[1] + RA[1] * RB[4] + RA[2] * RB[7], RA[3] * RB[1] + RA[4] * RB[4] + RA[5] * RB[7],
			RA[6] * RB[1] + RA[7] * RB[4] + RA[8] * RB[7]);
		const FVector Origin(RA[0] * T[0] + RA[1] * T[1] + RA[2] * T[2] + A.Origin[0], RA[3] * T[0] + RA[4] * T[1] + RA[5] * T[2] + A.Origin[1],
			RA[6] * T[0] + RA[7] * T[1] + RA[8] * T[2] + A.Origin[2]);
		return TransformFromColumns(X, Y, Origin, Scale);
	}

	void ResetFrames(TArray<FRigidFrame>& Frames, int32 Count)
	{
		const int32 NewCount = FMath::Max(Count, 0);
		const int32 OldCount = Frames.Num();
		Frames.SetNumUninitialized(NewCount);
		for (int32 Index = OldCount; Index < NewCount; ++Index)
		{
			Frames[Index] = IdentityFrame;
		}
	}

	FRigidFrame FrameFromColumns(const FVector& X, const FVector& Y, const FVector& Z, const FVector& Origin)
	{
		FRigidFrame Result;
		double* R = Result.Rotation;
		R[0] = X.X;
		R[1] = Y.X;
		R[2] = Z.X;
		R[3] = X.Y;
		R[4] = Y.Y;
		R[5] = Z.Y;
		R[6] = X.Z;
		R[7] = Y.Z;
		R[8] = Z.Z;
		SetOrigin(Result, Origin);
		return Result;
	}
}
