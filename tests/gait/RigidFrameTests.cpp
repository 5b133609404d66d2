// Rigid frames: composition order, inverses, turns about X, rotations between directions and their degenerate cases, the conversion
// to engine transforms, array sizing and the clock wrap.
#include <gtest/gtest.h>

#include <cstring>
#include <limits>

#include "Gait/QVGaitConstants.h"
#include "Gait/QVRigidFrame.h"

using namespace QVGait;

namespace
{
	void ExpectVectorNear(const FVector& Actual, const FVector& Expected, double Tolerance = 1e-9)
	{
		EXPECT_NEAR(Actual.X, Expected.X, Tolerance);
		EXPECT_NEAR(Actual.Y, Expected.Y, Tolerance);
		EXPECT_NEAR(Actual.Z, Expected.Z, Tolerance);
	}

	void ExpectFrameNear(const FRigidFrame& Actual, const FRigidFrame& Expected, double Tolerance = 1e-9)
	{
		for (int32 Index = 0; Index < 9; ++Index)
		{
			EXPECT_NEAR(Actual.Rotation[Index], Expected.Rotation[Index], Tolerance) << "rotation element " << Index;
		}
		for (int32 Index = 0; Index < 3; ++Index)
		{
			EXPECT_NEAR(Actual.Origin[Index], Expected.Origin[Index], Tolerance) << "origin element " << Index;
		}
	}

	// A turned and moved frame with an orthonormal rotation.
	FRigidFrame SampleFrame()
	{
		FRigidFrame Frame = ComposeFrames(AxisAngleMatrix(FVector(0.3, -0.5, 0.8), 1.1), AxisAngleMatrix(FVector(1.0, 0.2, 0.0), -0.4));
		SetOrigin(Frame, FVector(12.0, -3.5, 40.0));
		return Frame;
	}
}

TEST(GaitRigidFrame, AxisAngleTurnsRightHandedAndZeroAxisScalesIdentity)
{
	ExpectVectorNear(RotateVector(AxisAngleMatrix(FVector(0.0, 0.0, 2.0), HalfPi), FVector(1.0, 0.0, 0.0)), FVector(0.0, 1.0, 0.0), 1e-7);
	ExpectVectorNear(RotateVector(AxisAngleMatrix(FVector(1.0, 0.0, 0.0), HalfPi), FVector(0.0, 1.0, 0.0)), FVector(0.0, 0.0, 1.0), 1e-7);

	const double Angle = 0.7;
	const FRigidFrame Zero = AxisAngleMatrix(FVector::ZeroVector, Angle);
	FRigidFrame Expected = IdentityFrame;
	Expected.Rotation[0] = Expected.Rotation[4] = Expected.Rotation[8] = FMath::Cos(Angle);
	ExpectFrameNear(Zero, Expected, 0.0);
	ExpectFrameNear(AxisAngleMatrix(FVector::ZeroVector, 0.0), IdentityFrame, 0.0);
}

TEST(GaitRigidFrame, ComposeAppliesRightOperandFirstAndInverseUndoesIt)
{
	const FRigidFrame A = SampleFrame();
	FRigidFrame B = AxisAngleMatrix(FVector(0.0, 1.0, 0.0), 0.9);
	SetOrigin(B, FVector(-2.0, 7.0, 1.0));
	const FVector P(3.0, -4.0, 5.0);
	ExpectVectorNear(TransformPoint(ComposeFrames(A, B), P), TransformPoint(A, TransformPoint(B, P)));

	ExpectFrameNear(ComposeFrames(InverseFrame(A), A), IdentityFrame);
	ExpectFrameNear(ComposeFrames(A, InverseFrame(A)), IdentityFrame);
}

TEST(GaitRigidFrame, ComposeAboutPivotTurnsAboutThePivot)
{
	const FRigidFrame F = SampleFrame();
	const FRigidFrame Q = AxisAngleMatrix(FVector(0.0, 0.0, 1.0), 0.8);
	const FVector Pivot(5.0, 5.0, 5.0);

	// A point of F lying at the pivot stays there; every other point turns about it.
	const FVector AtPivot = TransformPoint(InverseFrame(F), Pivot);
	const FRigidFrame G = ComposeAboutPivot(F, Q, Pivot);
	ExpectVectorNear(TransformPoint(G, AtPivot), Pivot);
	const FVector Other(1.0, 2.0, 3.0);
	ExpectVectorNear(TransformPoint(G, Other) - Pivot, RotateVector(Q, TransformPoint(F, Other) - Pivot));

	// Q's own origin is ignored; the identity turn returns F.
	FRigidFrame Moved = IdentityFrame;
	SetOrigin(Moved, FVector(100.0, 0.0, 0.0));
	ExpectFrameNear(ComposeAboutPivot(F, Moved, Pivot), F);
}

