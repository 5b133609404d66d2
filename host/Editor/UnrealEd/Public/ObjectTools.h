// Deleting assets. The host has no dialogs: confirmations are never shown. Deleting an asset
// takes it (and everything in its package) out of memory, tells the asset registry, and removes
// the package's file from disk.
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
	/**
	 * Deletes the objects with no reference check. Objects elsewhere that referenced them keep a
	 * dangling reference, as after a forced delete. Returns the number deleted.
	 */
	UNREALED_API int32 DeleteObjectsUnchecked(const TArray<UObject*>& ObjectsToDelete);

	/** Deletes the objects even when referenced, clearing the references to them first. */
	UNREALED_API int32 ForceDeleteObjects(const TArray<UObject*>& ObjectsToDelete, bool ShowConfirmation = true);

	/**
	 * Deletes the objects that nothing outside their own packages references; referenced ones
	 * are left alone (a warning names them). Returns the number deleted.
	 */
	UNREALED_API int32 DeleteObjects(const TArray<UObject*>& ObjectsToDelete, bool bShowConfirmation = true,
		EAllowCancelDuringDelete AllowCancelDuringDelete = EAllowCancelDuringDelete::AllowCancel);

	/** DeleteObjects for assets (loaded first when needed). */
	UNREALED_API int32 DeleteAssets(const TArray<FAssetData>& AssetsToDelete, bool bShowConfirmation = true);

	/** The objects outside Object's package that reference Object or anything inside it. */
	UNREALED_API void GatherObjectReferencersForDeletion(UObject* InObject, bool& bOutIsReferenced, bool& bOutIsReferencedByUndo,
		TArray<UObject*>* OutExternalReferencers = nullptr);
}
