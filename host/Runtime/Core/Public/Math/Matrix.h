// TMatrix<T>: a 4x4 matrix, row-major, for row vectors (FMatrix is the double form).
// A point transforms as P' = P * M: rows 0-2 are the images of the X, Y and Z axes and row 3
// is the translation. A * B applies A first, then B.
#pragma once

#include "CoreTypes.h"
#include "Containers/UnrealString.h"
#include "Math/Axis.h"
#include "Math/MathFwd.h"
#include "Math/UnrealMathUtility.h"
#include "Math/Vector.h"
#include "Math/Vector4.h"

#include <type_traits>

namespace UE
{
namespace Math
{

template <typename T>
struct alignas(16) TMatrix
{
	static_assert(std::is_floating_point_v<T>, "T must be floating point");

public:
	using FReal = T;

	alignas(16) T M[4][4];

	static const TMatrix<T> Identity;

	/** Leaves the elements uninitialised. */
	TMatrix() = default;
	/** All zero. */
	explicit TMatrix(EForceInit)
	{
		for (int32 Row = 0; Row < 4; ++Row)
		{
			for (int32 Col = 0; Col < 4; ++Col)
			{
				M[Row][Col] = 0;
			}
		}
	}
	explicit TMatrix(ENoInit) {}
	/** Rows from four planes (X, Y, Z, W each). */
	TMatrix(const TPlane<T>& InX, const TPlane<T>& InY, const TPlane<T>& InZ, const TPlane<T>& InW);
	/** Rows InX, InY, InZ (axes, fourth column 0) and InW (translation, fourth column 1). */
	constexpr TMatrix(const TVector<T>& InX, const TVector<T>& InY, const TVector<T>& InZ, const TVector<T>& InW)
	{
		M[0][0] = InX.X; M[0][1] = InX.Y; M[0][2] = InX.Z; M[0][3] = 0.0f;
		M[1][0] = InY.X; M[1][1] = InY.Y; M[1][2] = InY.Z; M[1][3] = 0.0f;
		M[2][0] = InZ.X; M[2][1] = InZ.Y; M[2][2] = InZ.Z; M[2][3] = 0.0f;
		M[3][0] = InW.X; M[3][1] = InW.Y; M[3][2] = InW.Z; M[3][3] = 1.0f;
	}

	template <typename FArg, typename = std::enable_if_t<!std::is_same_v<T, FArg>>>
	explicit TMatrix(const TMatrix<FArg>& From)
	{
		for (int32 Row = 0; Row < 4; ++Row)
		{
			for (int32 Col = 0; Col < 4; ++Col)
			{
				M[Row][Col] = (T)From.M[Row][Col];
			}
		}
	}

	inline void SetIdentity()
	{
		M[0][0] = 1; M[0][1] = 0; M[0][2] = 0; M[0][3] = 0;
		M[1][0] = 0; M[1][1] = 1; M[1][2] = 0; M[1][3] = 0;
		M[2][0] = 0; M[2][1] = 0; M[2][2] = 1; M[2][3] = 0;
		M[3][0] = 0; M[3][1] = 0; M[3][2] = 0; M[3][3] = 1;
	}

	/** The matrix that applies this, then Other. */
	inline TMatrix<T> operator*(const TMatrix<T>& Other) const
	{
		TMatrix<T> Result;
		for (int32 Row = 0; Row < 4; ++Row)
		{
			for (int32 Col = 0; Col < 4; ++Col)
			{
				Result.M[Row][Col] = M[Row][0] * Other.M[0][Col] + M[Row][1] * Other.M[1][Col] + M[Row][2] * Other.M[2][Col]
					+ M[Row][3] * Other.M[3][Col];
			}
		}
		return Result;
	}
	inline void operator*=(const TMatrix<T>& Other) { *this = *this * Other; }

