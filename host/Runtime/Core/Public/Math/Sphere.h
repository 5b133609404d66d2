// TSphere<T>: a sphere with centre and radius W (FSphere is the double form).
#pragma once

#include "CoreTypes.h"
#include "Math/Matrix.h"
#include "Math/TransformNonVectorized.h"
#include "Math/UnrealMathUtility.h"
#include "Math/Vector.h"

#include <type_traits>

namespace UE
{
namespace Math
{

template <typename T>
struct TSphere
{
	static_assert(std::is_floating_point_v<T>, "T must be floating point");

public:
	using FReal = T;

	TVector<T> Center;
	/** The radius. */
	T W;

	TSphere() = default;
	TSphere(int32) : Center(0.0f, 0.0f, 0.0f), W(0) {}
	TSphere(TVector<T> InV, T InW) : Center(InV), W(InW) {}
	explicit TSphere(EForceInit) : Center(ForceInit), W(0.0f) {}

	template <typename FArg, typename = std::enable_if_t<!std::is_same_v<T, FArg>>>
	explicit TSphere(const TSphere<FArg>& From) : Center((TVector<T>)From.Center), W((T)From.W)
	{
	}

	bool Equals(const TSphere<T>& Sphere, T Tolerance = UE_KINDA_SMALL_NUMBER) const
	{
		return Center.Equals(Sphere.Center, Tolerance) && FMath::Abs(W - Sphere.W) <= Tolerance;
	}
	/** This sphere lies inside Other (radius allowance Tolerance). */
	bool IsInside(const TSphere<T>& Other, T Tolerance = UE_KINDA_SMALL_NUMBER) const
	{
		if (W > Other.W + Tolerance)
		{
			return false;
		}
		return (Center - Other.Center).SizeSquared() <= FMath::Square(Other.W + Tolerance - W);
	}
	bool IsInside(const TVector<T>& In, T Tolerance = UE_KINDA_SMALL_NUMBER) const
	{
		return (Center - In).SizeSquared() <= FMath::Square(W + Tolerance);
	}
	FORCEINLINE bool Intersects(const TSphere<T>& Other, T Tolerance = UE_KINDA_SMALL_NUMBER) const
	{
		return (Center - Other.Center).SizeSquared() <= FMath::Square(FMath::Max(0.f, Other.W + W + Tolerance));
	}
	/** Centre transformed; radius times the largest axis scale. */
	TSphere<T> TransformBy(const TMatrix<T>& M) const
	{
		TSphere<T> Result;
		Result.Center = M.TransformPosition(this->Center);
		const TVector<T> XAxis(M.M[0][0], M.M[0][1], M.M[0][2]);
		const TVector<T> YAxis(M.M[1][0], M.M[1][1], M.M[1][2]);
		const TVector<T> ZAxis(M.M[2][0], M.M[2][1], M.M[2][2]);
		Result.W = FMath::Sqrt(FMath::Max(XAxis | XAxis, FMath::Max(YAxis | YAxis, ZAxis | ZAxis))) * W;
		return Result;
	}
	TSphere<T> TransformBy(const TTransform<T>& M) const
	{
		TSphere<T> Result;
		Result.Center = M.TransformPosition(this->Center);
		Result.W = M.GetMaximumAxisScale() * W;
		return Result;
	}
	T GetVolume() const { return (4.f / 3.f) * UE_PI * (W * W * W); }
};

} // namespace Math
} // namespace UE
