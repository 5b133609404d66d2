// The vector-register layer: every lane gives the bits of the scalar operation, comparisons treat a value that is not
// a number as the scalar comparisons do, masks and selection pick the lanes they say.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <utility>

#include "Math/UnrealMath.h"
#include "Math/VectorRegister.h"

namespace
{
	template <typename T>
	bool SameBits(T A, T B)
	{
		return std::memcmp(&A, &B, sizeof(T)) == 0;
	}
}

TEST(HostVectorRegister, ArithmeticLanesAreTheScalarOperationsBitForBit)
{
	std::mt19937 Random(11);
	std::uniform_real_distribution<double> Value(-1.0e3, 1.0e3);
	for (int Trial = 0; Trial < 1000; ++Trial)
	{
		double A[4];
		double B[4];
		float FA[4];
		float FB[4];
		for (int Lane = 0; Lane < 4; ++Lane)
		{
			A[Lane] = Value(Random);
			B[Lane] = Trial % 50 == 0 && Lane == 2 ? 0.0 : Value(Random);
			FA[Lane] = static_cast<float>(A[Lane]);
			FB[Lane] = static_cast<float>(B[Lane]);
		}
		const VectorRegister4Double VA = VectorLoad(A);
		const VectorRegister4Double VB = VectorLoad(B);
		double Sum[4], Difference[4], Product[4], Quotient[4], Root[4];
		VectorStore(VectorAdd(VA, VB), Sum);
		VectorStore(VectorSubtract(VA, VB), Difference);
		VectorStore(VectorMultiply(VA, VB), Product);
		VectorStore(VectorDivide(VA, VB), Quotient);
		VectorStore(VectorSqrt(VectorMultiply(VA, VA)), Root);
		float FSum[4], FProduct[4], FQuotient[4];
		VectorStore(VectorAdd(VectorLoad(FA), VectorLoad(FB)), FSum);
		VectorStore(VectorMultiply(VectorLoad(FA), VectorLoad(FB)), FProduct);
		VectorStore(VectorDivide(VectorLoad(FA), VectorLoad(FB)), FQuotient);
		for (int Lane = 0; Lane < 4; ++Lane)
		{
			ASSERT_TRUE(SameBits(Sum[Lane], A[Lane] + B[Lane]));
			ASSERT_TRUE(SameBits(Difference[Lane], A[Lane] - B[Lane]));
			ASSERT_TRUE(SameBits(Product[Lane], A[Lane] * B[Lane]));
			ASSERT_TRUE(SameBits(Quotient[Lane], A[Lane] / B[Lane]));
			ASSERT_TRUE(SameBits(Root[Lane], std::sqrt(A[Lane] * A[Lane])));
			ASSERT_TRUE(SameBits(FSum[Lane], FA[Lane] + FB[Lane]));
			ASSERT_TRUE(SameBits(FProduct[Lane], FA[Lane] * FB[Lane]));
			ASSERT_TRUE(SameBits(FQuotient[Lane], FA[Lane] / FB[Lane]));
		}
	}
}

