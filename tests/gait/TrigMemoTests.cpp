// The trigonometry memos: every call through one record gives FMath's values bit for bit, whether its argument repeats,
// changes, differs from the last only in the sign of a zero, or is not a number.
#include <gtest/gtest.h>

#include <limits>

#include "Gait/QVTrigMemo.h"

using namespace QVGait;

namespace
{
	constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

	void ExpectSameBits(double Actual, double Expected, const char* What, int32 Step)
	{
		EXPECT_EQ(DoubleBits(Actual), DoubleBits(Expected)) << What << " at step " << Step << ": " << Actual << " against " << Expected;
	}
}

TEST(TrigMemo, SineAndCosineAreTheLibrarysThroughOneRecord)
{
	// One record through a sequence: repeats, a change, +0 after -0 (sin keeps the zero's sign), NaN twice, then a
	// value again.
	const double Angles[] = { 0.25, 0.25, -1.5, -0.0, 0.0, 0.0, -0.0, NaN, NaN, 3.0, 0.25 };
	FGaitSinCosMemo Memo;
	int32 Step = 0;
	for (const double Angle : Angles)
	{
		SinCosOf(Memo, Angle);
		ExpectSameBits(Memo.Sin, FMath::Sin(Angle), "sine", Step);
		ExpectSameBits(Memo.Cos, FMath::Cos(Angle), "cosine", Step);
		++Step;
	}
}

TEST(TrigMemo, ArcTangentIsTheLibrarysThroughOneRecordOrNone)
{
	// The quadrant of atan2 hangs on the signs of zeros: (+0, -0) is pi, (+0, +0) is 0, (-0, -0) is -pi. A change in
	// either argument alone counts.
	struct FCase
	{
		double Y;
		double X;
	};
	const FCase Cases[] = { { 1.0, 2.0 }, { 1.0, 2.0 }, { 1.0, 3.0 }, { 2.0, 3.0 }, { 0.0, -0.0 }, { 0.0, 0.0 }, { -0.0, -0.0 }, { -0.0, 0.0 },
		{ NaN, 1.0 }, { NaN, 1.0 }, { 1.0, 2.0 } };
	FGaitAtan2Memo Memo;
	int32 Step = 0;
	for (const FCase& Case : Cases)
	{
		ExpectSameBits(Atan2Of(&Memo, Case.Y, Case.X), FMath::Atan2(Case.Y, Case.X), "memo", Step);
		ExpectSameBits(Atan2Of(nullptr, Case.Y, Case.X), FMath::Atan2(Case.Y, Case.X), "no memo", Step);
		++Step;
	}
}

TEST(TrigMemo, AxisAngleTurnMatchesTheUnmemoisedOne)
{
	const FUnitAxis Axis = MakeUnitAxis(FVector(0.3, -0.5, 0.8));
	FGaitSinCosMemo Memo;
	int32 Step = 0;
	for (const double Angle : { 0.7, 0.7, -2.0, -0.0, 0.0 })
	{
		const FRigidFrame Expected = AxisAngleUnit(Axis, Angle);
		const FRigidFrame Memoised = AxisAngleUnitOf(Axis, Angle, &Memo);
		const FRigidFrame Plain = AxisAngleUnitOf(Axis, Angle, nullptr);
		for (int32 Index = 0; Index < 9; ++Index)
		{
			ExpectSameBits(Memoised.Rotation[Index], Expected.Rotation[Index], "memoised turn", Step);
			ExpectSameBits(Plain.Rotation[Index], Expected.Rotation[Index], "plain turn", Step);
		}
		++Step;
	}
}
