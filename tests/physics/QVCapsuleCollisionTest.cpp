// Capsule collision: the point tests, the velocity rule of a hard contact, the hard and soft collision and the output
// projection.
#include <gtest/gtest.h>

#include "Physics/QVCapsuleContact.h"
#include "Physics/QVChainNeighbours.h"
#include "Physics/QVSegmentMath.h"
#include "Physics/QVHardCollision.h"
#include "Physics/QVOutputProjection.h"
#include "Physics/QVSoftCollision.h"
#include "physics/support/QVTestWorld.h"

using namespace QVPhysics;
using namespace QVPhysicsTest;

namespace
{
	// A vertical capsule through the origin, radius 10, for cloth and hair; MarginCm 2, ClothMarginCm 0.5.
	FTestWorld VerticalCapsuleWorld(EChainGroup Group)
	{
		FTestWorld World;
		World.Kinds.Add(MakeKind(Group));
		World.Capsules.Add(MakeCapsule(FVector(0, 0, -100), FVector(0, 0, 100), 10.0f, true, true));
		World.Settings.Margins.MarginCm = 2.0f;
		World.Settings.Margins.ClothMarginCm = 0.5f;
		World.Settings.MaxPushPerStepCm = 2.0f;
		return World;
	}

	double HorizontalDistance(const FVector& P)
	{
		return FMath::Sqrt(P.X * P.X + P.Y * P.Y);
	}
}

TEST(QVCapsuleCollision, PenetrationPushIsLimitedPerStep)
{
	struct FCase
	{
		const char* Name;
		FVector P;
		float Floor;
		float WorldScale;
		bool bHit;
		FVector Push;
	};
	// Radius 10 plus margin 0.5 allows 10.5 cm at scale 1.
	const FCase Cases[] = {
		{"outside", FVector(20, 0, 0), NoLimit, 1.0f, false, FVector(7, 7, 7)},
		{"on the allowed distance", FVector(10.5, 0, 0), NoLimit, 1.0f, false, FVector(7, 7, 7)},
		{"deep: the per-step limit", FVector(5, 0, 0), NoLimit, 1.0f, true, FVector(2, 0, 0)},
		{"shallow: the depth", FVector(0, -9.5, 0), NoLimit, 1.0f, true, FVector(0, -1, 0)},
		{"the floor caps the allowed distance", FVector(5, 0, 0), 6.0f, 1.0f, true, FVector(1, 0, 0)},
		{"the floor may forbid any push", FVector(5, 0, 0), 4.0f, 1.0f, false, FVector(7, 7, 7)},
		{"world scale 2", FVector(5, 0, 0), NoLimit, 2.0f, true, FVector(4, 0, 0)},
		{"on the axis, axis to the right", FVector(-0.00001, 0, 0), NoLimit, 1.0f, true, FVector(-2, 0, 0)},
		{"on the axis exactly", FVector(0, 0, 0), NoLimit, 1.0f, true, FVector(2, 0, 0)},
	};
	for (const FCase& Case : Cases)
	{
		FTestWorld World = VerticalCapsuleWorld(EChainGroup::Cloth);
		World.Settings.WorldScale = Case.WorldScale;
		FVector Push(7, 7, 7);
		const bool bHit = Penetration(World.Context(), Case.P, World.Capsules[0], Push, Case.Floor, 0.5f, false);
		EXPECT_EQ(bHit, Case.bHit) << Case.Name;
		EXPECT_NEAR((Push - Case.Push).Size(), 0.0, 1e-5) << Case.Name;
	}
}

