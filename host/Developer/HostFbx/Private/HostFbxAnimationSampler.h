// Samples a take's node channels at evenly spaced frames into per-bone local transforms.
// Private to the reader.
#pragma once

#include "CoreMinimal.h"
#include "HostFbxSceneGraph.h"

struct aiAnimation;

namespace HostFbx::Private
{
	/**
	 * Fills OutAnimation from one take: frames at FrameRate from time 0 to the take's end, one
	 * track per bone whose own node or a non-bone node above it (up to its parent bone) is
	 * animated. Keys are interpolated linearly (rotations by shortest-arc slerp) and held before
	 * the first and after the last key.
	 */
	void SampleAnimation(const aiAnimation& Animation, const FSceneGraph& Graph,
		const FHostFbxAxisSystem& FileAxes, double FrameRate, double FallbackTicksPerSecond, FHostFbxAnimation& OutAnimation);
}
