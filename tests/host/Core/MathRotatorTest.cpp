// TRotator: axis conventions, quaternion and matrix agreement, winding and round trips.
#include "Math/UnrealMath.h"
#include "MathTestSupport.h"

#include <gtest/gtest.h>

using QVMathTest::SameRotation;
using QVMathTest::VectorsNear;

namespace
{
TEST(MathRotatorTest, AxisConventions)
{
	struct FCase
	{
		const char* Name;
		FRotator R;
		FVector V, Expected;
	};
	const FCase Cases[] = {
		{"yaw turns X toward Y", FRotator(0, 90, 0), FVector(1, 0, 0), FVector(0, 1, 0)},
		{"yaw turns Y toward -X", FRotator(0, 90, 0), FVector(0, 1, 0), FVector(-1, 0, 0)},
		{"pitch raises X toward Z", FRotator(90, 0, 0), FVector(1, 0, 0), FVector(0, 0, 1)},
		{"pitch lowers Z toward -X", FRotator(90, 0, 0), FVector(0, 0, 1), FVector(-1, 0, 0)},
		{"roll takes Y toward -Z", FRotator(0, 0, 90), FVector(0, 1, 0), FVector(0, 0, -1)},
		{"roll takes Z toward Y", FRotator(0, 0, 90), FVector(0, 0, 1), FVector(0, 1, 0)},
		// Roll first, then pitch, then yaw.
		{"roll, pitch, yaw", FRotator(90, 90, 90), FVector(0, 1, 0), FVector(0, 1, 0)},
		{"roll, pitch, yaw on X", FRotator(90, 90, 90), FVector(1, 0, 0), FVector(0, 0, 1)},
		{"pitch, then yaw", FRotator(90, 90, 0), FVector(0, 0, 1), FVector(0, -1, 0)},
	};
	for (const FCase& Case : Cases)
	{
		EXPECT_TRUE(VectorsNear(Case.R.Quaternion().RotateVector(Case.V), Case.Expected)) << Case.Name;
		EXPECT_TRUE(VectorsNear(Case.R.RotateVector(Case.V), Case.Expected)) << Case.Name;
		EXPECT_TRUE(VectorsNear(FRotationMatrix(Case.R).TransformVector(Case.V), Case.Expected)) << Case.Name;
		EXPECT_TRUE(VectorsNear(Case.R.UnrotateVector(Case.Expected), Case.V)) << Case.Name;
	}
}

TEST(MathRotatorTest, QuaternionIsYawTimesPitchTimesRoll)
{
	const FRotator R(20, -35, 50);
	const FQuat Yaw(FVector(0, 0, 1), FMath::DegreesToRadians(R.Yaw));
	const FQuat Pitch(FVector(0, 1, 0), -FMath::DegreesToRadians(R.Pitch));
	const FQuat Roll(FVector(1, 0, 0), -FMath::DegreesToRadians(R.Roll));
	EXPECT_TRUE(SameRotation(R.Quaternion(), Yaw * Pitch * Roll, 1e-12));
	EXPECT_TRUE(SameRotation(FQuat(R), R.Quaternion(), 0.0));
	EXPECT_TRUE(VectorsNear(R.Vector(), R.Quaternion().GetForwardVector()));
	EXPECT_TRUE(VectorsNear(FRotator(30, 60, 0).Vector(), FVector(0.4330127018922193, 0.75, 0.5)));
}

TEST(MathRotatorTest, QuaternionRoundTrips)
{
	const FRotator Cases[] = {
		FRotator(0, 0, 0),
		FRotator(10, 20, 30),
		FRotator(-45, 170, -120),
		FRotator(89, -90, 0),
		FRotator(-60, 0, 179),
		FRotator(0, 180, 0),
	};
	for (const FRotator& R : Cases)
	{
		const FRotator Back = R.Quaternion().Rotator();
		EXPECT_TRUE(Back.Equals(R, 1e-9)) << QVMathTest::Narrow(R.ToString()) << " came back as " << QVMathTest::Narrow(Back.ToString());
		EXPECT_TRUE(SameRotation(Back.Quaternion(), R.Quaternion(), 1e-12));
		EXPECT_TRUE(FRotationMatrix(R).Rotator().Equals(R, 1e-9)) << QVMathTest::Narrow(R.ToString());
	}
	// At the poles the roll is folded into the yaw but the rotation is the same.
	const FRotator Pole(90, 30, 10);
	EXPECT_TRUE(SameRotation(Pole.Quaternion().Rotator().Quaternion(), Pole.Quaternion(), 1e-9));
	EXPECT_EQ(Pole.Quaternion().Rotator().Pitch, 90.0);
	// Whole turns are removed first.
	EXPECT_TRUE(SameRotation(FRotator(0, 450, 0).Quaternion(), FRotator(0, 90, 0).Quaternion(), 1e-12));
}

TEST(MathRotatorTest, NormalizeAndClampAxis)
{
	struct FCase
	{
		double Angle, Clamped, Normalized;
	};
	const FCase Cases[] = {
		{0, 0, 0},
		{90, 90, 90},
		{180, 180, 180},
		{-180, 180, 180},
		{190, 190, -170},
		{-190, 170, 170},
		{360, 0, 0},
		{540, 180, 180},
		{-720.5, 359.5, -0.5},
	};
	for (const FCase& Case : Cases)
	{
		EXPECT_DOUBLE_EQ(FRotator::ClampAxis(Case.Angle), Case.Clamped) << Case.Angle;
		EXPECT_DOUBLE_EQ(FRotator::NormalizeAxis(Case.Angle), Case.Normalized) << Case.Angle;
	}
	const FRotator R(370, -190, 540);
	EXPECT_TRUE(R.GetNormalized().Equals(FRotator(10, 170, 180), 1e-12));
	EXPECT_EQ(R.GetNormalized(), FRotator(10, 170, 180));
	EXPECT_EQ(R.Clamp(), FRotator(10, 170, 180));
	EXPECT_EQ(FRotator(-10, 0, 0).GetDenormalized(), FRotator(350, 0, 0));
	EXPECT_TRUE(FRotator(360, -720, 0).IsZero());
	EXPECT_TRUE(FRotator(359.99999, 0, 0).IsNearlyZero());
	EXPECT_TRUE(FRotator(0, 179.99999, 0).Equals(FRotator(0, -180, 0)));
}

TEST(MathRotatorTest, InverseEulerAndText)
{
	const FRotator R(15, 25, 35);
	EXPECT_TRUE(SameRotation(R.GetInverse().Quaternion() * R.Quaternion(), FQuat::Identity, 1e-12));
	EXPECT_EQ(R.Euler(), FVector(35, 15, 25));
	EXPECT_EQ(FRotator::MakeFromEuler(FVector(35, 15, 25)), R);
	EXPECT_TRUE(SameRotation(FQuat::MakeFromEuler(R.Euler()), R.Quaternion(), 1e-12));
	EXPECT_TRUE(FQuat(R).Euler().Equals(R.Euler(), 1e-9));
	EXPECT_EQ(FRotator(1.5, -90, 0).ToString(), FString(TEXT("P=1.500000 Y=-90.000000 R=0.000000")));
	FRotator Parsed;
	EXPECT_TRUE(Parsed.InitFromString(TEXT("P=1.5 Y=-90 R=2")));
	EXPECT_EQ(Parsed, FRotator(1.5, -90, 2));
	EXPECT_EQ(FRotator::ZeroRotator, FRotator(0, 0, 0));
	EXPECT_EQ(FRotator(1, 2, 3) + FRotator(1, 1, 1), FRotator(2, 3, 4));
	EXPECT_EQ(FRotator(1, 2, 3) * 2.0, FRotator(2, 4, 6));
}
} // namespace
