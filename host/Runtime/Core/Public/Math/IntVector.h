// Integer vectors: TIntVector2, TIntVector3 (FIntVector is the int32 form) and TIntVector4.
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
struct TIntVector2
{
	using IntType = InIntType;
	static_assert(std::is_integral_v<IntType>, "An integer type is required.");

	IntType X;
	IntType Y;

	TIntVector2() = default;
	constexpr TIntVector2(IntType InX, IntType InY) : X(InX), Y(InY) {}
	explicit constexpr TIntVector2(IntType InValue) : X(InValue), Y(InValue) {}
	constexpr TIntVector2(EForceInit) : X(0), Y(0) {}

	const IntType& operator[](int32 ComponentIndex) const { return ComponentIndex == 0 ? X : Y; }
	IntType& operator[](int32 ComponentIndex) { return ComponentIndex == 0 ? X : Y; }
	bool operator==(const TIntVector2& Other) const { return X == Other.X && Y == Other.Y; }
	bool operator!=(const TIntVector2& Other) const { return X != Other.X || Y != Other.Y; }
	TIntVector2 operator+(const TIntVector2& Other) const { return TIntVector2(X + Other.X, Y + Other.Y); }
	TIntVector2 operator-(const TIntVector2& Other) const { return TIntVector2(X - Other.X, Y - Other.Y); }
	TIntVector2 operator*(IntType Scale) const { return TIntVector2(X * Scale, Y * Scale); }
	TIntVector2 operator/(IntType Divisor) const { return TIntVector2(X / Divisor, Y / Divisor); }

	FString ToString() const { return FString::Printf(TEXT("X=%d Y=%d"), X, Y); }
};

template <typename InIntType>
struct TIntVector3
{
	using IntType = InIntType;
	static_assert(std::is_integral_v<IntType>, "An integer type is required.");

	IntType X;
	IntType Y;
	IntType Z;

	/** (0, 0, 0) */
	static const TIntVector3 ZeroValue;
	/** (INDEX_NONE, INDEX_NONE, INDEX_NONE) */
	static const TIntVector3 NoneValue;

	TIntVector3() = default;
	constexpr TIntVector3(IntType InX, IntType InY, IntType InZ) : X(InX), Y(InY), Z(InZ) {}
	explicit constexpr TIntVector3(IntType InValue) : X(InValue), Y(InValue), Z(InValue) {}
	explicit constexpr TIntVector3(EForceInit) : X(0), Y(0), Z(0) {}
	/** Each component truncated toward zero. */
	template <typename FArg, typename = std::enable_if_t<std::is_floating_point_v<FArg>>>
	explicit TIntVector3(TVector<FArg> InVector) : X((IntType)FMath::TruncToInt(InVector.X)), Y((IntType)FMath::TruncToInt(InVector.Y)), Z((IntType)FMath::TruncToInt(InVector.Z))
	{
	}

	template <typename OtherIntType, typename = std::enable_if_t<!std::is_same_v<OtherIntType, IntType>>>
	explicit constexpr TIntVector3(TIntVector3<OtherIntType> Other) : X((IntType)Other.X), Y((IntType)Other.Y), Z((IntType)Other.Z)
	{
	}

	const IntType& operator()(int32 ComponentIndex) const { return (*this)[ComponentIndex]; }
	IntType& operator()(int32 ComponentIndex) { return (*this)[ComponentIndex]; }
	const IntType& operator[](int32 ComponentIndex) const { return ComponentIndex == 0 ? X : (ComponentIndex == 1 ? Y : Z); }
	IntType& operator[](int32 ComponentIndex) { return ComponentIndex == 0 ? X : (ComponentIndex == 1 ? Y : Z); }

	bool operator==(const TIntVector3& Other) const { return X == Other.X && Y == Other.Y && Z == Other.Z; }
	bool operator!=(const TIntVector3& Other) const { return X != Other.X || Y != Other.Y || Z != Other.Z; }

