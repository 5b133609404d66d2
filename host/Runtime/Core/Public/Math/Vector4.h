// TVector4<T>: a 4D vector (FVector4 is the double form); W defaults to 1 from a 3D vector.
#pragma once

#include "CoreTypes.h"
#include "Containers/UnrealString.h"
#include "Math/MathFwd.h"
#include "Math/UnrealMathUtility.h"

#include <type_traits>

namespace UE
{
namespace Math
{

template <typename T>
struct alignas(16) TVector4
{
	static_assert(std::is_floating_point_v<T>, "T must be floating point");

public:
	using FReal = T;

	T X;
	T Y;
	T Z;
	T W;

	/** (0, 0, 0, 1) by default. */
	constexpr FORCEINLINE TVector4(T InX = 0.0f, T InY = 0.0f, T InZ = 0.0f, T InW = 1.0f) : X(InX), Y(InY), Z(InZ), W(InW) {}
	FORCEINLINE TVector4(const TVector<T>& InVector);
	FORCEINLINE TVector4(const TVector<T>& InVector, T InW);
	FORCEINLINE TVector4(TVector2<T> InXY, TVector2<T> InZW);
	explicit TVector4(const FLinearColor& InColor);
	explicit TVector4(const FLinearColor& InColor, T InOverrideW);
	explicit constexpr FORCEINLINE TVector4(EForceInit) : X(0), Y(0), Z(0), W(0) {}
	explicit FORCEINLINE TVector4(ENoInit) {}

	template <typename FArg, typename = std::enable_if_t<!std::is_same_v<T, FArg>>>
	explicit constexpr FORCEINLINE TVector4(const TVector4<FArg>& From) : X((T)From.X), Y((T)From.Y), Z((T)From.Z), W((T)From.W)
	{
	}

	static constexpr FORCEINLINE TVector4<T> Zero() { return TVector4<T>(0, 0, 0, 0); }
	static constexpr FORCEINLINE TVector4<T> One() { return TVector4<T>(1, 1, 1, 1); }

	FORCEINLINE T& operator[](int32 ComponentIndex)
	{
		return ComponentIndex == 0 ? X : (ComponentIndex == 1 ? Y : (ComponentIndex == 2 ? Z : W));
	}
	FORCEINLINE T operator[](int32 ComponentIndex) const
	{
		return ComponentIndex == 0 ? X : (ComponentIndex == 1 ? Y : (ComponentIndex == 2 ? Z : W));
	}
	FORCEINLINE T& Component(int32 Index) { return (*this)[Index]; }
	FORCEINLINE T Component(int32 Index) const { return (*this)[Index]; }

	FORCEINLINE TVector4<T> operator-() const { return TVector4<T>(-X, -Y, -Z, -W); }
	FORCEINLINE TVector4<T> operator+(const TVector4<T>& V) const { return TVector4<T>(X + V.X, Y + V.Y, Z + V.Z, W + V.W); }
	FORCEINLINE TVector4<T> operator+=(const TVector4<T>& V)
	{
		X += V.X;
		Y += V.Y;
		Z += V.Z;
		W += V.W;
		return *this;
	}
	FORCEINLINE TVector4<T> operator-(const TVector4<T>& V) const { return TVector4<T>(X - V.X, Y - V.Y, Z - V.Z, W - V.W); }
	FORCEINLINE TVector4<T> operator-=(const TVector4<T>& V)
	{
		X -= V.X;
		Y -= V.Y;
		Z -= V.Z;
		W -= V.W;
		return *this;
	}
	FORCEINLINE TVector4<T> operator*(const TVector4<T>& V) const { return TVector4<T>(X * V.X, Y * V.Y, Z * V.Z, W * V.W); }
	FORCEINLINE TVector4<T> operator/(const TVector4<T>& V) const { return TVector4<T>(X / V.X, Y / V.Y, Z / V.Z, W / V.W); }
	FORCEINLINE TVector4<T> operator*=(const TVector4<T>& V)
	{
		X *= V.X;
		Y *= V.Y;
		Z *= V.Z;
		W *= V.W;
		return *this;
	}
	FORCEINLINE TVector4<T> operator/=(const TVector4<T>& V)
	{
		X /= V.X;
		Y /= V.Y;
		Z /= V.Z;
		W /= V.W;
		return *this;
	}
	template <typename FArg, typename = std::enable_if_t<std::is_arithmetic_v<FArg>>>
	FORCEINLINE TVector4<T> operator*(FArg Scale) const
	{
		return TVector4<T>(X * (T)Scale, Y * (T)Scale, Z * (T)Scale, W * (T)Scale);
	}
	template <typename FArg, typename = std::enable_if_t<std::is_arithmetic_v<FArg>>>
	FORCEINLINE TVector4<T> operator/(FArg Scale) const
	{
		const T RScale = T(1) / (T)Scale;
		return TVector4<T>(X * RScale, Y * RScale, Z * RScale, W * RScale);
	}
	template <typename FArg, typename = std::enable_if_t<std::is_arithmetic_v<FArg>>>
	FORCEINLINE TVector4<T> operator*=(FArg S)
	{
		X *= (T)S;
		Y *= (T)S;
		Z *= (T)S;
		W *= (T)S;
		return *this;
	}
	template <typename FArg, typename = std::enable_if_t<std::is_arithmetic_v<FArg>>>
	FORCEINLINE TVector4<T> operator/=(FArg Scale)
	{
		const T RScale = T(1) / (T)Scale;
		X *= RScale;
		Y *= RScale;
		Z *= RScale;
		W *= RScale;
		return *this;
	}

