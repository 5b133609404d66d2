// FMath: the engine's scalar math on top of the platform layer, and the math constants.
// The UE_ constants are float literals unless named DOUBLE, so UE_PI promoted to double is
// 3.1415927410125732, not the double pi.
#pragma once

#include "CoreTypes.h"
#include "HAL/PlatformMath.h"
#include "Math/MathFwd.h"

#include <type_traits>

#define UE_PI (3.1415926535897932f)
#define UE_SMALL_NUMBER (1.e-8f)
#define UE_KINDA_SMALL_NUMBER (1.e-4f)
#define UE_BIG_NUMBER (3.4e+38f)
#define UE_EULERS_NUMBER (2.71828182845904523536f)
#define UE_GOLDEN_RATIO (1.6180339887498948482045868343656381f)
#define UE_FLOAT_NON_FRACTIONAL (8388608.f)

#define UE_DOUBLE_PI (3.141592653589793238462643383279502884197169399)
#define UE_DOUBLE_SMALL_NUMBER (1.e-8)
#define UE_DOUBLE_KINDA_SMALL_NUMBER (1.e-4)
#define UE_DOUBLE_BIG_NUMBER (3.4e+38)
#define UE_DOUBLE_EULERS_NUMBER (2.7182818284590452353602874713527)
#define UE_DOUBLE_GOLDEN_RATIO (1.6180339887498948482045868343656381)
#define UE_DOUBLE_NON_FRACTIONAL (4503599627370496.0)

#define UE_MAX_FLT (3.402823466e+38F)

#define UE_INV_PI (0.31830988618f)
#define UE_HALF_PI (1.57079632679f)
#define UE_TWO_PI (6.28318530717f)
#define UE_PI_SQUARED (9.86960440108f)

#define UE_DOUBLE_INV_PI (0.31830988618379067154)
#define UE_DOUBLE_HALF_PI (1.57079632679489661923)
#define UE_DOUBLE_TWO_PI (6.28318530717958647692)
#define UE_DOUBLE_PI_SQUARED (9.86960440108935861883)

#define UE_SQRT_2 (1.4142135623730950488016887242097f)
#define UE_SQRT_3 (1.7320508075688772935274463415059f)
#define UE_INV_SQRT_2 (0.70710678118654752440084436210485f)
#define UE_INV_SQRT_3 (0.57735026918962576450914878050196f)
#define UE_HALF_SQRT_2 (0.70710678118654752440084436210485f)
#define UE_HALF_SQRT_3 (0.86602540378443864676372317075294f)

#define UE_DOUBLE_SQRT_2 (1.4142135623730950488016887242097)
#define UE_DOUBLE_SQRT_3 (1.7320508075688772935274463415059)
#define UE_DOUBLE_INV_SQRT_2 (0.70710678118654752440084436210485)
#define UE_DOUBLE_INV_SQRT_3 (0.57735026918962576450914878050196)
#define UE_DOUBLE_HALF_SQRT_2 (0.70710678118654752440084436210485)
#define UE_DOUBLE_HALF_SQRT_3 (0.86602540378443864676372317075294)

#define UE_KM_TO_M (1000.f)
#define UE_M_TO_KM (0.001f)
#define UE_CM_TO_M (0.01f)
#define UE_M_TO_CM (100.f)
#define UE_CM2_TO_M2 (0.0001f)
#define UE_M2_TO_CM2 (10000.f)

// Magic numbers for numerical precision.
#define UE_DELTA (0.00001f)
#define UE_DOUBLE_DELTA (0.00001)
#define UE_FLOAT_NORMAL_THRESH (0.0001f)
#define UE_DOUBLE_NORMAL_THRESH (0.0001)

