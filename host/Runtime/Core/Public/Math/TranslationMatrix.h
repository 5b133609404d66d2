// TTranslationMatrix<T>: identity rotation with a translation in row 3.
#pragma once

#include "CoreTypes.h"
#include "Math/Matrix.h"
#include "Math/Vector.h"

namespace UE
{
namespace Math
{

template <typename T>
struct TTranslationMatrix : public TMatrix<T>
{
public:
	using TMatrix<T>::M;

	TTranslationMatrix(const TVector<T>& Delta)
		: TMatrix<T>(TVector<T>(1, 0, 0), TVector<T>(0, 1, 0), TVector<T>(0, 0, 1), TVector<T>(Delta.X, Delta.Y, Delta.Z))
	{
	}

	static TMatrix<T> Make(TVector<T> const& Delta) { return TTranslationMatrix<T>(Delta); }
};

} // namespace Math
} // namespace UE
