// TScaleMatrix<T>: a diagonal scale matrix.
#pragma once

#include "CoreTypes.h"
#include "Math/Matrix.h"
#include "Math/Vector.h"

namespace UE
{
namespace Math
{

template <typename T>
struct TScaleMatrix : public TMatrix<T>
{
public:
	using TMatrix<T>::M;

	/** Uniform scale. */
	TScaleMatrix(T Scale)
		: TMatrix<T>(TVector<T>(Scale, 0.0f, 0.0f), TVector<T>(0.0f, Scale, 0.0f), TVector<T>(0.0f, 0.0f, Scale), TVector<T>(0.0f, 0.0f, 0.0f))
	{
	}
	/** Per-axis scale. */
	TScaleMatrix(const TVector<T>& Scale)
		: TMatrix<T>(TVector<T>(Scale.X, 0.0f, 0.0f), TVector<T>(0.0f, Scale.Y, 0.0f), TVector<T>(0.0f, 0.0f, Scale.Z), TVector<T>(0.0f, 0.0f, 0.0f))
	{
	}

	static TMatrix<T> Make(T Scale) { return TScaleMatrix<T>(Scale); }
	static TMatrix<T> Make(const TVector<T>& Scale) { return TScaleMatrix<T>(Scale); }
};

} // namespace Math
} // namespace UE
