// Foot heights of a mesh played by a sequence on the host runtime, frame by frame, and when each
// foot leaves the ground: what a retarget must keep from the source's stride.
#pragma once

#include "CoreMinimal.h"

class USkeletalMesh;
class UAnimSequence;
class USkeletalMeshComponent;
class UObject;

namespace RetargetTest
{
	struct FFootTrack
	{
		/** Per frame, component-space height of foot_l and foot_r above their reference heights, cm. */
		TArray<double> Height[2];
		/** Per frame, component-space forward position of foot_l and foot_r, cm. */
		TArray<double> Forward[2];
	};

	/** Plays Sequence on a new component of Mesh for Frames frames of DeltaSeconds, starting at time 0. */
	FFootTrack TrackFeet(USkeletalMesh* Mesh, UAnimSequence* Sequence, int32 Frames, float DeltaSeconds);

	/**
	 * Feet of a component already set up to animate, frame by frame. The component (with its anim
	 * instance) is destroyed afterwards: compiled graph nodes must not outlive the test.
	 */
	FFootTrack TrackFeet(USkeletalMeshComponent* Component, int32 Frames, float DeltaSeconds);

	/**
	 * Destroys the packages of the assets (and everything in them). Compiled Animation Blueprint
	 * classes hold runtime nodes whose types live in other libraries, so they must go before the
	 * process exits.
	 */
	void DestroyAssetPackages(const TArray<UObject*>& Assets);

	/** Frames at which a height rises above Threshold after being at or below it. */
	TArray<int32> LiftOffFrames(const TArray<double>& Heights, double Threshold);
}
