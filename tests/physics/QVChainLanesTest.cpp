// The integration four chains at a time gives IntegrateChain's results to the last bit, whatever the mix of chains.
#include <gtest/gtest.h>

#include "Physics/QVChainLanes.h"
#include "physics/support/QVTestWorld.h"

#include <cstring>
#include <ostream>

using namespace QVPhysics;
using namespace QVPhysicsTest;

namespace
{
	struct FLanesCase
	{
		const char* Name;
		float Dt;
		bool bWind;
		float Turbulence;
	};

	std::ostream& operator<<(std::ostream& Stream, const FLanesCase& Case)
	{
		return Stream << Case.Name;
	}

	FChainKind Material(EChainGroup Group, int32 Pin, float Stiffness, float Damping, float Gravity, float TipLoose, float Swing)
	{
		FChainKind Kind = MakeKind(Group, Pin);
		Kind.Stiffness = Stiffness;
		Kind.Damping = Damping;
		Kind.GravityScale = Gravity;
		Kind.TipLoose = TipLoose;
		Kind.SwingSpeed = Swing;
		return Kind;
	}

	/**
	 * Groups that do not fill the lanes evenly: five hair strands (a full group and one alone), a tail strand of the same
	 * kind, seven skirt strips (a full group and three sharing the lanes), two shorter strips (left to IntegrateChain), a
	 * body chain, and four strands whose three collapsed ones keep zero-length edges beside a straight one. Every chain
	 * moves, one far faster than the velocity cap.
	 */
	FTestWorld MakeMixedWorld(float Turbulence)
	{
		FTestWorld World;
		World.Settings.WindTurbulence = Turbulence;
		World.Kinds.Add(Material(EChainGroup::Hair, 1, 0.3f, 0.1f, 1.0f, 0.4f, 1.1f));
		World.Kinds.Add(Material(EChainGroup::Cloth, 0, 0.2f, 0.15f, 0.8f, 0.5f, 0.9f));
		World.Kinds.Add(Material(EChainGroup::Body, 0, 0.4f, 0.2f, 0.0f, 0.0f, 1.0f));
		World.Kinds.Add(Material(EChainGroup::Hair, 0, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f));
		struct FLayout
		{
			int32 Kind;
			int32 Count;
			int32 NumJoints;
			bool bOnTail;
		};
		const FLayout Layout[] = {{0, 5, 5, false}, {1, 4, 5, false}, {0, 1, 5, true}, {1, 3, 5, false}, {1, 2, 4, false}, {2, 1, 2, false},
			{3, 4, 3, false}};
		for (const FLayout& Row : Layout)
		{
			for (int32 Copy = 0; Copy < Row.Count; ++Copy)
			{
				const int32 Index = World.Chains.Num();
				const bool bCollapsed = Row.Kind == 3 && Copy > 0;
				const FVector Root(10.0 * Index, -3.0 * Copy, 150.0 - Index);
				FQVPhysicsChain Chain = MakeLineChain(Root, bCollapsed ? FVector::ZeroVector : FVector(0.7, 0.2 * Copy, -8.0 - Index % 3), Row.NumJoints,
					Row.Kind);
				Chain.bOnTail = Row.bOnTail;
				for (int32 Joint = 0; Joint < Chain.RestLengths.Num(); ++Joint)
				{
					Chain.RestLengths[Joint] *= 1.0f + 0.013f * static_cast<float>(Index + Joint);
				}
				for (int32 Joint = 1; Joint < Chain.Positions.Num() && !bCollapsed; ++Joint)
				{
					const double Wobble = 0.37 * Index + 0.11 * Joint;
					Chain.Positions[Joint] += FVector(FMath::Sin(Wobble), FMath::Cos(Wobble), 0.5 * FMath::Sin(2.0 * Wobble));
					Chain.PrevPositions[Joint] = Chain.Positions[Joint] - FVector(0.3 * FMath::Cos(Wobble), 0.2, -0.1 * Joint);
				}
				if (Index == 2)
				{
					Chain.PrevPositions[3] += FVector(400.0, -250.0, 90.0);
				}
				World.Chains.Add(Chain);
			}
		}
		return World;
	}

