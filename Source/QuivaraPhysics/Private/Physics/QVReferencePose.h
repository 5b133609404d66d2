// The component-space reference pose of a skeleton, for rest clearances and four-legged capsule sizes.
#pragma once

#include "CoreMinimal.h"

namespace QVPhysics
{
	/**
	 * Component-space positions (cm, unscaled) of a reference pose given as local transforms and parent indices: each
	 * bone's local transform composed with its parent's component-space transform, parents first. A bone without a parent
	 * (index below 0, or not below its own) keeps its local transform.
	 */
	void ComponentSpacePositions(const TArray<FTransform>& LocalPose, const TArray<int32>& ParentIndices, TArray<FVector>& OutPositions);
}
