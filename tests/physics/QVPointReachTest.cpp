// Far from the origin the rounding of coordinates grows: the pass table's point reach keeps room for it, so skipping
// capsules by their reach still moves points bit for bit as testing every capsule does.
#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "Physics/QVCapsuleContact.h"
#include "physics/support/QVPlainPasses.h"
#include "physics/support/QVTestWorld.h"

using namespace QVPhysics;
using namespace QVPhysicsTest;

namespace
{
	bool SameBits(const FVector& A, const FVector& B)
	{
		return std::memcmp(&A, &B, sizeof(FVector)) == 0;
	}
}

TEST(QVPointReach, FarFromTheOriginThePassTableMovesPointsAsTestingEveryCapsule)
{
	// Where the coordinates' rounding is far below, about and above the reach's fixed room of 1e-3 cm.
	for (const double Offset : {0.0, 1.0e9, 1.0e13, 1.0e14, 5.0e14, 9.0e14})
	{
		std::mt19937 Random(static_cast<uint32>(Offset / 1.0e6) + 11);
		const auto Uniform = [&](double Lo, double Hi) { return std::uniform_real_distribution<double>(Lo, Hi)(Random); };
		const auto Near = [&](double Extent) { return FVector(Uniform(-Extent, Extent), Uniform(-Extent, Extent), Uniform(-Extent, Extent)); };
		const FVector Origin(Offset, -0.5 * Offset, 0.25 * Offset);

		FTestWorld World;
		World.Settings.Margins.MarginCm = 1.5f;
		World.Settings.Margins.ClothMarginCm = 0.75f;
		World.Settings.Margins.CapsuleRadiusScale = 0.8f;
		for (int32 Index = 0; Index < 8; ++Index)
		{
			const FVector A = Origin + Near(40.0);
			FQVRuntimeCapsule Capsule = MakeCapsule(A, A + Near(30.0), static_cast<float>(Uniform(2.0, 12.0)), Index % 3 != 0, Index % 3 != 1);
			if (Index % 4 == 0)
			{
				Capsule.RadiusProfile = {static_cast<float>(Uniform(2.0, 12.0)), static_cast<float>(Uniform(2.0, 12.0)), static_cast<float>(Uniform(2.0, 12.0))};
			}
			World.Capsules.Add(Capsule);
			World.RefCapsuleA.Add(Capsule.AxisA);
			World.RefCapsuleB.Add(Capsule.AxisB);
		}
		World.Kinds.Add(MakeKind(EChainGroup::Hair));
		World.Kinds.Add(MakeKind(EChainGroup::Cloth));
		FQVPhysicsChain Hair = MakeLineChain(Origin, FVector(0.0, 0.0, -5.0), 4, 0);
		FQVPhysicsChain Cloth = MakeLineChain(Origin, FVector(0.0, 0.0, -5.0), 4, 1);
		FQVPhysicsChain Cape = Cloth;
		Cape.bIsCape = true;
		const FCapsuleView View = World.Context();

		int32 Moved = 0;
		int32 Cases = 0;
		for (int32 PointIndex = 0; PointIndex < 3000; ++PointIndex)
		{
			// Points about a capsule's surface, where its allowed distance lies.
			const FQVRuntimeCapsule& Capsule = World.Capsules[PointIndex % World.Capsules.Num()];
			const FVector OnAxis = Capsule.AxisA + (Capsule.AxisB - Capsule.AxisA) * Uniform(-0.1, 1.1);
			const FVector Direction = Near(1.0).GetSafeNormal();
			const FVector Start = OnAxis + Direction * (static_cast<double>(Capsule.Radius) + Uniform(-1.0, 4.0));
			const FQVPhysicsChain& Chain = PointIndex % 3 == 0 ? Hair : (PointIndex % 3 == 1 ? Cloth : Cape);
			const bool bHair = &Chain == &Hair;
			FVector Plain = Start;
			FVector WithTable = Start;
			const bool bPlain = PushOutOfCapsulesPlain(View, Plain, bHair, &Chain, 2, EContactPoint::Joint, nullptr, 0.0f);
			const bool bTable = PushPointOut(View, WithTable, bHair, Chain, 2, EContactPoint::Joint, nullptr, 0.0f);
			ASSERT_EQ(bPlain, bTable) << "offset " << Offset << " point " << PointIndex;
			ASSERT_TRUE(SameBits(Plain, WithTable)) << "offset " << Offset << " point " << PointIndex;
			Moved += bPlain ? 1 : 0;
			++Cases;
		}
		// Both outcomes, or the comparison proves little.
		EXPECT_GT(Moved, Cases / 10) << "offset " << Offset;
		EXPECT_LT(Moved, Cases - Cases / 10) << "offset " << Offset;
	}
}