// Thresholds of the geometry code.
#define UE_THRESH_POINT_ON_PLANE (0.10f)
#define UE_THRESH_POINT_ON_SIDE (0.20f)
#define UE_THRESH_POINTS_ARE_SAME (0.00002f)
#define UE_THRESH_POINTS_ARE_NEAR (0.015f)
#define UE_THRESH_NORMALS_ARE_SAME (0.00002f)
#define UE_THRESH_UVS_ARE_SAME (0.0009765625f)
#define UE_THRESH_VECTORS_ARE_NEAR (0.0004f)
#define UE_THRESH_SPLIT_POLY_WITH_PLANE (0.25f)
#define UE_THRESH_SPLIT_POLY_PRECISELY (0.01f)
#define UE_THRESH_ZERO_NORM_SQUARED (0.0001f)
#define UE_THRESH_NORMALS_ARE_PARALLEL (0.999845f)
#define UE_THRESH_NORMALS_ARE_ORTHOGONAL (0.017455f)
#define UE_THRESH_VECTOR_NORMALIZED (0.01f)
#define UE_THRESH_QUAT_NORMALIZED (0.01f)

#define UE_DOUBLE_THRESH_POINT_ON_PLANE (0.10)
#define UE_DOUBLE_THRESH_POINT_ON_SIDE (0.20)
#define UE_DOUBLE_THRESH_POINTS_ARE_SAME (0.00002)
#define UE_DOUBLE_THRESH_POINTS_ARE_NEAR (0.015)
#define UE_DOUBLE_THRESH_NORMALS_ARE_SAME (0.00002)
#define UE_DOUBLE_THRESH_UVS_ARE_SAME (0.0009765625)
#define UE_DOUBLE_THRESH_VECTORS_ARE_NEAR (0.0004)
#define UE_DOUBLE_THRESH_SPLIT_POLY_WITH_PLANE (0.25)
#define UE_DOUBLE_THRESH_SPLIT_POLY_PRECISELY (0.01)
#define UE_DOUBLE_THRESH_ZERO_NORM_SQUARED (0.0001)
#define UE_DOUBLE_THRESH_NORMALS_ARE_PARALLEL (0.999845)
#define UE_DOUBLE_THRESH_NORMALS_ARE_ORTHOGONAL (0.017455)
#define UE_DOUBLE_THRESH_VECTOR_NORMALIZED (0.01)
#define UE_DOUBLE_THRESH_QUAT_NORMALIZED (0.01)

// The names before the UE_ prefix; the engine still accepts them (deprecated).
#define PI UE_PI
#define SMALL_NUMBER UE_SMALL_NUMBER
#define KINDA_SMALL_NUMBER UE_KINDA_SMALL_NUMBER
#define BIG_NUMBER UE_BIG_NUMBER
#define EULERS_NUMBER UE_EULERS_NUMBER
#define FLOAT_NON_FRACTIONAL UE_FLOAT_NON_FRACTIONAL
#define DOUBLE_PI UE_DOUBLE_PI
#define DOUBLE_SMALL_NUMBER UE_DOUBLE_SMALL_NUMBER
#define DOUBLE_KINDA_SMALL_NUMBER UE_DOUBLE_KINDA_SMALL_NUMBER
#define DOUBLE_BIG_NUMBER UE_DOUBLE_BIG_NUMBER
#define MAX_FLT UE_MAX_FLT
#define INV_PI UE_INV_PI
#define HALF_PI UE_HALF_PI
#define TWO_PI UE_TWO_PI
#define PI_SQUARED UE_PI_SQUARED
#define DOUBLE_INV_PI UE_DOUBLE_INV_PI
#define DOUBLE_HALF_PI UE_DOUBLE_HALF_PI
#define DOUBLE_TWO_PI UE_DOUBLE_TWO_PI
#define UE_SQRT_2_DEPRECATED UE_SQRT_2
#define DELTA UE_DELTA
#define DOUBLE_DELTA UE_DOUBLE_DELTA
#define FLOAT_NORMAL_THRESH UE_FLOAT_NORMAL_THRESH
#define DOUBLE_NORMAL_THRESH UE_DOUBLE_NORMAL_THRESH
#define THRESH_POINT_ON_PLANE UE_THRESH_POINT_ON_PLANE
#define THRESH_POINT_ON_SIDE UE_THRESH_POINT_ON_SIDE
#define THRESH_POINTS_ARE_SAME UE_THRESH_POINTS_ARE_SAME
#define THRESH_POINTS_ARE_NEAR UE_THRESH_POINTS_ARE_NEAR
#define THRESH_NORMALS_ARE_SAME UE_THRESH_NORMALS_ARE_SAME
#define THRESH_UVS_ARE_SAME UE_THRESH_UVS_ARE_SAME
#define THRESH_VECTORS_ARE_NEAR UE_THRESH_VECTORS_ARE_NEAR
#define THRESH_SPLIT_POLY_WITH_PLANE UE_THRESH_SPLIT_POLY_WITH_PLANE
#define THRESH_SPLIT_POLY_PRECISELY UE_THRESH_SPLIT_POLY_PRECISELY
#define THRESH_ZERO_NORM_SQUARED UE_THRESH_ZERO_NORM_SQUARED
#define THRESH_NORMALS_ARE_PARALLEL UE_THRESH_NORMALS_ARE_PARALLEL
#define THRESH_NORMALS_ARE_ORTHOGONAL UE_THRESH_NORMALS_ARE_ORTHOGONAL
#define THRESH_VECTOR_NORMALIZED UE_THRESH_VECTOR_NORMALIZED
#define THRESH_QUAT_NORMALIZED UE_THRESH_QUAT_NORMALIZED

