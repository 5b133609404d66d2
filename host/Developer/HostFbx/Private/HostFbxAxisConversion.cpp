// File-space to engine-space conversion: axes, unit and handedness.
#include "HostFbx/HostFbxReader.h"

namespace
{
	/** A unit vector along one axis with a sign, file or target coordinates. */
	FVector AxisVector(int32 Axis, int32 Sign)
	{
		FVector Result = FVector::ZeroVector;
		Result[Axis] = (double)Sign;
		return Result;
	}

	/**
	 * The 3x3 linear map (column vectors: Engine = A * File) that turns the file's declared axes
	 * onto the import target's, then mirrors Y for the engine's left-handed space. The declared
	 * axes are signed unit axes, so A is a signed permutation: every entry is 0, 1 or -1.
	 */
	struct FAxisMap
	{
		double A[3][3];

		explicit FAxisMap(const FHostFbxAxisSystem& FileAxes)
		{
			const FHostFbxAxisSystem Target = FHostFbxAxisSystem::ImportTarget();
			const FVector FileBasis[3] = {
				AxisVector(FileAxes.CoordAxis, FileAxes.CoordAxisSign),
				AxisVector(FileAxes.FrontAxis, FileAxes.FrontAxisSign),
				AxisVector(FileAxes.UpAxis, FileAxes.UpAxisSign),
			};
			const FVector TargetBasis[3] = {
				AxisVector(Target.CoordAxis, Target.CoordAxisSign),
				AxisVector(Target.FrontAxis, Target.FrontAxisSign),
				AxisVector(Target.UpAxis, Target.UpAxisSign),
			};
			// M = T * F^-1 with F and T holding the bases as columns; F is orthogonal, so F^-1 = F^T.
			for (int32 Row = 0; Row < 3; ++Row)
			{
				for (int32 Col = 0; Col < 3; ++Col)
				{
					double Sum = 0.0;
					for (int32 K = 0; K < 3; ++K)
					{
						Sum += TargetBasis[K][Row] * FileBasis[K][Col];
					}
					// The engine's space is the target's with Y mirrored.
					A[Row][Col] = (Row == 1) ? -Sum : Sum;
				}
			}
		}

		FVector Apply(const FVector& V) const
		{
			return FVector(
				A[0][0] * V.X + A[0][1] * V.Y + A[0][2] * V.Z,
				A[1][0] * V.X + A[1][1] * V.Y + A[1][2] * V.Z,
				A[2][0] * V.X + A[2][1] * V.Y + A[2][2] * V.Z);
		}
	};

	/** A usable scale: positive and finite, else 1 (the format's default unit, the centimetre). */
	double SafeUnitScale(const FHostFbxAxisSystem& FileAxes)
	{
		const double Scale = FileAxes.UnitScaleFactor;
		return (FMath::IsFinite(Scale) && Scale > 0.0) ? Scale : 1.0;
	}
}

bool FHostFbxAxisSystem::IsValid() const
{
	const auto ValidAxis = [](int32 Axis) { return Axis >= 0 && Axis <= 2; };
	const auto ValidSign = [](int32 Sign) { return Sign == 1 || Sign == -1; };
	return ValidAxis(UpAxis) && ValidAxis(FrontAxis) && ValidAxis(CoordAxis)
		&& UpAxis != FrontAxis && UpAxis != CoordAxis && FrontAxis != CoordAxis
		&& ValidSign(UpAxisSign) && ValidSign(FrontAxisSign) && ValidSign(CoordAxisSign);
}

FHostFbxAxisSystem FHostFbxAxisSystem::ImportTarget()
{
	FHostFbxAxisSystem Target;
	Target.UpAxis = 2;
	Target.UpAxisSign = 1;
	Target.FrontAxis = 1;
	Target.FrontAxisSign = -1;
	Target.CoordAxis = 0;
	Target.CoordAxisSign = 1;
	Target.UnitScaleFactor = 1.0;
	return Target;
}

namespace HostFbx
{
	FVector ConvertPosition(const FVector& FilePosition, const FHostFbxAxisSystem& FileAxes)
	{
		const FAxisMap Map(FileAxes.IsValid() ? FileAxes : FHostFbxAxisSystem());
		return Map.Apply(FilePosition) * SafeUnitScale(FileAxes);
	}

	FTransform ConvertTransform(const FMatrix& FileMatrix, const FHostFbxAxisSystem& FileAxes)
	{
		const FAxisMap Map(FileAxes.IsValid() ? FileAxes : FHostFbxAxisSystem());
		const double Scale = SafeUnitScale(FileAxes);

		// Row-vector layout: the upper 3x3 U is the transpose of the column-vector linear part, so
		// the engine's is A * U * A^T, and the translation row turns like a position.
		FMatrix Result(ForceInit);
		for (int32 Row = 0; Row < 3; ++Row)
		{
			for (int32 Col = 0; Col < 3; ++Col)
			{
				double Sum = 0.0;
				for (int32 I = 0; I < 3; ++I)
				{
					for (int32 J = 0; J < 3; ++J)
					{
						Sum += Map.A[Row][I] * FileMatrix.M[I][J] * Map.A[Col][J];
					}
				}
				Result.M[Row][Col] = Sum;
			}
		}
		const FVector Translation = Map.Apply(FVector(FileMatrix.M[3][0], FileMatrix.M[3][1], FileMatrix.M[3][2])) * Scale;
		Result.M[3][0] = Translation.X;
		Result.M[3][1] = Translation.Y;
		Result.M[3][2] = Translation.Z;
		Result.M[3][3] = 1.0;

		FTransform Transform(Result);
		Transform.NormalizeRotation();
		return Transform;
	}
}