	inline TMatrix<T> operator+(const TMatrix<T>& Other) const
	{
		TMatrix<T> ResultMat;
		for (int32 X = 0; X < 4; X++)
		{
			for (int32 Y = 0; Y < 4; Y++)
			{
				ResultMat.M[X][Y] = M[X][Y] + Other.M[X][Y];
			}
		}
		return ResultMat;
	}
	inline void operator+=(const TMatrix<T>& Other) { *this = *this + Other; }
	inline TMatrix<T> operator*(T Other) const
	{
		TMatrix<T> ResultMat;
		for (int32 X = 0; X < 4; X++)
		{
			for (int32 Y = 0; Y < 4; Y++)
			{
				ResultMat.M[X][Y] = M[X][Y] * Other;
			}
		}
		return ResultMat;
	}
	inline void operator*=(T Other) { *this = *this * Other; }

	inline bool operator==(const TMatrix<T>& Other) const
	{
		for (int32 X = 0; X < 4; X++)
		{
			for (int32 Y = 0; Y < 4; Y++)
			{
				if (M[X][Y] != Other.M[X][Y])
				{
					return false;
				}
			}
		}
		return true;
	}
	inline bool operator!=(const TMatrix<T>& Other) const { return !(*this == Other); }
	inline bool Equals(const TMatrix<T>& Other, T Tolerance = UE_KINDA_SMALL_NUMBER) const
	{
		for (int32 X = 0; X < 4; X++)
		{
			for (int32 Y = 0; Y < 4; Y++)
			{
				if (FMath::Abs(M[X][Y] - Other.M[X][Y]) > Tolerance)
				{
					return false;
				}
			}
		}
		return true;
	}

	/** P * M for a homogeneous row vector. */
	inline TVector4<T> TransformFVector4(const TVector4<T>& P) const
	{
		TVector4<T> Result;
		Result.X = (P.X * M[0][0] + P.Y * M[1][0]) + (P.Z * M[2][0] + P.W * M[3][0]);
		Result.Y = (P.X * M[0][1] + P.Y * M[1][1]) + (P.Z * M[2][1] + P.W * M[3][1]);
		Result.Z = (P.X * M[0][2] + P.Y * M[1][2]) + (P.Z * M[2][2] + P.W * M[3][2]);
		Result.W = (P.X * M[0][3] + P.Y * M[1][3]) + (P.Z * M[2][3] + P.W * M[3][3]);
		return Result;
	}
	/** (V, 1) * M: rotation, scale and translation. */
	inline TVector4<T> TransformPosition(const TVector<T>& V) const { return TransformFVector4(TVector4<T>(V.X, V.Y, V.Z, 1.0f)); }
	/** Through InverseFast. */
	inline TVector<T> InverseTransformPosition(const TVector<T>& V) const
	{
		const TMatrix<T> InvSelf = InverseFast();
		return InvSelf.TransformPosition(V);
	}
	/** (V, 0) * M: no translation. */
	inline TVector4<T> TransformVector(const TVector<T>& V) const { return TransformFVector4(TVector4<T>(V.X, V.Y, V.Z, 0.0f)); }
	inline TVector<T> InverseTransformVector(const TVector<T>& V) const
	{
		const TMatrix<T> InvSelf = InverseFast();
		return InvSelf.TransformVector(V);
	}

	inline TMatrix<T> GetTransposed() const
	{
		TMatrix<T> Result;
		for (int32 Row = 0; Row < 4; ++Row)
		{
			for (int32 Col = 0; Col < 4; ++Col)
			{
				Result.M[Row][Col] = M[Col][Row];
			}
		}
		return Result;
	}

	/** Determinant of the full 4x4 matrix (expansion along the first column). */
	inline T Determinant() const
	{
		const T C22_33 = M[2][2] * M[3][3] - M[2][3] * M[3][2];
		const T C12_33 = M[1][2] * M[3][3] - M[1][3] * M[3][2];
		const T C12_23 = M[1][2] * M[2][3] - M[1][3] * M[2][2];
		const T C02_33 = M[0][2] * M[3][3] - M[0][3] * M[3][2];
		const T C02_23 = M[0][2] * M[2][3] - M[0][3] * M[2][2];
		const T C02_13 = M[0][2] * M[1][3] - M[0][3] * M[1][2];
		return M[0][0] * (M[1][1] * C22_33 - M[2][1] * C12_33 + M[3][1] * C12_23)
			- M[1][0] * (M[0][1] * C22_33 - M[2][1] * C02_33 + M[3][1] * C02_23)
			+ M[2][0] * (M[0][1] * C12_33 - M[1][1] * C02_33 + M[3][1] * C02_13)
			- M[3][0] * (M[0][1] * C12_23 - M[1][1] * C02_23 + M[2][1] * C02_13);
	}
	/** Determinant of the 3x3 rotation-scale part. */
	inline T RotDeterminant() const
	{
		return M[0][0] * (M[1][1] * M[2][2] - M[1][2] * M[2][1]) - M[1][0] * (M[0][1] * M[2][2] - M[0][2] * M[2][1])
			+ M[2][0] * (M[0][1] * M[1][2] - M[0][2] * M[1][1]);
	}