namespace UE::Math::Private
{
template <typename A, typename B, typename C>
inline constexpr bool TIsMixedFloatTriple = std::is_arithmetic_v<A> && std::is_arithmetic_v<B> && std::is_arithmetic_v<C>
	&& !(std::is_same_v<A, B> && std::is_same_v<B, C>)
	&& (std::is_floating_point_v<A> || std::is_floating_point_v<B> || std::is_floating_point_v<C>);
} // namespace UE::Math::Private

struct FMath : public FPlatformMath
{
	using FPlatformMath::Max;
	using FPlatformMath::Min;

	// Random numbers, from the process-wide stream of the platform layer.

	/** A value in [0, A - 1]; 0 when A <= 0. */
	static FORCEINLINE int32 RandHelper(int32 A)
	{
		return A > 0 ? Min(TruncToInt(FRand() * (float)A), A - 1) : 0;
	}
	static FORCEINLINE int64 RandHelper64(int64 A)
	{
		return A > 0 ? Min<int64>(TruncToInt(FRand() * (double)A), A - 1) : 0;
	}
	/** A value in [Min, Max], both ends included. */
	static FORCEINLINE int32 RandRange(int32 InMin, int32 InMax)
	{
		const int32 Range = (InMax - InMin) + 1;
		return InMin + RandHelper(Range);
	}
	static FORCEINLINE int64 RandRange(int64 InMin, int64 InMax)
	{
		const int64 Range = (InMax - InMin) + 1;
		return InMin + RandHelper64(Range);
	}
	/** A value in [Min, Max]. */
	static FORCEINLINE float RandRange(float InMin, float InMax)
	{
		return FRandRange(InMin, InMax);
	}
	static FORCEINLINE double RandRange(double InMin, double InMax)
	{
		return FRandRange(InMin, InMax);
	}
	static FORCEINLINE float FRandRange(float InMin, float InMax)
	{
		return InMin + (InMax - InMin) * FRand();
	}
	static FORCEINLINE double FRandRange(double InMin, double InMax)
	{
		return InMin + (InMax - InMin) * (double)FRand();
	}
	static FORCEINLINE bool RandBool()
	{
		return RandRange(0, 1) == 1;
	}
	/** A random unit vector, uniform on the sphere. */
	static CORE_API FVector VRand();

