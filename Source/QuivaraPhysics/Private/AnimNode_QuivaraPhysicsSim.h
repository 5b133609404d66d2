// The bridge between the physics node and the solver kernels: the solver's view over one node.
#pragma once

#include "AnimNode_QuivaraPhysics.h"
#include "Physics/QVSimContext.h"

namespace QVPhysics
{
	struct FIntegrationPlan;
	struct FRingPlan;
}

/** Builds the solver's view (chains, capsules, resolved kinds, step settings) over a physics node. */
struct FQVPhysicsNodeSim
{
	/**
	 * Every kind of a node resolved, by kind index; held on the stack for the common kind counts. A view is made for one
	 * pass or one step while the node's kinds stay as they are, so a preset change acts at the next step.
	 */
	using FResolvedKinds = FAnimNode_QuivaraPhysics::FResolvedKindRow;

	/** Resolves every kind of the node now. */
	static void ResolveKinds(const FAnimNode_QuivaraPhysics& Node, FResolvedKinds& Out);

	/**
	 * One solver step of Dt seconds of the node with its kinds already resolved in Kinds (FAnimNode_QuivaraPhysics::StepChains).
	 * Steps that share Plan and RingPlan (the steps of one evaluation, whose chains, kinds and animated roots stay as they
	 * are) integrate and join their cloth strips by one plan each.
	 */
	static void StepChains(FAnimNode_QuivaraPhysics& Node, float Dt, const FResolvedKinds& Kinds, QVPhysics::FIntegrationPlan* Plan = nullptr,
		QVPhysics::FRingPlan* RingPlan = nullptr);

	/** The solver's form of a resolved kind. */
	static QVPhysics::FChainKind ToChainKind(const FQVKindSettings& Resolved);

	/** The node's settings and this evaluation's world scale and component height, as the passes read them. */
	static QVPhysics::FSolverSettings MakeSettings(const FAnimNode_QuivaraPhysics& Node);

	/** The capsules and settings of the node, for the queries that read and never write. */
	static QVPhysics::FCapsuleView MakeView(const FAnimNode_QuivaraPhysics& Node);

	/** The whole view over the node's state, with its kinds resolved in Kinds (which must outlive the view). */
	static QVPhysics::FSimContext MakeContext(FAnimNode_QuivaraPhysics& Node, const FResolvedKinds& Kinds);

	/** Whether some kind resolves to a coherence above 0. */
	static bool AnyKindCoherent(const FResolvedKinds& Kinds);
};