TEST(QVCapsuleCollision, PushOutPutsAPointExactlyOntoItsAllowedDistance)
{
	FTestWorld World = VerticalCapsuleWorld(EChainGroup::Cloth);
	World.Chains.Add(MakeLineChain(FVector(5.5, 0, 20), FVector(0, 0, -10), 2));
	const FSimContext Context = World.Context();

	// Five cm inside: one hard push puts it on 10.5 cm, where one soft push would move it 2 cm.
	FVector Point(5.5, 0, 0);
	EXPECT_TRUE(PushPointOut(Context, Point, false, World.Chains[0], 1, EContactPoint::Joint, nullptr, 0.0f));
	EXPECT_NEAR(Point.X, 10.5, 1e-5);
	EXPECT_NEAR(Point.Y, 0.0, 1e-12);

	// A reference-pose clearance of 9 cm holds the point at 8.7 cm, not 10.5.
	World.Chains[0].RefClearance.SetNum(3);
	World.Chains[0].RefClearance[1].Init(9.0f, NumSegmentSamples);
	Point = FVector(5.5, 0, 0);
	EXPECT_TRUE(PushPointOut(Context, Point, false, World.Chains[0], 1, EContactPoint::Joint, nullptr, 0.0f));
	EXPECT_NEAR(Point.X, 8.7, 1e-5);

	// A chain without clearance tables has no rest clearance; not a cape, so no cape margin.
	const FQVPhysicsChain Bare = MakeLineChain(FVector(5.5, 0, 20), FVector(0, 0, -10), 2);
	Point = FVector(5.5, 0, 0);
	EXPECT_TRUE(PushPointOut(Context, Point, false, Bare, 1, EContactPoint::Joint, nullptr, 0.0f));
	EXPECT_NEAR(Point.X, 10.5, 1e-5);

	// Outside: untouched.
	Point = FVector(11, 0, 0);
	EXPECT_FALSE(PushPointOut(Context, Point, false, World.Chains[0], 1, EContactPoint::Joint, nullptr, 0.0f));
	EXPECT_EQ(Point, FVector(11, 0, 0));
}

TEST(QVCapsuleCollision, HairSeesOnlyHairCapsulesWithThePlainRadius)
{
	FTestWorld World = VerticalCapsuleWorld(EChainGroup::Hair);
	World.Capsules[0].bCollidesHair = false;
	World.Capsules.Add(MakeCapsule(FVector(100, 0, -100), FVector(100, 0, 100), 5.0f, true, false));
	World.Capsules[1].RadiusProfile = {20.0f, 20.0f};
	World.Chains.Add(MakeLineChain(FVector(0, 0, 20), FVector(0, 0, -10), 2));
	const FSimContext Context = World.Context();

	FVector Point(5, 0, 0);
	EXPECT_FALSE(PushPointOut(Context, Point, true, World.Chains[0], 1, EContactPoint::Joint, nullptr, 0.0f));
	// Radius 5 plus MarginCm 2; the profile is for cloth only.
	Point = FVector(104, 0, 0);
	EXPECT_TRUE(PushPointOut(Context, Point, true, World.Chains[0], 1, EContactPoint::Joint, nullptr, 0.0f));
	EXPECT_NEAR(Point.X, 107.0, 1e-5);
}

TEST(QVCapsuleCollision, HairOnAPoseFloorCapsuleStaysAtItsAnimatedDistance)
{
	FTestWorld World = VerticalCapsuleWorld(EChainGroup::Hair);
	World.Capsules[0].bHairPoseFloor = true;
	World.Chains.Add(MakeLineChain(FVector(4, 0, 20), FVector(0, 0, -10), 2));
	FQVPhysicsChain& Chain = World.Chains[0];
	const FSimContext Context = World.Context();

	// The animated joint lies 4 cm from the axis, inside radius 10 + margin 2: the floor is 3.7 cm.
	FVector Point(1, 0, 10);
	EXPECT_TRUE(PushPointOut(Context, Point, true, Chain, 1, EContactPoint::Joint, nullptr, 0.0f));
	EXPECT_NEAR(Point.X, 3.7, 1e-5);

	// Without animated targets the initialisation clearance of the joint sample is the floor.
	Chain.AnimTargetPositions.Reset();
	Chain.InitClearance.SetNum(3);
	Chain.InitClearance[1] = {6.0f, 1.0f, 1.0f};
	Point = FVector(1, 0, 10);
	EXPECT_TRUE(PushPointOut(Context, Point, true, Chain, 1, EContactPoint::Joint, nullptr, 0.0f));
	EXPECT_NEAR(Point.X, 6.0, 1e-5);

	// The same applies to the output projection; the pinned root is never projected.
	Chain.AnimTargetPositions = Chain.AnimPositions;
	TArray<FVector> Out = {FVector(1, 0, 20), FVector(1, 0, 10), FVector(1, 0, 5)};
	ProjectOutput(Context, Chain, World.Kinds[0], Out);
	EXPECT_EQ(Out[0], FVector(1, 0, 20));
	EXPECT_NEAR(Out[1].X, 3.7, 1e-5);
	EXPECT_NEAR(Out[2].X, 3.7, 1e-5);
}

