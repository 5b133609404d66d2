// The import call of a download job: which of the import functions runs, with which fields,
// and the hints added for an animal imported without Third Person.
#include "Portal/QVDownloadImport.h"

#include "Engine/SkeletalMesh.h"
#include "Import/QVAnimalImport.h"
#include "Import/QVCharacterImport.h"
#include "Import/QVThirdPersonSetup.h"
#include "Misc/Paths.h"
#include "UObject/UObjectGlobals.h"

FString FImportJob::Import(FString& Details) const
{
	Details.Empty();
	const FString DestPath = Folder / AssetName;
	const FString Colliders = bHasColliders ? CollidersPath : FString();
	FString Error;
	if (bAnimal && bThirdPerson)
	{
		Error = ImportAnimalWithThirdPerson(FbxPath, DestPath, AssetName, bUseInLevel, bSetDefaultGameMode, Details, Species);
	}
	else if (bThirdPerson)
	{
		Error = ImportWithThirdPerson(FbxPath, Colliders, SkeletonPath, DestPath, AssetName, bUseInLevel, bSetDefaultGameMode, Details, bRetarget);
	}
	else
	{
		Error = ImportCharacterFbx(FbxPath, Colliders, SkeletonPath, DestPath, AssetName, BlueprintPath, Details, bRetarget);
	}
	if (bAnimal && !bThirdPerson && Error.IsEmpty())
	{
		const FString BaseName = FPaths::GetBaseFilename(FbxPath);
		const FString ObjectPath = Folder / AssetName / BaseName + TEXT(".") + BaseName;
		USkeletalMesh* Mesh = LoadObject<USkeletalMesh>(nullptr, *ObjectPath);
		FString Note;
		const float Scale = NaturalSizeScale(Mesh, Species, Note);
		if (!Note.IsEmpty())
		{
			Details += FString::Printf(TEXT(" (for a natural size set its mesh component's scale to %.3f)"), Scale);
		}
		Details += TEXT(" (animal: own skeleton; Import with Third Person makes it drivable, walking to galloping)");
	}
	if (bCollidersNotSaved)
	{
		Details += QVDownloadImport::CollidersNotSavedFragment;
	}
	return Error;
}