	/** The inverse without checks (a singular matrix gives infinities or NaN). */
	inline TMatrix<T> InverseFast() const
	{
		TMatrix<T> Result;
		InverseByCofactors(Result);
		return Result;
	}
	/** The inverse; Identity for a matrix whose three axes are all nearly zero, or whose determinant is 0 or not finite. */
	inline TMatrix<T> Inverse() const
	{
		TMatrix<T> Result;
		if (GetScaledAxis(EAxis::X).IsNearlyZero(UE_SMALL_NUMBER) && GetScaledAxis(EAxis::Y).IsNearlyZero(UE_SMALL_NUMBER)
			&& GetScaledAxis(EAxis::Z).IsNearlyZero(UE_SMALL_NUMBER))
		{
			Result = TMatrix<T>::Identity;
		}
		else
		{
			const T Det = Determinant();
			if (Det == 0.0f || !FMath::IsFinite(Det))
			{
				Result = TMatrix<T>::Identity;
			}
			else
			{
				InverseByCofactors(Result);
			}
		}
		return Result;
	}

	/** Transpose of the adjoint of the 3x3 part, for transforming normals. */
	inline TMatrix<T> TransposeAdjoint() const
	{
		TMatrix<T> TA;
		TA.M[0][0] = this->M[1][1] * this->M[2][2] - this->M[1][2] * this->M[2][1];
		TA.M[0][1] = this->M[1][2] * this->M[2][0] - this->M[1][0] * this->M[2][2];
		TA.M[0][2] = this->M[1][0] * this->M[2][1] - this->M[1][1] * this->M[2][0];
		TA.M[0][3] = 0.f;
		TA.M[1][0] = this->M[2][1] * this->M[0][2] - this->M[2][2] * this->M[0][1];
		TA.M[1][1] = this->M[2][2] * this->M[0][0] - this->M[2][0] * this->M[0][2];
		TA.M[1][2] = this->M[2][0] * this->M[0][1] - this->M[2][1] * this->M[0][0];
		TA.M[1][3] = 0.f;
		TA.M[2][0] = this->M[0][1] * this->M[1][2] - this->M[0][2] * this->M[1][1];
		TA.M[2][1] = this->M[0][2] * this->M[1][0] - this->M[0][0] * this->M[1][2];
		TA.M[2][2] = this->M[0][0] * this->M[1][1] - this->M[0][1] * this->M[1][0];
		TA.M[2][3] = 0.f;
		TA.M[3][0] = 0.f;
		TA.M[3][1] = 0.f;
		TA.M[3][2] = 0.f;
		TA.M[3][3] = 1.f;
		return TA;
	}

