// Cloth neighbourhood constraints: rings, edge pushes and coherence.
#include <gtest/gtest.h>

#include "Physics/QVChainNeighbours.h"
#include "Physics/QVClothConstraints.h"
#include "physics/support/QVTestWorld.h"

#include <cstring>

using namespace QVPhysics;
using namespace QVPhysicsTest;

TEST(QVClothConstraints, RingCorrectionHoldsTheSpacingWithinItsLimits)
{
	struct FCase
	{
		float Length;
		float Correction;
	};
	// Animated spacing 10 with the defaults 1.12, 0.75, 0.5: free between 7.5 and 11.2; each side takes half the error.
	const FCase Cases[] = {{10.0f, 0.0f}, {11.2f, 0.0f}, {7.5f, 0.0f}, {12.2f, 0.25f}, {7.0f, -0.125f}, {15.0f, 0.95f}};
	const FSolverSettings Settings = DefaultSettings();
	for (const FCase& Case : Cases)
	{
		const FVector Edge(Case.Length, 0.0, 0.0);
		const FVector Correction = RingCorrection(Edge, Case.Length, 10.0f, Settings);
		EXPECT_NEAR(Correction.X, Case.Correction, 1e-5) << Case.Length;
		EXPECT_EQ(Correction.Y, 0.0);
	}
}

TEST(QVClothConstraints, RingsSkipCloseRowsFarRootsAndUnequalStrips)
{
	struct FCase
	{
		const char* Name;
		double RootTargetSpacing;
		double RowSpacing;
		int32 SecondJoints;
		bool bPulled;
	};
	const FCase Cases[] = {
		{"joined: roots 50 cm apart", 50.0, 10.0, 3, true},
		{"roots 61 cm apart", 61.0, 10.0, 3, false},
		{"animated spacing below 0.5 cm", 0.4, 0.4, 3, false},
		{"different joint counts", 10.0, 10.0, 4, false},
	};
	for (const FCase& Case : Cases)
	{
		FTestWorld World;
		World.Kinds.Add(MakeKind(EChainGroup::Cloth));
		World.Chains.Add(MakeLineChain(FVector(0, 0, 0), FVector(0, 0, -10), 3));
		// The second strip hangs Case.RowSpacing beside the first in the animation and 10 cm farther in the simulation.
		FQVPhysicsChain Second = MakeLineChain(FVector(Case.RowSpacing, 0, 0), FVector(0, 0, -10), Case.SecondJoints);
		for (FVector& Position : Second.Positions)
		{
			Position.X += 10.0;
		}
		Second.PrevPositions = Second.Positions;
		// Only the root targets decide whether the pair is joined.
		Second.AnimTargetPositions[0].X = Case.RootTargetSpacing;
		World.Chains.Add(Second);

		const double Before = World.Chains[1].Positions[1].X - World.Chains[0].Positions[1].X;
		FSimContext Context = World.Context();
		SolveRings(Context);
		const double After = World.Chains[1].Positions[1].X - World.Chains[0].Positions[1].X;
		if (Case.bPulled)
		{
			EXPECT_LT(After, Before - 1.0) << Case.Name;
		}
		else
		{
			EXPECT_NEAR(After, Before, 1e-9) << Case.Name;
		}
		EXPECT_LT(MaxLengthError(World.Chains[0]), 1e-4) << Case.Name;
	}
}

TEST(QVClothConstraints, ARingPlanServesTheLaterStepsBitForBit)
{
	// Five strips of one kind closing into a ring, a shorter one alone, and a strip of another kind between them; every
	// step moves the strips apart and together again, so the rows are pulled in both iterations.
	const auto MakeWorld = []()
	{
		FTestWorld World;
		World.Kinds.Add(MakeKind(EChainGroup::Cloth));
		World.Kinds.Add(MakeKind(EChainGroup::Cloth, 1));
		const int32 Kinds[] = {0, 0, 1, 0, 0, 0, 1, 1};
		const int32 Joints[] = {4, 4, 4, 4, 4, 4, 3, 4};
		for (int32 Index = 0; Index < 8; ++Index)
		{
			World.Chains.Add(MakeLineChain(FVector(6.0 * Index, 0.0, 0.0), FVector(0.0, 0.0, -8.0), Joints[Index], Kinds[Index]));
		}
		return World;
	};
	const auto Spread = [](FTestWorld& World, int32 Step)
	{
		for (int32 Index = 0; Index < World.Chains.Num(); ++Index)
		{
			TArray<FVector>& Positions = World.Chains[Index].Positions;
			for (int32 Joint = 1; Joint < Positions.Num(); ++Joint)
			{
				Positions[Joint].X += (Step % 2 == 0 ? 1.0 : -1.0) * (2.5 * Index + 0.3 * Joint);
				Positions[Joint].Y += 0.7 * FMath::Sin(0.9 * Index + Step);
			}
		}
	};
	FTestWorld Fresh = MakeWorld();
	FTestWorld Planned = MakeWorld();
	FRingPlan Plan;
	for (int32 Step = 0; Step < 4; ++Step)
	{
		Spread(Fresh, Step);
		Spread(Planned, Step);
		FSimContext FreshContext = Fresh.Context();
		SolveRings(FreshContext);
		FSimContext PlannedContext = Planned.Context();
		SolveRings(PlannedContext, Plan);
		ASSERT_TRUE(Plan.bPlanned);
		for (int32 Index = 0; Index < Fresh.Chains.Num(); ++Index)
		{
			const FQVPhysicsChain& A = Fresh.Chains[Index];
			const FQVPhysicsChain& B = Planned.Chains[Index];
			ASSERT_EQ(0, std::memcmp(A.Positions.GetData(), B.Positions.GetData(), sizeof(FVector) * A.Positions.Num())) << "chain " << Index << ", step " << Step;
			ASSERT_EQ(0, std::memcmp(A.PrevPositions.GetData(), B.PrevPositions.GetData(), sizeof(FVector) * A.PrevPositions.Num()))
				<< "chain " << Index << ", step " << Step;
		}
	}
	// The pass did join strips: the five of the first kind close into a ring, the strips of the second kind pair up.
	int32 Joined = 0;
	for (const FRingPlan::FStrip& Strip : Plan.Strips)
	{
		Joined += Strip.Partner != INDEX_NONE ? 1 : 0;
	}
	EXPECT_EQ(Plan.Strips.Num(), 8);
	EXPECT_GE(Joined, 6);
}