	/** The animation of the next step: every chain swings a little, each its own way. */
	void MoveAnimation(FTestWorld& World, int32 Step)
	{
		for (int32 Index = 0; Index < World.Chains.Num(); ++Index)
		{
			for (FVector& Anim : World.Chains[Index].AnimPositions)
			{
				Anim += FVector(0.9 * FMath::Sin(0.7 * Step + Index), 0.4 * FMath::Cos(0.3 * Step), 0.25);
			}
		}
	}

	bool SameBits(const TArray<FVector>& A, const TArray<FVector>& B)
	{
		return A.Num() == B.Num() && std::memcmp(A.GetData(), B.GetData(), sizeof(FVector) * A.Num()) == 0;
	}

	class ChainLanes : public ::testing::TestWithParam<FLanesCase>
	{
	};
}

TEST_P(ChainLanes, IntegrateChainsMatchesIntegrateChainBitForBit)
{
	const FLanesCase& Case = GetParam();
	FWindForce Wind;
	if (Case.bWind)
	{
		Wind.Base = FVector(31.0, -12.5, 4.0);
		Wind.Force = FVector(2.5, 1.25, -0.75);
		Wind.Phase = 1.3f;
		Wind.Gustiness = 0.6f;
	}
	FTestWorld Lanes = MakeMixedWorld(Case.Turbulence);
	FTestWorld Single = MakeMixedWorld(Case.Turbulence);
	// As the node runs the steps of an evaluation: one plan, and one memo carried from step to step.
	FTestWorld Planned = MakeMixedWorld(Case.Turbulence);
	FIntegrationPlan Plan;
	const float Jiggle = 1.5f;
	for (int32 Step = 0; Step < 6; ++Step)
	{
		MoveAnimation(Lanes, Step);
		MoveAnimation(Single, Step);
		MoveAnimation(Planned, Step);
		Wind.Phase += 0.4f;
		FSimContext LanesContext = Lanes.Context();
		FIntegrationMemo Memo;
		IntegrateChains(LanesContext, Case.Dt, Wind, Jiggle, false, Memo);
		FSimContext PlannedContext = Planned.Context();
		if (!Plan.bPlanned)
		{
			PlanIntegration(PlannedContext, false, Plan);
		}
		Plan.Memo.BeginStep(Case.Dt);
		IntegrateChains(PlannedContext, Plan, Case.Dt, Wind, Jiggle, Plan.Memo);
		FSimContext SingleContext = Single.Context();
		for (int32 Index = 0; Index < Single.Chains.Num(); ++Index)
		{
			IntegrateChain(SingleContext, Single.Chains[Index], Index, SingleContext.Kind(Single.Chains[Index]), Case.Dt, Wind, Jiggle, false);
		}
		for (int32 Index = 0; Index < Single.Chains.Num(); ++Index)
		{
			ASSERT_TRUE(SameBits(Lanes.Chains[Index].Positions, Single.Chains[Index].Positions)) << "chain " << Index << ", step " << Step;
			ASSERT_TRUE(SameBits(Lanes.Chains[Index].PrevPositions, Single.Chains[Index].PrevPositions)) << "chain " << Index << ", step " << Step;
			ASSERT_TRUE(SameBits(Planned.Chains[Index].Positions, Single.Chains[Index].Positions)) << "planned chain " << Index << ", step " << Step;
			ASSERT_TRUE(SameBits(Planned.Chains[Index].PrevPositions, Single.Chains[Index].PrevPositions))
				<< "planned chain " << Index << ", step " << Step;
		}
	}
	// In calm air the collapsed strands kept their zero-length edges (the lanes took the short-edge path there).
	if (!Case.bWind)
	{
		EXPECT_EQ(Lanes.Chains[18].Positions[2], Lanes.Chains[18].Positions[1]);
	}
}

const FLanesCase LanesCases[] = {
	{"Calm90Hz", 1.0f / 90.0f, false, 0.0f},
	{"Wind90HzTurbulent", 1.0f / 90.0f, true, 0.6f},
	{"Wind60HzInPhase", 1.0f / 60.0f, true, 0.0f},
};

INSTANTIATE_TEST_SUITE_P(MixedChains, ChainLanes, ::testing::ValuesIn(LanesCases),
	[](const ::testing::TestParamInfo<FLanesCase>& Info) { return std::string(Info.param.Name); });
