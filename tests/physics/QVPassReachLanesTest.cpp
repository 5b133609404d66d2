// The float lanes of a pass table's reach boxes: a lookup may find a capsule too many, never one too few.
#include "Physics/QVPassCapsules.h"

#include <cmath>
#include <random>

#include <gtest/gtest.h>

using namespace QVPhysics;

namespace
{
	/** Whether the boxes meet as the point tests of doubles see it (a coordinate not a number meets). */
	bool MeetsExactly(const FVector& AMin, const FVector& AMax, const FVector& BMin, const FVector& BMax)
	{
		return !((AMin.X > BMax.X) | (AMin.Y > BMax.Y) | (AMin.Z > BMax.Z) | (AMax.X < BMin.X) | (AMax.Y < BMin.Y) | (AMax.Z < BMin.Z));
	}
}

TEST(QVPassReachLanes, FindsEveryCapsuleWhoseBoxMeetsOrTouchesAtAnyScale)
{
	std::mt19937_64 Random(11);
	const double Huge = TNumericLimits<double>::Max();
	// Scales from below the normal floats to beyond the largest one, and the edge values the tables hold.
	const double Scales[] = {1.0e-42, 1.0e-30, 1.0e-6, 1.0, 130.0, 9.0e14, 3.0e38, 1.0e300};
	const double Specials[] = {0.0, -0.0, Huge, -Huge, std::nan("")};
	std::uniform_real_distribution<double> Unit(-1.0, 1.0);
	std::uniform_int_distribution<int> Pick(0, 99);
	int32 Apart = 0;
	int32 Cases = 0;
	for (int32 TableIndex = 0; TableIndex < 400; ++TableIndex)
	{
		const double Scale = Scales[TableIndex % UE_ARRAY_COUNT(Scales)];
		const auto Coordinate = [&]()
		{
			const int Roll = Pick(Random);
			return Roll < 4 ? Specials[Roll % UE_ARRAY_COUNT(Specials)] : Unit(Random) * Scale;
		};
		const int32 NumCapsules = 1 + TableIndex % 23;
		FPassReachLanes Lanes;
		Lanes.Reset(NumCapsules);
		TArray<FVector> Mins;
		TArray<FVector> Maxs;
		for (int32 CapsuleIndex = 0; CapsuleIndex < NumCapsules; ++CapsuleIndex)
		{
			const FVector Min(Coordinate(), Coordinate(), Coordinate());
			const FVector Max(Min.X + std::fabs(Coordinate()), Min.Y + std::fabs(Coordinate()), Min.Z + std::fabs(Coordinate()));
			Lanes.Set(CapsuleIndex, Min, Max);
			Mins.Add(Min);
			Maxs.Add(Max);
		}
		for (int32 BoxIndex = 0; BoxIndex < 60; ++BoxIndex)
		{
			// Boxes that touch or all but touch a capsule's box (a few floats or doubles either side of its faces), and free ones.
			const int32 Near = static_cast<int32>(Random() % NumCapsules);
			FVector Min(Coordinate(), Coordinate(), Coordinate());
			FVector Max(Min.X + std::fabs(Coordinate()), Min.Y + std::fabs(Coordinate()), Min.Z + std::fabs(Coordinate()));
			if (BoxIndex % 2 == 0)
			{
				// Within a few floats' spacing of the face, or a few doubles.
				const double Within = Unit(Random) * 4.0;
				const int32 Steps = static_cast<int32>(Random() % 9) - 4;
				const auto Nudge = [&](double Value)
				{
					if (Random() % 2 == 0)
					{
						return Value + std::fabs(Value) * Within / 16777216.0;
					}
					for (int32 Step = 0; Step < FMath::Abs(Steps); ++Step)
					{
						Value = std::nextafter(Value, Steps > 0 ? Huge : -Huge);
					}
					return Value;
				};
				switch (Random() % 3)
				{
				case 0:
					Min.X = Nudge(Maxs[Near].X);
					Max.X = FMath::Max(Max.X, Min.X);
					break;
				case 1:
					Max.Y = Nudge(Mins[Near].Y);
					Min.Y = FMath::Min(Min.Y, Max.Y);
					break;
				default:
					Max.Z = Nudge(Mins[Near].Z);
					Min.Z = FMath::Min(Min.Z, Max.Z);
					break;
				}
			}
			const uint64 Found = Lanes.Meeting(Min, Max);
			for (int32 CapsuleIndex = 0; CapsuleIndex < NumCapsules; ++CapsuleIndex)
			{
				const bool bMeets = MeetsExactly(Mins[CapsuleIndex], Maxs[CapsuleIndex], Min, Max);
				const bool bFound = (Found >> CapsuleIndex) & 1;
				ASSERT_TRUE(bFound || !bMeets) << "table " << TableIndex << " box " << BoxIndex << " capsule " << CapsuleIndex;
				Apart += bMeets ? 0 : 1;
				++Cases;
			}
		}
	}
	// The lookup must also let capsules go, or finding all of them proves little.
	EXPECT_GT(Apart, Cases / 4);
}
