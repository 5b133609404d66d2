// Skipping capsules by their reach changes nothing: every collision pass gives bit for bit the same points with the
// skipping as when it tests every capsule, on random bodies, chains and points that touch, miss and are not numbers.
#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <random>

#include "Physics/QVCapsuleContact.h"
#include "Physics/QVHardCollision.h"
#include "Physics/QVOutputProjection.h"
#include "Physics/QVCapsuleReach.h"
#include "Physics/QVClothConstraints.h"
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

	bool SameBits(const TArray<FVector>& A, const TArray<FVector>& B)
	{
		return A.Num() == B.Num() && (A.Num() == 0 || std::memcmp(A.GetData(), B.GetData(), sizeof(FVector) * A.Num()) == 0);
	}

	/** Random bodies and chains around the origin, sized like a character, with odd values now and then. */
	class FRandomBodies
	{
	public:
		explicit FRandomBodies(uint32 Seed) : Random(Seed) {}

		float Uniform(float Lo, float Hi) { return std::uniform_real_distribution<float>(Lo, Hi)(Random); }
		int32 Int(int32 Lo, int32 Hi) { return std::uniform_int_distribution<int32>(Lo, Hi)(Random); }
		bool Chance(float P) { return Uniform(0.0f, 1.0f) < P; }
		FVector Point(float Extent) { return FVector(Uniform(-Extent, Extent), Uniform(-Extent, Extent), Uniform(-Extent, Extent)); }

		float OddOr(float Value)
		{
			if (!Chance(0.03f))
			{
				return Value;
			}
			const float Odd[] = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(), -3.0f, 0.0f, 1.0e20f};
			return Odd[Int(0, 4)];
		}

		FTestWorld MakeWorld()
		{
			FTestWorld World;
			World.Settings.WorldScale = Chance(0.7f) ? 1.0f : Uniform(0.01f, 3.0f);
			World.Settings.Margins.MarginCm = OddOr(Uniform(-1.0f, 4.0f));
			World.Settings.Margins.ClothMarginCm = OddOr(Uniform(0.0f, 2.0f));
			World.Settings.Margins.CapsuleRadiusScale = Uniform(0.3f, 1.2f);
			World.Settings.MaxPushPerStepCm = Uniform(0.5f, 3.0f);
			World.Settings.CollisionBounce = Uniform(0.0f, 1.0f);

			// Now and then more capsules than the candidate masks hold.
			const int32 NumCapsules = Chance(0.1f) ? Int(60, 80) : Int(1, 20);
			for (int32 Index = 0; Index < NumCapsules; ++Index)
			{
				const FVector A = Point(60.0f);
				const FVector B = Chance(0.1f) ? A : A + Point(30.0f);
				FQVRuntimeCapsule Capsule = MakeCapsule(A, B, OddOr(Uniform(1.0f, 15.0f)), Chance(0.6f), Chance(0.7f));
				if (Chance(0.4f))
				{
					const int32 NumProfile = Int(2, 5);
					for (int32 Value = 0; Value < NumProfile; ++Value)
					{
						Capsule.RadiusProfile.Add(OddOr(Uniform(1.0f, 15.0f)));
					}
				}
				Capsule.bFixedRadius = Chance(0.3f);
				Capsule.bHairPoseFloor = Chance(0.4f);
				World.Capsules.Add(Capsule);
				World.RefCapsuleA.Add(A + Point(3.0f));
				World.RefCapsuleB.Add(B + Point(3.0f));
			}

			World.Kinds.Add(MakeKind(EChainGroup::Hair, Int(0, 1)));
			World.Kinds.Add(MakeKind(EChainGroup::Cloth, Int(0, 1)));
			World.Kinds.Add(MakeKind(EChainGroup::Body));
			const int32 NumChains = Int(1, 6);
			for (int32 Index = 0; Index < NumChains; ++Index)
			{
				const int32 NumJoints = Int(2, 6);
				FQVPhysicsChain Chain = MakeLineChain(Point(50.0f), Point(8.0f), NumJoints, Int(0, 2));
				Chain.bIsCape = Chance(0.3f);
				// Chains left at their rest lengths settle within a round or two, so later rounds find them unchanged.
				if (Chance(0.7f))
				{
					Shake(Chain.Positions, 10.0f);
				}
				Chain.PrevPositions = Chain.Positions;
				Shake(Chain.PrevPositions, 2.0f);
				if (Chance(0.03f))
				{
					Chain.Positions[Int(1, NumJoints)].Y = Chance(0.5f) ? std::numeric_limits<double>::quiet_NaN() : std::numeric_limits<double>::infinity();
				}
				if (Chance(0.6f))
				{
					Chain.RefPositions = Chain.AnimPositions;
					FillClearances(Chain.RefClearance, NumJoints + 1, NumCapsules);
				}
				if (Chance(0.6f))
				{
					FillClearances(Chain.InitClearance, NumJoints + 1, NumCapsules);
				}
				if (Chance(0.2f))
				{
					Chain.AnimTargetPositions.Reset();
				}
				World.Chains.Add(Chain);
			}
			// Now and then a few cloth strips of one kind side by side, so the points between neighbours are collided too.
			if (Chance(0.5f))
			{
				const int32 NumStrips = Int(2, 4);
				const int32 NumJoints = Int(2, 6);
				const FVector Root = Point(40.0f);
				const FVector Step = FVector(0.0, 0.0, -Uniform(3.0f, 8.0f)) + Point(2.0f);
				for (int32 Strip = 0; Strip < NumStrips; ++Strip)
				{
					FQVPhysicsChain Chain = MakeLineChain(Root + FVector(Uniform(2.0f, 8.0f) * Strip, Uniform(-2.0f, 2.0f), 0.0), Step, NumJoints, 1);
					Chain.bIsCape = Chance(0.3f);
					if (Chance(0.5f))
					{
						Shake(Chain.Positions, 3.0f);
					}
					Chain.PrevPositions = Chain.Positions;
					World.Chains.Add(Chain);
				}
			}
			return World;
		}

		void Shake(TArray<FVector>& Points, float Amount)
		{
			for (FVector& P : Points)
			{
				P += Point(Amount);
			}
		}

		void FillClearances(TArray<TArray<float>>& Table, int32 NumPoints, int32 NumCapsules)
		{
			Table.SetNum(NumPoints);
			for (int32 Joint = 1; Joint < NumPoints; ++Joint)
			{
				// Now and then a list of the wrong size, which the passes must ignore.
				const int32 Count = Chance(0.1f) ? Int(0, 4) : NumSegmentSamples * NumCapsules;
				for (int32 Value = 0; Value < Count; ++Value)
				{
					Table[Joint].Add(OddOr(Uniform(0.0f, 20.0f)));
				}
			}
		}

		/** A point near a random capsule's surface, or anywhere, or not a number. */
		FVector TestPoint(const FTestWorld& World)
		{
			if (Chance(0.02f))
			{
				return FVector(std::numeric_limits<double>::quiet_NaN(), 0.0, 0.0);
			}
			if (Chance(0.3f))
			{
				return Point(90.0f);
			}
			const FQVRuntimeCapsule& Capsule = World.Capsules[Int(0, World.Capsules.Num() - 1)];
			const FVector OnAxis = Capsule.AxisA + (Capsule.AxisB - Capsule.AxisA) * Uniform(-0.2f, 1.2f);
			FVector Direction = Point(1.0f);
			Direction = Direction.GetSafeNormal();
			return OnAxis + Direction * Uniform(0.0f, 25.0f);
		}

		std::mt19937 Random;
	};
}

