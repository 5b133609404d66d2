// Third Person setup.
#include "Import/QVThirdPersonSetup.h"

FString ImportWithThirdPerson(const FString& FbxPath, const FString& CollidersPath, const FString& SkeletonPath,
	const FString& DestPath, const FString& AssetName, bool bUseInLevel, bool bSetDefaultGameMode, FString& Details,
	bool bRetarget)
{
	return TEXT("Character import is not available in this build.");
}

FString EnsureThirdPersonContent(const FString& SkeletonPath, FString& Note)
{
	return TEXT("Character import is not available in this build.");
}

void SetProjectInputToEnhancedInput(FString& Details)
{
}
