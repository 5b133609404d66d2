// The hard collision's chain list is planned once and kept by later passes: each pass still pairs a cloth strip with its
// ring neighbour only while their animated roots are near enough, so passes whose roots drift apart and back move every
// point bit for bit as the plain pass does.
#include <gtest/gtest.h>

#include <cstring>

#include "Physics/QVHardCollision.h"
#include "physics/support/QVPlainPasses.h"
#include "physics/support/QVTestWorld.h"

using namespace QVPhysics;
using namespace QVPhysicsTest;

namespace
{
	bool SameBits(const TArray<FVector>& A, const TArray<FVector>& B)
	{
		return A.Num() == B.Num() && (A.Num() == 0 || std::memcmp(A.GetData(), B.GetData(), sizeof(FVector) * A.Num()) == 0);
	}

	bool SameChains(const FTestWorld& A, const FTestWorld& B)
	{
		for (int32 ChainIndex = 0; ChainIndex < A.Chains.Num(); ++ChainIndex)
		{
			if (!SameBits(A.Chains[ChainIndex].Positions, B.Chains[ChainIndex].Positions)
				|| !SameBits(A.Chains[ChainIndex].PrevPositions, B.Chains[ChainIndex].PrevPositions))
			{
				return false;
			}
		}
		return true;
	}

	constexpr int32 NumStrips = 4;

	/** Cloth strips 3 cm apart hanging across a bar capsule, wide enough that it slips between them. */
	FTestWorld MakeStrips()
	{
		FTestWorld World;
		SetStripCollisionSettings(World.Settings);
		World.Kinds.Add(MakeKind(EChainGroup::Cloth, 1));
		const FVector BarA(-5.0, 2.0, -12.0);
		const FVector BarB(3.0 * NumStrips + 5.0, 2.0, -12.0);
		World.Capsules.Add(MakeCapsule(BarA, BarB, 4.0f, true, true));
		World.RefCapsuleA.Add(BarA);
		World.RefCapsuleB.Add(BarB);
		for (int32 Strip = 0; Strip < NumStrips; ++Strip)
		{
			World.Chains.Add(MakeLineChain(FVector(3.0 * Strip, 0.0, 0.0), FVector(0.0, 0.0, -5.0), 6));
		}
		return World;
	}

	/** Leans the strips' free joints into the bar, by a different amount per pass and strip. */
	void LeanIn(FTestWorld& World, int32 Pass)
	{
		for (int32 Strip = 0; Strip < NumStrips; ++Strip)
		{
			FQVPhysicsChain& Chain = World.Chains[Strip];
			for (int32 Joint = 2; Joint < Chain.Positions.Num(); ++Joint)
			{
				Chain.Positions[Joint].Y += 0.4 * Joint * (1 + (Strip + Pass) % 3);
			}
		}
	}

	/** Moves a strip's animated root AwayCm off its place along the row. */
	void PlaceRoot(FTestWorld& World, int32 Strip, double AwayCm)
	{
		World.Chains[Strip].AnimPositions[0].X = 3.0 * Strip + AwayCm;
	}
}

TEST(QVHardCollidePlan, KeptPlanPairsStripsByTheirRootsOfEachPass)
{
	FTestWorld Plain = MakeStrips();
	FTestWorld Planned = Plain;
	FHardCollidePlan Plan;
	// Per pass how far strip 2's root is off its place: near, beyond the pairing distance, near again.
	const double Away[] = {0.0, 2.0 * EdgeMaxRootDistanceCm, 0.0, 2.0 * EdgeMaxRootDistanceCm};
	for (int32 Pass = 0; Pass < static_cast<int32>(UE_ARRAY_COUNT(Away)); ++Pass)
	{
		for (FTestWorld* World : {&Plain, &Planned})
		{
			LeanIn(*World, Pass);
			PlaceRoot(*World, 2, Away[Pass]);
		}
		// The same points with every root in its place: the pairing must change the outcome, or the pass proves little.
		FTestWorld Paired = Plain;
		PlaceRoot(Paired, 2, 0.0);
		{
			FSimContext PlainContext = Plain.Context();
			FSimContext PlannedContext = Planned.Context();
			FSimContext PairedContext = Paired.Context();
			HardCollidePlain(PlainContext);
			HardCollide(PlannedContext, Plan);
			HardCollidePlain(PairedContext);
		}
		ASSERT_TRUE(Plan.bPlanned);
		EXPECT_TRUE(SameChains(Plain, Planned)) << "pass " << Pass;
		if (Away[Pass] > 0.0)
		{
			EXPECT_FALSE(SameChains(Plain, Paired)) << "pass " << Pass;
		}
	}
}