TEST(QVCapsuleCollision, ChordAndBetweenChainFloors)
{
	FTestWorld World = VerticalCapsuleWorld(EChainGroup::Cloth);
	World.RefCapsuleA.Add(FVector(0, 0, -100));
	World.RefCapsuleB.Add(FVector(0, 0, 100));
	World.Chains.Add(MakeLineChain(FVector(20, 0, 20), FVector(0, 0, -10), 2));
	World.Chains.Add(MakeLineChain(FVector(-20, 0, 20), FVector(0, 0, -10), 2));
	FQVPhysicsChain& A = World.Chains[0];
	FQVPhysicsChain& B = World.Chains[1];
	const FSimContext Context = World.Context();

	// Segment midpoint: the reference chord, here 6 cm from the axis.
	A.RefPositions = {FVector(6, 0, 20), FVector(6, 0, 10), FVector(6, 0, 5)};
	FVector Point(1, 0, 15);
	EXPECT_TRUE(PushPointOut(Context, Point, false, A, 1, EContactPoint::SegmentMidpoint, nullptr, 0.0f));
	EXPECT_NEAR(Point.X, 5.7, 1e-5);

	// Without reference points, the nearer of the segment's inner samples.
	A.RefPositions.Reset();
	A.RefClearance.SetNum(3);
	A.RefClearance[1] = {9.0f, 5.0f, 7.0f};
	Point = FVector(1, 0, 15);
	EXPECT_TRUE(PushPointOut(Context, Point, false, A, 1, EContactPoint::SegmentMidpoint, nullptr, 0.0f));
	EXPECT_NEAR(Point.X, 4.7, 1e-5);

	// Between two strips: the joints' clearances (8.7 and 4.7) interpolated at the fraction, less a further 0.3.
	B.RefClearance.SetNum(3);
	B.RefClearance[1] = {5.0f, 5.0f, 5.0f};
	Point = FVector(1, 0, 10);
	EXPECT_TRUE(PushPointOut(Context, Point, false, A, 1, EContactPoint::BetweenChains, &B, 0.5f));
	EXPECT_NEAR(Point.X, 6.4, 1e-5);
	// When one strip has no clearance the full radius applies.
	B.RefClearance.Reset();
	Point = FVector(1, 0, 10);
	EXPECT_TRUE(PushPointOut(Context, Point, false, A, 1, EContactPoint::BetweenChains, &B, 0.5f));
	EXPECT_NEAR(Point.X, 10.5, 1e-5);
}

TEST(QVCapsuleCollision, HardContactRemovesOnlyTheVelocityIntoTheSurface)
{
	struct FCase
	{
		const char* Name;
		FVector Prev;
		FVector Corrected;
		FVector Velocity;
	};
	// The joint sits at the origin; the correction pushes it along +Y.
	const FCase Cases[] = {
		{"moving in: tangential speed kept", FVector(-1, 1, 0), FVector(0, 0.5, 0), FVector(1, 0, 0)},
		{"moving away: all kept", FVector(0, -1, 0), FVector(0, 0.5, 0), FVector(0, 1, 0)},
		{"no correction", FVector(-1, 1, 0), FVector(0, 0, 0), FVector(1, -1, 0)},
	};
	for (const FCase& Case : Cases)
	{
		FQVPhysicsChain Chain;
		Chain.Positions = {FVector::ZeroVector};
		Chain.PrevPositions = {Case.Prev};
		ApplyHardContact(Chain, 0, Case.Corrected);
		EXPECT_EQ(Chain.Positions[0], Case.Corrected) << Case.Name;
		EXPECT_NEAR((Chain.Positions[0] - Chain.PrevPositions[0] - Case.Velocity).Size(), 0.0, 1e-12) << Case.Name;
	}
}

