// FGenericPlatformMath: the platform layer below FMath (rounding, trigonometry, powers, bit
// helpers, the global random stream). Every floating point function has a float and a double
// form; float arguments run in single precision, as in the engine.
#pragma once

#include "CoreTypes.h"

#include <cmath>
#include <type_traits>

namespace UE::Math::Private
{
// Mixed float/double/integer arguments resolve to the type of their product, so
// FMath::Max(1.0f, 2.0) is a double and FMath::Clamp(X, 0, 1) with a float X is a float.
template <typename A, typename B>
inline constexpr bool TIsMixedFloatPair = std::is_arithmetic_v<A> && std::is_arithmetic_v<B> && !std::is_same_v<A, B>
	&& (std::is_floating_point_v<A> || std::is_floating_point_v<B>);
} // namespace UE::Math::Private

struct FGenericPlatformMath
{
	// Truncation toward zero.
	static constexpr FORCEINLINE int32 TruncToInt32(float F) { return (int32)F; }
	static constexpr FORCEINLINE int32 TruncToInt32(double F) { return (int32)F; }
	static constexpr FORCEINLINE int64 TruncToInt64(double F) { return (int64)F; }
	static constexpr FORCEINLINE int32 TruncToInt(float F) { return TruncToInt32(F); }
	static constexpr FORCEINLINE int64 TruncToInt(double F) { return TruncToInt64(F); }
	static FORCEINLINE float TruncToFloat(float F) { return std::trunc(F); }
	static FORCEINLINE double TruncToDouble(double F) { return std::trunc(F); }
	static FORCEINLINE double TruncToFloat(double F) { return TruncToDouble(F); }

	// Rounding toward negative infinity.
	static FORCEINLINE int32 FloorToInt32(float F) { return (int32)std::floor(F); }
	static FORCEINLINE int32 FloorToInt32(double F) { return (int32)std::floor(F); }
	static FORCEINLINE int64 FloorToInt64(double F) { return (int64)std::floor(F); }
	static FORCEINLINE int32 FloorToInt(float F) { return FloorToInt32(F); }
	static FORCEINLINE int64 FloorToInt(double F) { return FloorToInt64(F); }
	static FORCEINLINE float FloorToFloat(float F) { return std::floor(F); }
	static FORCEINLINE double FloorToDouble(double F) { return std::floor(F); }
	static FORCEINLINE double FloorToFloat(double F) { return FloorToDouble(F); }

	// Rounding to nearest: floor(F + 0.5), so halves round up (-1.5 -> -1).
	static FORCEINLINE int32 RoundToInt32(float F) { return FloorToInt32(F + 0.5f); }
	static FORCEINLINE int32 RoundToInt32(double F) { return FloorToInt32(F + 0.5); }
	static FORCEINLINE int64 RoundToInt64(double F) { return FloorToInt64(F + 0.5); }
	static FORCEINLINE int32 RoundToInt(float F) { return RoundToInt32(F); }
	static FORCEINLINE int64 RoundToInt(double F) { return RoundToInt64(F); }
	static FORCEINLINE float RoundToFloat(float F) { return FloorToFloat(F + 0.5f); }
	static FORCEINLINE double RoundToDouble(double F) { return FloorToDouble(F + 0.5); }
	static FORCEINLINE double RoundToFloat(double F) { return RoundToDouble(F); }

	// Rounding toward positive infinity.
	static FORCEINLINE int32 CeilToInt32(float F) { return (int32)std::ceil(F); }
	static FORCEINLINE int32 CeilToInt32(double F) { return (int32)std::ceil(F); }
	static FORCEINLINE int64 CeilToInt64(double F) { return (int64)std::ceil(F); }
	static FORCEINLINE int32 CeilToInt(float F) { return CeilToInt32(F); }
	static FORCEINLINE int64 CeilToInt(double F) { return CeilToInt64(F); }
	static FORCEINLINE float CeilToFloat(float F) { return std::ceil(F); }
	static FORCEINLINE double CeilToDouble(double F) { return std::ceil(F); }
	static FORCEINLINE double CeilToFloat(double F) { return CeilToDouble(F); }

