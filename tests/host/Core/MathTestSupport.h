// Shared matchers for the math tests: tolerant comparisons that print the values on failure.
#pragma once

#include "Math/UnrealMath.h"

#include <gtest/gtest.h>

#include <string>

namespace QVMathTest
{
/** ASCII text of an FString, for failure messages. */
inline std::string Narrow(const FString& Text)
{
	std::string Result;
	for (const TCHAR* C = *Text; C && *C; ++C)
	{
		Result.push_back(*C < 0x80 ? (char)*C : '?');
	}
	return Result;
}

inline std::string Describe(const FVector& V)
{
	return "(" + std::to_string(V.X) + ", " + std::to_string(V.Y) + ", " + std::to_string(V.Z) + ")";
}

inline std::string Describe(const FQuat& Q)
{
	return "(" + std::to_string(Q.X) + ", " + std::to_string(Q.Y) + ", " + std::to_string(Q.Z) + ", " + std::to_string(Q.W) + ")";
}

inline ::testing::AssertionResult VectorsNear(const FVector& Actual, const FVector& Expected, double Tolerance = 1e-9)
{
	if (Actual.Equals(Expected, Tolerance))
	{
		return ::testing::AssertionSuccess();
	}
	return ::testing::AssertionFailure() << Describe(Actual) << " is not within " << Tolerance << " of " << Describe(Expected);
}

/** Same rotation: q and -q both accepted. */
inline ::testing::AssertionResult SameRotation(const FQuat& Actual, const FQuat& Expected, double Tolerance = 1e-9)
{
	if (Actual.Equals(Expected, Tolerance))
	{
		return ::testing::AssertionSuccess();
	}
	return ::testing::AssertionFailure() << Describe(Actual) << " is not the rotation " << Describe(Expected);
}

/** Bit-for-bit equality (distinguishes results that differ in the last place). */
inline ::testing::AssertionResult VectorsIdentical(const FVector& Actual, const FVector& Expected)
{
	if (Actual.X == Expected.X && Actual.Y == Expected.Y && Actual.Z == Expected.Z)
	{
		return ::testing::AssertionSuccess();
	}
	char Buffer[256];
	std::snprintf(Buffer, sizeof(Buffer), "(%.17g, %.17g, %.17g) != (%.17g, %.17g, %.17g)", Actual.X, Actual.Y, Actual.Z, Expected.X,
		Expected.Y, Expected.Z);
	return ::testing::AssertionFailure() << Buffer;
}
} // namespace QVMathTest
