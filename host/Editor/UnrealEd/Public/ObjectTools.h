// Deleting assets. The host has no dialogs: confirmations are never shown. Deleting a package's
// asset takes the whole package out of memory at once, tells the asset registry, and removes the
// package's file from disk; another object is just destroyed (its package is then dirty). Every
// reference to a deleted object held in reflected properties elsewhere is set to null first, so
// nothing is left pointing at freed memory.
#pragma once

#include "CoreMinimal.h"

class UObject;
struct FAssetData;

enum class EAllowCancelDuringDelete : uint8
{
	AllowCancel,
	CancelNotAllowed
};

namespace ObjectTools
{
	/** Deletes the objects with no reference check (references to them become null). Returns the number deleted. */
	UNREALED_API int32 DeleteObjectsUnchecked(const TArray<UObject*>& ObjectsToDelete);

	/** Deletes the objects even when referenced, as DeleteObjectsUnchecked does. */
	UNREALED_API int32 ForceDeleteObjects(const TArray<UObject*>& ObjectsToDelete, bool ShowConfirmation = true);

	/**
	 * Deletes the objects that nothing references from outside the objects deleted together;
	 * referenced ones are left alone (a warning names a referencer). Returns the number deleted.
	 */
	UNREALED_API int32 DeleteObjects(const TArray<UObject*>& ObjectsToDelete, bool bShowConfirmation = true,
		EAllowCancelDuringDelete AllowCancelDuringDelete = EAllowCancelDuringDelete::AllowCancel);

	/** DeleteObjects for assets (loaded first when needed). */
	UNREALED_API int32 DeleteAssets(const TArray<FAssetData>& AssetsToDelete, bool bShowConfirmation = true);

	/** The objects outside Object's package that reference Object or anything inside it. */
	UNREALED_API void GatherObjectReferencersForDeletion(UObject* InObject, bool& bOutIsReferenced, bool& bOutIsReferencedByUndo,
		TArray<UObject*>* OutExternalReferencers = nullptr);
}
