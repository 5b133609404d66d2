// TQuat: product order, FindBetweenNormals, normalisation, twist and the matrix conversion.
#include "Math/UnrealMath.h"
#include "MathTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

using QVMathTest::SameRotation;
using QVMathTest::VectorsNear;

namespace
{
const FQuat Yaw90(FVector(0, 0, 1), UE_DOUBLE_HALF_PI);
const FQuat Roll90(FVector(1, 0, 0), UE_DOUBLE_HALF_PI);
const FQuat PitchAxis90(FVector(0, 1, 0), UE_DOUBLE_HALF_PI);

TEST(MathQuatTest, ProductAppliesTheRightOperandFirst)
{
	// A * B rotates by B, then by A.
	struct FCase
	{
		FQuat A, B;
		FVector V, Expected;
	};
	const FCase Cases[] = {
		// Roll X by 90 (Y -> Z), then yaw 90 (X -> Y): Y goes to Z and stays.
		{Yaw90, Roll90, FVector(0, 1, 0), FVector(0, 0, 1)},
		// Yaw first (Y -> -X), then roll (X fixed): -X.
		{Roll90, Yaw90, FVector(0, 1, 0), FVector(-1, 0, 0)},
		// Yaw (X -> Y), then roll (Y -> Z).
		{Roll90, Yaw90, FVector(1, 0, 0), FVector(0, 0, 1)},
		{Yaw90, Roll90, FVector(1, 0, 0), FVector(0, 1, 0)},
	};
	for (const FCase& Case : Cases)
	{
		const FQuat Product = Case.A * Case.B;
		EXPECT_TRUE(VectorsNear(Product.RotateVector(Case.V), Case.Expected));
		EXPECT_TRUE(VectorsNear(Product.RotateVector(Case.V), Case.A.RotateVector(Case.B.RotateVector(Case.V))));
		EXPECT_TRUE(VectorsNear(Product * Case.V, Case.Expected));
	}
	FQuat Accumulated = Yaw90;
	Accumulated *= Roll90;
	EXPECT_EQ(Accumulated, Yaw90 * Roll90);
}

TEST(MathQuatTest, HamiltonProductComponents)
{
	const FQuat A(0.1, -0.2, 0.3, 0.9), B(-0.4, 0.5, 0.2, 0.7);
	const FQuat P = A * B;
	EXPECT_EQ(P.X, A.W * B.X + A.X * B.W + A.Y * B.Z - A.Z * B.Y);
	EXPECT_EQ(P.Y, A.W * B.Y - A.X * B.Z + A.Y * B.W + A.Z * B.X);
	EXPECT_EQ(P.Z, A.W * B.Z + A.X * B.Y - A.Y * B.X + A.Z * B.W);
	EXPECT_EQ(P.W, A.W * B.W - A.X * B.X - A.Y * B.Y - A.Z * B.Z);
}

TEST(MathQuatTest, InverseIsTheConjugate)
{
	const FQuat Q = FRotator(10, 20, 30).Quaternion();
	EXPECT_EQ(Q.Inverse(), FQuat(-Q.X, -Q.Y, -Q.Z, Q.W));
	EXPECT_TRUE(SameRotation(Q * Q.Inverse(), FQuat::Identity));
	const FVector V(1, 2, 3);
	EXPECT_TRUE(VectorsNear(Q.UnrotateVector(Q.RotateVector(V)), V));
	EXPECT_TRUE(VectorsNear(Q.Inverse().RotateVector(V), Q.UnrotateVector(V)));
	// The conjugate of a non-unit quaternion is not its inverse.
	const FQuat Scaled = Q * 2.0;
	EXPECT_EQ(Scaled.Inverse(), FQuat(-Scaled.X, -Scaled.Y, -Scaled.Z, Scaled.W));
}

TEST(MathQuatTest, FindBetweenNormals)
{
	const double S = UE_DOUBLE_INV_SQRT_2;
	struct FCase
	{
		const char* Name;
		FVector A, B;
		FQuat Expected;
	};
	const FCase Cases[] = {
		{"same", FVector(1, 0, 0), FVector(1, 0, 0), FQuat::Identity},
		{"X to Y", FVector(1, 0, 0), FVector(0, 1, 0), FQuat(0, 0, S, S)},
		{"Z to X", FVector(0, 0, 1), FVector(1, 0, 0), FQuat(0, S, 0, S)},
		// Opposite: |A.X| strictly largest -> axis A x (+Y).
		{"opposite X", FVector(1, 0, 0), FVector(-1, 0, 0), FQuat(0, 0, 1, 0)},
		{"opposite -X", FVector(-1, 0, 0), FVector(1, 0, 0), FQuat(0, 0, -1, 0)},
		// Otherwise axis A x (-X).
		{"opposite Y", FVector(0, 1, 0), FVector(0, -1, 0), FQuat(0, 0, 1, 0)},
		{"opposite Z", FVector(0, 0, 1), FVector(0, 0, -1), FQuat(0, -1, 0, 0)},
		{"opposite tie XY", FVector(S, S, 0), FVector(-S, -S, 0), FQuat(0, 0, 1, 0)},
		{"opposite tie XZ", FVector(S, 0, S), FVector(-S, 0, -S), FQuat(0, -1, 0, 0)},
		// A zero input gives the identity.
		{"zero A", FVector::ZeroVector, FVector(0, 1, 0), FQuat::Identity},
		{"zero B", FVector(0, 1, 0), FVector::ZeroVector, FQuat::Identity},
		{"both zero", FVector::ZeroVector, FVector::ZeroVector, FQuat::Identity},
	};
	for (const FCase& Case : Cases)
	{
		const FQuat Q = FQuat::FindBetweenNormals(Case.A, Case.B);
		EXPECT_NEAR(Q.X, Case.Expected.X, 1e-12) << Case.Name;
		EXPECT_NEAR(Q.Y, Case.Expected.Y, 1e-12) << Case.Name;
		EXPECT_NEAR(Q.Z, Case.Expected.Z, 1e-12) << Case.Name;
		EXPECT_NEAR(Q.W, Case.Expected.W, 1e-12) << Case.Name;
		EXPECT_GE(Q.W, 0.0) << Case.Name;
		if (!Case.A.IsZero() && !Case.B.IsZero())
		{
			EXPECT_TRUE(VectorsNear(Q.RotateVector(Case.A), Case.B)) << Case.Name;
		}
	}
	// Nearly opposite, just past the 1e-6 threshold, still uses the cross product.
	const FVector A(1, 0, 0);
	const FVector B = FVector(-1, 1e-2, 0).GetSafeNormal();
	const FQuat Q = FQuat::FindBetweenNormals(A, B);
	EXPECT_TRUE(VectorsNear(Q.RotateVector(A), B));
	EXPECT_NEAR(2.0 * std::acos(Q.W), std::acos(A | B), 1e-9);
}

TEST(MathQuatTest, FindBetweenVectorsScalesTheThreshold)
{
	const FQuat Q = FQuat::FindBetweenVectors(FVector(10, 0, 0), FVector(0, 0, 0.5));
	EXPECT_TRUE(VectorsNear(Q.RotateVector(FVector(1, 0, 0)), FVector(0, 0, 1)));
	EXPECT_TRUE(SameRotation(FQuat::FindBetween(FVector(3, 0, 0), FVector(-2, 0, 0)), FQuat(0, 0, 1, 0)));
}

TEST(MathQuatTest, NormalizeBelowToleranceGivesIdentity)
{
	struct FCase
	{
		FQuat Q;
		FQuat Expected;
	};
	const FCase Cases[] = {
		{FQuat(0, 0, 0, 2), FQuat::Identity},
		{FQuat(0, 3, 0, 4), FQuat(0, 0.6000000000000001, 0, 0.8)},
		{FQuat(1e-5, 0, 0, 0), FQuat::Identity},
		{FQuat(0, 0, 0, 0), FQuat::Identity},
		{FQuat(-1e-4, 0, 0, 0), FQuat(-1, 0, 0, 0)}, // squared size 1e-8 is not below the float 1e-8
	};
	for (const FCase& Case : Cases)
	{
		EXPECT_EQ(Case.Q.GetNormalized(UE_SMALL_NUMBER), Case.Expected) << QVMathTest::Describe(Case.Q);
	}
	EXPECT_TRUE(FQuat(0, 0, 0, 1.004).IsNormalized());
	EXPECT_FALSE(FQuat(0, 0, 0, 1.01).IsNormalized());
}

TEST(MathQuatTest, GetTwistAngleSignAndRange)
{
	// Positive twist about +Z turns X toward Y (positive yaw).
	struct FCase
	{
		FQuat Q;
		FVector Axis;
		double Expected;
	};
	const double Deg = UE_DOUBLE_PI / 180.0;
	const FCase Cases[] = {
		{FQuat(FVector(0, 0, 1), 30 * Deg), FVector(0, 0, 1), 30 * Deg},
		{FQuat(FVector(0, 0, 1), -30 * Deg), FVector(0, 0, 1), -30 * Deg},
		{FRotator(0, 45, 0).Quaternion(), FVector::UpVector, 45 * Deg},
		{FQuat(FVector(0, 0, 1), 30 * Deg), FVector(0, 0, -1), -30 * Deg},
		// q and -q give the same angle (unwound to [-pi, pi]).
		{FQuat(FVector(0, 0, 1), 30 * Deg) * -1.0, FVector(0, 0, 1), 30 * Deg},
		{FQuat(FVector(0, 0, 1), 200 * Deg), FVector(0, 0, 1), -160 * Deg},
		// A pure swing has no twist.
		{FQuat(FVector(1, 0, 0), 40 * Deg), FVector(0, 0, 1), 0},
		// Swing after twist: the twist part survives.
		{FQuat(FVector(1, 0, 0), 20 * Deg) * FQuat(FVector(0, 0, 1), 50 * Deg), FVector(0, 0, 1), 50 * Deg},
	};
	for (const FCase& Case : Cases)
	{
		// Unwinding subtracts the float 2 pi, 1.7e-7 above the true one.
		EXPECT_NEAR(Case.Q.GetTwistAngle(Case.Axis), Case.Expected, 1e-6) << QVMathTest::Describe(Case.Q);
	}
	const FQuat Q = FQuat(FVector(0, 0, 1), 0.3);
	EXPECT_EQ(Q.GetTwistAngle(FVector::UpVector), FMath::UnwindRadians(2.0 * std::atan2(Q.Z, Q.W)));
}

TEST(MathQuatTest, SwingTwistDecompositionRecomposes)
{
	const FQuat Q = FRotator(25, 60, -15).Quaternion();
	FQuat Swing, Twist;
	Q.ToSwingTwist(FVector::UpVector, Swing, Twist);
	EXPECT_TRUE(SameRotation(Swing * Twist, Q));
	EXPECT_NEAR(Twist.X, 0.0, 1e-12);
	EXPECT_NEAR(Twist.Y, 0.0, 1e-12);
	EXPECT_NEAR(Swing.GetTwistAngle(FVector::UpVector), 0.0, 1e-9);
}

TEST(MathQuatTest, MatrixConversionRoundTripsThroughEveryBranch)
{
	// Trace positive, and each diagonal element the largest.
	const FQuat Cases[] = {
		FRotator(10, 20, 30).Quaternion(),
		FQuat(FVector(1, 0, 0), 3.0),
		FQuat(FVector(0, 1, 0), 3.0),
		FQuat(FVector(0, 0, 1), 3.0),
		FQuat(FVector(1, 1, 1).GetSafeNormal(), 2.5),
		FQuat(0, 0, 0, 1),
		FQuat(0, 0, 1, 0),
	};
	for (const FQuat& Q : Cases)
	{
		const FMatrix M = Q.ToMatrix();
		const FQuat Back(M);
		EXPECT_TRUE(SameRotation(Back, Q, 1e-12)) << QVMathTest::Describe(Q);
		EXPECT_TRUE(SameRotation(M.ToQuat(), Q, 1e-12));
		EXPECT_TRUE(VectorsNear(M.TransformVector(FVector(1, 2, 3)), Q.RotateVector(FVector(1, 2, 3))));
	}
	// The trace branch keeps W positive.
	EXPECT_GT(FQuat(FRotator(10, 20, 30).Quaternion().ToMatrix()).W, 0.0);
}

TEST(MathQuatTest, MatrixConversionWithAZeroAxisIsIdentity)
{
	FMatrix M = FRotator(10, 20, 30).Quaternion().ToMatrix();
	M.SetAxis(1, FVector(9e-5, -9e-5, 0)); // every component within the float 1e-4
	EXPECT_EQ(FQuat(M), FQuat::Identity);
	M.SetAxis(1, FVector(2e-4, 0, 0));
	EXPECT_NE(FQuat(M), FQuat::Identity);
	// Scale is not removed: a uniformly scaled matrix gives a longer quaternion.
	const FMatrix Scaled = FQuat::Identity.ToMatrix() * 4.0;
	FMatrix Affine = Scaled;
	Affine.M[3][3] = 1;
	EXPECT_NEAR(FQuat(Affine).W, std::sqrt(13.0) / 2.0, 1e-12);
}

TEST(MathQuatTest, AxisAngleAndAngles)
{
	const FQuat Q(FVector(0, 1, 0), 1.2);
	EXPECT_NEAR(Q.GetAngle(), 1.2, 1e-12);
	EXPECT_TRUE(VectorsNear(Q.GetRotationAxis(), FVector(0, 1, 0)));
	EXPECT_EQ(FQuat::Identity.GetRotationAxis(), FVector(1, 0, 0));
	FVector Axis;
	double Angle;
	Q.ToAxisAndAngle(Axis, Angle);
	EXPECT_NEAR(Angle, 1.2, 1e-12);
	EXPECT_NEAR(FQuat::Identity.AngularDistance(Q), 1.2, 1e-7);
	EXPECT_TRUE(VectorsNear(Q.ToRotationVector(), FVector(0, 1.2, 0)));
	EXPECT_TRUE(SameRotation(FQuat::MakeFromRotationVector(FVector(0, 1.2, 0)), Q));
	EXPECT_TRUE(VectorsNear(Yaw90.GetForwardVector(), FVector(0, 1, 0)));
	EXPECT_TRUE(VectorsNear(Yaw90.GetRightVector(), FVector(-1, 0, 0)));
	EXPECT_TRUE(VectorsNear(Roll90.GetUpVector(), FVector(0, -1, 0)));
	EXPECT_TRUE(VectorsNear(PitchAxis90.GetAxisX(), FVector(0, 0, -1)));
}

TEST(MathQuatTest, EqualsAcceptsTheNegatedQuaternion)
{
	const FQuat Q = FRotator(5, 10, 15).Quaternion();
	const FQuat Negated(-Q.X, -Q.Y, -Q.Z, -Q.W);
	EXPECT_TRUE(Q.Equals(Negated));
	EXPECT_FALSE(Q == Negated);
	EXPECT_TRUE(FQuat(0, 0, 0, -1).IsIdentity());
	EXPECT_FALSE(FQuat(0, 0, 1e-7, 1).IsIdentity());
	FQuat Flipped = Negated;
	Flipped.EnforceShortestArcWith(Q);
	EXPECT_EQ(Flipped, Q);
	EXPECT_EQ(Q | Q, Q.SizeSquared());
}

TEST(MathQuatTest, Interpolation)
{
	const FQuat A = FQuat::Identity;
	const FQuat B(FVector(0, 0, 1), 1.0);
	EXPECT_TRUE(SameRotation(FQuat::Slerp(A, B, 0.5), FQuat(FVector(0, 0, 1), 0.5)));
	EXPECT_TRUE(SameRotation(FQuat::Slerp(A, B * -1.0, 0.5), FQuat(FVector(0, 0, 1), 0.5)));
	EXPECT_TRUE(SameRotation(FQuat::Slerp(A, B, 0.0), A));
	EXPECT_TRUE(SameRotation(FQuat::FastLerp(A, B * -1.0, 0.5).GetNormalized(), FQuat(FVector(0, 0, 1), 0.5)));
	EXPECT_TRUE(SameRotation(FQuat::SlerpFullPath(A, B, 0.25), FQuat(FVector(0, 0, 1), 0.25)));
}

TEST(MathQuatTest, TextForm)
{
	EXPECT_EQ(FQuat::Identity.ToString(), FString(TEXT("X=0.000000000 Y=0.000000000 Z=0.000000000 W=1.000000000")));
	FQuat Parsed;
	EXPECT_TRUE(Parsed.InitFromString(FQuat(0.5, -0.5, 0.5, 0.5).ToString()));
	EXPECT_EQ(Parsed, FQuat(0.5, -0.5, 0.5, 0.5));
}
} // namespace
