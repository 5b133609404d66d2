// The four-lane length restore of a run of joints leaves every bit and the answer as restoring joint after joint.
#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <random>

#include "Physics/QVLengthRestore.h"
#include "physics/support/QVTestWorld.h"

using namespace QVPhysics;
using namespace QVPhysicsTest;

namespace
{
	/** Restores First..Last joint by joint, the reference the lanes must match. */
	bool RestoreOneByOne(FQVPhysicsChain& Chain, int32 First, int32 Last)
	{
		bool bChanged = false;
		for (int32 Joint = First; Joint <= Last; ++Joint)
		{
			bChanged = RestoreLengthChanges(Chain, Joint) || bChanged;
		}
		return bChanged;
	}

	void ExpectSameAsOneByOne(const FQVPhysicsChain& Start, int32 First, const char* Case)
	{
		FQVPhysicsChain OneByOne = Start;
		FQVPhysicsChain Lanes = Start;
		const int32 Last = Start.BoneIndices.Num();
		const bool bOneByOne = RestoreOneByOne(OneByOne, First, Last);
		const bool bLanes = RestoreLengthsChange(Lanes, First, Last);
		EXPECT_EQ(bOneByOne, bLanes) << Case;
		EXPECT_EQ(std::memcmp(OneByOne.Positions.GetData(), Lanes.Positions.GetData(), sizeof(FVector) * Start.Positions.Num()), 0) << Case;
	}

	/** A chain of NumJoints joints restored once, so that a further restore usually changes nothing. */
	FQVPhysicsChain SettledChain(int32 NumJoints)
	{
		FQVPhysicsChain Chain = MakeLineChain(FVector(3.0, -2.0, 150.0), FVector(0.7, 1.3, -6.1), NumJoints, 0);
		RestoreOneByOne(Chain, 1, NumJoints);
		RestoreOneByOne(Chain, 1, NumJoints);
		return Chain;
	}
}

TEST(QVLengthRestore, FourLanesChangeTheSameBitsAsJointAfterJoint)
{
	struct FCase
	{
		const char* Name;
		int32 NumJoints;
		int32 First;
		// Sets up the chain from a settled one.
		void (*Edit)(FQVPhysicsChain&);
	};
	const FCase Cases[] = {
		{"settled, one block and a tail", 6, 1, [](FQVPhysicsChain&) {}},
		{"settled, blocks only", 8, 1, [](FQVPhysicsChain&) {}},
		{"settled, from a later joint", 9, 3, [](FQVPhysicsChain&) {}},
		{"settled, shorter than a block", 3, 1, [](FQVPhysicsChain&) {}},
		{"first joint of a block moved", 9, 1, [](FQVPhysicsChain& Chain) { Chain.Positions[5].X += 0.25; }},
		{"last joint of a block moved", 9, 1, [](FQVPhysicsChain& Chain) { Chain.Positions[4].Z -= 0.5; }},
		{"a joint in the tail moved", 6, 1, [](FQVPhysicsChain& Chain) { Chain.Positions[6].Y += 1.0; }},
		{"stretched edge", 8, 1, [](FQVPhysicsChain& Chain) { Chain.Positions[3] += FVector(2.0, 0.0, -1.0); }},
		{"coordinate +0 on a joint", 8, 1, [](FQVPhysicsChain& Chain) { Chain.Positions[2].X = 0.0; Chain.Positions[1].X = 0.0; }},
		{"coordinate -0 on a joint", 8, 1,
			[](FQVPhysicsChain& Chain)
			{
				Chain.Positions[2].X = -0.0;
				Chain.Positions[1].X = -0.0;
			}},
		{"joint not a number", 8, 1, [](FQVPhysicsChain& Chain) { Chain.Positions[3].Y = std::numeric_limits<double>::quiet_NaN(); }},
		{"edge shorter than the least length", 8, 1, [](FQVPhysicsChain& Chain) { Chain.Positions[2] = Chain.Positions[1]; }},
		{"rest length not a number", 8, 1, [](FQVPhysicsChain& Chain) { Chain.RestLengths[4] = std::numeric_limits<float>::quiet_NaN(); }},
	};
	for (const FCase& Case : Cases)
	{
		FQVPhysicsChain Chain = SettledChain(Case.NumJoints);
		Case.Edit(Chain);
		ExpectSameAsOneByOne(Chain, Case.First, Case.Name);
	}

	// A chain straight down with every X at -0: a restore turns each into +0, an equal value with other bits.
	FQVPhysicsChain Straight = MakeLineChain(FVector(0.0, 2.0, 100.0), FVector(0.0, 0.0, -4.0), 7, 0);
	RestoreOneByOne(Straight, 1, 7);
	RestoreOneByOne(Straight, 1, 7);
	ExpectSameAsOneByOne(Straight, 1, "straight at +0");
	for (FVector& P : Straight.Positions)
	{
		P.X = -0.0;
	}
	ExpectSameAsOneByOne(Straight, 1, "straight at -0");

	// Random chains, shaken or not, restored a few times over.
	std::mt19937 Random(424242);
	std::uniform_real_distribution<double> Offset(-3.0, 3.0);
	for (int32 Index = 0; Index < 200; ++Index)
	{
		const int32 NumJoints = 2 + Index % 11;
		FQVPhysicsChain Chain = SettledChain(NumJoints);
		if (Index % 3 != 0)
		{
			Chain.Positions[1 + Index % NumJoints] += FVector(Offset(Random), Offset(Random), Offset(Random));
		}
		for (int32 Pass = 0; Pass < 3; ++Pass)
		{
			ExpectSameAsOneByOne(Chain, 1 + Index % 2, "random");
			RestoreOneByOne(Chain, 1 + Index % 2, NumJoints);
		}
	}
}
