// Chain initialisation and the rest clearances that cap how far collision pushes a point.
#include <gtest/gtest.h>

#include "Physics/QVRestClearance.h"
#include "physics/support/QVTestWorld.h"

using namespace QVPhysics;
using namespace QVPhysicsTest;

namespace
{
	/** A clearance table for NumCapsules capsules whose every sample of every point reads Value. */
	TArray<TArray<float>> UniformTable(int32 NumPoints, int32 NumCapsules, float Value)
	{
		TArray<TArray<float>> Table;
		Table.SetNum(NumPoints);
		for (int32 Point = 1; Point < NumPoints; ++Point)
		{
			Table[Point].Init(Value, NumSegmentSamples * NumCapsules);
		}
		return Table;
	}

	FTestWorld OneCapsuleWorld()
	{
		FTestWorld World;
		World.Kinds.Add(MakeKind(EChainGroup::Cloth));
		World.Capsules.Add(MakeCapsule(FVector(0, 0, 0), FVector(0, 0, 10), 12.0f, false, true));
		World.RefCapsuleA.Add(FVector(0, 0, 0));
		World.RefCapsuleB.Add(FVector(0, 0, 10));
		World.Chains.Add(MakeLineChain(FVector(9, 0, 10), FVector(0, 0, -5), 2));
		return World;
	}
}

TEST(QVRestClearance, InitChainPlacesTheChainAtRestAndMeasuresItsTableOnce)
{
	FTestWorld World;
	World.Kinds.Add(MakeKind(EChainGroup::Cloth));
	World.Capsules.Add(MakeCapsule(FVector(0, 0, 0), FVector(0, 0, -20), 3.0f, false, true));
	World.Capsules.Add(MakeCapsule(FVector(10, 0, 0), FVector(10, 0, -20), 3.0f, false, true));
	FQVPhysicsChain Chain;
	Chain.BoneIndices = {0, 1};
	Chain.AnimPositions = {FVector(4, 0, 0), FVector(4, 0, -10), FVector(4, 0, -15)};
	Chain.Positions.SetNum(3);
	Chain.PrevPositions.SetNum(3);
	Chain.StepStartPositions.SetNum(3);
	Chain.RestLengths.SetNum(2);
	Chain.bHasRootHistory = true;

	FSimContext Context = World.Context();
	InitChain(Context, Chain);

	EXPECT_TRUE(Chain.bInitialized);
	EXPECT_FALSE(Chain.bHasRootHistory);
	for (int32 Point = 0; Point < 3; ++Point)
	{
		EXPECT_EQ(Chain.Positions[Point], Chain.AnimPositions[Point]);
		EXPECT_EQ(Chain.PrevPositions[Point], Chain.AnimPositions[Point]);
		EXPECT_EQ(Chain.StepStartPositions[Point], Chain.AnimPositions[Point]);
	}
	// The last rest length leads to the virtual tip, half the last segment.
	EXPECT_FLOAT_EQ(Chain.RestLengths[0], 10.0f);
	EXPECT_FLOAT_EQ(Chain.RestLengths[1], 5.0f);

	// One empty list for the root, then 3 samples x 2 capsules per point, sample-major.
	ASSERT_EQ(Chain.InitClearance.Num(), 3);
	EXPECT_EQ(Chain.InitClearance[0].Num(), 0);
	ASSERT_EQ(Chain.InitClearance[1].Num(), 6);
	ASSERT_EQ(Chain.InitClearance[2].Num(), 6);
	for (int32 Sample = 0; Sample < 3; ++Sample)
	{
		EXPECT_FLOAT_EQ(Chain.InitClearance[1][Sample * 2 + 0], 4.0f);
		EXPECT_FLOAT_EQ(Chain.InitClearance[1][Sample * 2 + 1], 6.0f);
	}

	// A re-initialisation (a teleport) keeps the table measured the first time.
	World.Capsules[0].AxisA.X = 100.0;
	World.Capsules[0].AxisB.X = 100.0;
	Chain.bInitialized = false;
	InitChain(Context, Chain);
	EXPECT_FLOAT_EQ(Chain.InitClearance[1][0], 4.0f);
}

TEST(QVRestClearance, InitClearanceSamplesTheInnerPointsOfEachSegment)
{
	FTestWorld World;
	// An axis along X at height -9: the samples of the segment from (0,0,0) to (0,0,-9) sit 0, 3 and 6 cm above it.
	World.Capsules.Add(MakeCapsule(FVector(-50, 0, -9), FVector(50, 0, -9), 1.0f, false, true));
	FQVPhysicsChain Chain;
	Chain.BoneIndices = {0, 1};
	Chain.AnimPositions = {FVector(0, 0, 0), FVector(0, 0, -9), FVector(0, 0, -13.5)};
	FSimContext Context = World.Context();
	InitChain(Context, Chain);
	ASSERT_EQ(Chain.InitClearance[1].Num(), 3);
	EXPECT_NEAR(Chain.InitClearance[1][0], 0.0f, 1e-5f);
	EXPECT_NEAR(Chain.InitClearance[1][1], 9.0f * (1.0f - 0.667f), 1e-4f);
	EXPECT_NEAR(Chain.InitClearance[1][2], 9.0f * (1.0f - 0.333f), 1e-4f);
}

