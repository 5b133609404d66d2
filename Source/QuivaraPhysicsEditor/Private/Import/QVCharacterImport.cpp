// Character FBX import.
#include "Import/QVCharacterImport.h"

FString ImportCharacterFbx(const FString& FbxPath, const FString& CollidersPath, const FString& SkeletonPath,
	const FString& DestPath, const FString& AssetName, const FString& BlueprintPath, FString& Details, bool bRetarget)
{
	return TEXT("Character import is not available in this build.");
}