	// Ranges.

	template <class U>
	static constexpr FORCEINLINE bool IsWithin(const U& TestValue, const U& MinValue, const U& MaxValue)
	{
		return (TestValue >= MinValue) && (TestValue < MaxValue);
	}
	template <class U>
	static constexpr FORCEINLINE bool IsWithinInclusive(const U& TestValue, const U& MinValue, const U& MaxValue)
	{
		return (TestValue >= MinValue) && (TestValue <= MaxValue);
	}

	/** |A - B| <= ErrorTolerance. */
	static FORCEINLINE bool IsNearlyEqual(float A, float B, float ErrorTolerance = UE_SMALL_NUMBER)
	{
		return Abs<float>(A - B) <= ErrorTolerance;
	}
	static FORCEINLINE bool IsNearlyEqual(double A, double B, double ErrorTolerance = UE_DOUBLE_SMALL_NUMBER)
	{
		return Abs<double>(A - B) <= ErrorTolerance;
	}
	template <typename A, typename B, typename = std::enable_if_t<UE::Math::Private::TIsMixedFloatPair<A, B>>>
	static FORCEINLINE bool IsNearlyEqual(A X, B Y)
	{
		using R = decltype(X * Y);
		return IsNearlyEqual((R)X, (R)Y);
	}
	template <typename A, typename B, typename C, typename = std::enable_if_t<UE::Math::Private::TIsMixedFloatTriple<A, B, C>>>
	static FORCEINLINE bool IsNearlyEqual(A X, B Y, C ErrorTolerance)
	{
		using R = decltype(X * Y * ErrorTolerance);
		return IsNearlyEqual((R)X, (R)Y, (R)ErrorTolerance);
	}

	/** |Value| <= ErrorTolerance. */
	static FORCEINLINE bool IsNearlyZero(float Value, float ErrorTolerance = UE_SMALL_NUMBER)
	{
		return Abs<float>(Value) <= ErrorTolerance;
	}
	static FORCEINLINE bool IsNearlyZero(double Value, double ErrorTolerance = UE_DOUBLE_SMALL_NUMBER)
	{
		return Abs<double>(Value) <= ErrorTolerance;
	}
	template <typename A, typename B, typename = std::enable_if_t<UE::Math::Private::TIsMixedFloatPair<A, B>>>
	static FORCEINLINE bool IsNearlyZero(A Value, B ErrorTolerance)
	{
		using R = decltype(Value * ErrorTolerance);
		return IsNearlyZero((R)Value, (R)ErrorTolerance);
	}

	template <typename T>
	static constexpr FORCEINLINE bool IsPowerOfTwo(T Value)
	{
		return ((Value & (Value - 1)) == T(0));
	}

	template <class T>
	static constexpr FORCEINLINE T Max3(const T A, const T B, const T C)
	{
		return Max(Max(A, B), C);
	}
	template <class T>
	static constexpr FORCEINLINE T Min3(const T A, const T B, const T C)
	{
		return Min(Min(A, B), C);
	}
	template <class T>
	static constexpr FORCEINLINE int32 Max3Index(const T A, const T B, const T C)
	{
		return (A > B) ? ((A > C) ? 0 : 2) : ((B > C) ? 1 : 2);
	}
	template <class T>
	static constexpr FORCEINLINE int32 Min3Index(const T A, const T B, const T C)
	{
		return (A < B) ? ((A < C) ? 0 : 2) : ((B < C) ? 1 : 2);
	}

	template <class T>
	static constexpr FORCEINLINE T Square(const T A)
	{
		return A * A;
	}
	template <class T>
	static constexpr FORCEINLINE T Cube(const T A)
	{
		return A * A * A;
	}

