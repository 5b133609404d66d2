#include "Gait/QVRigidFrame.h"

#include "Gait/QVBoneOutput.h"
#include "Gait/QVGaitConstants.h"

namespace QVGait
{
	namespace
	{
		// An opposite direction leaning on X more than this (a unit direction's X) turns about its cross product with Y.
		constexpr double AcrossXLimit = 0.5;
	}

	FRigidFrame AxisAngleMatrix(const FVector& Axis, double Angle)
	{
		return AxisAngleUnit(MakeUnitAxis(Axis), Angle);
	}

	FRigidFrame HalfTurnAcross(const FVector& F)
	{
		// A half turn about any axis across F carries it onto -F. X is across every direction without an X part (and
		// serves a zero input, which has nothing to carry); any other direction turns about its cross product with the
		// coordinate axis it leans on least.
		if (F.X == 0.0)
		{
			return AxisAngleMatrix(FVector(1.0, 0.0, 0.0), Pi);
		}
		const FVector Helper = FMath::Abs(F.X) < AcrossXLimit ? FVector(1.0, 0.0, 0.0) : FVector(0.0, 1.0, 0.0);
		return AxisAngleMatrix(FVector::CrossProduct(F, Helper), Pi);
	}

	FRigidFrame RotationBetweenDegenerate(const FVector& From, const FVector& To)
	{
		const FVector F = SafeNormal(From);
		const FVector G = SafeNormal(To);
		const FVector Axis = FVector::CrossProduct(F, G);
		const double SizeSquared = Axis.X * Axis.X + Axis.Y * Axis.Y + Axis.Z * Axis.Z;
		const double S = FMath::Sqrt(SizeSquared);
		const double C = FVector::DotProduct(F, G);
		// Nearly opposite directions whose cross product is too short to normalise would give -I (a reflection, not a
		// rotation): they take the half turn.
		const bool bOpposite = C < 0.0 && SizeSquared < ZeroDirectionSquared;
		if (S >= ParallelSine && !bOpposite)
		{
			// A cross product too short to normalise leaves a zero axis: cos(angle)·I, as the general axis-angle turn
			// gives for a zero axis.
			if (SizeSquared < ZeroDirectionSquared)
			{
				return AxisAngleUnit(UnitAxisOf(FVector::ZeroVector), FMath::Atan2(S, C));
			}
			return AxisAngleFromCosSin(UnitAxisOf(FVector(Axis.X / S, Axis.Y / S, Axis.Z / S)), C, S);
		}
		if (C > 0.0)
		{
			return IdentityFrame;
		}
		return HalfTurnAcross(F);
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
		// Composed under the identity, every entry is carried over as it is (but for the sign of a zero).
		return ComposedFrameToTransform(IdentityFrame, F, Scale, 1.0);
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