	/** Value - Floor(Value): in [0, 1) for every finite value. */
	static FORCEINLINE float Frac(float Value) { return Value - FloorToFloat(Value); }
	static FORCEINLINE double Frac(double Value) { return Value - FloorToDouble(Value); }
	/** Value - Trunc(Value): keeps the sign of Value. */
	static FORCEINLINE float Fractional(float Value) { return Value - TruncToFloat(Value); }
	static FORCEINLINE double Fractional(double Value) { return Value - TruncToDouble(Value); }

	static FORCEINLINE float Modf(const float InValue, float* OutIntPart) { return std::modf(InValue, OutIntPart); }
	static FORCEINLINE double Modf(const double InValue, double* OutIntPart) { return std::modf(InValue, OutIntPart); }

	static FORCEINLINE float Exp(float Value) { return std::exp(Value); }
	static FORCEINLINE double Exp(double Value) { return std::exp(Value); }
	static FORCEINLINE float Exp2(float Value) { return std::exp2(Value); }
	static FORCEINLINE double Exp2(double Value) { return std::exp2(Value); }
	static FORCEINLINE float Loge(float Value) { return std::log(Value); }
	static FORCEINLINE double Loge(double Value) { return std::log(Value); }
	static FORCEINLINE float LogX(float Base, float Value) { return Loge(Value) / Loge(Base); }
	static FORCEINLINE double LogX(double Base, double Value) { return Loge(Value) / Loge(Base); }
	static FORCEINLINE float Log2(float Value) { return std::log2(Value); }
	static FORCEINLINE double Log2(double Value) { return std::log2(Value); }

	/**
	 * Remainder of X / Y with the sign of X (C fmod). A divisor with |Y| <= 1e-8 returns 0
	 * instead of NaN, as the engine does (it also reports the call in development builds).
	 */
	static FORCEINLINE float Fmod(float X, float Y)
	{
		return std::fabs(Y) <= 1.e-8f ? 0.f : std::fmod(X, Y);
	}
	static FORCEINLINE double Fmod(double X, double Y)
	{
		return std::fabs(Y) <= 1.e-8 ? 0.0 : std::fmod(X, Y);
	}

	static FORCEINLINE float Sin(float Value) { return std::sin(Value); }
	static FORCEINLINE double Sin(double Value) { return std::sin(Value); }
	static FORCEINLINE float Cos(float Value) { return std::cos(Value); }
	static FORCEINLINE double Cos(double Value) { return std::cos(Value); }
	static FORCEINLINE float Tan(float Value) { return std::tan(Value); }
	static FORCEINLINE double Tan(double Value) { return std::tan(Value); }
	/** Arc sine of the argument clamped to [-1, 1]; a NaN argument clamps to 1. */
	static FORCEINLINE float Asin(float Value) { return std::asin((Value < -1.f) ? -1.f : ((Value < 1.f) ? Value : 1.f)); }
	static FORCEINLINE double Asin(double Value) { return std::asin((Value < -1.0) ? -1.0 : ((Value < 1.0) ? Value : 1.0)); }
	/** Arc cosine of the argument clamped to [-1, 1]; a NaN argument clamps to 1. */
	static FORCEINLINE float Acos(float Value) { return std::acos((Value < -1.f) ? -1.f : ((Value < 1.f) ? Value : 1.f)); }
	static FORCEINLINE double Acos(double Value) { return std::acos((Value < -1.0) ? -1.0 : ((Value < 1.0) ? Value : 1.0)); }
	static FORCEINLINE float Atan(float Value) { return std::atan(Value); }
	static FORCEINLINE double Atan(double Value) { return std::atan(Value); }
	static FORCEINLINE float Atan2(float Y, float X) { return std::atan2(Y, X); }
	static FORCEINLINE double Atan2(double Y, double X) { return std::atan2(Y, X); }
	static FORCEINLINE float Sinh(float Value) { return std::sinh(Value); }
	static FORCEINLINE double Sinh(double Value) { return std::sinh(Value); }