TEST(QVCapsuleReach, PushOutWithThePassTableMovesPointsExactlyAsTestingEveryCapsule)
{
	FRandomBodies Bodies(20261231);
	int32 Moved = 0;
	int32 Cases = 0;
	for (int32 WorldIndex = 0; WorldIndex < 300; ++WorldIndex)
	{
		FTestWorld World = Bodies.MakeWorld();
		const FSimContext Context = World.Context();
		FPassCapsuleList Passes;
		BuildPassCapsules(Context, Passes);
		for (int32 PointIndex = 0; PointIndex < 40; ++PointIndex)
		{
			const FQVPhysicsChain& Chain = World.Chains[Bodies.Int(0, World.Chains.Num() - 1)];
			const FQVPhysicsChain* ChainB = &World.Chains[Bodies.Int(0, World.Chains.Num() - 1)];
			const bool bHair = Bodies.Chance(0.4f);
			const int32 Row = Bodies.Int(-1, 7);
			const EContactPoint Type = static_cast<EContactPoint>(Bodies.Int(0, 2));
			const float Fraction = Bodies.Uniform(0.0f, 1.0f);

			const FVector Start = Bodies.TestPoint(World);
			FVector Plain = Start;
			const bool bPlain = PushOutOfCapsulesPlain(Context, Plain, bHair, &Chain, Row, Type, ChainB, Fraction);
			// The pass table: reach per kind of chain, the test against the axis line, the candidates of a region (which the
			// point may lie outside of) and the early let-go.
			const EReachKind Kind = ReachKindOf(bHair, Chain.bIsCape);
			const FRegionCandidates Region = GatherRegionCandidates(Passes, GroupMask(Passes, bHair), Kind, World.Chains[0].Positions, 0,
				World.Chains[0].Positions.Num() - 1, Bodies.Uniform(0.0f, 20.0f));
			FVector WithPasses = Start;
			const bool bPasses = MayReach(Passes, Region, WithPasses, Kind)
				&& PushOutOfPassCapsules(Context, Passes, Region, WithPasses, bHair, Kind, Chain, Row, Type, ChainB, Fraction);
			ASSERT_EQ(bPlain, bPasses) << "world " << WorldIndex << " point " << PointIndex;
			ASSERT_TRUE(SameBits(Plain, WithPasses)) << "world " << WorldIndex << " point " << PointIndex;
			Moved += bPlain ? 1 : 0;
			++Cases;
		}
	}
	// The cases must exercise both outcomes, or the comparison proves little.
	EXPECT_GT(Moved, Cases / 10);
	EXPECT_LT(Moved, Cases - Cases / 10);
}

