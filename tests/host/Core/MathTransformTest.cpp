// TTransform: composition order and rule, inverse transforms with zero scale, relative
// transforms, negative scale through matrices.
#include "Math/UnrealMath.h"
#include "MathTestSupport.h"

#include <gtest/gtest.h>

#include <random>

using QVMathTest::SameRotation;
using QVMathTest::VectorsIdentical;
using QVMathTest::VectorsNear;

namespace
{
const FTransform Local(FRotator(10, 30, -20).Quaternion(), FVector(12, -3, 5), FVector(1, 1.5, 0.75));
const FTransform Parent(FRotator(-35, 80, 15).Quaternion(), FVector(-40, 22, 90), FVector(2, 2, 2));

TEST(MathTransformTest, PointsAreScaledThenRotatedThenTranslated)
{
	const FTransform T(FRotator(0, 90, 0), FVector(10, 0, 0), FVector(2, 3, 4));
	EXPECT_TRUE(VectorsNear(T.TransformPosition(FVector(1, 1, 1)), FVector(10 - 3, 2, 4)));
	EXPECT_TRUE(VectorsNear(T.TransformVector(FVector(1, 1, 1)), FVector(-3, 2, 4)));
	EXPECT_TRUE(VectorsNear(T.TransformPositionNoScale(FVector(1, 1, 1)), FVector(9, 1, 1)));
	EXPECT_TRUE(VectorsNear(T.TransformVectorNoScale(FVector(1, 0, 0)), FVector(0, 1, 0)));
	const FVector P(3, -7, 2);
	EXPECT_TRUE(VectorsIdentical(Local.TransformPosition(P), Local.GetRotation().RotateVector(Local.GetScale3D() * P) + Local.GetTranslation()));
	EXPECT_TRUE(VectorsNear(Local.TransformPosition(P), FVector(Local.ToMatrixWithScale().TransformPosition(P))));
}

TEST(MathTransformTest, ProductAppliesTheLeftOperandFirst)
{
	// Component space of a bone = its local transform * the parent's component space.
	const FTransform ComponentSpace = Local * Parent;
	const FVector Points[] = {FVector(0, 0, 0), FVector(1, 0, 0), FVector(3, -7, 2)};
	for (const FVector& P : Points)
	{
		EXPECT_TRUE(VectorsNear(ComponentSpace.TransformPosition(P), Parent.TransformPosition(Local.TransformPosition(P)), 1e-9));
	}
	EXPECT_TRUE(VectorsNear(ComponentSpace.GetTranslation(), Parent.TransformPosition(Local.GetTranslation())));
	FTransform InPlace = Local;
	InPlace *= Parent;
	EXPECT_TRUE(InPlace.Equals(ComponentSpace, 0.0));
	const FTransform Rotated = Local * Parent.GetRotation();
	EXPECT_TRUE(VectorsNear(Rotated.TransformPosition(FVector(1, 2, 3)), Parent.GetRotation().RotateVector(Local.TransformPosition(FVector(1, 2, 3)))));
}

TEST(MathTransformTest, ProductRuleWithoutNegativeScale)
{
	// Rotation B.R * A.R, scale A.S * B.S, translation B.R (B.S * A.T) + B.T, bit for bit: the fixed pair, then random
	// ones (unnormalised rotations, zero scales among them), each also made in place over either operand.
	std::mt19937 Random(3);
	std::uniform_real_distribution<double> Value(-3.0, 3.0);
	std::uniform_real_distribution<double> ScaleValue(0.0, 3.0);
	const auto RandomTransform = [&](int Trial)
	{
		const FVector Scale(Trial % 11 == 0 ? 0.0 : ScaleValue(Random), ScaleValue(Random), ScaleValue(Random));
		return FTransform(FQuat(Value(Random), Value(Random), Value(Random), Value(Random)), FVector(Value(Random), Value(Random), Value(Random)) * 40.0, Scale);
	};
	for (int Trial = 0; Trial < 500; ++Trial)
	{
		const FTransform A = Trial == 0 ? Local : RandomTransform(Trial);
		const FTransform B = Trial == 0 ? Parent : RandomTransform(Trial + 1);
		const FQuat Rotation = B.GetRotation() * A.GetRotation();
		const FVector Scale = A.GetScale3D() * B.GetScale3D();
		const FVector Translation = B.GetRotation().RotateVector(B.GetScale3D() * A.GetTranslation()) + B.GetTranslation();
		FTransform OverA = A;
		OverA *= B;
		FTransform OverB = B;
		FTransform::Multiply(&OverB, &A, &OverB);
		for (const FTransform& Product : {A * B, OverA, OverB})
		{
			ASSERT_EQ(Product.GetRotation(), Rotation) << "trial " << Trial;
			ASSERT_TRUE(VectorsIdentical(Product.GetScale3D(), Scale)) << "trial " << Trial;
			ASSERT_TRUE(VectorsIdentical(Product.GetTranslation(), Translation)) << "trial " << Trial;
		}
	}
}

TEST(MathTransformTest, NegativeScaleGoesThroughTheMatrices)
{
	// Mirrored transforms whose scale the product can still represent (the right operand's
	// scale is uniform in size), so the result must match the matrix product exactly.
	const FTransform MirroredChild(FRotator(5, 15, 25).Quaternion(), FVector(1, 2, 3), FVector(-1, 2, 1));
	const FTransform MirroredParent(FRotator(-20, 60, 10).Quaternion(), FVector(4, -5, 6), FVector(-2, 2, 2));
	struct FCase
	{
		const char* Name;
		FTransform A, B;
	};
	const FCase Cases[] = {
		{"mirrored child", MirroredChild, Parent},
		{"mirrored parent", Local, MirroredParent},
		{"both mirrored", MirroredChild, MirroredParent},
	};
	for (const FCase& Case : Cases)
	{
		const FTransform Product = Case.A * Case.B;
		const FMatrix Expected = Case.A.ToMatrixWithScale() * Case.B.ToMatrixWithScale();
		EXPECT_TRUE(VectorsIdentical(Product.GetScale3D(), Case.A.GetScale3D() * Case.B.GetScale3D())) << Case.Name;
		EXPECT_TRUE(Product.IsRotationNormalized()) << Case.Name;
		EXPECT_TRUE(VectorsNear(Product.GetTranslation(), Expected.GetOrigin(), 1e-9)) << Case.Name;
		EXPECT_TRUE(Product.ToMatrixWithScale().Equals(Expected, 1e-9)) << Case.Name;
		const FVector P(3, -7, 2);
		EXPECT_TRUE(VectorsNear(Product.TransformPosition(P), Case.B.TransformPosition(Case.A.TransformPosition(P)), 1e-9)) << Case.Name;
	}
	// A mirrored parent: the quaternion rule alone would give another rotation.
	const FTransform Product = Local * MirroredParent;
	EXPECT_FALSE(SameRotation(Product.GetRotation(), MirroredParent.GetRotation() * Local.GetRotation(), 1e-6));
}

TEST(MathTransformTest, InverseTransformPositionUsesTheSafeScaleReciprocal)
{
	struct FCase
	{
		FVector Scale;
		FVector Expected;
	};
	// Rotation identity, translation (1, 1, 1), point (6, 1 + 5, 1 + 10).
	const FCase Cases[] = {
		{FVector(1, 1, 1), FVector(5, 5, 10)},
		{FVector(0, 1, 2), FVector(0, 5, 5)},
		// The tolerance is the float 1e-8 (9.99999994e-9): the double 1e-8 is above it.
		{FVector(5e-9, -5e-9, 1e-8), FVector(0, 0, 10 * (1.0 / 1e-8))},
		// 5 * (1/3), not 5 / 3: the reciprocal is multiplied.
		{FVector(3, 3, 3), FVector(5.0 * (1.0 / 3.0), 5.0 * (1.0 / 3.0), 10.0 * (1.0 / 3.0))},
	};
	for (const FCase& Case : Cases)
	{
		const FTransform T(FQuat::Identity, FVector(1, 1, 1), Case.Scale);
		EXPECT_TRUE(VectorsIdentical(T.InverseTransformPosition(FVector(6, 6, 11)), Case.Expected)) << QVMathTest::Describe(Case.Scale);
	}
	EXPECT_NE(FTransform(FQuat::Identity, FVector::ZeroVector, FVector(3)).InverseTransformPosition(FVector(5, 0, 0)).X, 5.0 / 3.0);
	EXPECT_EQ(FTransform::GetSafeScaleReciprocal(FVector(0, -4, 1e-9)), FVector(0, -0.25, 0));
	EXPECT_EQ(FTransform::GetSafeScaleReciprocal(FVector(0.5, 0.5, 0.5), 0.5), FVector(0, 0, 0));

	const FVector P(3, -7, 2);
	EXPECT_TRUE(VectorsNear(Local.InverseTransformPosition(Local.TransformPosition(P)), P, 1e-9));
	EXPECT_TRUE(VectorsNear(Local.InverseTransformVector(Local.TransformVector(P)), P, 1e-9));
	EXPECT_TRUE(VectorsNear(Local.InverseTransformPositionNoScale(Local.TransformPositionNoScale(P)), P, 1e-9));
	EXPECT_TRUE(VectorsNear(Local.InverseTransformVectorNoScale(Local.TransformVectorNoScale(P)), P, 1e-9));
}

TEST(MathTransformTest, RelativeTransformAndInverse)
{
	const FTransform ComponentSpace = Local * Parent;
	const FTransform Relative = ComponentSpace.GetRelativeTransform(Parent);
	EXPECT_TRUE(Relative.Equals(Local, 1e-9));
	FTransform InPlace = ComponentSpace;
	InPlace.SetToRelativeTransform(Parent);
	EXPECT_TRUE(InPlace.Equals(Local, 1e-9));
	EXPECT_TRUE(Parent.GetRelativeTransformReverse(ComponentSpace).GetRotation().Equals(
		ComponentSpace.GetRotation() * Parent.GetRotation().Inverse(), 1e-12));
	// Uniform scale inverts exactly.
	const FTransform Inverse = Parent.Inverse();
	const FVector P(4, 5, 6);
	EXPECT_TRUE(VectorsNear(Inverse.TransformPosition(Parent.TransformPosition(P)), P, 1e-9));
	EXPECT_TRUE((Parent * Inverse).Equals(FTransform::Identity, 1e-9));
	EXPECT_EQ(FTransform(FQuat::Identity, FVector(1, 2, 3), FVector(0, 2, 1)).Inverse().GetScale3D(), FVector(0, 0.5, 1));
	// A parent whose rotation is far from unit length gives the identity.
	const FTransform Bad(FQuat(0, 0, 0, 2), FVector(1, 2, 3), FVector(1));
	EXPECT_TRUE(Local.GetRelativeTransform(Bad).Equals(FTransform::Identity, 0.0));
}

TEST(MathTransformTest, RelativeTransformRuleBitForBit)
{
	// Scale S * SafeRecip(Other.S), rotation Other.R^-1 * R, translation Other.R^-1 (T - Other.T) * SafeRecip(Other.S),
	// bit for bit, over random pairs (zero scales among them; rotations near unit length, as the rule needs).
	std::mt19937 Random(7);
	std::uniform_real_distribution<double> Value(-3.0, 3.0);
	std::uniform_real_distribution<double> ScaleValue(0.0, 3.0);
	for (int Trial = 0; Trial < 500; ++Trial)
	{
		const auto RandomTransform = [&]
		{
			const FQuat Rotation = FQuat(Value(Random), Value(Random), Value(Random), Value(Random)).GetNormalized();
			const FVector Scale(Trial % 9 == 0 ? 0.0 : ScaleValue(Random), ScaleValue(Random), ScaleValue(Random));
			return FTransform(Rotation, FVector(Value(Random), Value(Random), Value(Random)) * 40.0, Scale);
		};
		const FTransform Child = RandomTransform();
		const FTransform Other = RandomTransform();
		const FTransform Relative = Child.GetRelativeTransform(Other);
		const FVector SafeRecip = FTransform::GetSafeScaleReciprocal(Other.GetScale3D(), UE_SMALL_NUMBER);
		const FQuat Inverse = Other.GetRotation().Inverse();
		ASSERT_EQ(Relative.GetRotation(), Inverse * Child.GetRotation()) << "trial " << Trial;
		ASSERT_TRUE(VectorsIdentical(Relative.GetScale3D(), Child.GetScale3D() * SafeRecip)) << "trial " << Trial;
		ASSERT_TRUE(VectorsIdentical(Relative.GetTranslation(), (Inverse * (Child.GetTranslation() - Other.GetTranslation())) * SafeRecip))
			<< "trial " << Trial;
	}
}

TEST(MathTransformTest, MatrixConversions)
{
	const FTransform FromMatrix(Local.ToMatrixWithScale());
	EXPECT_TRUE(FromMatrix.Equals(Local, 1e-9));
	// A mirroring matrix comes back with the mirror on X.
	const FMatrix Mirror = FScaleMatrix(FVector(1, -1, 1)) * FRotationTranslationMatrix(FRotator(0, 30, 0), FVector(1, 2, 3));
	const FTransform Mirrored(Mirror);
	EXPECT_TRUE(VectorsNear(Mirrored.GetScale3D(), FVector(-1, 1, 1)));
	EXPECT_TRUE(Mirrored.ToMatrixWithScale().Equals(Mirror, 1e-12));
	EXPECT_TRUE(Local.ToMatrixNoScale().Equals(FQuatRotationTranslationMatrix(Local.GetRotation(), Local.GetTranslation()), 1e-12));
	EXPECT_TRUE((Local.ToMatrixWithScale() * Local.ToInverseMatrixWithScale()).Equals(FMatrix::Identity, 1e-12));
	const FTransform FromAxes(FVector(0, 1, 0), FVector(-1, 0, 0), FVector(0, 0, 1), FVector(5, 6, 7));
	EXPECT_TRUE(SameRotation(FromAxes.GetRotation(), FRotator(0, 90, 0).Quaternion(), 1e-12));
	EXPECT_EQ(FromAxes.GetLocation(), FVector(5, 6, 7));
}

TEST(MathTransformTest, AccessorsAndBlending)
{
	FTransform T;
	EXPECT_TRUE(T.Equals(FTransform::Identity, 0.0));
	EXPECT_EQ(FTransform(FVector(1, 2, 3)).GetTranslation(), FVector(1, 2, 3));
	T.SetRotation(FRotator(0, 90, 0).Quaternion());
	T.SetTranslation(FVector(1, 2, 3));
	T.SetScale3D(FVector(2, -3, 1));
	EXPECT_EQ(T.GetMaximumAxisScale(), 3.0);
	EXPECT_EQ(T.GetMinimumAxisScale(), 1.0);
	EXPECT_TRUE(VectorsNear(T.GetUnitAxis(EAxis::X), FVector(0, 1, 0)));
	EXPECT_TRUE(VectorsNear(T.GetScaledAxis(EAxis::Y), FVector(3, 0, 0)));
	EXPECT_TRUE(T.Rotator().Equals(FRotator(0, 90, 0), 1e-9));
	EXPECT_TRUE(SameRotation(T.TransformRotation(FQuat(FVector(1, 0, 0), 0.5)), T.GetRotation() * FQuat(FVector(1, 0, 0), 0.5)));
	EXPECT_TRUE(SameRotation(T.InverseTransformRotation(T.GetRotation()), FQuat::Identity));
	T.SetIdentity();
	EXPECT_TRUE(T.Equals(FTransform::Identity, 0.0));
	EXPECT_FALSE(T.ContainsNaN());
	T.SetTranslation(FVector(0, std::numeric_limits<double>::quiet_NaN(), 0));
	EXPECT_TRUE(T.ContainsNaN());

	FTransform Blended;
	Blended.Blend(Local, Parent, 0.0f);
	EXPECT_TRUE(Blended.Equals(Local, 0.0));
	Blended.Blend(Local, Parent, 1.0f);
	EXPECT_TRUE(Blended.Equals(Parent, 0.0));
	Blended.Blend(FTransform(FVector(0, 0, 0)), FTransform(FVector(10, 0, 0)), 0.25f);
	EXPECT_TRUE(VectorsNear(Blended.GetTranslation(), FVector(2.5, 0, 0)));
	EXPECT_TRUE(Blended.IsRotationNormalized());
	FTransform With = FTransform(FVector(0, 0, 0));
	With.BlendWith(FTransform(FVector(0, 8, 0)), 0.5f);
	EXPECT_TRUE(VectorsNear(With.GetTranslation(), FVector(0, 4, 0)));
	// Translation | pitch, yaw, roll | scale.
	const FString Text = FTransform(FRotator(0, 90, 0), FVector(1, 2, 3), FVector(1, 1, 2)).ToString();
	EXPECT_TRUE(Text.StartsWith(TEXT("1.000000,2.000000,3.000000|"))) << QVMathTest::Narrow(Text);
	EXPECT_TRUE(Text.EndsWith(TEXT("|1.000000,1.000000,2.000000"))) << QVMathTest::Narrow(Text);
	EXPECT_TRUE(Text.Contains(TEXT(",90.000000,"))) << QVMathTest::Narrow(Text);
}
} // namespace