	static FORCEINLINE float Sqrt(float Value) { return std::sqrt(Value); }
	static FORCEINLINE double Sqrt(double Value) { return std::sqrt(Value); }
	/** 1 / Sqrt(F), computed exactly (no hardware estimate). */
	static FORCEINLINE float InvSqrt(float F) { return 1.0f / std::sqrt(F); }
	static FORCEINLINE double InvSqrt(double F) { return 1.0 / std::sqrt(F); }
	static FORCEINLINE float InvSqrtEst(float F) { return InvSqrt(F); }
	static FORCEINLINE double InvSqrtEst(double F) { return InvSqrt(F); }
	/** powf for floats: a negative base with a fractional exponent is NaN. */
	static FORCEINLINE float Pow(float A, float B) { return std::pow(A, B); }
	static FORCEINLINE double Pow(double A, double B) { return std::pow(A, B); }

	// Integer arguments to the one-argument functions run in double precision.
	template <typename T, typename = std::enable_if_t<std::is_integral_v<T>>>
	static FORCEINLINE double Sqrt(T Value) { return Sqrt((double)Value); }
	template <typename T, typename = std::enable_if_t<std::is_integral_v<T>>>
	static FORCEINLINE double InvSqrt(T Value) { return InvSqrt((double)Value); }
	template <typename T, typename = std::enable_if_t<std::is_integral_v<T>>>
	static FORCEINLINE double Sin(T Value) { return Sin((double)Value); }
	template <typename T, typename = std::enable_if_t<std::is_integral_v<T>>>
	static FORCEINLINE double Cos(T Value) { return Cos((double)Value); }
	template <typename T, typename = std::enable_if_t<std::is_integral_v<T>>>
	static FORCEINLINE double Tan(T Value) { return Tan((double)Value); }
	template <typename T, typename = std::enable_if_t<std::is_integral_v<T>>>
	static FORCEINLINE double Exp(T Value) { return Exp((double)Value); }
	template <typename T, typename = std::enable_if_t<std::is_integral_v<T>>>
	static FORCEINLINE double Loge(T Value) { return Loge((double)Value); }

	template <typename A, typename B, typename = std::enable_if_t<UE::Math::Private::TIsMixedFloatPair<A, B>>>
	static FORCEINLINE auto Atan2(A Y, B X) -> decltype(Y * X)
	{
		using R = decltype(Y * X);
		return Atan2((R)Y, (R)X);
	}
	template <typename A, typename B, typename = std::enable_if_t<UE::Math::Private::TIsMixedFloatPair<A, B>>>
	static FORCEINLINE auto Pow(A X, B Y) -> decltype(X * Y)
	{
		using R = decltype(X * Y);
		return Pow((R)X, (R)Y);
	}
	template <typename A, typename B, typename = std::enable_if_t<UE::Math::Private::TIsMixedFloatPair<A, B>>>
	static FORCEINLINE auto Fmod(A X, B Y) -> decltype(X * Y)
	{
		using R = decltype(X * Y);
		return Fmod((R)X, (R)Y);
	}

	static FORCEINLINE bool IsNaN(float A) { return std::isnan(A); }
	static FORCEINLINE bool IsNaN(double A) { return std::isnan(A); }
	static FORCEINLINE bool IsFinite(float A) { return std::isfinite(A); }
	static FORCEINLINE bool IsFinite(double A) { return std::isfinite(A); }
	static FORCEINLINE bool IsNegativeOrNegativeZero(float A) { return std::signbit(A); }
	static FORCEINLINE bool IsNegativeOrNegativeZero(double A) { return std::signbit(A); }

	/** Comparand >= 0 ? ValueGEZero : ValueLTZero (a NaN comparand picks ValueLTZero). */
	static constexpr FORCEINLINE float FloatSelect(float Comparand, float ValueGEZero, float ValueLTZero)
	{
		return Comparand >= 0.f ? ValueGEZero : ValueLTZero;
	}
	static constexpr FORCEINLINE double FloatSelect(double Comparand, double ValueGEZero, double ValueLTZero)
	{
		return Comparand >= 0.0 ? ValueGEZero : ValueLTZero;
	}

