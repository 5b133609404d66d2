// The hard collision keeps which chains and pairs a round must visit as bits, 64 chains to a word: with more chains than
// one word holds, chains and pairs on both sides of every word's edge still move bit for bit as the plain pass moves them.
#include <gtest/gtest.h>

#include <cstring>
#include <random>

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

	/**
	 * A row of cloth strips side by side (neighbours close enough to collide the points between them), a hair chain
	 * after every few strips, and a bar capsule across the row at mid height with a few upright ones, so that joints,
	 * midpoints and points between strips are pushed all along the row.
	 */
	FTestWorld MakeRow(int32 NumStrips, uint32 Seed)
	{
		std::mt19937 Random(Seed);
		const auto Uniform = [&](double Lo, double Hi) { return std::uniform_real_distribution<double>(Lo, Hi)(Random); };
		const auto Jitter = [&](double Amount) { return FVector(Uniform(-Amount, Amount), Uniform(-Amount, Amount), Uniform(-Amount, Amount)); };

		FTestWorld World;
		SetStripCollisionSettings(World.Settings);
		World.Kinds.Add(MakeKind(EChainGroup::Cloth, 1));
		World.Kinds.Add(MakeKind(EChainGroup::Hair, 1));

		const double Spacing = 3.0;
		const double Length = Spacing * NumStrips;
		const auto AddCapsule = [&](const FVector& A, const FVector& B, float Radius)
		{
			World.Capsules.Add(MakeCapsule(A, B, Radius, true, true));
			World.RefCapsuleA.Add(A);
			World.RefCapsuleB.Add(B);
		};
		AddCapsule(FVector(-5.0, 4.0, -12.0), FVector(Length + 5.0, 4.0, -12.0), 5.0f);
		for (double X = 0.0; X < Length; X += 40.0)
		{
			AddCapsule(FVector(X, -3.0, -30.0), FVector(X, -3.0, -5.0), 3.0f);
		}

		for (int32 Strip = 0; Strip < NumStrips; ++Strip)
		{
			const FVector Root(Spacing * Strip, 0.0, 0.0);
			const bool bHair = Strip % 5 == 4;
			FQVPhysicsChain Chain = MakeLineChain(Root, FVector(0.0, 0.0, -5.0), 6, bHair ? 1 : 0);
			for (int32 Joint = 2; Joint < Chain.Positions.Num(); ++Joint)
			{
				// Leaning into the bar, some strips further than others.
				Chain.Positions[Joint] += FVector(0.0, Uniform(0.0, 3.0) * Joint / 2.0, 0.0) + Jitter(0.6);
			}
			Chain.PrevPositions = Chain.Positions;
			for (FVector& P : Chain.PrevPositions)
			{
				P += Jitter(0.5);
			}
			World.Chains.Add(Chain);
		}
		return World;
	}
}

TEST(QVHardCollideManyChains, ChainsOnBothSidesOfEveryWordMoveAsThePlainPass)
{
	// One word, exactly one and its edge, and several words.
	for (const int32 NumStrips : {5, 63, 64, 65, 129, 200})
	{
		const FTestWorld Start = MakeRow(NumStrips, static_cast<uint32>(NumStrips));
		FTestWorld Plain = Start;
		FTestWorld Skipping = Start;
		// The same with the capsules far off: only the length restores act.
		FTestWorld Restored = Start;
		for (FQVRuntimeCapsule& Capsule : Restored.Capsules)
		{
			Capsule.AxisA.Z += 1000.0;
			Capsule.AxisB.Z += 1000.0;
		}
		{
			FSimContext PlainContext = Plain.Context();
			FSimContext SkippingContext = Skipping.Context();
			FSimContext RestoredContext = Restored.Context();
			HardCollidePlain(PlainContext);
			HardCollide(SkippingContext);
			HardCollidePlain(RestoredContext);
		}
		int32 PushedBelow = 0;
		int32 PushedFrom64 = 0;
		for (int32 ChainIndex = 0; ChainIndex < NumStrips; ++ChainIndex)
		{
			ASSERT_TRUE(SameBits(Plain.Chains[ChainIndex].Positions, Skipping.Chains[ChainIndex].Positions))
				<< NumStrips << " strips, chain " << ChainIndex;
			ASSERT_TRUE(SameBits(Plain.Chains[ChainIndex].PrevPositions, Skipping.Chains[ChainIndex].PrevPositions))
				<< NumStrips << " strips, chain " << ChainIndex;
			const bool bPushed = !SameBits(Plain.Chains[ChainIndex].Positions, Restored.Chains[ChainIndex].Positions);
			(ChainIndex < 64 ? PushedBelow : PushedFrom64) += bPushed ? 1 : 0;
		}
		// Pushes on both sides of the first word's edge, or the comparison proves little there.
		EXPECT_GT(PushedBelow, FMath::Min(NumStrips, 64) / 4) << NumStrips << " strips";
		if (NumStrips > 64)
		{
			EXPECT_GT(PushedFrom64, (NumStrips - 64) / 4) << NumStrips << " strips";
		}
	}
}