TEST(QVCapsuleReach, CollisionPassesWithSkippingLeaveChainsBitForBitAsThePlainPasses)
{
	FRandomBodies Bodies(7);
	int32 ChangedByCollision = 0;
	for (int32 WorldIndex = 0; WorldIndex < 300; ++WorldIndex)
	{
		const FTestWorld Start = Bodies.MakeWorld();
		const auto Compare = [&](const char* Pass, const FTestWorld& Plain, const FTestWorld& Skipping)
		{
			for (int32 ChainIndex = 0; ChainIndex < Plain.Chains.Num(); ++ChainIndex)
			{
				ASSERT_TRUE(SameBits(Plain.Chains[ChainIndex].Positions, Skipping.Chains[ChainIndex].Positions))
					<< Pass << ": world " << WorldIndex << " chain " << ChainIndex;
				ASSERT_TRUE(SameBits(Plain.Chains[ChainIndex].PrevPositions, Skipping.Chains[ChainIndex].PrevPositions))
					<< Pass << ": world " << WorldIndex << " chain " << ChainIndex;
			}
		};

		FTestWorld Plain = Start;
		FTestWorld Skipping = Start;
		{
			FSimContext PlainContext = Plain.Context();
			FSimContext SkippingContext = Skipping.Context();
			HardCollidePlain(PlainContext);
			HardCollide(SkippingContext);
		}
		Compare("hard collision", Plain, Skipping);
		for (int32 ChainIndex = 0; ChainIndex < Plain.Chains.Num(); ++ChainIndex)
		{
			ChangedByCollision += SameBits(Plain.Chains[ChainIndex].Positions, Start.Chains[ChainIndex].Positions) ? 0 : 1;
		}

		// The rings measure the strips' spacing in the animated pose, which the node always has.
		Plain = Start;
		for (FQVPhysicsChain& Chain : Plain.Chains)
		{
			if (Chain.AnimTargetPositions.Num() == 0)
			{
				Chain.AnimTargetPositions = Chain.AnimPositions;
			}
		}
		Skipping = Plain;
		{
			FSimContext PlainContext = Plain.Context();
			FSimContext SkippingContext = Skipping.Context();
			SolveRingsPlain(PlainContext);
			SolveRings(SkippingContext);
		}
		Compare("rings", Plain, Skipping);

		Plain = Start;
		Skipping = Start;
		{
			FSimContext PlainContext = Plain.Context();
			FSimContext SkippingContext = Skipping.Context();
			SolveEdgesPlain(PlainContext);
			SolveEdges(SkippingContext);
		}
		Compare("edge collision", Plain, Skipping);

		Plain = Start;
		Skipping = Start;
		{
			FSimContext PlainContext = Plain.Context();
			FSimContext SkippingContext = Skipping.Context();
			SolvePointSampledEdgesPlain(PlainContext);
			SolvePointSampledEdges(SkippingContext);
		}
		Compare("point-sampled edges", Plain, Skipping);

		FTestWorld Output = Start;
		const FSimContext Context = Output.Context();
		for (const FQVPhysicsChain& Chain : Output.Chains)
		{
			const FChainKind Kind = Context.Kind(Chain);
			if (!Kind.bValid || Kind.IsBody())
			{
				continue;
			}
			TArray<FVector> PlainOut = Chain.Positions;
			TArray<FVector> SkippingOut = Chain.Positions;
			ProjectOutputPlain(Context, Chain, Kind, PlainOut);
			ProjectOutput(Context, Chain, Kind, SkippingOut);
			ASSERT_TRUE(SameBits(PlainOut, SkippingOut)) << "output projection: world " << WorldIndex;
		}
	}
	EXPECT_GT(ChangedByCollision, 100);
}

