// The subnormal-safe arithmetic of the gait kernels against the hardware, bit for bit: products and sums of
// subnormals, of subnormals with normals, products that fall into or below the subnormal range, and the edges
// (signed zeros, the smallest normal, rounding ties, carries into the next binade).
#include <gtest/gtest.h>

#include "Gait/QVTinyExact.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

using namespace QVGait;

namespace
{
	/** The hardware's result and ours agree to the bit (any NaN matches any NaN). */
	::testing::AssertionResult SameBits(double Expected, double Actual)
	{
		if ((std::isnan(Expected) && std::isnan(Actual)) || TinyExact::ToBits(Expected) == TinyExact::ToBits(Actual))
		{
			return ::testing::AssertionSuccess();
		}
		return ::testing::AssertionFailure() << std::hexfloat << "expected " << Expected << ", got " << Actual;
	}

	/** Doubles across the ranges that matter: subnormals, the lowest normals, everyday magnitudes, signs and zeros. */
	class FValueSource
	{
	public:
		double Next()
		{
			const uint64 Sign = (Random() & 1) != 0 ? 0x8000000000000000ull : 0;
			const uint64 Fraction = Random() & 0x000fffffffffffffull;
			uint64 Field = 0;
			switch (Random() % 8)
			{
			case 0:
				Field = 0; // subnormal
				break;
			case 1:
				Field = 0;
				return TinyExact::FromBits(Sign | (Random() % 64)); // a few units of the smallest subnormal
			case 2:
				Field = 1 + Random() % 40; // the lowest normals
				break;
			case 3:
				Field = 1023 - 60 + Random() % 80; // everyday magnitudes
				break;
			case 4:
				Field = 1023 - 600 + Random() % 100; // small normals whose products are subnormal
				break;
			case 5:
				Field = 1023 - 10 + Random() % 12; // shares and factors near 1
				return TinyExact::FromBits(Sign | (Field << 52) | (Fraction & ~0xffull)); // short mantissas: exact ties
			case 6:
				return Sign != 0 ? -0.0 : 0.0;
			default:
				Field = Random() % 2047;
				break;
			}
			return TinyExact::FromBits(Sign | (Field << 52) | Fraction);
		}

	private:
		uint64 Random() { return Engine(); }
		std::mt19937_64 Engine{ 20241231 };
	};
}

TEST(GaitTinyExact, ProductsMatchTheHardware)
{
	FValueSource Values;
	for (int32 Case = 0; Case < 400000; ++Case)
	{
		const double X = Values.Next();
		const double Y = Values.Next();
		ASSERT_TRUE(SameBits(X * Y, TinyExact::SoftMultiply(X, Y))) << std::hexfloat << X << " x " << Y;
		ASSERT_TRUE(SameBits(X * Y, TinyMultiply(X, Y))) << std::hexfloat << X << " x " << Y;
	}
	// Edges: the smallest subnormal halved (a tie, to even: zero) and a little more than halved (up to it).
	const double Smallest = std::numeric_limits<double>::denorm_min();
	EXPECT_TRUE(SameBits(Smallest * 0.5, TinyExact::SoftMultiply(Smallest, 0.5)));
	EXPECT_TRUE(SameBits(Smallest * 0.5000000000000001, TinyExact::SoftMultiply(Smallest, 0.5000000000000001)));
	EXPECT_TRUE(SameBits(3.0 * Smallest * 0.5, TinyExact::SoftMultiply(3.0 * Smallest, 0.5)));
	// Rounding up into the smallest normal, and a product of normals that lands on it exactly.
	const double BelowNormal = std::nextafter(TinyExact::SmallestNormal, 0.0);
	EXPECT_TRUE(SameBits(BelowNormal * 1.0000000000000002, TinyExact::SoftMultiply(BelowNormal, 1.0000000000000002)));
	EXPECT_TRUE(SameBits(0x1p-600 * 0x1p-422, TinyExact::SoftMultiply(0x1p-600, 0x1p-422)));
	EXPECT_TRUE(SameBits(-0.0 * Smallest, TinyExact::SoftMultiply(-0.0, Smallest)));
	EXPECT_TRUE(SameBits(std::numeric_limits<double>::infinity() * Smallest, TinyExact::SoftMultiply(std::numeric_limits<double>::infinity(), Smallest)));
}

TEST(GaitTinyExact, SumsMatchTheHardware)
{
	FValueSource Values;
	for (int32 Case = 0; Case < 400000; ++Case)
	{
		const double X = Values.Next();
		const double Y = Values.Next();
		ASSERT_TRUE(SameBits(X + Y, TinyExact::SoftAdd(X, Y))) << std::hexfloat << X << " + " << Y;
		ASSERT_TRUE(SameBits(X + Y, TinyAdd(X, Y))) << std::hexfloat << X << " + " << Y;
		ASSERT_TRUE(SameBits(X - Y, TinySubtract(X, Y))) << std::hexfloat << X << " - " << Y;
	}
	const double Smallest = std::numeric_limits<double>::denorm_min();
	EXPECT_TRUE(SameBits(Smallest + -Smallest, TinyAdd(Smallest, -Smallest)));
	EXPECT_TRUE(SameBits(-0.0 + -0.0, TinyAdd(-0.0, -0.0)));
	EXPECT_TRUE(SameBits(-0.0 - 0.0, TinySubtract(-0.0, 0.0)));
	EXPECT_TRUE(SameBits(-Smallest + Smallest, TinyAdd(-Smallest, Smallest)));
	const double BelowNormal = std::nextafter(TinyExact::SmallestNormal, 0.0);
	EXPECT_TRUE(SameBits(BelowNormal + BelowNormal, TinyAdd(BelowNormal, BelowNormal)));
	EXPECT_TRUE(SameBits(1.0 + Smallest, TinyAdd(1.0, Smallest)));
	EXPECT_TRUE(SameBits(TinyExact::AbsorbingSum - Smallest, TinySubtract(TinyExact::AbsorbingSum, Smallest)));
}

TEST(GaitTinyExact, ExpressionsAndFollowingMatchPlainDoubles)
{
	// A value decaying toward zero stalls a few units above it; following with FTinySafe gives the same steps.
	double Plain = 0.8;
	double Safe = 0.8;
	const double Share = 1.0 - std::exp(-2.5 / 60.0);
	for (int32 Step = 0; Step < 40000; ++Step)
	{
		Plain += (0.0 - Plain) * Share;
		TinyFollow(Safe, 0.0, Share);
		ASSERT_TRUE(SameBits(Plain, Safe)) << "step " << Step;
	}
	EXPECT_GT(Plain, 0.0);
	EXPECT_LT(Plain, TinyExact::SmallestNormal);

	FValueSource Values;
	for (int32 Case = 0; Case < 100000; ++Case)
	{
		const double A = Values.Next();
		const double B = Values.Next();
		const double C = Values.Next();
		ASSERT_TRUE(SameBits(A * B * 0.004 - C + A, FTinySafe(A) * B * 0.004 - C + A));
		ASSERT_TRUE(SameBits((C - A * 1.6) + B * 0.55, (C - FTinySafe(A) * 1.6) + FTinySafe(B) * 0.55));
	}
}
