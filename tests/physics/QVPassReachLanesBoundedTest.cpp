// The lookup of the reach lanes for boxes every coordinate of which is a number finds exactly the capsules the general
// lookup finds, faces touching or not, for the values pass tables hold (numbers and the largest double of either sign).
#include "Physics/QVPassCapsules.h"

#include <cmath>
#include <random>

#include <gtest/gtest.h>

using namespace QVPhysics;

TEST(QVPassReachLanesBounded, FindsTheCapsulesTheGeneralLookupFinds)
{
	std::mt19937_64 Random(5);
	const double Huge = TNumericLimits<double>::Max();
	const double Scales[] = {1.0e-40, 1.0e-6, 1.0, 130.0, 1.0e9, 9.0e14};
	std::uniform_real_distribution<double> Unit(-1.0, 1.0);
	int32 Met = 0;
	int32 Cases = 0;
	for (int32 TableIndex = 0; TableIndex < 300; ++TableIndex)
	{
		const double Scale = Scales[TableIndex % UE_ARRAY_COUNT(Scales)];
		const auto Coordinate = [&]() { return Unit(Random) * Scale; };
		const int32 NumCapsules = 1 + TableIndex % 23;
		FPassReachLanes Lanes;
		Lanes.Reset(NumCapsules);
		TArray<FVector> Mins;
		TArray<FVector> Maxs;
		for (int32 CapsuleIndex = 0; CapsuleIndex < NumCapsules; ++CapsuleIndex)
		{
			// Now and then a reach that holds everything, as an unbounded capsule's does.
			const bool bEverything = Random() % 10 == 0;
			const FVector Min = bEverything ? FVector(-Huge, -Huge, -Huge) : FVector(Coordinate(), Coordinate(), Coordinate());
			const FVector Max = bEverything ? FVector(Huge, Huge, Huge)
											: FVector(Min.X + std::fabs(Coordinate()), Min.Y + std::fabs(Coordinate()), Min.Z + std::fabs(Coordinate()));
			Lanes.Set(CapsuleIndex, Min, Max);
			Mins.Add(Min);
			Maxs.Add(Max);
		}
		for (int32 BoxIndex = 0; BoxIndex < 60; ++BoxIndex)
		{
			FVector Min(Coordinate(), Coordinate(), Coordinate());
			FVector Max(Min.X + std::fabs(Coordinate()), Min.Y + std::fabs(Coordinate()), Min.Z + std::fabs(Coordinate()));
			if (BoxIndex % 2 == 0)
			{
				// A face on, or a few doubles off, a face of a capsule's box.
				const int32 Near = static_cast<int32>(Random() % NumCapsules);
				const int32 Steps = static_cast<int32>(Random() % 5) - 2;
				const auto Nudge = [&](double Value)
				{
					for (int32 Step = 0; Step < FMath::Abs(Steps); ++Step)
					{
						Value = std::nextafter(Value, Steps > 0 ? Huge : -Huge);
					}
					return Value;
				};
				// The box's minimum at the capsule's maximum, or its maximum at the capsule's minimum, on one coordinate.
				const int32 Axis = static_cast<int32>(Random() % 3);
				if (Random() % 2 == 0)
				{
					if (FMath::Abs(Maxs[Near][Axis]) < Huge)
					{
						Min[Axis] = Nudge(Maxs[Near][Axis]);
						Max[Axis] = FMath::Max(Max[Axis], Min[Axis]);
					}
				}
				else if (FMath::Abs(Mins[Near][Axis]) < Huge)
				{
					Max[Axis] = Nudge(Mins[Near][Axis]);
					Min[Axis] = FMath::Min(Min[Axis], Max[Axis]);
				}
			}
			const VectorRegister4Double Low = MakeVectorRegisterDouble(Min.X, Min.Y, Min.Z, Min.Z);
			const VectorRegister4Double High = MakeVectorRegisterDouble(Max.X, Max.Y, Max.Z, Max.Z);
			const uint64 Capsules = NumCapsules == 64 ? ~uint64(0) : (uint64(1) << NumCapsules) - 1;
			const uint64 General = Lanes.Meeting(Low, High);
			ASSERT_EQ(Lanes.MeetingBounded(Low, High) & Capsules, General & Capsules) << "table " << TableIndex << " box " << BoxIndex;
			Met += FMath::CountBits(General & Capsules);
			Cases += NumCapsules;
		}
	}
	// Both outcomes, or the agreement proves little.
	EXPECT_GT(Met, Cases / 10);
	EXPECT_LT(Met, Cases - Cases / 10);
}