TEST(HostVectorRegister, ComparisonsMasksAndSelection)
{
	const double NaN = std::numeric_limits<double>::quiet_NaN();
	const VectorRegister4Double A = MakeVectorRegisterDouble(1.0, 2.0, NaN, -4.0);
	const VectorRegister4Double B = MakeVectorRegisterDouble(2.0, 2.0, 0.0, -5.0);
	// Lanes: 1 < 2, 2 == 2, NaN against 0 (only "not equal" holds), -4 > -5.
	EXPECT_EQ(VectorMaskBits(VectorCompareLT(A, B)), 0b0001);
	EXPECT_EQ(VectorMaskBits(VectorCompareLE(A, B)), 0b0011);
	EXPECT_EQ(VectorMaskBits(VectorCompareGT(A, B)), 0b1000);
	EXPECT_EQ(VectorMaskBits(VectorCompareGE(A, B)), 0b1010);
	EXPECT_EQ(VectorMaskBits(VectorCompareEQ(A, B)), 0b0010);
	EXPECT_EQ(VectorMaskBits(VectorCompareNE(A, B)), 0b1101);
	EXPECT_EQ(VectorMaskBits(VectorBitwiseOr(VectorCompareLT(A, B), VectorCompareGT(A, B))), 0b1001);
	EXPECT_EQ(VectorMaskBits(VectorBitwiseAnd(VectorCompareLE(A, B), VectorCompareGE(A, B))), 0b0010);

	double Picked[4];
	VectorStore(VectorSelect(VectorCompareLT(A, B), A, B), Picked);
	EXPECT_EQ(Picked[0], 1.0);
	EXPECT_EQ(Picked[1], 2.0);
	EXPECT_EQ(Picked[2], 0.0);
	EXPECT_EQ(Picked[3], -5.0);

	const VectorRegister4Float F = MakeVectorRegisterFloat(1.0f, 2.0f, std::numeric_limits<float>::quiet_NaN(), -4.0f);
	EXPECT_EQ(VectorMaskBits(VectorCompareLT(F, VectorSetFloat1(2.0f))), 0b1001);
	EXPECT_EQ(VectorMaskBits(VectorCompareGE(F, VectorZeroFloat())), 0b0011);

	// Doubles to floats round to nearest; floats to doubles are exact.
	float Rounded[4];
	VectorStore(MakeVectorRegisterFloatFromDouble(MakeVectorRegisterDouble(0.1, 1.0e300, -0.0, 3.0)), Rounded);
	EXPECT_EQ(Rounded[0], 0.1f);
	EXPECT_EQ(Rounded[1], std::numeric_limits<float>::infinity());
	EXPECT_TRUE(std::signbit(Rounded[2]));
	double Widened[4];
	VectorStore(VectorRegister4Double(MakeVectorRegisterFloat(0.1f, 2.5f, -1.0f, 7.0f)), Widened);
	EXPECT_EQ(Widened[0], static_cast<double>(0.1f));
	EXPECT_EQ(Widened[3], 7.0);
	double Broadcast = 3.5;
	double Lanes[4];
	VectorStore(VectorLoadDouble1(&Broadcast), Lanes);
	EXPECT_EQ(Lanes[0], 3.5);
	EXPECT_EQ(Lanes[3], 3.5);
	VectorStore(VectorZeroDouble(), Lanes);
	EXPECT_EQ(Lanes[1], 0.0);
}

TEST(HostVectorRegister, ComponentsReadOneLane)
{
	const VectorRegister4Double D = MakeVectorRegisterDouble(1.5, -0.0, 3.25, -7.0);
	EXPECT_EQ(VectorGetComponent(D, 0), 1.5);
	EXPECT_TRUE(std::signbit(VectorGetComponent(D, 1)));
	EXPECT_EQ(VectorGetComponent(D, 2), 3.25);
	EXPECT_EQ(VectorGetComponent(D, 3), -7.0);
	const VectorRegister4Float F = MakeVectorRegisterFloat(0.5f, 2.0f, -3.0f, 9.0f);
	EXPECT_EQ(VectorGetComponent(F, 0), 0.5f);
	EXPECT_EQ(VectorGetComponent(F, 1), 2.0f);
	EXPECT_EQ(VectorGetComponent(F, 2), -3.0f);
	EXPECT_EQ(VectorGetComponent(F, 3), 9.0f);
}

TEST(HostVectorRegister, SwizzlesAndReplicationMoveLanesOnly)
{
	const VectorRegister4Double V = MakeVectorRegisterDouble(1.0, -0.0, 3.0, -4.0);
	double Out[4];
	VectorStore(VectorSwizzle(V, 3, 2, 1, 0), Out);
	EXPECT_EQ(Out[0], -4.0);
	EXPECT_EQ(Out[1], 3.0);
	EXPECT_TRUE(std::signbit(Out[2]) && Out[2] == 0.0);
	EXPECT_EQ(Out[3], 1.0);
	VectorStore(VectorSwizzle(V, 2, 0, 3, 1), Out);
	EXPECT_EQ(Out[0], 3.0);
	EXPECT_EQ(Out[1], 1.0);
	EXPECT_EQ(Out[2], -4.0);
	EXPECT_TRUE(std::signbit(Out[3]));
	for (double Expected : {1.0, 3.0})
	{
		VectorStore(Expected == 1.0 ? VectorReplicate(V, 0) : VectorReplicate(V, 2), Out);
		for (double Lane : Out)
		{
			EXPECT_EQ(Lane, Expected);
		}
	}
}