	/**
	 * X < Min ? Min : (X < Max ? X : Max). A NaN X fails both tests and gives Max; with
	 * Min > Max the result is Min below Min and Max otherwise.
	 */
	template <class T>
	static constexpr FORCEINLINE T Clamp(const T X, const T MinValue, const T MaxValue)
	{
		return X < MinValue ? MinValue : (X < MaxValue ? X : MaxValue);
	}
	template <typename A, typename B, typename C, typename = std::enable_if_t<UE::Math::Private::TIsMixedFloatTriple<A, B, C>>>
	static constexpr FORCEINLINE auto Clamp(A X, B MinValue, C MaxValue) -> decltype(X * MinValue * MaxValue)
	{
		using R = decltype(X * MinValue * MaxValue);
		return Clamp<R>((R)X, (R)MinValue, (R)MaxValue);
	}

	/** Wraps X into [Min, Max] by whole periods of Max - Min; Max when the range is empty. */
	template <class T>
	static constexpr FORCEINLINE T Wrap(const T X, const T MinValue, const T MaxValue)
	{
		const T Size = MaxValue - MinValue;
		if (Size == 0)
		{
			return MaxValue;
		}
		T EndVal = X;
		while (EndVal < MinValue)
		{
			EndVal += Size;
		}
		while (EndVal > MaxValue)
		{
			EndVal -= Size;
		}
		return EndVal;
	}

	template <class T>
	static constexpr FORCEINLINE T DivideAndRoundUp(T Dividend, T Divisor)
	{
		return (Dividend + Divisor - 1) / Divisor;
	}
	template <class T>
	static constexpr FORCEINLINE T DivideAndRoundDown(T Dividend, T Divisor)
	{
		return Dividend / Divisor;
	}

	template <class T>
	static FORCEINLINE T GridSnap(T Location, T Grid)
	{
		return (Grid == T(0)) ? Location : (FloorToFloat((Location + (Grid / (T)2)) / Grid) * Grid);
	}

	// Angles.

	/** Radians to degrees. Floats (and integers) use the float constant 180/pi, doubles the double one. */
	template <class T>
	static constexpr FORCEINLINE auto RadiansToDegrees(T const& RadVal) -> decltype(RadVal * (180.f / UE_PI))
	{
		return RadVal * (180.f / UE_PI);
	}
	static constexpr FORCEINLINE float RadiansToDegrees(float const& RadVal)
	{
		return RadVal * (180.f / UE_PI);
	}
	static constexpr FORCEINLINE double RadiansToDegrees(double const& RadVal)
	{
		return RadVal * (180.0 / UE_DOUBLE_PI);
	}
	/** Degrees to radians. Floats (and integers) use the float constant pi/180, doubles the double one. */
	template <class T>
	static constexpr FORCEINLINE auto DegreesToRadians(T const& DegVal) -> decltype(DegVal * (UE_PI / 180.f))
	{
		return DegVal * (UE_PI / 180.f);
	}
	static constexpr FORCEINLINE float DegreesToRadians(float const& DegVal)
	{
		return DegVal * (UE_PI / 180.f);
	}
	static constexpr FORCEINLINE double DegreesToRadians(double const& DegVal)
	{
		return DegVal * (UE_DOUBLE_PI / 180.0);
	}

	/** Sine and cosine of Value in one call (exact library sin and cos). */
	static FORCEINLINE void SinCos(float* ScalarSin, float* ScalarCos, float Value)
	{
		*ScalarSin = Sin(Value);
		*ScalarCos = Cos(Value);
	}
	static FORCEINLINE void SinCos(double* ScalarSin, double* ScalarCos, double Value)
	{
		*ScalarSin = Sin(Value);
		*ScalarCos = Cos(Value);
	}
	template <typename T, typename U, typename = std::enable_if_t<std::is_floating_point_v<T> && std::is_arithmetic_v<U> && !std::is_same_v<T, U>>>
	static FORCEINLINE void SinCos(T* ScalarSin, T* ScalarCos, U Value)
	{
		SinCos(ScalarSin, ScalarCos, (T)Value);
	}

