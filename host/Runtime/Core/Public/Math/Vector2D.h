// TVector2<T>: a 2D vector of float or double (FVector2D is the double form).
#pragma once

#include "CoreTypes.h"
#include "Containers/UnrealString.h"
#include "Math/IntPoint.h"
#include "Math/MathFwd.h"
#include "Math/UnrealMathUtility.h"

#include <type_traits>

namespace UE::Math::Private
{
CORE_API bool ParseKeyedNumber(const TCHAR* Stream, const TCHAR* Key, double& OutValue);
}

namespace UE
{
namespace Math
{

template <typename T>
struct TVector2
{
	static_assert(std::is_floating_point_v<T>, "T must be floating point");

public:
	using FReal = T;

	T X;
	T Y;

	/** (0, 0) */
	static const TVector2<T> ZeroVector;
	/** (1, 1) */
	static const TVector2<T> UnitVector;
	/** (1/sqrt 2, 1/sqrt 2) */
	static const TVector2<T> Unit45Deg;

	static constexpr FORCEINLINE TVector2<T> Zero() { return TVector2<T>(0, 0); }
	static constexpr FORCEINLINE TVector2<T> One() { return TVector2<T>(1, 1); }
	static constexpr FORCEINLINE TVector2<T> UnitX() { return TVector2<T>(1, 0); }
	static constexpr FORCEINLINE TVector2<T> UnitY() { return TVector2<T>(0, 1); }

	TVector2() = default;
	constexpr FORCEINLINE TVector2(T InX, T InY) : X(InX), Y(InY) {}
	explicit constexpr FORCEINLINE TVector2(T InF) : X(InF), Y(InF) {}
	template <typename IntType>
	explicit FORCEINLINE TVector2(TIntPoint<IntType> InPos) : X((T)InPos.X), Y((T)InPos.Y) {}
	explicit constexpr FORCEINLINE TVector2(EForceInit) : X(0), Y(0) {}
	explicit FORCEINLINE TVector2(ENoInit) {}
	/** The X and Y of a 3D vector. */
	explicit FORCEINLINE TVector2(const TVector<T>& V);
	explicit FORCEINLINE TVector2(const TVector4<T>& V);

	template <typename FArg, typename = std::enable_if_t<!std::is_same_v<T, FArg>>>
	explicit constexpr FORCEINLINE TVector2(const TVector2<FArg>& From) : X((T)From.X), Y((T)From.Y)
	{
	}

	FORCEINLINE TVector2<T> operator+(const TVector2<T>& V) const { return TVector2<T>(X + V.X, Y + V.Y); }
	FORCEINLINE TVector2<T> operator-(const TVector2<T>& V) const { return TVector2<T>(X - V.X, Y - V.Y); }
	FORCEINLINE TVector2<T> operator*(const TVector2<T>& V) const { return TVector2<T>(X * V.X, Y * V.Y); }
	FORCEINLINE TVector2<T> operator/(const TVector2<T>& V) const { return TVector2<T>(X / V.X, Y / V.Y); }
	template <typename FArg, typename = std::enable_if_t<std::is_arithmetic_v<FArg>>>
	FORCEINLINE TVector2<T> operator*(FArg Scale) const
	{
		return TVector2<T>(X * (T)Scale, Y * (T)Scale);
	}
	/** Multiplies by the reciprocal 1 / Scale. */
	template <typename FArg, typename = std::enable_if_t<std::is_arithmetic_v<FArg>>>
	FORCEINLINE TVector2<T> operator/(FArg Scale) const
	{
		const T RScale = T(1) / (T)Scale;
		return TVector2<T>(X * RScale, Y * RScale);
	}
	template <typename FArg, typename = std::enable_if_t<std::is_arithmetic_v<FArg>>>
	FORCEINLINE TVector2<T> operator+(FArg A) const
	{
		return TVector2<T>(X + (T)A, Y + (T)A);
	}
	template <typename FArg, typename = std::enable_if_t<std::is_arithmetic_v<FArg>>>
	FORCEINLINE TVector2<T> operator-(FArg A) const
	{
		return TVector2<T>(X - (T)A, Y - (T)A);
	}
	FORCEINLINE TVector2<T> operator-() const { return TVector2<T>(-X, -Y); }

	/** Dot product. */
	FORCEINLINE T operator|(const TVector2<T>& V) const { return X * V.X + Y * V.Y; }
	/** 2D cross product: X*V.Y - Y*V.X. */
	FORCEINLINE T operator^(const TVector2<T>& V) const { return X * V.Y - Y * V.X; }
	static FORCEINLINE T DotProduct(const TVector2<T>& A, const TVector2<T>& B) { return A | B; }
	static FORCEINLINE T CrossProduct(const TVector2<T>& A, const TVector2<T>& B) { return A ^ B; }
	FORCEINLINE T Dot(const TVector2<T>& V) const { return *this | V; }
	FORCEINLINE T Cross(const TVector2<T>& V) const { return *this ^ V; }

