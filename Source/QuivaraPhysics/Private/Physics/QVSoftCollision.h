// The soft in-loop collision of one joint: limited pushes out of the capsules while the joint is integrated.
#pragma once

#include "CoreMinimal.h"
#include "Physics/QVSimContext.h"

namespace QVPhysics
{
	/**
	 * The soft in-loop collision of one free joint with its new position P: up to six rounds of limited pushes of the
	 * joint and the two inner samples of its segment, restoring the rest length after each round that pushed. Returns the
	 * sum of the pushes, which the step takes back out of the joint's velocity.
	 */
	FVector SoftCollideJoint(const FCapsuleView& Ctx, const FQVPhysicsChain& Chain, int32 Joint, FVector& P, bool bHair);
}
