// TVector, TVector2 and TVector4: normalisation rules, tolerances, conventions and text forms.
#include "Math/UnrealMath.h"
#include "MathTestSupport.h"

#include <gtest/gtest.h>

#include <type_traits>

using QVMathTest::VectorsIdentical;
using QVMathTest::VectorsNear;

namespace
{
TEST(MathVectorTest, GetSafeNormalAndNormalizeDifferBelowAndAtTheTolerance)
{
	struct FCase
	{
		FVector V;
		double Tolerance;
		bool bSafeIsZero;     // GetSafeNormal returns ResultIfZero
		bool bNormalizeFails; // Normalize leaves the vector and returns false
	};
	const FVector Tiny(1e-5, 0, 0); // squared size 1e-10
	const FCase Cases[] = {
		{FVector(3, 4, 0), UE_SMALL_NUMBER, false, false},
		{Tiny, UE_SMALL_NUMBER, true, true},
		{FVector::ZeroVector, UE_SMALL_NUMBER, true, true},
		// Squared size exactly at the tolerance: GetSafeNormal tests "<", Normalize tests ">".
		{Tiny, Tiny.SizeSquared(), false, true},
		{FVector(1e-3, 0, 0), 1e-4, true, true},
	};
	for (const FCase& Case : Cases)
	{
		const FVector Fallback(7, 8, 9);
		const FVector Safe = Case.V.GetSafeNormal(Case.Tolerance, Fallback);
		if (Case.bSafeIsZero)
		{
			EXPECT_EQ(Safe, Fallback) << QVMathTest::Describe(Case.V);
		}
		else
		{
			EXPECT_NEAR(Safe.Size(), 1.0, 1e-12) << QVMathTest::Describe(Case.V);
		}
		FVector Normalized = Case.V;
		EXPECT_EQ(Normalized.Normalize(Case.Tolerance), !Case.bNormalizeFails) << QVMathTest::Describe(Case.V);
		if (Case.bNormalizeFails)
		{
			EXPECT_EQ(Normalized, Case.V);
		}
	}
	EXPECT_EQ(FVector(1e-5, 0, 0).GetSafeNormal(), FVector::ZeroVector);
}

TEST(MathVectorTest, GetSafeNormalMultipliesByTheReciprocalSquareRoot)
{
	// 3 * (1/5) is 0.6000000000000001 while 3 / 5 is 0.6: the engine multiplies.
	const FVector Normal = FVector(3, 4, 0).GetSafeNormal();
	EXPECT_TRUE(VectorsIdentical(Normal, FVector(3.0 * (1.0 / 5.0), 4.0 * (1.0 / 5.0), 0)));
	EXPECT_NE(Normal.X, 0.6);
	FVector InPlace(3, 4, 0);
	InPlace.Normalize();
	EXPECT_TRUE(VectorsIdentical(InPlace, Normal));
	EXPECT_TRUE(VectorsIdentical(FVector(3, 4, 0).GetUnsafeNormal(), Normal));
	// A vector already of unit length comes back unchanged.
	const FVector Unit(0, 0, -1);
	EXPECT_TRUE(VectorsIdentical(Unit.GetSafeNormal(), Unit));
}

TEST(MathVectorTest, ScalarDivisionMultipliesByTheReciprocal)
{
	const FVector V(5, 10, 7);
	EXPECT_TRUE(VectorsIdentical(V / 3.0, FVector(5.0 * (1.0 / 3.0), 10.0 * (1.0 / 3.0), 7.0 * (1.0 / 3.0))));
	EXPECT_NE((V / 3.0).X, 5.0 / 3.0);
	// Per-axis division divides.
	EXPECT_TRUE(VectorsIdentical(V / FVector(3, 3, 3), FVector(5.0 / 3.0, 10.0 / 3.0, 7.0 / 3.0)));
}

TEST(MathVectorTest, IsNearlyZeroTestsEveryComponentInclusive)
{
	struct FCase
	{
		FVector V;
		double Tolerance;
		bool bExpected;
	};
	const float K = UE_KINDA_SMALL_NUMBER;
	const FCase Cases[] = {
		{FVector(0, 0, 0), K, true},
		{FVector(K, -K, K), K, true},
		{FVector(0, 0, 1.1e-4), K, false},
		{FVector(-2e-4, 0, 0), K, false},
		{FVector(0.5, 0.5, 0.5), 0.5, true},
	};
	for (const FCase& Case : Cases)
	{
		EXPECT_EQ(Case.V.IsNearlyZero(Case.Tolerance), Case.bExpected) << QVMathTest::Describe(Case.V);
	}
	EXPECT_TRUE(FVector(5e-5, -5e-5, 0).IsNearlyZero());
	EXPECT_FALSE(FVector(5e-5, 0, 0).IsZero());
}

TEST(MathVectorTest, ProductsAndAxes)
{
	EXPECT_EQ(FVector::XAxisVector ^ FVector::YAxisVector, FVector::ZAxisVector);
	EXPECT_EQ(FVector::CrossProduct(FVector::YAxisVector, FVector::ZAxisVector), FVector::XAxisVector);
	EXPECT_EQ(FVector(1, 2, 3) | FVector(4, -5, 6), 12.0);
	EXPECT_EQ(FVector::DotProduct(FVector(1, 2, 3), FVector(1, 1, 1)), 6.0);
	EXPECT_EQ(FVector(1, 2, 3) * FVector(2, 3, 4), FVector(2, 6, 12));
	EXPECT_EQ(2.0 * FVector(1, 2, 3), FVector(2, 4, 6));
	EXPECT_EQ(FVector(1, 2, 3) * 2.f, FVector(2, 4, 6));
	EXPECT_EQ(-FVector(1, -2, 3), FVector(-1, 2, -3));
	EXPECT_EQ(FVector::ForwardVector, FVector(1, 0, 0));
	EXPECT_EQ(FVector::RightVector, FVector(0, 1, 0));
	EXPECT_EQ(FVector::UpVector, FVector(0, 0, 1));
	EXPECT_EQ(FVector::BackwardVector, FVector(-1, 0, 0));
	EXPECT_EQ(FVector::LeftVector, FVector(0, -1, 0));
	EXPECT_EQ(FVector::DownVector, FVector(0, 0, -1));
	EXPECT_EQ(FVector::OneVector, FVector(1));
	EXPECT_EQ(FVector(ForceInit), FVector::ZeroVector);
	FVector V(1, 2, 3);
	V[1] = 5;
	EXPECT_EQ(V.Component(1), 5.0);
	EXPECT_EQ(V[2], 3.0);
}

TEST(MathVectorTest, SizesAndDistances)
{
	const FVector A(1, 2, 2), B(4, 6, 2);
	EXPECT_EQ(A.Size(), 3.0);
	EXPECT_EQ(A.SizeSquared(), 9.0);
	EXPECT_EQ(FVector(3, 4, 12).Size2D(), 5.0);
	EXPECT_EQ(FVector(3, 4, 12).SizeSquared2D(), 25.0);
	EXPECT_EQ(FVector::Dist(A, B), 5.0);
	EXPECT_EQ(FVector::Distance(A, B), 5.0);
	EXPECT_EQ(FVector::DistSquared(A, B), 25.0);
	EXPECT_EQ(FVector::Dist2D(FVector(0, 0, 5), FVector(3, 4, -5)), 5.0);
	EXPECT_EQ(FVector(-7, 3, 5).GetAbsMax(), 7.0);
	EXPECT_EQ(FVector(-7, 3, 5).GetMax(), 5.0);
	EXPECT_EQ(FVector(-7, 3, 5).GetMin(), -7.0);
	EXPECT_EQ(FVector(-7, 3, -5).GetAbs(), FVector(7, 3, 5));
	EXPECT_EQ(FVector(-0.0, 2, -3).GetSignVector(), FVector(1, 1, -1));
	EXPECT_TRUE(FVector(0, 0.995, 0).IsNormalized());
	EXPECT_FALSE(FVector(0, 0.99, 0).IsNormalized());
}

TEST(MathVectorTest, ClampingAndProjection)
{
	EXPECT_TRUE(VectorsNear(FVector(6, 8, 0).GetClampedToMaxSize(5), FVector(3, 4, 0)));
	EXPECT_EQ(FVector(1, 1, 0).GetClampedToMaxSize(5), FVector(1, 1, 0));
	EXPECT_EQ(FVector(1, 1, 0).GetClampedToMaxSize(5e-5), FVector::ZeroVector);
	EXPECT_TRUE(VectorsNear(FVector(0.3, 0.4, 0).GetClampedToSize(1, 2), FVector(0.6, 0.8, 0)));
	EXPECT_EQ(FVector::ZeroVector.GetClampedToSize(1, 2), FVector::ZeroVector);
	EXPECT_EQ(FVector(5, -5, 0.5).BoundToCube(1), FVector(1, -1, 0.5));
	EXPECT_TRUE(VectorsNear(FVector(2, 3, 4).ProjectOnTo(FVector(0, 0, 2)), FVector(0, 0, 4)));
	EXPECT_TRUE(VectorsNear(FVector(2, 3, 4).ProjectOnToNormal(FVector(1, 0, 0)), FVector(2, 0, 0)));
	EXPECT_TRUE(VectorsNear(FVector::VectorPlaneProject(FVector(2, 3, 4), FVector(0, 0, 1)), FVector(2, 3, 0)));
	EXPECT_TRUE(VectorsNear(FVector::PointPlaneProject(FVector(2, 3, 4), FVector(0, 0, 1), FVector(0, 0, 1)), FVector(2, 3, 1)));
	EXPECT_TRUE(VectorsNear(FVector(1, 2, -3).MirrorByVector(FVector(0, 0, 1)), FVector(1, 2, 3)));
	EXPECT_TRUE(VectorsNear(FVector(1, 2, -3).MirrorByPlane(FPlane(FVector(0, 0, 1), 0.0)), FVector(1, 2, 3)));
	EXPECT_TRUE(VectorsNear(FVector(1, 1, 0).GetSafeNormal2D(), FVector(UE_DOUBLE_INV_SQRT_2, UE_DOUBLE_INV_SQRT_2, 0)));
	EXPECT_EQ(FVector(0, 0, 3).GetSafeNormal2D(), FVector::ZeroVector);
	EXPECT_DOUBLE_EQ(FVector(1, 0, 5).CosineAngle2D(FVector(0, 2, -1)), 0.0);
}

TEST(MathVectorTest, OrientationConventions)
{
	// Yaw turns X toward Y, pitch raises X toward Z.
	struct FCase
	{
		FVector Direction;
		double Pitch, Yaw;
	};
	const FCase Cases[] = {
		{FVector(1, 0, 0), 0, 0},
		{FVector(0, 1, 0), 0, 90},
		{FVector(-1, 0, 0), 0, 180},
		{FVector(0, -1, 0), 0, -90},
		{FVector(1, 0, 1), 45, 0},
		{FVector(0, 0, -1), -90, 0},
	};
	for (const FCase& Case : Cases)
	{
		const FRotator R = Case.Direction.Rotation();
		EXPECT_NEAR(R.Pitch, Case.Pitch, 1e-9) << QVMathTest::Describe(Case.Direction);
		EXPECT_NEAR(R.Yaw, Case.Yaw, 1e-9) << QVMathTest::Describe(Case.Direction);
		EXPECT_EQ(R.Roll, 0.0);
		EXPECT_TRUE(VectorsNear(Case.Direction.ToOrientationQuat().GetForwardVector(), Case.Direction.GetSafeNormal()));
		EXPECT_TRUE(QVMathTest::SameRotation(Case.Direction.ToOrientationQuat(), R.Quaternion()));
	}
	// Right-handed about the axis: +90 about Z takes X to Y.
	EXPECT_TRUE(VectorsNear(FVector(1, 0, 0).RotateAngleAxis(90, FVector(0, 0, 1)), FVector(0, 1, 0)));
	EXPECT_TRUE(VectorsNear(FVector(0, 1, 0).RotateAngleAxis(90, FVector(1, 0, 0)), FVector(0, 0, 1)));
}

TEST(MathVectorTest, FloatAndDoubleVectorsConvertOnlyExplicitly)
{
	static_assert(!std::is_convertible_v<FVector3f, FVector3d>);
	static_assert(!std::is_convertible_v<FVector3d, FVector3f>);
	static_assert(std::is_constructible_v<FVector3f, FVector3d>);
	static_assert(std::is_same_v<FVector, UE::Math::TVector<double>>);
	static_assert(std::is_trivially_copyable_v<FVector>);
	const FVector3f F(FVector(0.1, 2, 3));
	EXPECT_EQ(F.X, 0.1f);
	EXPECT_EQ(FVector(F).X, (double)0.1f);
	EXPECT_TRUE(FVector(1, 2, 3).ContainsNaN() == false);
	EXPECT_TRUE(FVector(1, std::numeric_limits<double>::infinity(), 3).ContainsNaN());
}

TEST(MathVectorTest, TextForms)
{
	EXPECT_EQ(FVector(1, -2.5, 1000.125).ToString(), FString(TEXT("X=1.000 Y=-2.500 Z=1000.125")));
	FVector Parsed;
	EXPECT_TRUE(Parsed.InitFromString(TEXT("X=1.5 Y=-2 Z=3e2")));
	EXPECT_EQ(Parsed, FVector(1.5, -2, 300));
	EXPECT_TRUE(Parsed.InitFromString(FVector(4, 5, 6).ToString()));
	EXPECT_EQ(Parsed, FVector(4, 5, 6));
	// The struct text of config files.
	EXPECT_TRUE(Parsed.InitFromString(TEXT("(X=0.000000,Y=-1.000000,Z=0.000000)")));
	EXPECT_EQ(Parsed, FVector(0, -1, 0));
	EXPECT_FALSE(Parsed.InitFromString(TEXT("X=1 Y=2")));
	EXPECT_EQ(Parsed, FVector::ZeroVector);
	EXPECT_EQ(FVector2D(1, 2).ToString(), FString(TEXT("X=1.000 Y=2.000")));
	EXPECT_EQ(FVector4(1, 2, 3, 4).ToString(), FString(TEXT("X=1.000 Y=2.000 Z=3.000 W=4.000")));
}

TEST(MathVectorTest, Vector2DAndVector4)
{
	EXPECT_EQ(FVector2D(3, 4).Size(), 5.0);
	EXPECT_EQ(FVector2D(1, 0) ^ FVector2D(0, 1), 1.0);
	EXPECT_TRUE(FVector2D(1, 0).GetRotated(90).Equals(FVector2D(0, 1), 1e-12));
	FVector2D Tiny(1e-5, 0);
	Tiny.Normalize();
	EXPECT_EQ(Tiny, FVector2D(0, 0));
	EXPECT_EQ(FVector2D(FVector(1, 2, 3)), FVector2D(1, 2));
	EXPECT_EQ(FVector(FVector2D(1, 2), 3), FVector(1, 2, 3));

	const FVector4 Point(FVector(1, 2, 3));
	EXPECT_EQ(Point.W, 1.0);
	EXPECT_EQ(FVector4().W, 1.0);
	EXPECT_EQ(FVector(FVector4(1, 2, 3, 4)), FVector(1, 2, 3));
	EXPECT_EQ(Dot3(FVector4(1, 2, 3, 4), FVector4(1, 1, 1, 1)), 6.0);
	EXPECT_EQ(Dot4(FVector4(1, 2, 3, 4), FVector4(1, 1, 1, 1)), 10.0);
	EXPECT_EQ(FVector4(3, 0, 4, 9).GetSafeNormal(), FVector4(0.6000000000000001, 0, 0.8, 0));
	EXPECT_EQ(FIntPoint(3, 4) + FIntPoint(1, 1), FIntPoint(4, 5));
	EXPECT_EQ(FIntPoint(3, 4).ToString(), FString(TEXT("X=3 Y=4")));
	EXPECT_EQ(FIntVector(1, 2, 3) * 2, FIntVector(2, 4, 6));
	EXPECT_EQ(FIntVector(1, -2, 3).ToString(), FString(TEXT("X=1 Y=-2 Z=3")));
}
} // namespace
