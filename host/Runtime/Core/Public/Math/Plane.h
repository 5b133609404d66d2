// TPlane<T>: the plane X*x + Y*y + Z*z = W, with (X, Y, Z) the normal (FPlane is the double form).
#pragma once

#include "CoreTypes.h"
#include "Containers/UnrealString.h"
#include "Math/Matrix.h"
#include "Math/UnrealMathUtility.h"
#include "Math/Vector.h"
#include "Math/Vector4.h"

namespace UE
{
namespace Math
{

template <typename T>
struct alignas(16) TPlane : public TVector<T>
{
public:
	using FReal = T;
	using TVector<T>::X;
	using TVector<T>::Y;
	using TVector<T>::Z;

	/** The plane's offset along the normal: PlaneDot(P) = P . Normal - W. */
	T W;

	TPlane() = default;
	TPlane(const TVector4<T>& V) : TVector<T>(V.X, V.Y, V.Z), W(V.W) {}
	TPlane(T InX, T InY, T InZ, T InW) : TVector<T>(InX, InY, InZ), W(InW) {}
	TPlane(TVector<T> InNormal, T InW) : TVector<T>(InNormal), W(InW) {}
	/** Through InBase with normal InNormal. */
	TPlane(TVector<T> InBase, const TVector<T>& InNormal) : TVector<T>(InNormal), W(InBase | InNormal) {}
	/** Through three points; the normal is ((B - A) x (C - A)) normalised. */
	TPlane(TVector<T> A, TVector<T> B, TVector<T> C) : TVector<T>(((B - A) ^ (C - A)).GetSafeNormal())
	{
		W = A | (TVector<T>)(*this);
	}
	explicit TPlane(EForceInit) : TVector<T>(ForceInit), W(0.f) {}

	template <typename FArg, typename = std::enable_if_t<!std::is_same_v<T, FArg>>>
	explicit TPlane(const TPlane<FArg>& From) : TVector<T>((T)From.X, (T)From.Y, (T)From.Z), W((T)From.W)
	{
	}

	FORCEINLINE bool IsValid() const { return !this->IsNearlyZero(); }
	FORCEINLINE TVector<T> GetOrigin() const { return GetNormal() * W; }
	FORCEINLINE const TVector<T>& GetNormal() const { return *this; }
	/** Signed distance of P from the plane (for a unit normal). */
	FORCEINLINE T PlaneDot(const TVector<T>& P) const { return X * P.X + Y * P.Y + Z * P.Z - W; }

	bool Normalize(T Tolerance = UE_SMALL_NUMBER)
	{
		const T SquareSum = X * X + Y * Y + Z * Z;
		if (SquareSum > Tolerance)
		{
			const T Scale = FMath::InvSqrt(SquareSum);
			X *= Scale;
			Y *= Scale;
			Z *= Scale;
			W *= Scale;
			return true;
		}
		return false;
	}
	TPlane<T> Flip() const { return TPlane<T>(-X, -Y, -Z, -W); }

	bool operator==(const TPlane<T>& V) const { return X == V.X && Y == V.Y && Z == V.Z && W == V.W; }
	bool operator!=(const TPlane<T>& V) const { return X != V.X || Y != V.Y || Z != V.Z || W != V.W; }
	bool Equals(const TPlane<T>& V, T Tolerance = UE_KINDA_SMALL_NUMBER) const
	{
		return FMath::Abs(X - V.X) <= Tolerance && FMath::Abs(Y - V.Y) <= Tolerance && FMath::Abs(Z - V.Z) <= Tolerance
			&& FMath::Abs(W - V.W) <= Tolerance;
	}
	/** Dot product of the four components. */
	FORCEINLINE T operator|(const TPlane<T>& V) const { return X * V.X + Y * V.Y + Z * V.Z + W * V.W; }
	FORCEINLINE TPlane<T> operator+(const TPlane<T>& V) const { return TPlane<T>(X + V.X, Y + V.Y, Z + V.Z, W + V.W); }
	FORCEINLINE TPlane<T> operator-(const TPlane<T>& V) const { return TPlane<T>(X - V.X, Y - V.Y, Z - V.Z, W - V.W); }
	FORCEINLINE TPlane<T> operator*(T Scale) const { return TPlane<T>(X * Scale, Y * Scale, Z * Scale, W * Scale); }
	FORCEINLINE TPlane<T> operator/(T Scale) const
	{
		const T RScale = T(1) / Scale;
		return TPlane<T>(X * RScale, Y * RScale, Z * RScale, W * RScale);
	}

	FString ToString() const { return FString::Printf(TEXT("X=%3.3f Y=%3.3f Z=%3.3f W=%3.3f"), X, Y, Z, W); }
};

template <typename T>
TMatrix<T>::TMatrix(const TPlane<T>& InX, const TPlane<T>& InY, const TPlane<T>& InZ, const TPlane<T>& InW)
{
	M[0][0] = InX.X; M[0][1] = InX.Y; M[0][2] = InX.Z; M[0][3] = InX.W;
	M[1][0] = InY.X; M[1][1] = InY.Y; M[1][2] = InY.Z; M[1][3] = InY.W;
	M[2][0] = InZ.X; M[2][1] = InZ.Y; M[2][2] = InZ.Z; M[2][3] = InZ.W;
	M[3][0] = InW.X; M[3][1] = InW.Y; M[3][2] = InW.Z; M[3][3] = InW.W;
}

template <typename T>
TVector<T> TVector<T>::MirrorByPlane(const TPlane<T>& Plane) const
{
	return *this - TVector<T>(Plane) * (2.f * Plane.PlaneDot(*this));
}

template <typename T>
TVector<T> TVector<T>::PointPlaneProject(const TVector<T>& Point, const TPlane<T>& Plane)
{
	// Move the point along the normal by its signed distance from the plane.
	return Point - TVector<T>(Plane) * Plane.PlaneDot(Point);
}

template <typename T>
TVector<T> TVector<T>::PointPlaneProject(const TVector<T>& Point, const TVector<T>& A, const TVector<T>& B, const TVector<T>& C)
{
	const TPlane<T> Plane(A, B, C);
	return Point - TVector<T>(Plane) * Plane.PlaneDot(Point);
}

} // namespace Math
} // namespace UE
