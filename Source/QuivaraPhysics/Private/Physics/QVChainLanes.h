// The integration of every chain of one solver step, four chains at a time where four chains of one kind and one length
// are found: each joint's update runs once over four lanes of the vector registers, every lane the same IEEE operations
// in the same order as IntegrateChain, so the results are IntegrateChain's to the last bit.
#pragma once

#include "CoreMinimal.h"
#include "Physics/QVChainStep.h"

namespace QVPhysics
{
	/**
	 * Integrates four chains over Dt seconds, one per lane, as IntegrateChain does each without the soft collision
	 * (ChainCounters are their indices in the chain array). The four share Kind, which is hair or cloth, their joint
	 * count (at most 32) and their tail flag. A chain may fill more than one lane: its lanes compute and write the same.
	 */
	void IntegrateChainLanes(const FSolverSettings& Settings, FQVPhysicsChain* const (&Chains)[4], const int32 (&ChainCounters)[4],
		const FChainKind& Kind, float Dt, const FWindForce& Wind, FIntegrationMemo& Memo);

	/**
	 * Integrates every chain of the view over Dt seconds (IntegrateChain per chain, with ChainCounter its index in the
	 * chain array). Chains of one kind, one joint count and one tail flag go through the lanes four at a time, and three
	 * left over share them (one lane computed twice); body jiggle chains, chains of more than 32 joints, one or two left
	 * over in a group (cheaper alone than in four lanes) and every chain when the soft collision runs take IntegrateChain
	 * one by one. The order does not matter: integration reads only the chain itself.
	 */
	void IntegrateChains(FSimContext& Ctx, float Dt, const FWindForce& Wind, float Jiggle, bool bSoftCollision, FIntegrationMemo& Memo);

	/**
	 * How IntegrateChains runs a view's chains: four at a time in the lanes or one on its own. It follows from the chains'
	 * kinds, joint counts and tail flags and from whether the soft collision runs, so one plan serves every step of an
	 * evaluation.
	 */
	struct FIntegrationPlan
	{
		struct FRun
		{
			// Lanes: the chain of each lane (a chain may fill more than one). Alone: the chain is Chains[0].
			int32 Chains[4];
			bool bLanes;
		};
		TArray<FRun, TInlineAllocator<64>> Runs;
		bool bSoftCollision = false;
		bool bPlanned = false;
		// What the steps that share the plan share of the integration's results (FIntegrationMemo::BeginStep per step).
		FIntegrationMemo Memo;
	};

	/** Plans the integration of every chain of the view as IntegrateChains groups them. */
	void PlanIntegration(const FSimContext& Ctx, bool bSoftCollision, FIntegrationPlan& Out);

	/** IntegrateChains by a plan made for this view's chains and kinds (PlanIntegration). */
	void IntegrateChains(FSimContext& Ctx, const FIntegrationPlan& Plan, float Dt, const FWindForce& Wind, float Jiggle, FIntegrationMemo& Memo);
}
