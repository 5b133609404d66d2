// TRotationMatrix<T>: the matrix of a rotator, and bases built from one or two axes.
#pragma once

#include "CoreTypes.h"
#include "Math/Matrix.h"
#include "Math/QuatRotationTranslationMatrix.h"
#include "Math/RotationTranslationMatrix.h"
#include "Math/Rotator.h"
#include "Math/UnrealMathUtility.h"
#include "Math/Vector.h"

namespace UE
{
namespace Math
{

template <typename T>
struct TRotationMatrix : public TRotationTranslationMatrix<T>
{
public:
	explicit TRotationMatrix(const TRotator<T>& Rot) : TRotationTranslationMatrix<T>(Rot, TVector<T>::ZeroVector) {}

	static TMatrix<T> Make(TRotator<T> const& Rot) { return TRotationMatrix<T>(Rot); }
	static TMatrix<T> Make(TQuat<T> const& Rot) { return TQuatRotationTranslationMatrix<T>(Rot, TVector<T>::ZeroVector); }

	/** X axis as given (normalised); Y from +Z (or +X when X is nearly vertical) cross X. */
	static TMatrix<T> MakeFromX(TVector<T> const& XAxis)
	{
		const TVector<T> NewX = XAxis.GetSafeNormal();
		const TVector<T> UpVector = (FMath::Abs(NewX.Z) < (1.f - UE_KINDA_SMALL_NUMBER)) ? TVector<T>(0, 0, 1.f) : TVector<T>(1.f, 0, 0);
		const TVector<T> NewY = (UpVector ^ NewX).GetSafeNormal();
		const TVector<T> NewZ = NewX ^ NewY;
		return TMatrix<T>(NewX, NewY, NewZ, TVector<T>::ZeroVector);
	}
	static TMatrix<T> MakeFromY(TVector<T> const& YAxis)
	{
		const TVector<T> NewY = YAxis.GetSafeNormal();
		const TVector<T> UpVector = (FMath::Abs(NewY.Z) < (1.f - UE_KINDA_SMALL_NUMBER)) ? TVector<T>(0, 0, 1.f) : TVector<T>(1.f, 0, 0);
		const TVector<T> NewZ = (UpVector ^ NewY).GetSafeNormal();
		const TVector<T> NewX = NewY ^ NewZ;
		return TMatrix<T>(NewX, NewY, NewZ, TVector<T>::ZeroVector);
	}
	static TMatrix<T> MakeFromZ(TVector<T> const& ZAxis)
	{
		const TVector<T> NewZ = ZAxis.GetSafeNormal();
		const TVector<T> UpVector = (FMath::Abs(NewZ.Z) < (1.f - UE_KINDA_SMALL_NUMBER)) ? TVector<T>(0, 0, 1.f) : TVector<T>(1.f, 0, 0);
		const TVector<T> NewX = (UpVector ^ NewZ).GetSafeNormal();
		const TVector<T> NewY = NewZ ^ NewX;
		return TMatrix<T>(NewX, NewY, NewZ, TVector<T>::ZeroVector);
	}

	/** X exactly along XAxis; Y in the plane of XAxis and YAxis. */
	static TMatrix<T> MakeFromXY(TVector<T> const& XAxis, TVector<T> const& YAxis)
	{
		const TVector<T> NewX = XAxis.GetSafeNormal();
		const TVector<T> Norm = SecondaryAxis(NewX, YAxis);
		const TVector<T> NewZ = (NewX ^ Norm).GetSafeNormal();
		const TVector<T> NewY = NewZ ^ NewX;
		return TMatrix<T>(NewX, NewY, NewZ, TVector<T>::ZeroVector);
	}
	/** X exactly along XAxis; Z in the plane of XAxis and ZAxis. */
	static TMatrix<T> MakeFromXZ(TVector<T> const& XAxis, TVector<T> const& ZAxis)
	{
		const TVector<T> NewX = XAxis.GetSafeNormal();
		const TVector<T> Norm = SecondaryAxis(NewX, ZAxis);
		const TVector<T> NewY = (Norm ^ NewX).GetSafeNormal();
		const TVector<T> NewZ = NewX ^ NewY;
		return TMatrix<T>(NewX, NewY, NewZ, TVector<T>::ZeroVector);
	}
	static TMatrix<T> MakeFromYX(TVector<T> const& YAxis, TVector<T> const& XAxis)
	{
		const TVector<T> NewY = YAxis.GetSafeNormal();
		const TVector<T> Norm = SecondaryAxis(NewY, XAxis);
		const TVector<T> NewZ = (Norm ^ NewY).GetSafeNormal();
		const TVector<T> NewX = NewY ^ NewZ;
		return TMatrix<T>(NewX, NewY, NewZ, TVector<T>::ZeroVector);
	}
	static TMatrix<T> MakeFromYZ(TVector<T> const& YAxis, TVector<T> const& ZAxis)
	{
		const TVector<T> NewY = YAxis.GetSafeNormal();
		const TVector<T> Norm = SecondaryAxis(NewY, ZAxis);
		const TVector<T> NewX = (NewY ^ Norm).GetSafeNormal();
		const TVector<T> NewZ = NewX ^ NewY;
		return TMatrix<T>(NewX, NewY, NewZ, TVector<T>::ZeroVector);
	}
	/** Z exactly along ZAxis; X in the plane of ZAxis and XAxis. */
	static TMatrix<T> MakeFromZX(TVector<T> const& ZAxis, TVector<T> const& XAxis)
	{
		const TVector<T> NewZ = ZAxis.GetSafeNormal();
		const TVector<T> Norm = SecondaryAxis(NewZ, XAxis);
		const TVector<T> NewY = (NewZ ^ Norm).GetSafeNormal();
		const TVector<T> NewX = NewY ^ NewZ;
		return TMatrix<T>(NewX, NewY, NewZ, TVector<T>::ZeroVector);
	}
	static TMatrix<T> MakeFromZY(TVector<T> const& ZAxis, TVector<T> const& YAxis)
	{
		const TVector<T> NewZ = ZAxis.GetSafeNormal();
		const TVector<T> Norm = SecondaryAxis(NewZ, YAxis);
		const TVector<T> NewX = (Norm ^ NewZ).GetSafeNormal();
		const TVector<T> NewY = NewZ ^ NewX;
		return TMatrix<T>(NewX, NewY, NewZ, TVector<T>::ZeroVector);
	}

private:
	/** The second axis, normalised; replaced by +Z (or +X) when it is parallel to the first. */
	static TVector<T> SecondaryAxis(const TVector<T>& First, const TVector<T>& Second)
	{
		const TVector<T> Norm = Second.GetSafeNormal();
		if (FMath::IsNearlyEqual(FMath::Abs(First | Norm), T(1.f)))
		{
			return (FMath::Abs(First.Z) < (1.f - UE_KINDA_SMALL_NUMBER)) ? TVector<T>(0, 0, 1.f) : TVector<T>(1.f, 0, 0);
		}
		return Norm;
	}
};

} // namespace Math
} // namespace UE
