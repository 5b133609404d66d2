// The bridge between the physics node and the solver kernels: the solver's view over one node.
#pragma once

#include "AnimNode_QuivaraPhysics.h"
#include "Physics/QVChainLanes.h"
#include "Physics/QVClothConstraints.h"
#include "Physics/QVHardCollision.h"
#include "Physics/QVSimContext.h"

/**
 * What a node's solver steps keep from evaluation to evaluation: the integration plan with its memo (whose results hold
 * while the step length does), the ring plan (joined again each evaluation) and the hard collision's chain list (its
 * partners set again by every pass), for the chains and kinds in Key.
 */
struct FQVPhysicsSolverCache
{
	QVPhysics::FIntegrationPlan Integration;
	QVPhysics::FRingPlan Rings;
	QVPhysics::FHardCollidePlan HardCollide;
	// What the plans follow from: per chain its kind index, joint count and tail flag, per kind its validity, group and
	// pin (FQVPhysicsNodeSim::StepPlans).
	TArray<int32, TInlineAllocator<128>> Key;
};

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
		QVPhysics::FRingPlan* RingPlan = nullptr, QVPhysics::FHardCollidePlan* HardCollidePlan = nullptr);

	/** The solver's form of a resolved kind. */
	static QVPhysics::FChainKind ToChainKind(const FQVKindSettings& Resolved);

	/** The node's settings and this evaluation's world scale and component height, as the passes read them. */
	static QVPhysics::FSolverSettings MakeSettings(const FAnimNode_QuivaraPhysics& Node);

	/** The capsules and settings of the node, for the queries that read and never write. */
	static QVPhysics::FCapsuleView MakeView(const FAnimNode_QuivaraPhysics& Node);

	/** The whole view over the node's state, with its kinds resolved in Kinds (which must outlive the view). */
	static QVPhysics::FSimContext MakeContext(FAnimNode_QuivaraPhysics& Node, const FResolvedKinds& Kinds);

	/**
	 * The node's step plans for this evaluation's steps: those kept from earlier evaluations while the chains' kind
	 * indices, joint counts and tail flags and the kinds' validity, groups and pins are what they were made for (else
	 * planned again by the first step), with the rings to be joined again for this evaluation's animated roots.
	 */
	static FQVPhysicsSolverCache& StepPlans(FAnimNode_QuivaraPhysics& Node, const FResolvedKinds& Kinds);

	/** Whether some kind resolves to a coherence above 0. */
	static bool AnyKindCoherent(const FResolvedKinds& Kinds);
};
