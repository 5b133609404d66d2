// The projection of the blended output of a hair or cloth chain out of the capsules, before the bones are written.
#pragma once

#include "CoreMinimal.h"
#include "Physics/QVPassCapsules.h"
#include "Physics/QVSimContext.h"

namespace QVPhysics
{
	/**
	 * Keeps the blended output Out of one hair or cloth chain out of the capsules: up to 16 rounds, each moving every
	 * free point that lies inside its allowed distance onto it (a point on an axis goes straight up) and then, but for
	 * the last round, putting the free points back at their rest lengths; a round that moves nothing ends it. Capsules is the pass table of the capsules' current axes (BuildPassCapsules); capsules that cannot
	 * reach a point are skipped, with the same result bit for bit as testing every one.
	 */
	void ProjectOutput(const FCapsuleView& View, const FPassCapsuleList& Capsules, const FQVPhysicsChain& Chain, const FChainKind& Kind,
		TArray<FVector>& Out);

	/** As above with the chain's group mask of the table (GroupMask for its kind) already at hand, as for many chains at once. */
	void ProjectOutput(const FCapsuleView& View, const FPassCapsuleList& Capsules, uint64 Group, const FQVPhysicsChain& Chain, const FChainKind& Kind,
		TArray<FVector>& Out);

	/** As above, building the pass table first. */
	void ProjectOutput(const FCapsuleView& View, const FQVPhysicsChain& Chain, const FChainKind& Kind, TArray<FVector>& Out);
}
