// TIntPoint<IntType>: an integer 2D point (FIntPoint is the int32 form).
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

template <typename InIntType>
struct TIntPoint
{
	using IntType = InIntType;
	static_assert(std::is_integral_v<IntType>, "An integer type is required.");

	IntType X;
	IntType Y;

	/** (0, 0) */
	static const TIntPoint ZeroValue;
	/** (INDEX_NONE, INDEX_NONE) */
	static const TIntPoint NoneValue;

	TIntPoint() = default;
	constexpr TIntPoint(IntType InX, IntType InY) : X(InX), Y(InY) {}
	explicit constexpr TIntPoint(IntType InXY) : X(InXY), Y(InXY) {}
	constexpr TIntPoint(EForceInit) : X(0), Y(0) {}
	constexpr TIntPoint(ENoInit) {}

	template <typename OtherIntType, typename = std::enable_if_t<!std::is_same_v<OtherIntType, IntType>>>
	explicit constexpr TIntPoint(TIntPoint<OtherIntType> Other) : X((IntType)Other.X), Y((IntType)Other.Y)
	{
	}

	const IntType& operator()(int32 PointIndex) const { return PointIndex == 0 ? X : Y; }
	IntType& operator()(int32 PointIndex) { return PointIndex == 0 ? X : Y; }
	const IntType& operator[](int32 Index) const { return Index == 0 ? X : Y; }
	IntType& operator[](int32 Index) { return Index == 0 ? X : Y; }

	bool operator==(const TIntPoint& Other) const { return X == Other.X && Y == Other.Y; }
	bool operator!=(const TIntPoint& Other) const { return (X != Other.X) || (Y != Other.Y); }

	TIntPoint& operator*=(IntType Scale)
	{
		X *= Scale;
		Y *= Scale;
		return *this;
	}
	TIntPoint& operator/=(IntType Divisor)
	{
		X /= Divisor;
		Y /= Divisor;
		return *this;
	}
	TIntPoint& operator+=(const TIntPoint& Other)
	{
		X += Other.X;
		Y += Other.Y;
		return *this;
	}
	TIntPoint& operator*=(const TIntPoint& Other)
	{
		X *= Other.X;
		Y *= Other.Y;
		return *this;
	}
	TIntPoint& operator-=(const TIntPoint& Other)
	{
		X -= Other.X;
		Y -= Other.Y;
		return *this;
	}
	TIntPoint& operator/=(const TIntPoint& Other)
	{
		X /= Other.X;
		Y /= Other.Y;
		return *this;
	}

	TIntPoint operator*(IntType Scale) const { return TIntPoint(*this) *= Scale; }
	TIntPoint operator/(IntType Divisor) const { return TIntPoint(*this) /= Divisor; }
	TIntPoint operator+(const TIntPoint& Other) const { return TIntPoint(*this) += Other; }
	TIntPoint operator*(const TIntPoint& Other) const { return TIntPoint(*this) *= Other; }
	TIntPoint operator-(const TIntPoint& Other) const { return TIntPoint(*this) -= Other; }
	TIntPoint operator/(const TIntPoint& Other) const { return TIntPoint(*this) /= Other; }
	TIntPoint operator-() const { return TIntPoint(-X, -Y); }

	TIntPoint ComponentMin(const TIntPoint& Other) const { return TIntPoint(FMath::Min(X, Other.X), FMath::Min(Y, Other.Y)); }
	TIntPoint ComponentMax(const TIntPoint& Other) const { return TIntPoint(FMath::Max(X, Other.X), FMath::Max(Y, Other.Y)); }
	IntType GetMax() const { return FMath::Max(X, Y); }
	IntType GetMin() const { return FMath::Min(X, Y); }
	/** Integer truncation of the length. */
	IntType Size() const
	{
		const int64 LocalX64 = (int64)X;
		const int64 LocalY64 = (int64)Y;
		return IntType(FMath::Sqrt(double(LocalX64 * LocalX64 + LocalY64 * LocalY64)));
	}
	IntType SizeSquared() const { return X * X + Y * Y; }

	static TIntPoint DivideAndRoundUp(TIntPoint Lhs, IntType Divisor)
	{
		return TIntPoint(FMath::DivideAndRoundUp(Lhs.X, Divisor), FMath::DivideAndRoundUp(Lhs.Y, Divisor));
	}
	static TIntPoint DivideAndRoundUp(TIntPoint Lhs, TIntPoint Divisor)
	{
		return TIntPoint(FMath::DivideAndRoundUp(Lhs.X, Divisor.X), FMath::DivideAndRoundUp(Lhs.Y, Divisor.Y));
	}
	static TIntPoint DivideAndRoundDown(TIntPoint Lhs, IntType Divisor)
	{
		return TIntPoint(FMath::DivideAndRoundDown(Lhs.X, Divisor), FMath::DivideAndRoundDown(Lhs.Y, Divisor));
	}
	static int32 Num() { return 2; }

	/** "X=%d Y=%d". */
	FString ToString() const { return FString::Printf(TEXT("X=%d Y=%d"), X, Y); }
};

template <typename IntType>
inline const TIntPoint<IntType> TIntPoint<IntType>::ZeroValue(0, 0);
template <typename IntType>
inline const TIntPoint<IntType> TIntPoint<IntType>::NoneValue(INDEX_NONE, INDEX_NONE);

} // namespace Math
} // namespace UE