	FORCEINLINE TVector2<T> operator+=(const TVector2<T>& V)
	{
		X += V.X;
		Y += V.Y;
		return *this;
	}
	FORCEINLINE TVector2<T> operator-=(const TVector2<T>& V)
	{
		X -= V.X;
		Y -= V.Y;
		return *this;
	}
	template <typename FArg, typename = std::enable_if_t<std::is_arithmetic_v<FArg>>>
	FORCEINLINE TVector2<T> operator*=(FArg Scale)
	{
		X *= (T)Scale;
		Y *= (T)Scale;
		return *this;
	}
	template <typename FArg, typename = std::enable_if_t<std::is_arithmetic_v<FArg>>>
	FORCEINLINE TVector2<T> operator/=(FArg V)
	{
		const T RV = T(1) / (T)V;
		X *= RV;
		Y *= RV;
		return *this;
	}
	FORCEINLINE TVector2<T> operator*=(const TVector2<T>& V)
	{
		X *= V.X;
		Y *= V.Y;
		return *this;
	}
	FORCEINLINE TVector2<T> operator/=(const TVector2<T>& V)
	{
		X /= V.X;
		Y /= V.Y;
		return *this;
	}

	FORCEINLINE bool operator==(const TVector2<T>& V) const { return X == V.X && Y == V.Y; }
	FORCEINLINE bool operator!=(const TVector2<T>& V) const { return X != V.X || Y != V.Y; }
	/** Both components strictly below / above. */
	FORCEINLINE bool operator<(const TVector2<T>& Other) const { return X < Other.X && Y < Other.Y; }
	FORCEINLINE bool operator>(const TVector2<T>& Other) const { return X > Other.X && Y > Other.Y; }
	FORCEINLINE bool operator<=(const TVector2<T>& Other) const { return X <= Other.X && Y <= Other.Y; }
	FORCEINLINE bool operator>=(const TVector2<T>& Other) const { return X >= Other.X && Y >= Other.Y; }

	FORCEINLINE bool Equals(const TVector2<T>& V, T Tolerance = UE_KINDA_SMALL_NUMBER) const
	{
		return FMath::Abs(X - V.X) <= Tolerance && FMath::Abs(Y - V.Y) <= Tolerance;
	}

	FORCEINLINE T& operator[](int32 Index) { return Index == 0 ? X : Y; }
	FORCEINLINE T operator[](int32 Index) const { return Index == 0 ? X : Y; }
	FORCEINLINE T& Component(int32 Index) { return (*this)[Index]; }
	FORCEINLINE T Component(int32 Index) const { return (*this)[Index]; }

	FORCEINLINE void Set(T InX, T InY)
	{
		X = InX;
		Y = InY;
	}

	FORCEINLINE T GetMax() const { return FMath::Max(X, Y); }
	FORCEINLINE T GetAbsMax() const { return FMath::Max(FMath::Abs(X), FMath::Abs(Y)); }
	FORCEINLINE T GetMin() const { return FMath::Min(X, Y); }
	FORCEINLINE T GetAbsMin() const { return FMath::Min(FMath::Abs(X), FMath::Abs(Y)); }
	FORCEINLINE TVector2<T> GetAbs() const { return TVector2<T>(FMath::Abs(X), FMath::Abs(Y)); }
	FORCEINLINE TVector2<T> ComponentMin(const TVector2<T>& Other) const { return TVector2<T>(FMath::Min(X, Other.X), FMath::Min(Y, Other.Y)); }
	FORCEINLINE TVector2<T> ComponentMax(const TVector2<T>& Other) const { return TVector2<T>(FMath::Max(X, Other.X), FMath::Max(Y, Other.Y)); }
	static FORCEINLINE TVector2<T> Min(const TVector2<T>& A, const TVector2<T>& B) { return A.ComponentMin(B); }
	static FORCEINLINE TVector2<T> Max(const TVector2<T>& A, const TVector2<T>& B) { return A.ComponentMax(B); }

	FORCEINLINE T Size() const { return FMath::Sqrt(X * X + Y * Y); }
	FORCEINLINE T Length() const { return Size(); }
	FORCEINLINE T SizeSquared() const { return X * X + Y * Y; }
	FORCEINLINE T SquaredLength() const { return SizeSquared(); }

	static FORCEINLINE T DistSquared(const TVector2<T>& V1, const TVector2<T>& V2) { return FMath::Square(V2.X - V1.X) + FMath::Square(V2.Y - V1.Y); }
	static FORCEINLINE T Distance(const TVector2<T>& V1, const TVector2<T>& V2) { return FMath::Sqrt(DistSquared(V1, V2)); }

	/** Rotated by AngleDeg degrees, counter-clockwise from +X toward +Y. */
	TVector2<T> GetRotated(T AngleDeg) const
	{
		T S, C;
		FMath::SinCos(&S, &C, FMath::DegreesToRadians(AngleDeg));
		return TVector2<T>(C * X - S * Y, S * X + C * Y);
	}

