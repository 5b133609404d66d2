// The hard collision at the end of every step: rounds of pushing every free joint, segment midpoint and point between
// neighbouring cloth strips exactly onto its allowed distance, with the velocity rule.
#pragma once

#include "CoreMinimal.h"
#include "Physics/QVCapsuleContact.h"
#include "Physics/QVPassCapsules.h"
#include "Physics/QVSimContext.h"

namespace QVPhysics
{
	/**
	 * The end-of-step collision: four rounds of pushing every free joint and (cloth) every segment midpoint out of the
	 * capsules with the velocity rule, restoring rest lengths after the first three rounds, then pushing the points
	 * between neighbouring cloth strips out and restoring the lengths of the two strips wherever that moved them (a
	 * capsule that slips between two strips moves whole rows by up to its radius). Runs only when collision is on and
	 * capsules exist.
	 *
	 * Capsules that cannot reach a point are skipped, and so are the points of chains that an earlier round left as they
	 * were: the same arithmetic on the same values would move nothing again, so the result is bit for bit that of testing
	 * every point against every capsule of its group in every round.
	 */
	void HardCollide(FSimContext& Ctx);

	/** What the hard collision needs of one chain, fixed for the whole pass. */
	struct FHardCollideChain
	{
		// Valid and not a body chain: its joints (and, for cloth, its segment midpoints) are collided.
		bool bCollides = false;
		bool bHair = false;
		bool bCloth = false;
		int32 Pin = 0;
		int32 NumJoints = 0;
		// The ring neighbour whose rows are sampled between this chain and it, or INDEX_NONE.
		int32 Partner = INDEX_NONE;
	};

	/** The chains of one hard collision pass; held on the stack for the common chain counts. */
	using FHardCollideChainList = TArray<FHardCollideChain, TInlineAllocator<64>>;

	/** Sizes up the chains for one hard collision pass: which collide, their pins and joint counts, their sampled partners. */
	void PrepareHardCollide(const FSimContext& Ctx, FHardCollideChainList& OutChains);

	/**
	 * The chain list of the hard collision as far as it follows from the chains' kind indices and joint counts and the
	 * kinds' validity, groups and pins: kept by the steps of a node while those stay as they are. Only whether a cloth
	 * chain's ring neighbour is near enough at the roots to be its partner is worked out again by every pass.
	 */
	struct FHardCollidePlan
	{
		bool bPlanned = false;
		// Every chain's entry, its partner set by the latest pass.
		FHardCollideChainList Chains;
		// Every chain with a ring neighbour that is its partner while their roots are near enough: the chain's index, then
		// the neighbour's. The other chains have none.
		TArray<int32, TInlineAllocator<64>> Neighbours;
	};

	/** HardCollide, the chain list taken from Plan (made first when not yet planned). */
	void HardCollide(FSimContext& Ctx, FHardCollidePlan& Plan);

	/**
	 * Moves X exactly onto the allowed distance of every capsule of its group that it lies inside, in capsule order (later
	 * capsules see the moved point), reading the capsules from a pass table of their current axes and skipping those that
	 * cannot reach it: while X is inside Region only the region's candidates are visited, once a push takes it out the
	 * remaining capsules one by one. Chain supplies the cape margin and the rest clearances of the point (Row and Type say
	 * which point it is; ChainB and Fraction for points between two chains). Returns whether X moved.
	 */
	bool PushOutOfPassCapsules(const FCapsuleView& View, const FPassCapsuleList& Capsules, const FRegionCandidates& Region, FVector& X, bool bHair,
		EReachKind Kind, const FQVPhysicsChain& Chain, int32 Row, EContactPoint Type, const FQVPhysicsChain* ChainB, float Fraction);
}
