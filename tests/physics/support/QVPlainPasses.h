// Reference forms of the collision and ring passes that test every point against every capsule of its group in every
// round and visit every row: the proof that the product's culled passes give the same bits compares against these.
#pragma once

#include "CoreMinimal.h"
#include "Physics/QVCapsuleContact.h"
#include "Physics/QVSimContext.h"

namespace QVPhysicsTest
{
	/** Moves X onto the allowed distance of every capsule of its group it lies inside, testing every one in order. */
	bool PushOutOfCapsulesPlain(const QVPhysics::FCapsuleView& View, FVector& X, bool bHair, const FQVPhysicsChain* Chain, int32 Row,
		QVPhysics::EContactPoint Type, const FQVPhysicsChain* ChainB, float Fraction);

	/** The hard collision without skipping capsules or unchanged chains. */
	void HardCollidePlain(QVPhysics::FSimContext& Ctx);

	/** The ring constraint visiting every row and restoring every strip in both iterations. */
	void SolveRingsPlain(QVPhysics::FSimContext& Ctx);

	/** The edge pass and the point-sampled edge pass testing every cloth capsule. */
	void SolveEdgesPlain(QVPhysics::FSimContext& Ctx);
	void SolvePointSampledEdgesPlain(QVPhysics::FSimContext& Ctx);

	/** The output projection testing every capsule of the chain's group. */
	void ProjectOutputPlain(const QVPhysics::FCapsuleView& View, const FQVPhysicsChain& Chain, const QVPhysics::FChainKind& Kind, TArray<FVector>& Out);
}