TEST(QVCapsuleReach, ReachCoversTheLargestAllowedDistanceAndNeverSkipsOddCapsules)
{
	FMarginSettings Margins;
	Margins.MarginCm = 2.0f;
	Margins.ClothMarginCm = 0.5f;
	Margins.CapsuleRadiusScale = 0.5f;
	// Radius 10 and the cape's margin 0.5 + 10 / 0.5 - 10 = 10.5, larger than the hair margin 2: at least 20.5. A profile
	// up to 14 takes the cape's enlargement away; cloth then sees 14 + 0.5 and hair, which ignores the profile, 10 + 2.
	TArray<float> Profile;
	EXPECT_GE(CapsuleReachDistance(10.0f, Profile, false, Margins, 1.0f), 20.5f);
	EXPECT_GE(CapsuleReachDistance(10.0f, Profile, false, Margins, 1.0f, EReachKind::Hair), 12.0f);
	EXPECT_GE(CapsuleReachDistance(10.0f, Profile, false, Margins, 1.0f, EReachKind::Cloth), 10.5f);
	EXPECT_GE(CapsuleReachDistance(10.0f, Profile, false, Margins, 1.0f, EReachKind::Cape), 20.5f);
	EXPECT_LT(CapsuleReachDistance(10.0f, Profile, false, Margins, 1.0f, EReachKind::Cloth), 20.5f);
	Profile = {4.0f, 14.0f};
	EXPECT_GE(CapsuleReachDistance(10.0f, Profile, false, Margins, 1.0f), 14.5f);
	EXPECT_GE(CapsuleReachDistance(10.0f, Profile, false, Margins, 2.0f), 29.0f);
	EXPECT_GE(CapsuleReachDistance(10.0f, Profile, false, Margins, 1.0f, EReachKind::Hair), 12.0f);
	EXPECT_LT(CapsuleReachDistance(10.0f, Profile, false, Margins, 1.0f, EReachKind::Hair), 14.0f);
	EXPECT_GE(CapsuleReachDistance(10.0f, Profile, false, Margins, 1.0f, EReachKind::Cape), 14.5f);

	const float Unbounded = TNumericLimits<float>::Max();
	EXPECT_EQ(CapsuleReachDistance(std::numeric_limits<float>::quiet_NaN(), {}, false, Margins, 1.0f), Unbounded);
	EXPECT_EQ(CapsuleReachDistance(10.0f, {1.0f, std::numeric_limits<float>::infinity()}, false, Margins, 1.0f), Unbounded);

	// A capsule whose axis is not a number reaches everywhere.
	const FCapsuleReach Odd = MakeCapsuleReach(FVector(std::numeric_limits<double>::quiet_NaN(), 0, 0), FVector::ZeroVector, 5.0f);
	EXPECT_FALSE(IsBeyondReach(Odd, FVector(1e9, -1e9, 1e9)));
	const FCapsuleReach Plain = MakeCapsuleReach(FVector(0, 0, 0), FVector(0, 0, 100), 5.0f);
	EXPECT_FALSE(IsBeyondReach(Plain, FVector(4.9, 0, 50)));
	EXPECT_TRUE(IsBeyondReach(Plain, FVector(5.1, 0, 50)));
	EXPECT_FALSE(IsBeyondReach(Plain, FVector(std::numeric_limits<double>::quiet_NaN(), 0, 50)));
	EXPECT_FALSE(IsBeyondReach(Plain, FVector(-20, 0, 50), FVector(20, 0, 50)));
	EXPECT_TRUE(IsBeyondReach(Plain, FVector(-20, 0, 50), FVector(-6, 0, 50)));
	// An edge with an infinite end has no distance that can be trusted, whichever side it lies on.
	EXPECT_FALSE(IsBeyondReach(Plain, FVector(-20, 0, 50), FVector(-std::numeric_limits<double>::infinity(), 0, 50)));
	EXPECT_FALSE(IsBeyondReach(Plain, FVector(-20, 0, 50), FVector(-1e300, 0, 50)));
}