TEST(QVCapsuleCollision, HardCollideLeavesNoHairOrClothPointInsideAndBodyChainsAlone)
{
	FTestWorld World = VerticalCapsuleWorld(EChainGroup::Cloth);
	World.Kinds.Add(MakeKind(EChainGroup::Hair));
	World.Kinds.Add(MakeKind(EChainGroup::Body));
	// Hanging sideways through the capsule.
	World.Chains.Add(MakeLineChain(FVector(-30, 1, 0), FVector(10, 0, 0), 5, 0));
	World.Chains.Add(MakeLineChain(FVector(-30, -1, 5), FVector(10, 0, 0), 5, 1));
	World.Chains.Add(MakeLineChain(FVector(-30, 0, 10), FVector(10, 0, 0), 5, 2));
	const FQVPhysicsChain BodyBefore = World.Chains[2];
	FSimContext Context = World.Context();
	HardCollide(Context);

	for (int32 ChainIndex = 0; ChainIndex < 2; ++ChainIndex)
	{
		const FQVPhysicsChain& Chain = World.Chains[ChainIndex];
		const double Allowed = ChainIndex == 0 ? 10.5 : 12.0;
		for (int32 Joint = 1; Joint < Chain.Positions.Num(); ++Joint)
		{
			EXPECT_GE(HorizontalDistance(Chain.Positions[Joint]), Allowed - 1e-3) << ChainIndex << " joint " << Joint;
		}
	}
	for (int32 Joint = 0; Joint < BodyBefore.Positions.Num(); ++Joint)
	{
		EXPECT_EQ(World.Chains[2].Positions[Joint], BodyBefore.Positions[Joint]);
	}
}

TEST(QVCapsuleCollision, HardCollidePushesASegmentOutThroughItsFreeEnd)
{
	// Both joints outside (5.4 cm), the midpoint inside (2 cm) a horizontal capsule of radius 3 (+0.5).
	FTestWorld World;
	World.Kinds.Add(MakeKind(EChainGroup::Cloth));
	World.Capsules.Add(MakeCapsule(FVector(0, -50, 0), FVector(0, 50, 0), 3.0f, false, true));
	World.Settings.Margins.ClothMarginCm = 0.5f;
	World.Chains.Add(MakeLineChain(FVector(-5, 0, 2), FVector(10, 0, 0), 2));
	FSimContext Context = World.Context();
	HardCollide(Context);

	const FQVPhysicsChain& Chain = World.Chains[0];
	EXPECT_EQ(Chain.Positions[0], FVector(-5, 0, 2));
	EXPECT_GT(Chain.Positions[1].Z, 2.5);
	const FVector Mid = (Chain.Positions[0] + Chain.Positions[1]) / 2.0;
	EXPECT_GE(DistanceToSegment(Mid, World.Capsules[0].AxisA, World.Capsules[0].AxisB), 3.5f - 1e-4f);
}

TEST(QVCapsuleCollision, CollisionIsOffWithoutCollideOrCapsules)
{
	for (int32 Variant = 0; Variant < 2; ++Variant)
	{
		FTestWorld World = VerticalCapsuleWorld(EChainGroup::Cloth);
		World.Chains.Add(MakeLineChain(FVector(-30, 1, 0), FVector(10, 0, 0), 5));
		if (Variant == 0)
		{
			World.Settings.bCollide = false;
		}
		else
		{
			World.Capsules.Reset();
		}
		const FQVPhysicsChain Before = World.Chains[0];
		FSimContext Context = World.Context();
		HardCollide(Context);
		for (int32 Joint = 0; Joint < Before.Positions.Num(); ++Joint)
		{
			EXPECT_EQ(World.Chains[0].Positions[Joint], Before.Positions[Joint]) << Variant;
		}
	}
}

