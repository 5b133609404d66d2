// Neighbouring chains of one kind: the ring neighbour of a cloth strip (the strips of a kind close into a ring) and
// the coherence pass that lets hair strands move in locks with their nearest strands.
#pragma once

#include "CoreMinimal.h"
#include "Physics/QVPhysicsConstants.h"
#include "Physics/QVSimContext.h"

namespace QVPhysics
{
	/**
	 * The ring neighbour of chain ChainIndex: the next chain when it has the same kind, otherwise the first chain of that
	 * kind (the last strip joins the first). A kind with one chain gives the chain itself: no neighbour.
	 */
	int32 RingNeighbour(TConstArrayView<FQVPhysicsChain> Chains, int32 ChainIndex);


	/** One candidate of the nearest-neighbour search: a chain and its squared root distance, cm^2. */
	struct FNeighbourCandidate
	{
		float DistanceSquared = 0.0f;
		int32 ChainIndex = 0;
	};

	/** Orders neighbour candidates by distance; equal distances have no defined order. */
	struct FSortNeighbourCandidates
	{
		bool operator()(const FNeighbourCandidate& A, const FNeighbourCandidate& B) const
		{
			return A.DistanceSquared < B.DistanceSquared;
		}
	};

	/**
	 * For every chain whose kind has coherence, the up to four other chains of the same kind whose roots are nearest in
	 * the current pose; an empty list for every other chain. Made once per chain set (it allocates).
	 */
	void BuildNeighbours(const FSimContext& Ctx, TArray<TArray<int32>>& OutNeighbours);


	/**
	 * Blends every chain's deviation from the animation and its velocity toward the means of its neighbours, by the kind's
	 * coherence, for the free joints. All chains blend toward the values from before the pass, so chain order does not
	 * matter. Offsets and Velocities are scratch (resized here, reused between steps).
	 */
	void SolveCoherence(FSimContext& Ctx, const TArray<TArray<int32>>& Neighbours, TArray<TArray<FVector>>& Offsets, TArray<TArray<FVector>>& Velocities,
		bool bAnyKindCoherent);
}
