// TRotationTranslationMatrix<T>: the matrix of a rotator followed by a translation.
#pragma once

#include "CoreTypes.h"
#include "Math/Matrix.h"
#include "Math/Rotator.h"
#include "Math/UnrealMathUtility.h"
#include "Math/Vector.h"

namespace UE
{
namespace Math
{

template <typename T>
struct TRotationTranslationMatrix : public TMatrix<T>
{
public:
	using TMatrix<T>::M;

	/**
	 * Rows: X axis (cos P cos Y, cos P sin Y, sin P), then the Y and Z axes after the roll;
	 * row 3 is Origin.
	 */
	TRotationTranslationMatrix(const TRotator<T>& Rot, const TVector<T>& Origin)
	{
		T SP, SY, SR;
		T CP, CY, CR;
		FMath::SinCos(&SP, &CP, (T)FMath::DegreesToRadians(Rot.Pitch));
		FMath::SinCos(&SY, &CY, (T)FMath::DegreesToRadians(Rot.Yaw));
		FMath::SinCos(&SR, &CR, (T)FMath::DegreesToRadians(Rot.Roll));

		M[0][0] = CP * CY;
		M[0][1] = CP * SY;
		M[0][2] = SP;
		M[0][3] = 0.f;

		M[1][0] = SR * SP * CY - CR * SY;
		M[1][1] = SR * SP * SY + CR * CY;
		M[1][2] = -SR * CP;
		M[1][3] = 0.f;

		M[2][0] = -(CR * SP * CY + SR * SY);
		M[2][1] = CY * SR - CR * SP * SY;
		M[2][2] = CR * CP;
		M[2][3] = 0.f;

		M[3][0] = Origin.X;
		M[3][1] = Origin.Y;
		M[3][2] = Origin.Z;
		M[3][3] = 1.f;
	}

	static TMatrix<T> Make(const TRotator<T>& Rot, const TVector<T>& Origin) { return TRotationTranslationMatrix<T>(Rot, Origin); }
};

} // namespace Math
} // namespace UE