TEST(QVRestClearance, RestFloorPrefersTheReferencePoseScaledToTheWorld)
{
	struct FCase
	{
		const char* Name;
		float Ref;
		bool bRefValid;
		float Init;
		bool bInitValid;
		float WorldScale;
		float Floor;
	};
	const FCase Cases[] = {
		{"reference", 9.0f, true, 5.0f, true, 1.0f, 8.7f},
		{"reference at scale 2", 9.0f, true, 5.0f, true, 2.0f, 17.7f},
		{"initialisation pose is not rescaled", 0.0f, false, 9.0f, true, 2.0f, 8.7f},
		{"below the slack", 0.2f, true, 0.0f, false, 1.0f, 0.0f},
		{"neither", 0.0f, false, 0.0f, false, 1.0f, NoLimit},
	};
	for (const FCase& Case : Cases)
	{
		FTestWorld World = OneCapsuleWorld();
		World.Settings.WorldScale = Case.WorldScale;
		FQVPhysicsChain& Chain = World.Chains[0];
		// A table for another capsule count is as good as none.
		Chain.RefClearance = UniformTable(3, Case.bRefValid ? 1 : 2, Case.Ref);
		Chain.InitClearance = UniformTable(3, Case.bInitValid ? 1 : 2, Case.Init);
		const FSimContext Context = World.Context();
		EXPECT_FLOAT_EQ(RestFloor(Context, Chain, 1, 0, ESegmentSample::Joint), Case.Floor) << Case.Name;
	}
}

TEST(QVRestClearance, RestFloorOutOfRangeIsNoLimit)
{
	FTestWorld World = OneCapsuleWorld();
	FQVPhysicsChain& Chain = World.Chains[0];
	Chain.RefClearance = UniformTable(3, 1, 9.0f);
	const FSimContext Context = World.Context();
	EXPECT_EQ(RestFloor(Context, Chain, 0, 0, ESegmentSample::Joint), NoLimit);
	EXPECT_EQ(RestFloor(Context, Chain, 3, 0, ESegmentSample::Joint), NoLimit);
	EXPECT_EQ(RestFloor(Context, Chain, -1, 0, ESegmentSample::Joint), NoLimit);
	EXPECT_EQ(RestFloor(Context, Chain, 1, 1, ESegmentSample::Joint), NoLimit);
	EXPECT_EQ(RestFloor(Context, Chain, 1, 0, static_cast<ESegmentSample>(3)), NoLimit);
}

TEST(QVRestClearance, ChordFloorsMeasureTheReferenceChord)
{
	FTestWorld World = OneCapsuleWorld();
	FQVPhysicsChain& A = World.Chains[0];
	A.RefPositions = {FVector(5, -4, 5), FVector(5, 4, 5), FVector(5, 8, 5)};
	const FSimContext Context = World.Context();
	// The chord (5,-4,5)..(5,4,5) passes 5 cm from the axis along Z.
	EXPECT_FLOAT_EQ(RefChordFloor(Context, A, 0, A, 1, 0), 4.7f);
	EXPECT_FLOAT_EQ(EdgeRestFloor(Context, A, 0, A, 1, 0), 4.7f);
	World.Settings.WorldScale = 2.0f;
	EXPECT_FLOAT_EQ(RefChordFloor(World.Context(), A, 0, A, 1, 0), 9.7f);
	// Out-of-range rows or capsules give no limit.
	EXPECT_EQ(RefChordFloor(Context, A, 0, A, 3, 0), NoLimit);
	EXPECT_EQ(RefChordFloor(Context, A, -1, A, 1, 0), NoLimit);
	EXPECT_EQ(RefChordFloor(Context, A, 0, A, 1, 1), NoLimit);
}

TEST(QVRestClearance, EdgeFloorFallsBackToTheJointClearances)
{
	FTestWorld World = OneCapsuleWorld();
	World.Chains.Add(MakeLineChain(FVector(-9, 0, 10), FVector(0, 0, -5), 2));
	FQVPhysicsChain& A = World.Chains[0];
	FQVPhysicsChain& B = World.Chains[1];
	// No reference chord (no reference points): the nearer of the two joints' clearances.
	A.RefClearance = UniformTable(3, 1, 9.0f);
	B.RefClearance = UniformTable(3, 1, 6.0f);
	const FSimContext Context = World.Context();
	EXPECT_FLOAT_EQ(EdgeRestFloor(Context, A, 1, B, 1, 0), 5.7f);

	// An edge along one chain also counts the inner samples of its segment.
	A.RefClearance[2][NumSegmentSamples - 1] = 2.0f;
	EXPECT_FLOAT_EQ(EdgeRestFloor(Context, A, 1, A, 2, 0), 1.7f);
	EXPECT_FLOAT_EQ(EdgeRestFloor(Context, A, 2, A, 1, 0), 1.7f);
	// Rows two apart are not a segment.
	A.RefClearance[2][NumSegmentSamples - 1] = 9.0f;
	A.RefClearance[2][1] = 2.0f;
	EXPECT_FLOAT_EQ(EdgeRestFloor(Context, A, 0, A, 2, 0), 8.7f);
}

TEST(QVRestClearance, ChordFloorOfOneHundredMillionCountsAsMissing)
{
	FTestWorld World = OneCapsuleWorld();
	FQVPhysicsChain& A = World.Chains[0];
	// A chord 1e8 cm from the axis: 1e8 - 0.3 rounds back to 1e8 in single precision.
	A.RefPositions = {FVector(1e8, 0, 0), FVector(1e8, 0, 5), FVector(1e8, 0, 7.5)};
	A.RefClearance = UniformTable(3, 1, 9.0f);
	const FSimContext Context = World.Context();
	ASSERT_EQ(RefChordFloor(Context, A, 0, A, 1, 0), MissingFloor);
	EXPECT_FLOAT_EQ(EdgeRestFloor(Context, A, 0, A, 1, 0), 8.7f);
}
