#include "Gait/QVRigidFrame.h"

#include "Gait/QVGaitConstants.h"

namespace QVGait
{
	namespace
	{
		// Below this squared length a direction counts as zero.
		constexpr double ZeroDirectionSquared = 1e-8;

		// Below this cross-product length two directions count as parallel.
		constexpr double ParallelSine = 1e-9;
	}

	FVector SafeNormal(const FVector& V)
	{
		const double SizeSquared = V.X * V.X + V.Y * V.Y + V.Z * V.Z;
		if (SizeSquared == 1.0)
		{
			return V;
		}
		if (SizeSquared < ZeroDirectionSquared)
		{
			return FVector::ZeroVector;
		}
		const double Size = FMath::Sqrt(SizeSquared);
		return FVector(V.X / Size, V.Y / Size, V.Z / Size);
	}

	FRigidFrame AxisAngleMatrix(const FVector& Axis, double Angle)
	{
		const FVector U = SafeNormal(Axis);
		const double C = FMath::Cos(Angle);
		const double S = FMath::Sin(Angle);
		const double K = 1.0 - C;

		FRigidFrame Result;
		double* R = Result.Rotation;
		R[0] = U.X * U.X * K + C;
		R[1] = U.X * U.Y * K - U.Z * S;
		R[2] = U.X * U.Z * K + U.Y * S;
		R[3] = U.X * U.Y * K + U.Z * S;
		R[4] = U.Y * U.Y * K + C;
		R[5] = U.Y * U.Z * K - U.X * S;
		R[6] = U.X * U.Z * K - U.Y * S;
		R[7] = U.Y * U.Z * K + U.X * S;
		R[8] = U.Z * U.Z * K + C;
		Result.Origin[0] = Result.Origin[1] = Result.Origin[2] = 0.0;
		return Result;
	}

	FRigidFrame RotationBetween(const FVector& From, const FVector& To)
	{
		const FVector F = SafeNormal(From);
		const FVector G = SafeNormal(To);
		const FVector Axis = FVector::CrossProduct(F, G);
		const double S = Axis.Size();
		const double C = FVector::DotProduct(F, G);
		if (S >= ParallelSine)
		{
			return AxisAngleMatrix(Axis, FMath::Atan2(S, C));
		}
		if (C > 0.0)
		{
			return IdentityFrame;
		}
		// Opposite directions (or a zero input): any half turn works; X is the fixed choice.
		return AxisAngleMatrix(FVector(1.0, 0.0, 0.0), Pi);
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

	FTransform FrameToTransform(const FRigidFrame& F, const FVector& Scale)
	{
		// Gram-Schmidt on the columns, X first, so that drift never tilts the bone's own axis.
		FVector X = GetColumn(F, 0);
		const double XSquared = X.X * X.X + X.Y * X.Y + X.Z * X.Z;
		if (XSquared > ZeroDirectionSquared)
		{
			const double XSize = FMath::Sqrt(XSquared);
			X = FVector(X.X / XSize, X.Y / XSize, X.Z / XSize);
		}
		FVector Y = GetColumn(F, 1);
		Y = SafeNormal(Y - FVector::DotProduct(Y, X) * X);
		const FVector Z = FVector::CrossProduct(X, Y);

		// The engine's matrix rows are the axes (row-vector convention).
		const FMatrix Axes(X, Y, Z, FVector::ZeroVector);
		FQuat Rotation(Axes);
		Rotation.Normalize();
		return FTransform(Rotation, GetOrigin(F), Scale);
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

	double Wrap01(double X)
	{
		const double R = FMath::Fmod(X, 1.0);
		return R < 0.0 ? R + 1.0 : R;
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
