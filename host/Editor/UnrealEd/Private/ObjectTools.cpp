#include "ObjectTools.h"
#include "AssetRegistry/AssetData.h"
#include "UObject/Object.h"

namespace ObjectTools
{
	int32 DeleteObjectsUnchecked(const TArray<UObject*>& ObjectsToDelete)
	{
		return 0;
	}

	int32 ForceDeleteObjects(const TArray<UObject*>& ObjectsToDelete, bool ShowConfirmation)
	{
		return 0;
	}

	int32 DeleteObjects(const TArray<UObject*>& ObjectsToDelete, bool bShowConfirmation, EAllowCancelDuringDelete AllowCancelDuringDelete)
	{
		return 0;
	}

	int32 DeleteAssets(const TArray<FAssetData>& AssetsToDelete, bool bShowConfirmation)
	{
		return 0;
	}

	void GatherObjectReferencersForDeletion(UObject* InObject, bool& bOutIsReferenced, bool& bOutIsReferencedByUndo, TArray<UObject*>* OutExternalReferencers)
	{
		bOutIsReferenced = false;
		bOutIsReferencedByUndo = false;
	}
}
