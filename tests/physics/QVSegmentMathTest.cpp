// Point-segment and segment-segment queries.
#include <gtest/gtest.h>

#include "Physics/QVSegmentMath.h"

using namespace QVPhysics;

TEST(QVSegmentMath, AxisParameterClampsAndTreatsZeroLengthAsAPoint)
{
	const FVector A(0.0, 0.0, 0.0);
	const FVector B(10.0, 0.0, 0.0);
	struct FCase
	{
		FVector P;
		float T;
		float Distance;
	};
	const FCase Cases[] = {
		{FVector(5.0, 3.0, 0.0), 0.5f, 3.0f},
		{FVector(12.0, 0.0, 4.0), 1.0f, 4.47213602f},
		{FVector(-3.0, 0.0, 4.0), 0.0f, 5.0f},
	};
	for (const FCase& Case : Cases)
	{
		EXPECT_FLOAT_EQ(AxisParameter(Case.P, A, B), Case.T);
		EXPECT_FLOAT_EQ(DistanceToSegment(Case.P, A, B), Case.Distance);
	}
	// A zero-length axis acts as a sphere around its start.
	EXPECT_EQ(AxisParameter(FVector(3.0, 4.0, 0.0), A, A), 0.0f);
	EXPECT_FLOAT_EQ(DistanceToSegment(FVector(3.0, 4.0, 0.0), A, A), 5.0f);
}

TEST(QVSegmentMath, ClosestPointsOnSegmentsCases)
{
	struct FCase
	{
		const char* Name;
		FVector P0, P1, Q0, Q1;
		float S, T, Distance;
	};
	const FCase Cases[] = {
		{"crossing", FVector(-1, 0, 0), FVector(1, 0, 0), FVector(0, -1, 2), FVector(0, 1, 2), 0.5f, 0.5f, 2.0f},
		// Parallel (determinant 0): s = 0 and the t that matches it.
		{"parallel", FVector(0, 0, 0), FVector(10, 0, 0), FVector(-2, 3, 0), FVector(8, 3, 0), 0.0f, 0.2f, 3.0f},
		// The unclamped t falls below 0: t = 0 and s recomputed.
		{"t below 0", FVector(0, 0, 0), FVector(10, 0, 0), FVector(5, 1, 0), FVector(5, 3, 0), 0.5f, 0.0f, 1.0f},
		{"t above 1", FVector(0, 0, 0), FVector(10, 0, 0), FVector(5, -3, 0), FVector(5, -1, 0), 0.5f, 1.0f, 1.0f},
		{"first is a point", FVector(2, 1, 0), FVector(2, 1, 0), FVector(0, 0, 0), FVector(10, 0, 0), 0.0f, 0.2f, 1.0f},
		{"second is a point", FVector(0, 0, 0), FVector(10, 0, 0), FVector(7, 0, 2), FVector(7, 0, 2), 0.7f, 0.0f, 2.0f},
		{"both points", FVector(0, 0, 0), FVector(0, 0, 0), FVector(0, 3, 4), FVector(0, 3, 4), 0.0f, 0.0f, 5.0f},
		{"ends clamp", FVector(0, 0, 0), FVector(1, 0, 0), FVector(3, 0, 0), FVector(4, 0, 0), 1.0f, 0.0f, 2.0f},
	};
	for (const FCase& Case : Cases)
	{
		float S = -1.0f;
		float T = -1.0f;
		FVector C1;
		FVector C2;
		const float Distance = ClosestPointsOnSegments(Case.P0, Case.P1, Case.Q0, Case.Q1, S, T, C1, C2);
		EXPECT_FLOAT_EQ(S, Case.S) << Case.Name;
		EXPECT_FLOAT_EQ(T, Case.T) << Case.Name;
		EXPECT_FLOAT_EQ(Distance, Case.Distance) << Case.Name;
		EXPECT_NEAR((C1 - (Case.P0 + (Case.P1 - Case.P0) * Case.S)).Size(), 0.0, 1e-6) << Case.Name;
		EXPECT_NEAR((C2 - (Case.Q0 + (Case.Q1 - Case.Q0) * Case.T)).Size(), 0.0, 1e-6) << Case.Name;
	}
}

TEST(QVSegmentMath, SafeUnitKeepsUnitVectorsAndZeroesTinyOnes)
{
	const FVector Unit(0.0, 1.0, 0.0);
	EXPECT_EQ(SafeUnit(Unit), Unit);
	EXPECT_EQ(SafeUnit(FVector(1e-5, 0.0, 0.0)), FVector::ZeroVector);
	EXPECT_NEAR(SafeUnit(FVector(0.0, 0.0, -4.0)).Z, -1.0, 1e-12);
}