	template <class T>
	static constexpr FORCEINLINE T Abs(const T A)
	{
		return (A < (T)0) ? -A : A;
	}
	template <class T>
	static constexpr FORCEINLINE T Sign(const T A)
	{
		return (A > (T)0) ? (T)1 : ((A < (T)0) ? (T)-1 : (T)0);
	}
	/** (A >= B) ? A : B: a NaN first argument loses, a NaN second argument wins. */
	template <class T>
	static constexpr FORCEINLINE T Max(const T A, const T B)
	{
		return (A >= B) ? A : B;
	}
	/** (A <= B) ? A : B. */
	template <class T>
	static constexpr FORCEINLINE T Min(const T A, const T B)
	{
		return (A <= B) ? A : B;
	}
	template <typename A, typename B, typename = std::enable_if_t<UE::Math::Private::TIsMixedFloatPair<A, B>>>
	static constexpr FORCEINLINE auto Max(A X, B Y) -> decltype(X * Y)
	{
		using R = decltype(X * Y);
		return Max<R>((R)X, (R)Y);
	}
	template <typename A, typename B, typename = std::enable_if_t<UE::Math::Private::TIsMixedFloatPair<A, B>>>
	static constexpr FORCEINLINE auto Min(A X, B Y) -> decltype(X * Y)
	{
		using R = decltype(X * Y);
		return Min<R>((R)X, (R)Y);
	}

	// Bit helpers (integers).
	static constexpr FORCEINLINE uint32 CountLeadingZeros(uint32 Value) { return Value == 0 ? 32u : (uint32)__builtin_clz(Value); }
	static constexpr FORCEINLINE uint64 CountLeadingZeros64(uint64 Value) { return Value == 0 ? 64u : (uint64)__builtin_clzll(Value); }
	static constexpr FORCEINLINE uint32 CountTrailingZeros(uint32 Value) { return Value == 0 ? 32u : (uint32)__builtin_ctz(Value); }
	static constexpr FORCEINLINE uint64 CountTrailingZeros64(uint64 Value) { return Value == 0 ? 64u : (uint64)__builtin_ctzll(Value); }
	/** Floor of log2(Value); 0 for 0. */
	static constexpr FORCEINLINE uint32 FloorLog2(uint32 Value) { return Value == 0 ? 0u : 31u - CountLeadingZeros(Value); }
	static constexpr FORCEINLINE uint64 FloorLog2_64(uint64 Value) { return Value == 0 ? 0u : 63u - CountLeadingZeros64(Value); }
	/** Smallest N with (1 << N) >= Arg; 0 for 0 and 1. */
	static constexpr FORCEINLINE uint32 CeilLogTwo(uint32 Arg) { return Arg <= 1 ? 0u : FloorLog2(Arg - 1) + 1u; }
	static constexpr FORCEINLINE uint64 CeilLogTwo64(uint64 Arg) { return Arg <= 1 ? 0u : FloorLog2_64(Arg - 1) + 1u; }
	static constexpr FORCEINLINE uint32 RoundUpToPowerOfTwo(uint32 Arg) { return 1u << CeilLogTwo(Arg); }
	static constexpr FORCEINLINE uint64 RoundUpToPowerOfTwo64(uint64 V) { return uint64(1) << CeilLogTwo64(V); }
	static constexpr FORCEINLINE int32 CountBits(uint64 Bits) { return __builtin_popcountll(Bits); }

	// The process-wide random stream. Seeded to a fixed value at start, so a run is reproducible;
	// thread-safe (one shared state updated atomically).
	/** Reseeds the stream. */
	static CORE_API void RandInit(int32 Seed);
	/** A value in [0, RAND_MAX] (0x7fffffff). */
	static CORE_API int32 Rand();
	/** A value in [0, 1], with 24 bits of resolution. */
	static CORE_API float FRand();
	/** Seeds the second stream that SRand() reads. */
	static CORE_API void SRandInit(int32 Seed);
	static CORE_API int32 GetRandSeed();
	/** A value in [0, 1) from the second stream. */
	static CORE_API float SRand();
};
