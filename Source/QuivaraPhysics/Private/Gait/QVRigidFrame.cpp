#include "Gait/QVRigidFrame.h"

#include "Gait/QVGaitConstants.h"

namespace QVGait
{
	namespace
	{
		// Below this cross-product length two directions count as parallel.
		constexpr double ParallelSine = 1e-9;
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
		if (S >= ParallelSine)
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
			return AxisAngleUnit(FUnitAxis{ U, U.X * U.X, U.X * U.Y, U.X * U.Z, U.Y * U.Y, U.Y * U.Z, U.Z * U.Z }, FMath::Atan2(S, C));
		}
		if (C > 0.0)
		{
			return IdentityFrame;
		}
		// Opposite directions (or a zero input): any half turn works; X is the fixed choice.
		return AxisAngleMatrix(FVector(1.0, 0.0, 0.0), Pi);
	}

	/**
	 * P x K + Q x Sign x S, as the hardware evaluates A.XY * K - U.Z * S and its like (Sign +1 or -1, the product
	 * negated exactly), for an axis with tiny terms: a tiny P or Q with a moderate factor vanishes into a large other
	 * product (see TinyRowDot); anything else goes through FTinySafe.
	 */
	static double TinyAxisEntry(double P, double K, double Q, double Sign, double S)
	{
		constexpr double Small = 0x1p-1000;
		constexpr double Moderate = 0x1p20;
		constexpr double Absorbing = 0x1p-920;
		if (std::fabs(P) < Small && std::fabs(K) <= Moderate)
		{
			const double Other = Q * S;
			if (std::fabs(Other) >= Absorbing)
			{
				return Sign * Other;
			}
		}
		else if (std::fabs(Q) < Small && std::fabs(S) <= Moderate)
		{
			const double First = P * K;
			if (std::fabs(First) >= Absorbing)
			{
				return First;
			}
		}
		return Sign > 0.0 ? FTinySafe(P) * K + FTinySafe(Q) * S : FTinySafe(P) * K - FTinySafe(Q) * S;
	}

	FRigidFrame AxisAngleFromCosSinTiny(const FUnitAxis& A, double C, double Sine)
	{
		const double K = 1.0 - C;
		const FVector& U = A.U;
		FRigidFrame Result;
		double* R = Result.Rotation;
		R[0] = TinyAxisEntry(A.XX, K, C, 1.0, 1.0);
		R[1] = TinyAxisEntry(A.XY, K, U.Z, -1.0, Sine);
		R[2] = TinyAxisEntry(A.XZ, K, U.Y, 1.0, Sine);
		R[3] = TinyAxisEntry(A.XY, K, U.Z, 1.0, Sine);
		R[4] = TinyAxisEntry(A.YY, K, C, 1.0, 1.0);
		R[5] = TinyAxisEntry(A.YZ, K, U.X, -1.0, Sine);
		R[6] = TinyAxisEntry(A.XZ, K, U.Y, -1.0, Sine);
		R[7] = TinyAxisEntry(A.YZ, K, U.X, 1.0, Sine);
		R[8] = TinyAxisEntry(A.ZZ, K, C, 1.0, 1.0);
		Result.Origin[0] = Result.Origin[1] = Result.Origin[2] = 0.0;
		return Result;
	}

	/** RotateVector for a frame with tiny entries (Rows from FindTinyRows). */
	FVector RotateVectorTiny(const FRigidFrame& F, const FTinyRows& Rows, const FVector& V)
	{
		const double* R = F.Rotation;
		return FVector(TinyRowDot(R, V.X, V.Y, V.Z, Rows.Column[0]), TinyRowDot(R + 3, V.X, V.Y, V.Z, Rows.Column[1]),
			TinyRowDot(R + 6, V.X, V.Y, V.Z, Rows.Column[2]));
	}

	/** ComposeRotations(A, B) for an A with tiny entries (Rows from FindTinyRows). */
	FRigidFrame ComposeRotationsTiny(const FRigidFrame& A, const FTinyRows& Rows, const FRigidFrame& B)
	{
		FRigidFrame Result;
		const double* RB = B.Rotation;
		for (int32 Row = 0; Row < 3; ++Row)
		{
			for (int32 Col = 0; Col < 3; ++Col)
			{
				Result.Rotation[Row * 3 + Col] = TinyRowDot(A.Rotation + Row * 3, RB[Col], RB[3 + Col], RB[6 + Col], Rows.Column[Row]);
			}
		}
		Result.Origin[0] = Result.Origin[1] = Result.Origin[2] = 0.0;
		return Result;
	}

	/**
	 * ComposeRotations(A, B) for a B with tiny entries, Columns from FindTinyRows of B's transpose: each entry is
	 * B's column times A's row, the same products (multiplication commutes exactly) summed in the same order.
	 */
	FRigidFrame ComposeRotationsTinyRight(const FRigidFrame& A, const FRigidFrame& B, const FTinyRows& Columns)
	{
		FRigidFrame Result;
		for (int32 Col = 0; Col < 3; ++Col)
		{
			const double Column[3] = { B.Rotation[Col], B.Rotation[3 + Col], B.Rotation[6 + Col] };
			for (int32 Row = 0; Row < 3; ++Row)
			{
				const double* RA = A.Rotation + Row * 3;
				Result.Rotation[Row * 3 + Col] = TinyRowDot(Column, RA[0], RA[1], RA[2], Columns.Column[Col]);
			}
		}
		Result.Origin[0] = Result.Origin[1] = Result.Origin[2] = 0.0;
		return Result;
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
			const FMatrix Axes(X, Y, Z, FVector::ZeroVector);
			FQuat Rotation(Axes);
			Rotation.Normalize();
			return FTransform(Rotation, Origin, Scale);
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