	/** Scales each axis row to unit length; rows whose squared length is below Tolerance are left as they are. */
	inline void RemoveScaling(T Tolerance = UE_SMALL_NUMBER)
	{
		for (int32 Row = 0; Row < 3; ++Row)
		{
			const T SquareSum = (M[Row][0] * M[Row][0]) + (M[Row][1] * M[Row][1]) + (M[Row][2] * M[Row][2]);
			const T Scale = FMath::FloatSelect(SquareSum - Tolerance, FMath::InvSqrt(SquareSum), T(1));
			M[Row][0] *= Scale;
			M[Row][1] *= Scale;
			M[Row][2] *= Scale;
		}
	}
	inline TMatrix<T> GetMatrixWithoutScale(T Tolerance = UE_SMALL_NUMBER) const
	{
		TMatrix<T> Result = *this;
		Result.RemoveScaling(Tolerance);
		return Result;
	}
	/** Removes and returns the scale: each axis length when its square exceeds Tolerance, else 0 (row kept). */
	inline TVector<T> ExtractScaling(T Tolerance = UE_SMALL_NUMBER)
	{
		TVector<T> Scale3D(0, 0, 0);
		for (int32 Row = 0; Row < 3; ++Row)
		{
			const T SquareSum = (M[Row][0] * M[Row][0]) + (M[Row][1] * M[Row][1]) + (M[Row][2] * M[Row][2]);
			if (SquareSum > Tolerance)
			{
				const T Scale = FMath::Sqrt(SquareSum);
				Scale3D[Row] = Scale;
				const T InvScale = T(1) / Scale;
				M[Row][0] *= InvScale;
				M[Row][1] *= InvScale;
				M[Row][2] *= InvScale;
			}
			else
			{
				Scale3D[Row] = 0;
			}
		}
		return Scale3D;
	}
	/** Each axis length when its square exceeds Tolerance, else 0. */
	inline TVector<T> GetScaleVector(T Tolerance = UE_SMALL_NUMBER) const
	{
		TVector<T> Scale3D(1, 1, 1);
		for (int32 Row = 0; Row < 3; ++Row)
		{
			const T SquareSum = (M[Row][0] * M[Row][0]) + (M[Row][1] * M[Row][1]) + (M[Row][2] * M[Row][2]);
			Scale3D[Row] = SquareSum > Tolerance ? FMath::Sqrt(SquareSum) : T(0);
		}
		return Scale3D;
	}

	inline TMatrix<T> RemoveTranslation() const
	{
		TMatrix<T> Result = *this;
		Result.M[3][0] = 0.0f;
		Result.M[3][1] = 0.0f;
		Result.M[3][2] = 0.0f;
		return Result;
	}
	inline TMatrix<T> ConcatTranslation(const TVector<T>& Translation) const
	{
		TMatrix<T> Result = *this;
		Result.M[3][0] += Translation.X;
		Result.M[3][1] += Translation.Y;
		Result.M[3][2] += Translation.Z;
		return Result;
	}
	inline void ScaleTranslation(const TVector<T>& Scale3D)
	{
		M[3][0] *= Scale3D.X;
		M[3][1] *= Scale3D.Y;
		M[3][2] *= Scale3D.Z;
	}
	inline bool ContainsNaN() const
	{
		for (int32 I = 0; I < 4; I++)
		{
			for (int32 J = 0; J < 4; J++)
			{
				if (!FMath::IsFinite(M[I][J]))
				{
					return true;
				}
			}
		}
		return false;
	}
	inline T GetMinimumAxisScale() const
	{
		const T MinRowScaleSquared = FMath::Min(GetScaledAxis(EAxis::X).SizeSquared(),
			FMath::Min(GetScaledAxis(EAxis::Y).SizeSquared(), GetScaledAxis(EAxis::Z).SizeSquared()));
		return FMath::Sqrt(MinRowScaleSquared);
	}
	inline T GetMaximumAxisScale() const
	{
		const T MaxRowScaleSquared = FMath::Max(GetScaledAxis(EAxis::X).SizeSquared(),
			FMath::Max(GetScaledAxis(EAxis::Y).SizeSquared(), GetScaledAxis(EAxis::Z).SizeSquared()));
		return FMath::Sqrt(MaxRowScaleSquared);
	}
	/** A uniform scale applied before this matrix. */
	inline TMatrix<T> ApplyScale(T Scale) const;

	inline TVector<T> GetOrigin() const { return TVector<T>(M[3][0], M[3][1], M[3][2]); }
	inline void SetOrigin(const TVector<T>& NewOrigin)
	{
		M[3][0] = NewOrigin.X;
		M[3][1] = NewOrigin.Y;
		M[3][2] = NewOrigin.Z;
	}