	/** Unit copy when SizeSquared > Tolerance, else (0, 0). */
	TVector2<T> GetSafeNormal(T Tolerance = UE_SMALL_NUMBER) const
	{
		const T SquareSum = X * X + Y * Y;
		if (SquareSum > Tolerance)
		{
			const T Scale = FMath::InvSqrt(SquareSum);
			return TVector2<T>(X * Scale, Y * Scale);
		}
		return TVector2<T>(0, 0);
	}
	/** Normalises in place when SizeSquared > Tolerance, else sets (0, 0). */
	void Normalize(T Tolerance = UE_SMALL_NUMBER)
	{
		const T SquareSum = X * X + Y * Y;
		if (SquareSum > Tolerance)
		{
			const T Scale = FMath::InvSqrt(SquareSum);
			X *= Scale;
			Y *= Scale;
			return;
		}
		X = 0;
		Y = 0;
	}
	void ToDirectionAndLength(TVector2<T>& OutDir, T& OutLength) const
	{
		OutLength = Size();
		if (OutLength > UE_SMALL_NUMBER)
		{
			const T OneOverLength = T(1) / OutLength;
			OutDir = TVector2<T>(X * OneOverLength, Y * OneOverLength);
		}
		else
		{
			OutDir = ZeroVector;
		}
	}

	FORCEINLINE bool IsNearlyZero(T Tolerance = UE_KINDA_SMALL_NUMBER) const
	{
		return FMath::Abs(X) <= Tolerance && FMath::Abs(Y) <= Tolerance;
	}
	FORCEINLINE bool IsZero() const { return X == 0.f && Y == 0.f; }

	FORCEINLINE TVector2<T> ClampAxes(T MinAxisVal, T MaxAxisVal) const
	{
		return TVector2<T>(FMath::Clamp(X, MinAxisVal, MaxAxisVal), FMath::Clamp(Y, MinAxisVal, MaxAxisVal));
	}
	FORCEINLINE TVector2<T> GetSignVector() const
	{
		return TVector2<T>(FMath::FloatSelect(X, (T)1, (T)-1), FMath::FloatSelect(Y, (T)1, (T)-1));
	}
	FORCEINLINE TVector2<T> RoundToVector() const
	{
		return TVector2<T>((T)FMath::RoundToFloat(X), (T)FMath::RoundToFloat(Y));
	}
	FORCEINLINE TIntPoint<int32> IntPoint() const;

	FORCEINLINE bool ContainsNaN() const { return !FMath::IsFinite(X) || !FMath::IsFinite(Y); }

	/** "X=%3.3f Y=%3.3f". */
	FString ToString() const { return FString::Printf(TEXT("X=%3.3f Y=%3.3f"), X, Y); }
	bool InitFromString(const FString& InSourceString)
	{
		X = Y = 0;
		double InX = 0, InY = 0;
		const bool bSuccessful = UE::Math::Private::ParseKeyedNumber(*InSourceString, TEXT("X="), InX)
			&& UE::Math::Private::ParseKeyedNumber(*InSourceString, TEXT("Y="), InY);
		if (bSuccessful)
		{
			X = (T)InX;
			Y = (T)InY;
		}
		return bSuccessful;
	}
};

template <typename T>
inline const TVector2<T> TVector2<T>::ZeroVector(0, 0);
template <typename T>
inline const TVector2<T> TVector2<T>::UnitVector(1, 1);
template <typename T>
inline const TVector2<T> TVector2<T>::Unit45Deg((T)UE_DOUBLE_INV_SQRT_2, (T)UE_DOUBLE_INV_SQRT_2);

template <typename T, typename T2, typename = std::enable_if_t<std::is_arithmetic_v<T2>>>
FORCEINLINE TVector2<T> operator*(T2 Scale, const TVector2<T>& V)
{
	return V.operator*(Scale);
}

template <typename T>
FORCEINLINE TVector2<T>::TVector2(const TVector<T>& V) : X(V.X), Y(V.Y)
{
}

template <typename T>
FORCEINLINE TVector2<T>::TVector2(const TVector4<T>& V) : X(V.X), Y(V.Y)
{
}

template <typename T>
FORCEINLINE TIntPoint<int32> TVector2<T>::IntPoint() const
{
	return TIntPoint<int32>(FMath::RoundToInt32(X), FMath::RoundToInt32(Y));
}

} // namespace Math
} // namespace UE

template <class T, class U>
T FMath::GetRangePct(const UE::Math::TVector2<T>& Range, const U Value)
{
	return GetRangePct(Range.X, Range.Y, (T)Value);
}

template <class T, class U>
T FMath::GetRangeValue(const UE::Math::TVector2<T>& Range, const U Pct)
{
	return Lerp<T>(Range.X, Range.Y, (T)Pct);
}

template <class T, class U>
T FMath::GetMappedRangeValueClamped(const UE::Math::TVector2<T>& InputRange, const UE::Math::TVector2<T>& OutputRange, const U Value)
{
	const T ClampedPct = Clamp<T>(GetRangePct(InputRange, Value), 0.f, 1.f);
	return GetRangeValue(OutputRange, ClampedPct);
}

template <class T, class U>
T FMath::GetMappedRangeValueUnclamped(const UE::Math::TVector2<T>& InputRange, const UE::Math::TVector2<T>& OutputRange, const U Value)
{
	return GetRangeValue(OutputRange, GetRangePct(InputRange, Value));
}

#include "Math/Vector.h"