	/** Arc sine (clamped to [-1, 1], as Asin). */
	static FORCEINLINE float FastAsin(float Value) { return Asin(Value); }
	static FORCEINLINE double FastAsin(double Value) { return Asin(Value); }

	/** Brings an angle in degrees into [-180, 180] by whole turns. */
	template <typename T>
	static FORCEINLINE T UnwindDegrees(T A)
	{
		while (A > 180.f)
		{
			A -= 360.f;
		}
		while (A < -180.f)
		{
			A += 360.f;
		}
		return A;
	}
	/** Brings an angle in radians into [-UE_PI, UE_PI] (the float pi) by whole turns of UE_TWO_PI. */
	template <typename T>
	static FORCEINLINE T UnwindRadians(T A)
	{
		while (A > UE_PI)
		{
			A -= UE_TWO_PI;
		}
		while (A < -UE_PI)
		{
			A += UE_TWO_PI;
		}
		return A;
	}
	/** A2 - A1 in degrees, brought into [-180, 180] by one turn at most. */
	template <class T, class U>
	static FORCEINLINE auto FindDeltaAngleDegrees(T A1, U A2) -> decltype(A1 * A2)
	{
		auto Delta = A2 - A1;
		if (Delta > 180.0f)
		{
			Delta = Delta - 360.0f;
		}
		else if (Delta < -180.0f)
		{
			Delta = Delta + 360.0f;
		}
		return Delta;
	}
	template <class T, class U>
	static FORCEINLINE auto FindDeltaAngleRadians(T A1, U A2) -> decltype(A1 * A2)
	{
		auto Delta = A2 - A1;
		if (Delta > UE_PI)
		{
			Delta = Delta - UE_TWO_PI;
		}
		else if (Delta < -UE_PI)
		{
			Delta = Delta + UE_TWO_PI;
		}
		return Delta;
	}
	/** Clamps an angle in degrees to the arc from Min to Max (counter-clockwise), to the nearer end. */
	template <typename T>
	static T ClampAngle(T AngleDegrees, T MinAngleDegrees, T MaxAngleDegrees);

	// Interpolation.

	/** A + Alpha * (B - A). */
	template <class T, class U>
	static constexpr FORCEINLINE T Lerp(const T& A, const T& B, const U& Alpha)
	{
		return (T)(A + Alpha * (B - A));
	}
	template <typename T1, typename T2, typename T3, typename = std::enable_if_t<UE::Math::Private::TIsMixedFloatPair<T1, T2>>>
	static constexpr FORCEINLINE auto Lerp(const T1& A, const T2& B, const T3& Alpha) -> decltype(A * B)
	{
		using R = decltype(A * B);
		return Lerp<R, T3>((R)A, (R)B, Alpha);
	}
	/** A * (1 - Alpha) + B * Alpha: exact at both ends. */
	template <class T, class U>
	static constexpr FORCEINLINE T LerpStable(const T& A, const T& B, U Alpha)
	{
		return (T)((A * (1.0f - Alpha)) + (B * Alpha));
	}
	template <class T, class U>
	static FORCEINLINE T BiLerp(const T& P00, const T& P10, const T& P01, const T& P11, const U& FracX, const U& FracY)
	{
		return Lerp(Lerp(P00, P10, FracX), Lerp(P01, P11, FracX), FracY);
	}

	/** Hermite smooth step of X between A and B: 0 below A, 1 from B on. */
	template <class T>
	static constexpr FORCEINLINE T SmoothStep(T A, T B, T X)
	{
		if (X < A)
		{
			return 0;
		}
		else if (X >= B)
		{
			return 1;
		}
		const T InterpFraction = (X - A) / (B - A);
		return InterpFraction * InterpFraction * (3.0f - 2.0f * InterpFraction);
	}