TEST(GaitRigidFrame, TurnsAboutXMatchTheGeneralProducts)
{
	// A pitch frame (AxisAngleMatrix about X) has exact zeros off its X row and column, so leaving their products out
	// gives the general product's values; a wrong entry would show as a difference far above rounding.
	const FRigidFrame B = SampleFrame();
	const FVector V(0.4, -2.5, 7.0);
	for (const double Angle : { 0.0, 1e-9, -0.3, HalfPi, Pi, -2.6 })
	{
		SCOPED_TRACE(Angle);
		const FRigidFrame Pitch = AxisAngleMatrix(FVector(1.0, 0.0, 0.0), Angle);
		ExpectFrameNear(ComposeRotationsAboutX(Pitch, B), ComposeRotations(Pitch, B), 0.0);
		ExpectVectorNear(RotateVectorAboutX(Pitch, V), RotateVector(Pitch, V), 0.0);
	}
}

TEST(GaitRigidFrame, TwoColumnProductsMatchTheGeneralOnesBitForBit)
{
	// The first two columns are the general product's, bit for bit (a signed zero included), whatever B's third
	// column holds; the third is left zero.
	FRigidFrame B = SampleFrame();
	for (const double Third : { 0.0, -0.0, 1e300 })
	{
		B.Rotation[2] = B.Rotation[5] = B.Rotation[8] = Third;
		for (const FRigidFrame& A : { SampleFrame(), AxisAngleMatrix(FVector(1.0, 0.0, 0.0), -0.0), InverseFrame(SampleFrame()) })
		{
			const FRigidFrame General = ComposeRotations(A, B);
			const FRigidFrame TwoColumns = ComposeRotationsTwoColumns(A, B);
			for (const int32 Index : { 0, 1, 3, 4, 6, 7 })
			{
				EXPECT_EQ(std::memcmp(&TwoColumns.Rotation[Index], &General.Rotation[Index], sizeof(double)), 0) << "entry " << Index;
			}
			for (const int32 Index : { 2, 5, 8 })
			{
				EXPECT_EQ(TwoColumns.Rotation[Index], 0.0) << "entry " << Index;
			}
		}
	}
}