	/** Row 0, 1 or 2 (the image of that axis, with scale). */
	inline TVector<T> GetScaledAxis(EAxis::Type InAxis) const
	{
		switch (InAxis)
		{
			case EAxis::X: return TVector<T>(M[0][0], M[0][1], M[0][2]);
			case EAxis::Y: return TVector<T>(M[1][0], M[1][1], M[1][2]);
			case EAxis::Z: return TVector<T>(M[2][0], M[2][1], M[2][2]);
			default: return TVector<T>::ZeroVector;
		}
	}
	inline void GetScaledAxes(TVector<T>& X, TVector<T>& Y, TVector<T>& Z) const
	{
		X = GetScaledAxis(EAxis::X);
		Y = GetScaledAxis(EAxis::Y);
		Z = GetScaledAxis(EAxis::Z);
	}
	/** GetScaledAxis(Axis).GetSafeNormal(). */
	inline TVector<T> GetUnitAxis(EAxis::Type InAxis) const { return GetScaledAxis(InAxis).GetSafeNormal(); }
	inline void GetUnitAxes(TVector<T>& X, TVector<T>& Y, TVector<T>& Z) const
	{
		GetScaledAxes(X, Y, Z);
		X.Normalize();
		Y.Normalize();
		Z.Normalize();
	}
	/** Sets row i (0-2) to Axis. */
	inline void SetAxis(int32 i, const TVector<T>& Axis)
	{
		M[i][0] = Axis.X;
		M[i][1] = Axis.Y;
		M[i][2] = Axis.Z;
	}
	inline void SetAxes(const TVector<T>* Axis0 = nullptr, const TVector<T>* Axis1 = nullptr, const TVector<T>* Axis2 = nullptr,
		const TVector<T>* Origin = nullptr)
	{
		if (Axis0 != nullptr)
		{
			SetAxis(0, *Axis0);
		}
		if (Axis1 != nullptr)
		{
			SetAxis(1, *Axis1);
		}
		if (Axis2 != nullptr)
		{
			SetAxis(2, *Axis2);
		}
		if (Origin != nullptr)
		{
			SetOrigin(*Origin);
		}
	}
	inline TVector<T> GetColumn(int32 i) const { return TVector<T>(M[0][i], M[1][i], M[2][i]); }
	inline void SetColumn(int32 i, TVector<T> Value)
	{
		M[0][i] = Value.X;
		M[1][i] = Value.Y;
		M[2][i] = Value.Z;
	}

	/** The rotator of the rotation part (yaw and pitch from the X axis, roll from the others). */
	TRotator<T> Rotator() const;
	/** TQuat(*this): identity if an axis is nearly zero, and not normalised. */
	TQuat<T> ToQuat() const;