TEST(QVCapsuleCollision, NeighbouringStripsAreSampledBetweenOnlyWhenTheirRootsAreClose)
{
	struct FCase
	{
		double RootHalfSpacing;
		bool bPushed;
	};
	// Joint 1 of each strip lies outside the capsule, the point half-way between them inside; roots 14, 40 and 41 cm apart.
	const FCase Cases[] = {{7.0, true}, {20.0, true}, {20.5, false}};
	for (const FCase& Case : Cases)
	{
		FTestWorld World;
		World.Kinds.Add(MakeKind(EChainGroup::Cloth));
		World.Capsules.Add(MakeCapsule(FVector(0, 0, -50), FVector(0, 0, 50), 5.0f, false, true));
		World.Settings.Margins.ClothMarginCm = 0.5f;
		for (const double Side : {-1.0, 1.0})
		{
			FQVPhysicsChain Chain = MakeLineChain(FVector(Side * Case.RootHalfSpacing, 1, 20), FVector(0, 0, -20), 2);
			Chain.AnimPositions[1] = Chain.Positions[1] = Chain.PrevPositions[1] = FVector(Side * 7.0, 1, 0);
			Chain.AnimPositions[2] = Chain.Positions[2] = Chain.PrevPositions[2] = FVector(Side * 7.0, 1, -10);
			Chain.RestLengths[0] = static_cast<float>((Chain.Positions[1] - Chain.Positions[0]).Size());
			Chain.RestLengths[1] = 10.0f;
			World.Chains.Add(Chain);
		}
		FSimContext Context = World.Context();
		HardCollide(Context);
		for (const FQVPhysicsChain& Chain : World.Chains)
		{
			if (Case.bPushed)
			{
				EXPECT_GT(Chain.Positions[1].Y, 3.0) << Case.RootHalfSpacing;
			}
			else
			{
				EXPECT_NEAR(Chain.Positions[1].Y, 1.0, 1e-9) << Case.RootHalfSpacing;
			}
		}
	}
}

TEST(QVCapsuleCollision, SoftCollisionPushesByLimitedStepsAndReportsThePushes)
{
	FTestWorld World = VerticalCapsuleWorld(EChainGroup::Cloth);
	World.Chains.Add(MakeLineChain(FVector(4, 0, 20), FVector(0, 0, -20), 2));
	const FSimContext Context = World.Context();

	FVector Far(30, 0, 0);
	EXPECT_EQ(SoftCollideJoint(Context, World.Chains[0], 1, Far, false), FVector::ZeroVector);
	EXPECT_EQ(Far, FVector(30, 0, 0));

	FVector Inside(4, 0, 0);
	const FVector PushSum = SoftCollideJoint(Context, World.Chains[0], 1, Inside, false);
	EXPECT_GT(PushSum.X, 0.0);
	EXPECT_GT(Inside.X, 4.0);
	// Held at its rest length from the parent after every round that pushed.
	EXPECT_NEAR((Inside - World.Chains[0].Positions[0]).Size(), 20.0, 1e-4);
}

TEST(QVCapsuleCollision, ABetweenChainPushIsSharedByTheSamplesPosition)
{
	// Only the sample a quarter of the way from strip 0 to strip 1 is inside a thin capsule: strip 0 takes three times the
	// move of strip 1.
	FTestWorld World;
	World.Kinds.Add(MakeKind(EChainGroup::Cloth));
	World.Capsules.Add(MakeCapsule(FVector(-3.5, 0, -50), FVector(-3.5, 0, 50), 1.0f, false, true));
	World.Settings.Margins.ClothMarginCm = 0.5f;
	for (const double Side : {-1.0, 1.0})
	{
		World.Chains.Add(MakeLineChain(FVector(Side * 7.0, 1, 20), FVector(0, 0, -20), 2));
	}
	FSimContext Context = World.Context();
	HardCollide(Context);
	const double Moved0 = World.Chains[0].Positions[1].Y - 1.0;
	const double Moved1 = World.Chains[1].Positions[1].Y - 1.0;
	EXPECT_NEAR(Moved0, 0.6, 0.01);
	EXPECT_NEAR(Moved0 / Moved1, 3.0, 0.05);
}