TEST(GaitRigidFrame, RotationBetweenDirectionsAndDegenerateCases)
{
	struct FCase
	{
		const char* Name;
		FVector From;
		FVector To;
	};
	const FCase Turning[] = {
		{ "quarter turn", FVector(1.0, 0.0, 0.0), FVector(0.0, 0.0, 3.0) },
		{ "oblique", FVector(1.0, 2.0, -0.5), FVector(-0.3, 0.1, 4.0) },
		{ "nearly opposite", FVector(0.0, 1.0, 0.0), FVector(0.001, -1.0, 0.0) },
	};
	for (const FCase& Case : Turning)
	{
		ExpectVectorNear(RotateVector(RotationBetween(Case.From, Case.To), Case.From.GetSafeNormal()), Case.To.GetSafeNormal(), 1e-9);
	}

	ExpectFrameNear(RotationBetween(FVector(0.0, 2.0, 0.0), FVector(0.0, 5.0, 0.0)), IdentityFrame, 0.0);

	// Opposite directions and zero inputs give a half turn about X: a direction across X flips.
	const FRigidFrame HalfTurnX = AxisAngleMatrix(FVector(1.0, 0.0, 0.0), Pi);
	ExpectFrameNear(RotationBetween(FVector(0.0, 0.0, 1.0), FVector(0.0, 0.0, -1.0)), HalfTurnX, 0.0);
	ExpectVectorNear(RotateVector(RotationBetween(FVector(0.0, 1.0, 0.0), FVector(0.0, -1.0, 0.0)), FVector(0.0, 1.0, 0.0)), FVector(0.0, -1.0, 0.0), 1e-6);
	ExpectFrameNear(RotationBetween(FVector::ZeroVector, FVector(0.0, 1.0, 0.0)), HalfTurnX, 0.0);

	// Opposite directions with an X part (a half turn about X would leave them where they are), and nearly opposite
	// ones whose cross product is too short to normalise: each is carried onto the other by a proper rotation.
	const FCase Opposite[] = {
		{ "+X onto -X", FVector(1.0, 0.0, 0.0), FVector(-1.0, 0.0, 0.0) },
		{ "-X onto +X", FVector(-3.0, 0.0, 0.0), FVector(2.0, 0.0, 0.0) },
		{ "oblique", FVector(1.0, 1.0, 0.0), FVector(-1.0, -1.0, 0.0) },
		{ "mostly Y, a little X", FVector(1e-3, 1.0, 0.0), FVector(-1e-3, -1.0, 0.0) },
		{ "nearly opposite along X", FVector(1.0, 0.0, 0.0), FVector(-1.0, 1e-6, 0.0) },
	};
	for (const FCase& Case : Opposite)
	{
		const FRigidFrame Turn = RotationBetween(Case.From, Case.To);
		ExpectVectorNear(RotateVector(Turn, Case.From.GetSafeNormal()), Case.To.GetSafeNormal(), 1e-5);
		const FVector X = GetColumn(Turn, 0);
		const FVector Y = GetColumn(Turn, 1);
		const FVector Z = GetColumn(Turn, 2);
		EXPECT_NEAR(FVector::DotProduct(FVector::CrossProduct(X, Y), Z), 1.0, 1e-9) << Case.Name << ": a rotation, not a reflection";
	}

	// A cross product above the parallel threshold but too short to normalise leaves cos(angle)·I.
	const FVector Slightly(1.0, 1e-5, 0.0);
	const FRigidFrame Tiny = RotationBetween(FVector(1.0, 0.0, 0.0), Slightly);
	const double Angle = FMath::Atan2(FVector::CrossProduct(FVector(1.0, 0.0, 0.0), SafeNormal(Slightly)).Size(), SafeNormal(Slightly).X);
	FRigidFrame Expected = IdentityFrame;
	Expected.Rotation[0] = Expected.Rotation[4] = Expected.Rotation[8] = FMath::Cos(Angle);
	ExpectFrameNear(Tiny, Expected, 0.0);
}

TEST(GaitRigidFrame, FrameFromQuatMatchesEngineRotation)
{
	const FQuat Q = FQuat(FVector(0.2, -0.7, 0.4).GetSafeNormal(), 2.3);
	const FTransform T(Q, FVector(1.0, 2.0, 3.0), FVector(5.0, 5.0, 5.0));
	const FRigidFrame F = FrameFromQuatTranslation(T);
	const FVector V(0.4, -1.5, 2.2);
	ExpectVectorNear(RotateVector(F, V), Q.RotateVector(V), 1e-12);
	ExpectVectorNear(GetOrigin(F), FVector(1.0, 2.0, 3.0), 0.0);
}

TEST(GaitRigidFrame, FrameToTransformRepairsDriftKeepingColumnZero)
{
	FRigidFrame Drifted = SampleFrame();
	// Stretch and shear the columns a little.
	for (int32 Row = 0; Row < 3; ++Row)
	{
		Drifted.Rotation[Row * 3 + 0] *= 1.01;
		Drifted.Rotation[Row * 3 + 1] += 0.02 * Drifted.Rotation[Row * 3 + 0];
	}
	const FTransform T = FrameToTransform(Drifted, FVector(2.0, 3.0, 4.0));
	const FQuat Q = T.GetRotation();
	EXPECT_NEAR(Q.SizeSquared(), 1.0, 1e-12);
	ExpectVectorNear(Q.RotateVector(FVector(1.0, 0.0, 0.0)), GetColumn(Drifted, 0).GetSafeNormal(), 1e-12);
	ExpectVectorNear(T.GetTranslation(), GetOrigin(Drifted), 0.0);
	ExpectVectorNear(T.GetScale3D(), FVector(2.0, 3.0, 4.0), 0.0);

	// An orthonormal frame comes back as the same rotation.
	const FRigidFrame Clean = SampleFrame();
	ExpectFrameNear(FrameFromQuatTranslation(FrameToTransform(Clean, FVector::OneVector)), Clean, 1e-12);
}

