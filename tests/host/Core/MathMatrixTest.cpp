// TMatrix and the matrix builders: row vectors, product order, inverse, scale and bases.
#include "Math/UnrealMath.h"
#include "MathTestSupport.h"

#include <gtest/gtest.h>

using QVMathTest::SameRotation;
using QVMathTest::VectorsNear;

namespace
{
FMatrix TestMatrix()
{
	return FTransform(FRotator(20, 40, -10).Quaternion(), FVector(5, -6, 7), FVector(1.5, 2, 0.5)).ToMatrixWithScale();
}

TEST(MathMatrixTest, RowVectorsWithTranslationInTheLastRow)
{
	const FMatrix M(FVector(0, 1, 0), FVector(-1, 0, 0), FVector(0, 0, 1), FVector(10, 20, 30));
	EXPECT_EQ(M.M[3][0], 10.0);
	EXPECT_EQ(M.M[0][3], 0.0);
	EXPECT_EQ(M.M[3][3], 1.0);
	EXPECT_EQ(FVector(M.TransformPosition(FVector(1, 0, 0))), FVector(10, 21, 30));
	EXPECT_EQ(FVector(M.TransformVector(FVector(1, 0, 0))), FVector(0, 1, 0));
	EXPECT_EQ(M.TransformFVector4(FVector4(0, 1, 0, 0)), FVector4(-1, 0, 0, 0));
	EXPECT_EQ(M.GetOrigin(), FVector(10, 20, 30));
	EXPECT_EQ(M.GetScaledAxis(EAxis::Y), FVector(-1, 0, 0));
	EXPECT_EQ(M.GetColumn(0), FVector(0, -1, 0));
	EXPECT_TRUE(VectorsNear(M.InverseTransformPosition(FVector(10, 21, 30)), FVector(1, 0, 0)));
}

TEST(MathMatrixTest, ProductAppliesTheLeftOperandFirst)
{
	const FMatrix Rotate = FRotationMatrix(FRotator(0, 90, 0));
	const FMatrix Move = FTranslationMatrix(FVector(5, 0, 0));
	const FVector P(1, 0, 0);
	// Rotate, then move: (0, 1, 0) + (5, 0, 0).
	EXPECT_TRUE(VectorsNear(FVector((Rotate * Move).TransformPosition(P)), FVector(5, 1, 0)));
	// Move, then rotate: (6, 0, 0) turned to (0, 6, 0).
	EXPECT_TRUE(VectorsNear(FVector((Move * Rotate).TransformPosition(P)), FVector(0, 6, 0)));
	const FMatrix A = TestMatrix();
	const FMatrix B = FRotationTranslationMatrix(FRotator(5, -70, 30), FVector(1, 2, 3));
	EXPECT_TRUE(VectorsNear(FVector((A * B).TransformPosition(P)), FVector(B.TransformPosition(FVector(A.TransformPosition(P))))));
	FMatrix C = A;
	C *= B;
	EXPECT_EQ(C, A * B);
}

TEST(MathMatrixTest, InverseAndDeterminant)
{
	const FMatrix M = TestMatrix();
	EXPECT_TRUE((M * M.Inverse()).Equals(FMatrix::Identity, 1e-12));
	EXPECT_TRUE((M.InverseFast() * M).Equals(FMatrix::Identity, 1e-12));
	EXPECT_NEAR(M.Determinant(), 1.5 * 2 * 0.5, 1e-12);
	EXPECT_NEAR(M.RotDeterminant(), 1.5, 1e-12);
	EXPECT_EQ(FMatrix::Identity.Determinant(), 1.0);
	EXPECT_EQ(FScaleMatrix(FVector(-1, 1, 1)).Determinant(), -1.0);
	// Singular and zero-scale matrices invert to the identity.
	EXPECT_EQ(FScaleMatrix(FVector(0, 0, 0)).Inverse(), FMatrix::Identity);
	EXPECT_EQ(FScaleMatrix(FVector(1, 0, 1)).Inverse(), FMatrix::Identity);
	EXPECT_TRUE(M.GetTransposed().GetTransposed() == M);
	EXPECT_EQ(M.GetTransposed().M[1][2], M.M[2][1]);
}

TEST(MathMatrixTest, ScaleExtraction)
{
	FMatrix M = TestMatrix();
	EXPECT_TRUE(VectorsNear(M.GetScaleVector(), FVector(1.5, 2, 0.5)));
	EXPECT_NEAR(M.GetMaximumAxisScale(), 2.0, 1e-12);
	FMatrix Unscaled = M.GetMatrixWithoutScale();
	EXPECT_TRUE(VectorsNear(Unscaled.GetScaleVector(), FVector(1, 1, 1)));
	EXPECT_EQ(Unscaled.GetOrigin(), M.GetOrigin());
	EXPECT_TRUE(VectorsNear(M.ExtractScaling(), FVector(1.5, 2, 0.5)));
	EXPECT_TRUE(M.Equals(Unscaled, 1e-12));
	// A zero axis reports 0 and is left untouched by RemoveScaling.
	FMatrix Flat = FScaleMatrix(FVector(2, 0, 3));
	EXPECT_EQ(Flat.GetScaleVector(), FVector(2, 0, 3));
	Flat.RemoveScaling();
	EXPECT_EQ(Flat.GetScaleVector(), FVector(1, 0, 1));
	EXPECT_EQ(FMatrix::Identity.ApplyScale(3).GetScaleVector(), FVector(3, 3, 3));
	EXPECT_EQ(FMatrix::Identity.ConcatTranslation(FVector(1, 2, 3)).GetOrigin(), FVector(1, 2, 3));
	EXPECT_EQ(TestMatrix().RemoveTranslation().GetOrigin(), FVector::ZeroVector);
}

TEST(MathMatrixTest, QuaternionAndRotatorOfARotationMatrix)
{
	const FRotator R(30, -50, 70);
	const FMatrix M = FRotationMatrix::Make(R);
	EXPECT_TRUE(SameRotation(M.ToQuat(), R.Quaternion(), 1e-12));
	EXPECT_TRUE(M.Rotator().Equals(R, 1e-9));
	EXPECT_TRUE(FQuatRotationMatrix(R.Quaternion()).Equals(M, 1e-12));
	EXPECT_TRUE(FRotationMatrix::Make(R.Quaternion()).Equals(M, 1e-12));
	EXPECT_TRUE(FQuatRotationTranslationMatrix(R.Quaternion(), FVector(1, 2, 3)).Equals(FRotationTranslationMatrix(R, FVector(1, 2, 3)), 1e-12));
}

TEST(MathMatrixTest, BasesFromAxes)
{
	const FVector X = FVector(1, 2, 0.5).GetSafeNormal();
	const FVector Z = FVector(0.2, -0.1, 1);
	struct FCase
	{
		const char* Name;
		FMatrix M;
		EAxis::Type Exact;
		FVector ExactAxis;
	};
	const FCase Cases[] = {
		{"X", FRotationMatrix::MakeFromX(X), EAxis::X, X},
		{"Y", FRotationMatrix::MakeFromY(X), EAxis::Y, X},
		{"Z", FRotationMatrix::MakeFromZ(X), EAxis::Z, X},
		{"XZ", FRotationMatrix::MakeFromXZ(X, Z), EAxis::X, X},
		{"XY", FRotationMatrix::MakeFromXY(X, Z), EAxis::X, X},
		{"ZX", FRotationMatrix::MakeFromZX(Z, X), EAxis::Z, Z.GetSafeNormal()},
		{"YZ", FRotationMatrix::MakeFromYZ(X, Z), EAxis::Y, X},
		{"ZY", FRotationMatrix::MakeFromZY(Z, X), EAxis::Z, Z.GetSafeNormal()},
		{"YX", FRotationMatrix::MakeFromYX(X, Z), EAxis::Y, X},
		{"X vertical", FRotationMatrix::MakeFromX(FVector(0, 0, 2)), EAxis::X, FVector(0, 0, 1)},
		{"XZ parallel", FRotationMatrix::MakeFromXZ(X, X * 3.0), EAxis::X, X},
	};
	for (const FCase& Case : Cases)
	{
		const FVector AX = Case.M.GetScaledAxis(EAxis::X), AY = Case.M.GetScaledAxis(EAxis::Y), AZ = Case.M.GetScaledAxis(EAxis::Z);
		EXPECT_TRUE(VectorsNear(Case.M.GetScaledAxis(Case.Exact), Case.ExactAxis)) << Case.Name;
		EXPECT_TRUE(VectorsNear(AX ^ AY, AZ)) << Case.Name;
		EXPECT_NEAR(AX | AY, 0.0, 1e-12) << Case.Name;
		EXPECT_NEAR(AY | AZ, 0.0, 1e-12) << Case.Name;
		EXPECT_NEAR(AZ.Size(), 1.0, 1e-12) << Case.Name;
	}
	// The second axis stays in the plane of the two given axes, on the same side.
	const FMatrix XZ = FRotationMatrix::MakeFromXZ(X, Z);
	EXPECT_NEAR(XZ.GetScaledAxis(EAxis::Y) | Z, 0.0, 1e-12);
	EXPECT_GT(XZ.GetScaledAxis(EAxis::Z) | Z, 0.0);
}
} // namespace