TEST(HostVectorRegister, QuaternionProductIsTheScalarProductBitForBit)
{
	// Random rotations and unnormalised quaternions, with zero and negative-zero components mixed in: the lanes of
	// the register product are the scalar FQuat product's bits, whichever operand comes first.
	std::mt19937 Random(5);
	std::uniform_real_distribution<double> Value(-2.0, 2.0);
	const auto Component = [&](int Trial, int Index)
	{
		const int Pick = (Trial + 3 * Index) % 17;
		return Pick == 0 ? 0.0 : Pick == 1 ? -0.0 : Value(Random);
	};
	for (int Trial = 0; Trial < 2000; ++Trial)
	{
		const FQuat A(Component(Trial, 0), Component(Trial, 1), Component(Trial, 2), Component(Trial, 3));
		const FQuat B(Component(Trial, 4), Component(Trial, 5), Component(Trial, 6), Component(Trial, 7));
		for (const auto& [Left, Right] : {std::pair(A, B), std::pair(B, A)})
		{
			const FQuat Expected = Left * Right;
			double Out[4];
			VectorStore(VectorQuaternionMultiply2(MakeVectorRegisterDouble(Left.X, Left.Y, Left.Z, Left.W),
							MakeVectorRegisterDouble(Right.X, Right.Y, Right.Z, Right.W)),
				Out);
			ASSERT_TRUE(SameBits(Out[0], Expected.X) && SameBits(Out[1], Expected.Y) && SameBits(Out[2], Expected.Z) && SameBits(Out[3], Expected.W))
				<< "trial " << Trial;
		}
	}
}

TEST(HostVectorRegister, PartialLoadsStoresAndShufflesMoveTheLanesTheySay)
{
	const double Source[4] = { 1.5, -2.25, 3.125, -4.0625 };
	double Lanes[4];
	VectorStore(VectorLoadFloat2(Source), Lanes);
	EXPECT_EQ(Lanes[0], 1.5);
	EXPECT_EQ(Lanes[1], -2.25);
	EXPECT_EQ(Lanes[2], 1.5);
	EXPECT_EQ(Lanes[3], -2.25);
	VectorStore(VectorLoadFloat3(Source), Lanes);
	EXPECT_EQ(Lanes[0], 1.5);
	EXPECT_EQ(Lanes[1], -2.25);
	EXPECT_EQ(Lanes[2], 3.125);
	EXPECT_TRUE(SameBits(Lanes[3], 0.0));

	// The fourth element is not written.
	double Three[4] = { 0.0, 0.0, 0.0, 9.0 };
	VectorStoreFloat3(VectorLoad(Source), Three);
	EXPECT_EQ(Three[0], 1.5);
	EXPECT_EQ(Three[1], -2.25);
	EXPECT_EQ(Three[2], 3.125);
	EXPECT_EQ(Three[3], 9.0);

	const VectorRegister4Double A = MakeVectorRegisterDouble(10.0, 11.0, 12.0, 13.0);
	const VectorRegister4Double B = MakeVectorRegisterDouble(20.0, 21.0, 22.0, 23.0);
	struct FCase
	{
		VectorRegister4Double Shuffled;
		double Expected[4];
	};
	const FCase Cases[] = {
		{ VectorShuffle(A, B, 0, 1, 2, 3), { 10.0, 11.0, 22.0, 23.0 } },
		{ VectorShuffle(A, B, 3, 2, 1, 0), { 13.0, 12.0, 21.0, 20.0 } },
		{ VectorShuffle(A, B, 0, 2, 0, 1), { 10.0, 12.0, 20.0, 21.0 } },
		{ VectorShuffle(A, B, 1, 3, 1, 1), { 11.0, 13.0, 21.0, 21.0 } },
		{ VectorShuffle(A, A, 2, 0, 3, 3), { 12.0, 10.0, 13.0, 13.0 } },
	};
	for (const FCase& Case : Cases)
	{
		VectorStore(Case.Shuffled, Lanes);
		for (int Lane = 0; Lane < 4; ++Lane)
		{
			EXPECT_EQ(Lanes[Lane], Case.Expected[Lane]) << "lane " << Lane;
		}
	}
}
