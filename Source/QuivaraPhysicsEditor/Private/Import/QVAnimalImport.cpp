// Animal import and ride setup.
#include "Import/QVAnimalImport.h"

FString ImportAnimalWithThirdPerson(const FString& FbxPath, const FString& DestPath, const FString& AssetName,
	bool bUseInLevel, bool bSetDefaultGameMode, FString& Details, const FString& Species)
{
	return TEXT("Character import is not available in this build.");
}