	/** Where Value lies between Min and Max, as a fraction; for an empty range 1 at or above Max, else 0. */
	template <class T>
	static constexpr FORCEINLINE T GetRangePct(T MinValue, T MaxValue, T Value)
	{
		const T Divisor = MaxValue - MinValue;
		if (FMath::IsNearlyZero(Divisor))
		{
			return (Value >= MaxValue) ? (T)1 : (T)0;
		}
		return (Value - MinValue) / Divisor;
	}
	template <class T, class U>
	static T GetRangePct(const UE::Math::TVector2<T>& Range, const U Value);
	template <class T, class U>
	static T GetRangeValue(const UE::Math::TVector2<T>& Range, const U Pct);
	/** Maps Value from InputRange to OutputRange, the fraction clamped to [0, 1] first. */
	template <class T, class U>
	static T GetMappedRangeValueClamped(const UE::Math::TVector2<T>& InputRange, const UE::Math::TVector2<T>& OutputRange, const U Value);
	template <class T, class U>
	static T GetMappedRangeValueUnclamped(const UE::Math::TVector2<T>& InputRange, const UE::Math::TVector2<T>& OutputRange, const U Value);

	/** Moves Current toward Target by the fraction DeltaTime * InterpSpeed of the gap (clamped to 1). */
	template <typename T1, typename T2 = T1, typename T3 = T2, typename T4 = T3>
	static auto FInterpTo(T1 Current, T2 Target, T3 DeltaTime, T4 InterpSpeed) -> decltype(Current * Target)
	{
		using RetType = decltype(Current * Target);
		if (InterpSpeed <= 0.f)
		{
			return static_cast<RetType>(Target);
		}
		const RetType Dist = Target - Current;
		if (FMath::Square(Dist) < UE_SMALL_NUMBER)
		{
			return static_cast<RetType>(Target);
		}
		return Current + Dist * FMath::Clamp<RetType>((RetType)(DeltaTime * InterpSpeed), 0.f, 1.f);
	}
	/** Moves Current toward Target by at most DeltaTime * InterpSpeed. */
	template <typename T1, typename T2 = T1, typename T3 = T2, typename T4 = T3>
	static auto FInterpConstantTo(T1 Current, T2 Target, T3 DeltaTime, T4 InterpSpeed) -> decltype(Current * Target)
	{
		using RetType = decltype(Current * Target);
		const RetType Dist = Target - Current;
		if (FMath::Square(Dist) < UE_SMALL_NUMBER)
		{
			return static_cast<RetType>(Target);
		}
		const RetType Step = (RetType)(InterpSpeed * DeltaTime);
		return Current + FMath::Clamp<RetType>(Dist, -Step, Step);
	}
	static CORE_API FVector VInterpTo(const FVector& Current, const FVector& Target, float DeltaTime, float InterpSpeed);
	static CORE_API FVector VInterpConstantTo(const FVector& Current, const FVector& Target, float DeltaTime, float InterpSpeed);
	static CORE_API FRotator RInterpTo(const FRotator& Current, const FRotator& Target, float DeltaTime, float InterpSpeed);
	static CORE_API FRotator RInterpConstantTo(const FRotator& Current, const FRotator& Target, float DeltaTime, float InterpSpeed);
	static CORE_API FQuat QInterpTo(const FQuat& Current, const FQuat& Target, float DeltaTime, float InterpSpeed);
	static CORE_API FQuat QInterpConstantTo(const FQuat& Current, const FQuat& Target, float DeltaTime, float InterpSpeed);

	/** Ease curve: Alpha^Exp for the first half and its mirror for the second. */
	template <class T>
	static FORCEINLINE T InterpEaseInOut(const T& A, const T& B, float Alpha, float Exp)
	{
		const float ModifiedAlpha = (Alpha < 0.5f) ? 0.5f * Pow(2.f * Alpha, Exp) : 1.f - 0.5f * Pow(2.f * (1.f - Alpha), Exp);
		return Lerp<T>(A, B, ModifiedAlpha);
	}
};