TEST(QVCapsuleCollision, SoftCollisionRoundsPushTheJointAndHarderTheInnerSamples)
{
	FTestWorld World = VerticalCapsuleWorld(EChainGroup::Cloth);
	FQVPhysicsChain Chain;
	Chain.Positions = {FVector(20, 0, 0), FVector(9, 0, 0)};
	Chain.RestLengths = {11.0f};
	World.Chains.Add(Chain);
	// The joint is 1.5 cm inside: each round pushes it out by 1.5, then the rest length puts it back, six rounds in all.
	FVector Joint(9, 0, 0);
	const FVector PushSum = SoftCollideJoint(World.Context(), World.Chains[0], 1, Joint, false);
	EXPECT_NEAR((PushSum - FVector(9, 0, 0)).Size(), 0.0, 1e-9);
	EXPECT_NEAR((Joint - FVector(9, 0, 0)).Size(), 0.0, 1e-9);

	// A segment through a horizontal capsule: only its inner samples touch, pushed 1.5 and 3 times as hard.
	FTestWorld Across;
	Across.Kinds.Add(MakeKind(EChainGroup::Cloth));
	Across.Capsules.Add(MakeCapsule(FVector(0, -50, 0), FVector(0, 50, 0), 10.0f, false, true));
	Across.Settings.Margins.ClothMarginCm = 0.5f;
	FQVPhysicsChain Hanging;
	Hanging.Positions = {FVector(0, 0, 30), FVector(0, 0, -30)};
	Hanging.RestLengths = {60.0f};
	Across.Chains.Add(Hanging);
	FVector Low(0, 0, -30);
	const FVector Sum = SoftCollideJoint(Across.Context(), Across.Chains[0], 1, Low, false);
	const double Inner1 = 10.5 - (60.0 * 0.667f - 30.0);
	const double Inner2 = 10.5 - (30.0 - (60.0 + 1.5 * Inner1) * 0.333f);
	EXPECT_NEAR(Sum.Z, 6.0 * (-1.5 * Inner1 + 3.0 * Inner2), 1e-4);
	EXPECT_NEAR((Low - FVector(0, 0, -30)).Size(), 0.0, 1e-4);
}

TEST(QVCapsuleCollision, OutputProjectionPushesAPointOnTheAxisStraightUp)
{
	FTestWorld World;
	World.Kinds.Add(MakeKind(EChainGroup::Cloth));
	World.Capsules.Add(MakeCapsule(FVector(-50, 0, 50), FVector(50, 0, 50), 10.0f, false, true));
	World.Settings.Margins.ClothMarginCm = 0.5f;
	World.Chains.Add(MakeLineChain(FVector(0, 0, 80), FVector(0, 0, -30), 2));
	TArray<FVector> Out = {FVector(0, 0, 80), FVector(0, 0, 50), FVector(0, 0, 35)};
	ProjectOutput(World.Context(), World.Chains[0], World.Kinds[0], Out);
	EXPECT_NEAR((Out[1] - FVector(0, 0, 60.5)).Size(), 0.0, 1e-5);
	EXPECT_GE(DistanceToSegment(Out[2], World.Capsules[0].AxisA, World.Capsules[0].AxisB), 10.5f - 1e-4f);
}

TEST(QVCapsuleCollision, RingNeighbourClosesEachKindIntoARing)
{
	struct FCase
	{
		TArray<int32> Kinds;
		TArray<int32> Neighbours;
	};
	const FCase Cases[] = {
		{{0, 0, 0}, {1, 2, 0}},
		{{0, 0, 1, 0}, {1, 0, 2, 0}},
		{{0}, {0}},
	};
	for (const FCase& Case : Cases)
	{
		TArray<FQVPhysicsChain> Chains;
		for (const int32 Kind : Case.Kinds)
		{
			Chains.AddDefaulted_GetRef().KindIndex = Kind;
		}
		for (int32 Index = 0; Index < Chains.Num(); ++Index)
		{
			EXPECT_EQ(RingNeighbour(Chains, Index), Case.Neighbours[Index]) << "chain " << Index;
		}
	}
}