	/** Cross product of the XYZ parts; W is 0. */
	FORCEINLINE TVector4<T> operator^(const TVector4<T>& V) const
	{
		return TVector4<T>(Y * V.Z - Z * V.Y, Z * V.X - X * V.Z, X * V.Y - Y * V.X, 0.0f);
	}

	bool operator==(const TVector4<T>& V) const { return X == V.X && Y == V.Y && Z == V.Z && W == V.W; }
	bool operator!=(const TVector4<T>& V) const { return X != V.X || Y != V.Y || Z != V.Z || W != V.W; }
	bool Equals(const TVector4<T>& V, T Tolerance = UE_KINDA_SMALL_NUMBER) const
	{
		return FMath::Abs(X - V.X) <= Tolerance && FMath::Abs(Y - V.Y) <= Tolerance && FMath::Abs(Z - V.Z) <= Tolerance
			&& FMath::Abs(W - V.W) <= Tolerance;
	}

	FORCEINLINE void Set(T InX, T InY, T InZ, T InW)
	{
		X = InX;
		Y = InY;
		Z = InZ;
		W = InW;
	}

	FORCEINLINE T Size3() const { return FMath::Sqrt(X * X + Y * Y + Z * Z); }
	FORCEINLINE T SizeSquared3() const { return X * X + Y * Y + Z * Z; }
	FORCEINLINE T Size() const { return FMath::Sqrt(X * X + Y * Y + Z * Z + W * W); }
	FORCEINLINE T SizeSquared() const { return X * X + Y * Y + Z * Z + W * W; }

	/** Unit XYZ copy with W = 0 when SizeSquared3 > Tolerance, else zero. */
	FORCEINLINE TVector4<T> GetSafeNormal(T Tolerance = UE_SMALL_NUMBER) const
	{
		const T SquareSum = X * X + Y * Y + Z * Z;
		if (SquareSum > Tolerance)
		{
			const T Scale = FMath::InvSqrt(SquareSum);
			return TVector4<T>(X * Scale, Y * Scale, Z * Scale, 0.0f);
		}
		return TVector4<T>(0.f, 0.f, 0.f, 0.f);
	}
	FORCEINLINE TVector4<T> GetUnsafeNormal3() const
	{
		const T Scale = FMath::InvSqrt(X * X + Y * Y + Z * Z);
		return TVector4<T>(X * Scale, Y * Scale, Z * Scale, 0.0f);
	}

	bool IsUnit3(T LengthSquaredTolerance = UE_KINDA_SMALL_NUMBER) const { return FMath::Abs(1.0f - SizeSquared3()) < LengthSquaredTolerance; }
	bool IsNearlyZero3(T Tolerance = UE_KINDA_SMALL_NUMBER) const
	{
		return FMath::Abs(X) <= Tolerance && FMath::Abs(Y) <= Tolerance && FMath::Abs(Z) <= Tolerance;
	}
	FORCEINLINE bool ContainsNaN() const
	{
		return !FMath::IsFinite(X) || !FMath::IsFinite(Y) || !FMath::IsFinite(Z) || !FMath::IsFinite(W);
	}

	/** Reflection of this vector about the unit normal (XYZ only, W = 0). */
	FORCEINLINE TVector4<T> Reflect3(const TVector4<T>& Normal) const
	{
		return Normal * (2.0f * Dot3(*this, Normal)) - *this;
	}

	TRotator<T> ToOrientationRotator() const;
	TQuat<T> ToOrientationQuat() const;
	FORCEINLINE TRotator<T> Rotation() const { return ToOrientationRotator(); }

	/** "X=%3.3f Y=%3.3f Z=%3.3f W=%3.3f". */
	FString ToString() const { return FString::Printf(TEXT("X=%3.3f Y=%3.3f Z=%3.3f W=%3.3f"), X, Y, Z, W); }

	friend FORCEINLINE T Dot3(const TVector4<T>& V1, const TVector4<T>& V2) { return V1.X * V2.X + V1.Y * V2.Y + V1.Z * V2.Z; }
	friend FORCEINLINE T Dot4(const TVector4<T>& V1, const TVector4<T>& V2) { return V1.X * V2.X + V1.Y * V2.Y + V1.Z * V2.Z + V1.W * V2.W; }
};

template <typename T, typename T2, typename = std::enable_if_t<std::is_arithmetic_v<T2>>>
FORCEINLINE TVector4<T> operator*(T2 Scale, const TVector4<T>& V)
{
	return V.operator*(Scale);
}

template <typename T>
FORCEINLINE TVector4<T>::TVector4(const TVector<T>& InVector) : X(InVector.X), Y(InVector.Y), Z(InVector.Z), W(1.0f)
{
}

template <typename T>
FORCEINLINE TVector4<T>::TVector4(const TVector<T>& InVector, T InW) : X(InVector.X), Y(InVector.Y), Z(InVector.Z), W(InW)
{
}

template <typename T>
FORCEINLINE TVector4<T>::TVector4(TVector2<T> InXY, TVector2<T> InZW) : X(InXY.X), Y(InXY.Y), Z(InZW.X), W(InZW.Y)
{
}

template <typename T>
TRotator<T> TVector4<T>::ToOrientationRotator() const
{
	return TVector<T>(X, Y, Z).ToOrientationRotator();
}

template <typename T>
TQuat<T> TVector4<T>::ToOrientationQuat() const
{
	return TVector<T>(X, Y, Z).ToOrientationQuat();
}

} // namespace Math
} // namespace UE

#include "Math/Vector.h"