TEST(GaitRigidFrame, ResetFramesKeepsExistingAndAppendsIdentities)
{
	TArray<FRigidFrame> Frames;
	Frames.Add(SampleFrame());
	Frames.Add(SampleFrame());
	Frames[1].Origin[0] = 99.0;
	Frames.Add(SampleFrame());

	ResetFrames(Frames, 3);
	ASSERT_EQ(Frames.Num(), 3);
	EXPECT_EQ(Frames[1].Origin[0], 99.0);

	ResetFrames(Frames, 2);
	ASSERT_EQ(Frames.Num(), 2);
	ExpectFrameNear(Frames[0], SampleFrame(), 0.0);
	EXPECT_EQ(Frames[1].Origin[0], 99.0);

	ResetFrames(Frames, 4);
	ASSERT_EQ(Frames.Num(), 4);
	EXPECT_EQ(Frames[1].Origin[0], 99.0);
	ExpectFrameNear(Frames[2], IdentityFrame, 0.0);
	ExpectFrameNear(Frames[3], IdentityFrame, 0.0);
}

TEST(GaitRigidFrame, Wrap01)
{
	const double Cases[][2] = {
		{ -0.25, 0.75 },
		{ 1.0, 0.0 },
		{ 2.5, 0.5 },
		{ 0.0, 0.0 },
		{ -1.0, 0.0 },
		{ -3.75, 0.25 },
		{ 0.999, 0.999 },
		{ -1e-20, 0.0 },
		{ -4.9e-324, 0.0 },
		{ -1e-16, 1.0 - 1e-16 },
	};
	for (const auto& Case : Cases)
	{
		EXPECT_NEAR(Wrap01(Case[0]), Case[1], 1e-12) << "x = " << Case[0];
		EXPECT_GE(Wrap01(Case[0]), 0.0);
		EXPECT_LT(Wrap01(Case[0]), 1.0) << "x = " << Case[0];
	}
}

TEST(GaitRigidFrame, Wrap01IsTheEngineRemainderBitForBit)
{
	// Wrap01 takes the remainder without calling the engine's Fmod below 2^52; it must agree to the last bit, zeros'
	// signs included, with the remainder written out.
	const auto Reference = [](double X)
	{
		// A negative remainder too small to show beside 1 wraps to 0, never to 1.
		const double R = FMath::Fmod(X, 1.0);
		return R < 0.0 ? (R + 1.0 < 1.0 ? R + 1.0 : 0.0) : R;
	};
	const auto Bits = [](double X)
	{
		uint64 Value = 0;
		std::memcpy(&Value, &X, sizeof(Value));
		return Value;
	};
	TArray<double> Values = { 0.0, -0.0, 1.0, -1.0, -2.0, 3.0, 0.5, -0.5, 1e-300, -1e-300, 4.9e-324, -4.9e-324, 0.9999999999999999,
		-0.9999999999999999, 1.0000000000000002, 4503599627370495.5, -4503599627370495.5, 4503599627370496.0, -4503599627370496.0,
		9007199254740993.0, 1e300, -1e300 };
	for (int32 Step = 0; Step < 2000; ++Step)
	{
		// Phases and clocks of a long run, either sign.
		Values.Add((Step - 1000) * 0.01234567891234);
		Values.Add((Step - 1000) * 1037.0 / 7.0);
	}
	for (const double X : Values)
	{
		EXPECT_EQ(Bits(Wrap01(X)), Bits(Reference(X))) << "x = " << X;
	}
	EXPECT_TRUE(FMath::IsNaN(Wrap01(std::numeric_limits<double>::infinity())));
	EXPECT_TRUE(FMath::IsNaN(Wrap01(std::numeric_limits<double>::quiet_NaN())));
}

TEST(GaitRigidFrame, SafeNormal)
{
	ExpectVectorNear(SafeNormal(FVector(0.0, 3.0, 4.0)), FVector(0.0, 0.6, 0.8), 1e-15);
	EXPECT_EQ(SafeNormal(FVector(5e-5, 5e-5, 0.0)), FVector::ZeroVector);
}
