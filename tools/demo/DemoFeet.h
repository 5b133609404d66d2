// The feet of a four-legged or many-legged rig as the demo draws and measures them, found by the
// rig's bone names.
#pragma once

#include "CoreMinimal.h"

struct FReferenceSkeleton;

struct FDemoFoot
{
	/** "hind left", "fore right", "left 1" (pair 1 is the front pair). */
	FString Name;
	/** "LH", "RF", "L1". */
	FString ShortName;
	/** Mesh bone index of the point that meets the ground (the hoof tip, the last joint of a limb). */
	int32 Bone = INDEX_NONE;
	/** Mesh bone indices of the leg from its top down to Bone. */
	TArray<int32> LegBones;
	FColor Color = FColor::White;
};

namespace DemoFeet
{
	/**
	 * Four-legged rigs (toes_<fore|hind>_<l|r>): hind left, fore left, fore right, hind right, the order
	 * of a footfall diagram. Many-legged rigs (leg_<l|r><pair>_<joint>): the left limbs by pair, then
	 * the right ones. Empty for any other skeleton. Left feet get warm colours, right feet cool ones.
	 */
	TArray<FDemoFoot> Find(const FReferenceSkeleton& Skeleton);

	/** Height of the pelvis above the mean of the feet in the reference pose, cm (0 without a pelvis). */
	double ReferenceHipHeight(const FReferenceSkeleton& Skeleton, const TArray<FDemoFoot>& Feet);
}
