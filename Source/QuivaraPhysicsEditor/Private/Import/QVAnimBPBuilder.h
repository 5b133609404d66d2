// Builds the two Animation Blueprints the import gives a character, by editing their anim graphs
// in code: the physics one (post-process input pose → physics node → output pose, capsules from
// the character's collider preset) and the gait one (mesh reference pose → gait node → output
// pose). Each is compiled and registered with the asset registry; saving is the caller's.
#pragma once

#include "CoreMinimal.h"

class UAnimBlueprint;
class USkeleton;

DECLARE_LOG_CATEGORY_EXTERN(LogQVAnimBP, Log, All);

/** One capsule as a collider preset file gives it. */
struct FColliderSpec
{
	/** Bone the capsule starts at ("driving_bone"). */
	FName BoneA;
	/** Bone the capsule ends at ("end_bone" without its "^" suffix). */
	FName BoneB;
	/** Upward offset of the capsule end, cm. */
	float EndUpCm = 0.0f;
	/** Capsule radius, cm ("radius_cm"; 0 when the file gives none). */
	float RadiusCm = 8.0f;
	bool bCollidesHair = false;
	bool bCollidesCloth = false;
	bool bFixedRadius = false;
	/** Cloth radius profile along the capsule, cm; empty unless the file gives at least two values. */
	TArray<float> ClothProfileCm;
};

namespace QVAnimBPBuilder
{
	/**
	 * The post-process physics Animation Blueprint DestPath/AssetName for Skeleton, its physics node
	 * holding the capsules of the collider preset at CollidersPath (the default capsules when that
	 * gives none). Null when it cannot be built; nothing half-made is left behind.
	 */
	UAnimBlueprint* CreatePhysicsAnimBlueprint(USkeleton* Skeleton, const FString& DestPath, const FString& AssetName, const FString& CollidersPath);

	/** The gait Animation Blueprint DestPath/AssetName for Skeleton, its gait node at its defaults. Null when it cannot be built. */
	UAnimBlueprint* CreateGaitAnimBlueprint(USkeleton* Skeleton, const FString& DestPath, const FString& AssetName);

	/** The capsules of a collider preset file, in file order; empty when the file is missing, unreadable or not a preset. */
	TArray<FColliderSpec> ReadCollidersFile(const FString& Path);
}
