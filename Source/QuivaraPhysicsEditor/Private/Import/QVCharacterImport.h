// Character FBX import: a downloaded FBX file becomes a skeletal mesh on the shared Mannequin
// skeleton or on its own skeleton, with a physics Animation Blueprint when the character has
// cloth, hair or jiggle bones, optionally swapped into a character Blueprint.
#pragma once

#include "CoreMinimal.h"

class USkeleton;
struct FReferenceSkeleton;

/**
 * Imports FbxPath into DestPath (the mesh takes the file's base name; AssetName names the derived
 * assets). SkeletonPath empty keeps the character's own skeleton. BlueprintPath, when set, names a
 * character Blueprint whose mesh component gets the new mesh. Details is replaced by the import
 * line and grows by fragments. Returns the error text, empty on success. Editor game thread only.
 */
QUIVARAPHYSICSEDITOR_API FString ImportCharacterFbx(const FString& FbxPath, const FString& CollidersPath, const FString& SkeletonPath,
	const FString& DestPath, const FString& AssetName, const FString& BlueprintPath, FString& Details, bool bRetarget);

/** Path when it holds a "."; otherwise the object path of the package's asset (/Game/A/B -> /Game/A/B.B). */
QUIVARAPHYSICSEDITOR_API FString ToObjectPath(const FString& Path);

/** True when a bone is named "<kind>_<chain>_<joint>" with a hair, cloth or body-jiggle kind. */
QUIVARAPHYSICSEDITOR_API bool HasSimulatedBones(USkeleton* Skeleton);

/** The same test over the bones of one reference skeleton (a mesh's own bones). */
QUIVARAPHYSICSEDITOR_API bool HasSimulatedBones(const FReferenceSkeleton& RefSkeleton);