TEST(QVClothConstraints, EdgeContactSharesByWhereTheContactIs)
{
	struct FCase
	{
		const char* Name;
		float S;
		float WeightA;
		float WeightB;
		bool bMoves;
		double MoveA;
		double MoveB;
	};
	// Depth 1 along +Z, per-step limit 2.
	const FCase Cases[] = {
		{"middle, both free: each end by the depth", 0.5f, 1.0f, 1.0f, true, 1.0, 1.0},
		{"at end A: only A", 0.0f, 1.0f, 1.0f, true, 1.0, 0.0},
		{"A pinned, s = 0.25: B takes all, limited", 0.25f, 0.0f, 1.0f, true, 0.0, 2.0},
		{"A pinned, s = 0.75", 0.75f, 0.0f, 1.0f, true, 0.0, 1.0 / 0.75},
		{"at pinned end A: nothing can move", 0.0f, 0.0f, 1.0f, false, 0.0, 0.0},
	};
	for (const FCase& Case : Cases)
	{
		FVector MoveA = FVector::ZeroVector;
		FVector MoveB = FVector::ZeroVector;
		const bool bMoves = EdgeContactShares(FVector(0, 0, 1), Case.S, Case.WeightA, Case.WeightB, 1.0f, 2.0f, MoveA, MoveB);
		EXPECT_EQ(bMoves, Case.bMoves) << Case.Name;
		if (bMoves)
		{
			EXPECT_NEAR(MoveA.Z, Case.MoveA, 1e-5) << Case.Name;
			EXPECT_NEAR(MoveB.Z, Case.MoveB, 1e-5) << Case.Name;
		}
	}
}

TEST(QVClothConstraints, EdgePushMovesTheFreeEndsAndPushesADegenerateContactSideways)
{
	FTestWorld World;
	World.Kinds.Add(MakeKind(EChainGroup::Cloth));
	World.Capsules.Add(MakeCapsule(FVector(-50, 0, 0), FVector(50, 0, 0), 3.0f, false, true));
	World.Settings.Margins.ClothMarginCm = 0.5f;
	World.Settings.CollisionBounce = 0.0f;
	// A vertical segment from joint 1 to joint 2 crossing the horizontal axis exactly.
	World.Chains.Add(MakeLineChain(FVector(0, 0, 20), FVector(0, 0, -10), 3));
	FQVPhysicsChain& Chain = World.Chains[0];
	Chain.Positions[1] = FVector(0, 0, 5);
	Chain.Positions[2] = FVector(0, 0, -5);
	Chain.PrevPositions[1] = Chain.Positions[1];
	Chain.PrevPositions[2] = Chain.Positions[2];
	FSimContext Context = World.Context();
	EdgePush(Context, Chain, 1, Chain, 2);
	// Depth 3.5 limited to 2; the contact at the middle moves both ends by it, along +Y; no velocity with bounce 0.
	EXPECT_NEAR((Chain.Positions[1] - FVector(0, 2, 5)).Size(), 0.0, 1e-5);
	EXPECT_NEAR((Chain.Positions[2] - FVector(0, 2, -5)).Size(), 0.0, 1e-5);
	EXPECT_EQ(Chain.PrevPositions[1], Chain.Positions[1]);

	// The root end of an edge never moves: the free end takes the push (depth 2 shared at s = 0.5 asks 4, limited to 2).
	Chain.Positions[0] = FVector(0, 0, 4);
	Chain.Positions[1] = FVector(0, 0, -4);
	EdgePush(Context, Chain, 0, Chain, 1);
	EXPECT_EQ(Chain.Positions[0], FVector(0, 0, 4));
	EXPECT_NEAR((Chain.Positions[1] - FVector(0, 2, -4)).Size(), 0.0, 1e-5);
}