	TIntVector3& operator*=(const TIntVector3& Other)
	{
		X *= Other.X;
		Y *= Other.Y;
		Z *= Other.Z;
		return *this;
	}
	TIntVector3& operator*=(IntType Scale)
	{
		X *= Scale;
		Y *= Scale;
		Z *= Scale;
		return *this;
	}
	TIntVector3& operator/=(IntType Divisor)
	{
		X /= Divisor;
		Y /= Divisor;
		Z /= Divisor;
		return *this;
	}
	TIntVector3& operator+=(const TIntVector3& Other)
	{
		X += Other.X;
		Y += Other.Y;
		Z += Other.Z;
		return *this;
	}
	TIntVector3& operator-=(const TIntVector3& Other)
	{
		X -= Other.X;
		Y -= Other.Y;
		Z -= Other.Z;
		return *this;
	}

	TIntVector3 operator*(const TIntVector3& Other) const { return TIntVector3(*this) *= Other; }
	TIntVector3 operator*(IntType Scale) const { return TIntVector3(*this) *= Scale; }
	TIntVector3 operator/(IntType Divisor) const { return TIntVector3(*this) /= Divisor; }
	TIntVector3 operator+(const TIntVector3& Other) const { return TIntVector3(*this) += Other; }
	TIntVector3 operator-(const TIntVector3& Other) const { return TIntVector3(*this) -= Other; }
	TIntVector3 operator-() const { return TIntVector3(-X, -Y, -Z); }

	IntType GetMax() const { return FMath::Max(FMath::Max(X, Y), Z); }
	IntType GetMin() const { return FMath::Min(FMath::Min(X, Y), Z); }
	IntType GetAbsMax() const { return FMath::Max(FMath::Max(FMath::Abs(X), FMath::Abs(Y)), FMath::Abs(Z)); }
	IntType Size() const
	{
		const int64 X64 = (int64)X;
		const int64 Y64 = (int64)Y;
		const int64 Z64 = (int64)Z;
		return IntType(FMath::Sqrt(double(X64 * X64 + Y64 * Y64 + Z64 * Z64)));
	}
	bool IsZero() const { return *this == ZeroValue; }
	static int32 Num() { return 3; }

	/** "X=%d Y=%d Z=%d". */
	FString ToString() const { return FString::Printf(TEXT("X=%d Y=%d Z=%d"), X, Y, Z); }
};

template <typename IntType>
inline const TIntVector3<IntType> TIntVector3<IntType>::ZeroValue(0, 0, 0);
template <typename IntType>
inline const TIntVector3<IntType> TIntVector3<IntType>::NoneValue(INDEX_NONE, INDEX_NONE, INDEX_NONE);

template <typename InIntType>
struct TIntVector4
{
	using IntType = InIntType;
	static_assert(std::is_integral_v<IntType>, "An integer type is required.");

	IntType X;
	IntType Y;
	IntType Z;
	IntType W;

	TIntVector4() = default;
	constexpr TIntVector4(IntType InX, IntType InY, IntType InZ, IntType InW) : X(InX), Y(InY), Z(InZ), W(InW) {}
	explicit constexpr TIntVector4(IntType InValue) : X(InValue), Y(InValue), Z(InValue), W(InValue) {}
	constexpr TIntVector4(EForceInit) : X(0), Y(0), Z(0), W(0) {}

	const IntType& operator[](int32 Index) const { return Index == 0 ? X : (Index == 1 ? Y : (Index == 2 ? Z : W)); }
	IntType& operator[](int32 Index) { return Index == 0 ? X : (Index == 1 ? Y : (Index == 2 ? Z : W)); }
	bool operator==(const TIntVector4& Other) const { return X == Other.X && Y == Other.Y && Z == Other.Z && W == Other.W; }
	bool operator!=(const TIntVector4& Other) const { return !(*this == Other); }
	TIntVector4 operator+(const TIntVector4& Other) const { return TIntVector4(X + Other.X, Y + Other.Y, Z + Other.Z, W + Other.W); }
	TIntVector4 operator-(const TIntVector4& Other) const { return TIntVector4(X - Other.X, Y - Other.Y, Z - Other.Z, W - Other.W); }

	FString ToString() const { return FString::Printf(TEXT("X=%d Y=%d Z=%d W=%d"), X, Y, Z, W); }
};

} // namespace Math
} // namespace UE

#include "Math/Vector.h"