	FString ToString() const
	{
		return FString::Printf(TEXT("[%g %g %g %g] [%g %g %g %g] [%g %g %g %g] [%g %g %g %g] "), M[0][0], M[0][1], M[0][2], M[0][3], M[1][0],
			M[1][1], M[1][2], M[1][3], M[2][0], M[2][1], M[2][2], M[2][3], M[3][0], M[3][1], M[3][2], M[3][3]);
	}

private:
	void InverseByCofactors(TMatrix<T>& Result) const
	{
		// 2x2 sub-determinants of the lower two rows and of the upper two rows.
		const T S0 = M[0][0] * M[1][1] - M[1][0] * M[0][1];
		const T S1 = M[0][0] * M[1][2] - M[1][0] * M[0][2];
		const T S2 = M[0][0] * M[1][3] - M[1][0] * M[0][3];
		const T S3 = M[0][1] * M[1][2] - M[1][1] * M[0][2];
		const T S4 = M[0][1] * M[1][3] - M[1][1] * M[0][3];
		const T S5 = M[0][2] * M[1][3] - M[1][2] * M[0][3];

		const T C5 = M[2][2] * M[3][3] - M[3][2] * M[2][3];
		const T C4 = M[2][1] * M[3][3] - M[3][1] * M[2][3];
		const T C3 = M[2][1] * M[3][2] - M[3][1] * M[2][2];
		const T C2 = M[2][0] * M[3][3] - M[3][0] * M[2][3];
		const T C1 = M[2][0] * M[3][2] - M[3][0] * M[2][2];
		const T C0 = M[2][0] * M[3][1] - M[3][0] * M[2][1];

		const T Det = S0 * C5 - S1 * C4 + S2 * C3 + S3 * C2 - S4 * C1 + S5 * C0;
		const T InvDet = T(1) / Det;

		Result.M[0][0] = (M[1][1] * C5 - M[1][2] * C4 + M[1][3] * C3) * InvDet;
		Result.M[0][1] = (-M[0][1] * C5 + M[0][2] * C4 - M[0][3] * C3) * InvDet;
		Result.M[0][2] = (M[3][1] * S5 - M[3][2] * S4 + M[3][3] * S3) * InvDet;
		Result.M[0][3] = (-M[2][1] * S5 + M[2][2] * S4 - M[2][3] * S3) * InvDet;

		Result.M[1][0] = (-M[1][0] * C5 + M[1][2] * C2 - M[1][3] * C1) * InvDet;
		Result.M[1][1] = (M[0][0] * C5 - M[0][2] * C2 + M[0][3] * C1) * InvDet;
		Result.M[1][2] = (-M[3][0] * S5 + M[3][2] * S2 - M[3][3] * S1) * InvDet;
		Result.M[1][3] = (M[2][0] * S5 - M[2][2] * S2 + M[2][3] * S1) * InvDet;

		Result.M[2][0] = (M[1][0] * C4 - M[1][1] * C2 + M[1][3] * C0) * InvDet;
		Result.M[2][1] = (-M[0][0] * C4 + M[0][1] * C2 - M[0][3] * C0) * InvDet;
		Result.M[2][2] = (M[3][0] * S4 - M[3][1] * S2 + M[3][3] * S0) * InvDet;
		Result.M[2][3] = (-M[2][0] * S4 + M[2][1] * S2 - M[2][3] * S0) * InvDet;

		Result.M[3][0] = (-M[1][0] * C3 + M[1][1] * C1 - M[1][2] * C0) * InvDet;
		Result.M[3][1] = (M[0][0] * C3 - M[0][1] * C1 + M[0][2] * C0) * InvDet;
		Result.M[3][2] = (-M[3][0] * S3 + M[3][1] * S1 - M[3][2] * S0) * InvDet;
		Result.M[3][3] = (M[2][0] * S3 - M[2][1] * S1 + M[2][2] * S0) * InvDet;
	}
};

// Constant-initialised, so static initialisers elsewhere may read it.
template <typename T>
inline const TMatrix<T> TMatrix<T>::Identity(TVector<T>(1, 0, 0), TVector<T>(0, 1, 0), TVector<T>(0, 0, 1), TVector<T>(0, 0, 0));

template <typename T>
TMatrix<T> TMatrix<T>::ApplyScale(T Scale) const
{
	const TMatrix<T> ScaleMatrix(TVector<T>(Scale, 0.0f, 0.0f), TVector<T>(0.0f, Scale, 0.0f), TVector<T>(0.0f, 0.0f, Scale),
		TVector<T>(0.0f, 0.0f, 0.0f));
	return ScaleMatrix * *this;
}

template <typename T>
TQuat<T> TMatrix<T>::ToQuat() const
{
	return TQuat<T>(*this);
}

template <typename T>
TRotator<T> TMatrix<T>::Rotator() const
{
	const TVector<T> XAxis = GetScaledAxis(EAxis::X);
	const TVector<T> YAxis = GetScaledAxis(EAxis::Y);
	const TVector<T> ZAxis = GetScaledAxis(EAxis::Z);

	TRotator<T> Rotator = TRotator<T>(
		FMath::RadiansToDegrees(FMath::Atan2(XAxis.Z, FMath::Sqrt(FMath::Square(XAxis.X) + FMath::Square(XAxis.Y)))),
		FMath::RadiansToDegrees(FMath::Atan2(XAxis.Y, XAxis.X)),
		0);

	const TVector<T> SYAxis = TRotationMatrix<T>(Rotator).GetScaledAxis(EAxis::Y);
	Rotator.Roll = FMath::RadiansToDegrees(FMath::Atan2(ZAxis | SYAxis, YAxis | SYAxis));
	return Rotator;
}

} // namespace Math
} // namespace UE

#include "Math/Plane.h"
#include "Math/Quat.h"
#include "Math/RotationMatrix.h"