TEST(QVClothConstraints, SolveEdgesKeepsEdgesOutOfTheCapsules)
{
	FTestWorld World;
	World.Kinds.Add(MakeKind(EChainGroup::Cloth));
	World.Capsules.Add(MakeCapsule(FVector(-50, 0, 0), FVector(50, 0, 0), 3.0f, false, true));
	World.Settings.Margins.ClothMarginCm = 0.5f;
	World.Settings.MaxPushPerStepCm = 10.0f;
	World.Chains.Add(MakeLineChain(FVector(0, 1, 20), FVector(0, 0, -10), 4));
	FSimContext Context = World.Context();
	SolveEdges(Context);
	const FQVPhysicsChain& Chain = World.Chains[0];
	for (int32 Joint = 1; Joint < Chain.Positions.Num(); ++Joint)
	{
		float S = 0.0f;
		float T = 0.0f;
		FVector C1;
		FVector C2;
		const float Distance = ClosestPointsOnSegments(Chain.Positions[Joint - 1], Chain.Positions[Joint], World.Capsules[0].AxisA,
			World.Capsules[0].AxisB, S, T, C1, C2);
		// The final length restore may give back a little of the push.
		EXPECT_GT(Distance, 3.0f) << "edge " << Joint;
	}
	EXPECT_LT(MaxLengthError(Chain), 1e-4);
}

TEST(QVClothConstraints, NeighboursAreTheNearestStrandsOfTheSameKind)
{
	FTestWorld World;
	World.Kinds.Add(MakeKind(EChainGroup::Hair));
	World.Kinds[0].Coherence = 0.4f;
	World.Kinds.Add(MakeKind(EChainGroup::Hair));
	for (int32 Strand = 0; Strand < 10; ++Strand)
	{
		World.Chains.Add(MakeLineChain(FVector(Strand * 2.0, 0, 0), FVector(0, 0, -5), 3, 0));
	}
	// A strand of a kind without coherence, right beside strand 0.
	World.Chains.Add(MakeLineChain(FVector(0.5, 0, 0), FVector(0, 0, -5), 3, 1));

	TArray<TArray<int32>> Neighbours;
	BuildNeighbours(World.Context(), Neighbours);
	ASSERT_EQ(Neighbours.Num(), 11);
	auto Sorted = [](TArray<int32> List)
	{
		List.Sort();
		return List;
	};
	EXPECT_EQ(Sorted(Neighbours[0]), TArray<int32>({1, 2, 3, 4}));
	EXPECT_EQ(Sorted(Neighbours[9]), TArray<int32>({5, 6, 7, 8}));
	EXPECT_EQ(Sorted(Neighbours[5]), TArray<int32>({3, 4, 6, 7}));
	EXPECT_EQ(Neighbours[10].Num(), 0);
}

TEST(QVClothConstraints, FullCoherenceCopiesTheNeighboursMeanOffsetAndVelocity)
{
	FTestWorld World;
	World.Kinds.Add(MakeKind(EChainGroup::Hair, 1));
	World.Kinds[0].Coherence = 1.0f;
	for (int32 Strand = 0; Strand < 3; ++Strand)
	{
		World.Chains.Add(MakeLineChain(FVector(Strand * 2.0, 0, 0), FVector(0, 0, -5), 3));
	}
	// Strands 1 and 2 are blown off their pose with different velocities.
	World.Chains[1].Positions[2] += FVector(1, 0, 0);
	World.Chains[1].PrevPositions[2] += FVector(0.5, 0, 0);
	World.Chains[2].Positions[2] += FVector(3, 0, 0);
	World.Chains[2].PrevPositions[2] += FVector(3, 0, 0);
	TArray<TArray<int32>> Neighbours = {{1, 2}, {0}, {0}};
	TArray<TArray<FVector>> Offsets;
	TArray<TArray<FVector>> Velocities;
	FSimContext Context = World.Context();
	SolveCoherence(Context, Neighbours, Offsets, Velocities, true);

	const FQVPhysicsChain& Strand = World.Chains[0];
	// Mean offset (2, 0, 0) and mean velocity (0.25, 0, 0) of its neighbours, from before the pass.
	EXPECT_NEAR((Strand.Positions[2] - (Strand.AnimPositions[2] + FVector(2, 0, 0))).Size(), 0.0, 1e-9);
	EXPECT_NEAR((Strand.Positions[2] - Strand.PrevPositions[2] - FVector(0.25, 0, 0)).Size(), 0.0, 1e-9);
	// The pinned joint stays.
	EXPECT_EQ(Strand.Positions[1], Strand.AnimPositions[1]);
	// Strand 1 copies strand 0's values from before the pass, not its blended ones.
	EXPECT_NEAR((World.Chains[1].Positions[2] - World.Chains[1].AnimPositions[2]).Size(), 0.0, 1e-9);

	// Without a coherent kind nothing happens.
	World.Chains[1].Positions[2] += FVector(5, 0, 0);
	const FVector Held = World.Chains[1].Positions[2];
	SolveCoherence(Context, Neighbours, Offsets, Velocities, false);
	EXPECT_EQ(World.Chains[1].Positions[2], Held);
}
