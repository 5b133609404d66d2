// FMath and the math constants: the engine's scalar semantics that change results.
#include "Math/NumericLimits.h"
#include "Math/UnrealMath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <type_traits>

namespace
{
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Inf = std::numeric_limits<double>::infinity();

TEST(MathUtilityTest, ClampTestsMinThenMaxSoNaNGivesMax)
{
	struct FCase
	{
		double X, Min, Max, Expected;
	};
	const FCase Cases[] = {
		{0.5, 0.0, 1.0, 0.5},
		{-1.0, 0.0, 1.0, 0.0},
		{2.0, 0.0, 1.0, 1.0},
		{0.0, 0.0, 1.0, 0.0},
		{1.0, 0.0, 1.0, 1.0},
		{NaN, 0.0, 1.0, 1.0},
		{-Inf, 0.0, 1.0, 0.0},
		{Inf, 0.0, 1.0, 1.0},
		// Min above Max: below Min gives Min, everything else Max.
		{-5.0, 2.0, 1.0, 2.0},
		{1.5, 2.0, 1.0, 2.0},
		{2.0, 2.0, 1.0, 1.0},
		{5.0, 2.0, 1.0, 1.0},
	};
	for (const FCase& Case : Cases)
	{
		EXPECT_EQ(FMath::Clamp(Case.X, Case.Min, Case.Max), Case.Expected) << "Clamp(" << Case.X << ", " << Case.Min << ", " << Case.Max << ")";
	}
	EXPECT_EQ(FMath::Clamp(std::numeric_limits<float>::quiet_NaN(), 0.f, 1.f), 1.f);
	EXPECT_EQ(FMath::Clamp(7, 0, 5), 5);
}

TEST(MathUtilityTest, MixedArgumentsResolveToTheWiderType)
{
	static_assert(std::is_same_v<decltype(FMath::Clamp(1.0f, 0, 1)), float>);
	static_assert(std::is_same_v<decltype(FMath::Clamp(1.0f, 0.0, 1.0)), double>);
	static_assert(std::is_same_v<decltype(FMath::Max(1.0f, 2.0)), double>);
	static_assert(std::is_same_v<decltype(FMath::Min(1, 2.0f)), float>);
	static_assert(std::is_same_v<decltype(FMath::Atan2(1.0f, 2.0)), double>);
	static_assert(std::is_same_v<decltype(FMath::Fmod(1.0, 2.0f)), double>);
	EXPECT_EQ(FMath::Clamp(0.25f, 0, 1), 0.25f);
	EXPECT_EQ(FMath::Max(1.0f, 2.5), 2.5);
}

TEST(MathUtilityTest, MinMaxKeepTheSecondArgumentOnNaN)
{
	// (A >= B) ? A : B and (A <= B) ? A : B.
	EXPECT_EQ(FMath::Max(NaN, 1.0), 1.0);
	EXPECT_TRUE(std::isnan(FMath::Max(1.0, NaN)));
	EXPECT_EQ(FMath::Min(NaN, 1.0), 1.0);
	EXPECT_TRUE(std::isnan(FMath::Min(1.0, NaN)));
	EXPECT_EQ(FMath::Max3(1, 7, 3), 7);
	EXPECT_EQ(FMath::Min3(4.0, -2.0, 3.0), -2.0);
}

TEST(MathUtilityTest, FmodTakesTheSignOfTheDividendAndGuardsTinyDivisors)
{
	struct FCase
	{
		double X, Y, Expected;
	};
	const FCase Cases[] = {
		{5.5, 2.0, 1.5},
		{-2.8, 2.0, -0.8},
		{2.8, -2.0, 0.8},
		{-7.0, 7.0, -0.0},
		{370.0, 360.0, 10.0},
		{-370.0, 360.0, -10.0},
		{1.0, 1e-8, 0.0},
		{1.0, -1e-9, 0.0},
		{1.0, 0.0, 0.0},
	};
	for (const FCase& Case : Cases)
	{
		EXPECT_NEAR(FMath::Fmod(Case.X, Case.Y), Case.Expected, 1e-12) << "Fmod(" << Case.X << ", " << Case.Y << ")";
	}
	EXPECT_FLOAT_EQ(FMath::Fmod(-2.8f, 2.f), -0.8f);
	EXPECT_EQ(FMath::Fmod(3.f, 1e-9f), 0.f);
}

TEST(MathUtilityTest, RoundingFunctions)
{
	struct FCase
	{
		double Value;
		int64 Floor, Ceil, Round, Trunc;
	};
	const FCase Cases[] = {
		{1.5, 1, 2, 2, 1},
		{-1.5, -2, -1, -1, -1},
		{2.5, 2, 3, 3, 2},
		{-2.5, -3, -2, -2, -2},
		{-0.2, -1, 0, 0, 0},
		{0.49999999999999994, 0, 1, 1, 0},
		{7.0, 7, 7, 7, 7},
	};
	for (const FCase& Case : Cases)
	{
		EXPECT_EQ(FMath::FloorToInt(Case.Value), Case.Floor) << Case.Value;
		EXPECT_EQ(FMath::CeilToInt(Case.Value), Case.Ceil) << Case.Value;
		EXPECT_EQ(FMath::RoundToInt(Case.Value), Case.Round) << Case.Value;
		EXPECT_EQ(FMath::TruncToInt(Case.Value), Case.Trunc) << Case.Value;
	}
	static_assert(std::is_same_v<decltype(FMath::FloorToInt(1.0f)), int32>);
	static_assert(std::is_same_v<decltype(FMath::FloorToInt(1.0)), int64>);
	EXPECT_EQ(FMath::FloorToInt(-0.5f), -1);
	EXPECT_EQ(FMath::FloorToFloat(-0.5f), -1.f);
	EXPECT_EQ(FMath::TruncToFloat(-1.75), -1.0);
	EXPECT_DOUBLE_EQ(FMath::Frac(-1.25), 0.75);
	EXPECT_DOUBLE_EQ(FMath::Fractional(-1.25), -0.25);
}

TEST(MathUtilityTest, ConstantsAreFloatLiterals)
{
	static_assert(std::is_same_v<decltype(UE_PI), float>);
	EXPECT_EQ((double)UE_PI, 3.1415927410125732);
	EXPECT_EQ((double)UE_HALF_PI, 1.5707963705062866);
	EXPECT_EQ((double)UE_TWO_PI, 6.2831854820251465);
	EXPECT_EQ((double)UE_KINDA_SMALL_NUMBER, 9.999999747378752e-05);
	EXPECT_EQ(UE_SMALL_NUMBER, 1.e-8f);
	EXPECT_EQ(UE_DOUBLE_PI, 3.141592653589793);
	EXPECT_EQ(UE_DOUBLE_SMALL_NUMBER, 1.e-8);
	EXPECT_EQ(PI, UE_PI);
	EXPECT_EQ(KINDA_SMALL_NUMBER, UE_KINDA_SMALL_NUMBER);
	EXPECT_EQ(UE_THRESH_QUAT_NORMALIZED, 0.01f);
	EXPECT_EQ(UE_DELTA, 0.00001f);
}

TEST(MathUtilityTest, AngleConversionsUseTheConstantOfTheArgumentType)
{
	// Floats multiply by the float constant, doubles by the double one.
	EXPECT_EQ(FMath::DegreesToRadians(90.f), 90.f * (UE_PI / 180.f));
	EXPECT_EQ(FMath::DegreesToRadians(90.0), 90.0 * (UE_DOUBLE_PI / 180.0));
	EXPECT_EQ(FMath::DegreesToRadians(1.0), 0.017453292519943295);
	EXPECT_EQ(FMath::RadiansToDegrees(1.f), 180.f / UE_PI);
	EXPECT_EQ(FMath::RadiansToDegrees(1.0), 180.0 / UE_DOUBLE_PI);
	static_assert(std::is_same_v<decltype(FMath::DegreesToRadians(90)), float>);
}

TEST(MathUtilityTest, UnwindUsesTheFloatPi)
{
	EXPECT_DOUBLE_EQ(FMath::UnwindDegrees(190.0), -170.0);
	EXPECT_DOUBLE_EQ(FMath::UnwindDegrees(-540.0), -180.0);
	EXPECT_DOUBLE_EQ(FMath::UnwindDegrees(180.0), 180.0);
	EXPECT_DOUBLE_EQ(FMath::UnwindRadians(3.0 * UE_DOUBLE_PI / 2.0), 3.0 * UE_DOUBLE_PI / 2.0 - (double)UE_TWO_PI);
	// The double pi is below the float pi, so it is left alone.
	EXPECT_EQ(FMath::UnwindRadians(UE_DOUBLE_PI), UE_DOUBLE_PI);
	EXPECT_EQ(FMath::UnwindRadians(-UE_DOUBLE_PI), -UE_DOUBLE_PI);
	EXPECT_DOUBLE_EQ(FMath::FindDeltaAngleDegrees(170.0, -170.0), 20.0);
	EXPECT_DOUBLE_EQ(FMath::ClampAngle(-100.0, -90.0, 90.0), -90.0);
	EXPECT_DOUBLE_EQ(FMath::ClampAngle(170.0, -90.0, 90.0), 90.0);
	EXPECT_DOUBLE_EQ(FMath::ClampAngle(45.0, -90.0, 90.0), 45.0);
}

TEST(MathUtilityTest, InverseTrigonometryClampsItsArgument)
{
	EXPECT_EQ(FMath::Acos(1.0000001), 0.0);
	EXPECT_DOUBLE_EQ(FMath::Acos(-2.0), UE_DOUBLE_PI);
	EXPECT_DOUBLE_EQ(FMath::Asin(3.0), UE_DOUBLE_HALF_PI);
	EXPECT_EQ(FMath::Acos(NaN), 0.0);
	EXPECT_DOUBLE_EQ(FMath::Acos(0.5), std::acos(0.5));
	EXPECT_TRUE(std::isnan(FMath::Pow(-8.f, 1.f / 3.f)));
	EXPECT_FLOAT_EQ(FMath::Pow(2.f, 10.f), 1024.f);
}

TEST(MathUtilityTest, SinCosAndSquareRoots)
{
	double S, C;
	FMath::SinCos(&S, &C, 0.3);
	EXPECT_EQ(S, std::sin(0.3));
	EXPECT_EQ(C, std::cos(0.3));
	EXPECT_EQ(FMath::InvSqrt(4.0), 0.5);
	EXPECT_EQ(FMath::InvSqrt(3.0), 1.0 / std::sqrt(3.0));
	EXPECT_EQ(FMath::Sqrt(9), 3.0);
	EXPECT_EQ(FMath::Square(-3.0), 9.0);
	EXPECT_EQ(FMath::Cube(2), 8);
}

TEST(MathUtilityTest, InterpolationHelpers)
{
	EXPECT_DOUBLE_EQ(FMath::Lerp(2.0, 4.0, 0.25), 2.5);
	EXPECT_EQ(FMath::Lerp(FVector(0, 0, 0), FVector(2, 4, 6), 0.5f), FVector(1, 2, 3));
	EXPECT_EQ(FMath::SmoothStep(0.0, 1.0, -1.0), 0.0);
	EXPECT_EQ(FMath::SmoothStep(0.0, 1.0, 1.0), 1.0);
	EXPECT_DOUBLE_EQ(FMath::SmoothStep(0.0, 2.0, 0.5), 0.15625);
	EXPECT_DOUBLE_EQ(FMath::GetMappedRangeValueClamped(FVector2D(0, 10), FVector2D(100, 200), 5.0), 150.0);
	EXPECT_DOUBLE_EQ(FMath::GetMappedRangeValueClamped(FVector2D(0, 10), FVector2D(100, 200), 20.0), 200.0);
	EXPECT_DOUBLE_EQ(FMath::GetMappedRangeValueClamped(FVector2D(0, 10), FVector2D(100, 200), -3.0f), 100.0);
	EXPECT_DOUBLE_EQ(FMath::GetMappedRangeValueUnclamped(FVector2D(0, 10), FVector2D(100, 200), 20.0), 300.0);
	// An empty input range maps to its end: 1 at or above it, 0 below.
	EXPECT_DOUBLE_EQ(FMath::GetMappedRangeValueClamped(FVector2D(3, 3), FVector2D(0, 1), 3.0), 1.0);
	EXPECT_DOUBLE_EQ(FMath::GetMappedRangeValueClamped(FVector2D(3, 3), FVector2D(0, 1), 2.0), 0.0);
	EXPECT_DOUBLE_EQ(FMath::FInterpTo(0.0, 10.0, 0.1, 5.0), 5.0);
	EXPECT_DOUBLE_EQ(FMath::FInterpTo(0.0, 10.0, 1.0, 0.0), 10.0);
	EXPECT_DOUBLE_EQ(FMath::FInterpConstantTo(0.0, 10.0, 0.5, 4.0), 2.0);
	EXPECT_TRUE(FMath::VInterpConstantTo(FVector::ZeroVector, FVector(10, 0, 0), 0.5f, 4.f).Equals(FVector(2, 0, 0), 1e-12));
	EXPECT_TRUE(FMath::IsNearlyEqual(1.0, 1.0 + 1e-9));
	EXPECT_FALSE(FMath::IsNearlyEqual(1.0, 1.0 + 1e-7));
	EXPECT_TRUE(FMath::IsNearlyZero(1e-8));
	EXPECT_FALSE(FMath::IsNearlyZero(2e-8f));
	EXPECT_EQ(FMath::Wrap(12, 0, 10), 2);
}

TEST(MathUtilityTest, RandomStreamIsDeterministicAndInRange)
{
	FMath::RandInit(1234);
	int32 First[8];
	for (int32& Value : First)
	{
		Value = FMath::Rand();
	}
	FMath::RandInit(1234);
	for (int32 Value : First)
	{
		EXPECT_EQ(FMath::Rand(), Value);
	}
	for (int32 Index = 0; Index < 2000; ++Index)
	{
		const int32 I = FMath::RandRange(-3, 3);
		EXPECT_GE(I, -3);
		EXPECT_LE(I, 3);
		const float F = FMath::FRand();
		EXPECT_GE(F, 0.f);
		EXPECT_LE(F, 1.f);
		const double D = FMath::FRandRange(2.0, 5.0);
		EXPECT_GE(D, 2.0);
		EXPECT_LE(D, 5.0);
		EXPECT_NEAR(FMath::VRand().Size(), 1.0, 1e-6);
	}
	FMath::SRandInit(7);
	const float S1 = FMath::SRand();
	FMath::SRandInit(7);
	EXPECT_EQ(FMath::SRand(), S1);
	EXPECT_GE(S1, 0.f);
	EXPECT_LT(S1, 1.f);
}

TEST(MathUtilityTest, NumericLimits)
{
	EXPECT_EQ(TNumericLimits<int32>::Max(), 2147483647);
	EXPECT_EQ(TNumericLimits<int32>::Lowest(), -2147483647 - 1);
	EXPECT_EQ(TNumericLimits<int32>::Min(), TNumericLimits<int32>::Lowest());
	EXPECT_EQ(TNumericLimits<uint8>::Max(), 255);
	EXPECT_EQ(TNumericLimits<float>::Max(), 3.402823466e+38F);
	EXPECT_EQ(TNumericLimits<float>::Lowest(), -3.402823466e+38F);
	EXPECT_GT(TNumericLimits<float>::Min(), 0.f);
	EXPECT_EQ(TNumericLimits<const double>::Max(), std::numeric_limits<double>::max());
}
} // namespace
