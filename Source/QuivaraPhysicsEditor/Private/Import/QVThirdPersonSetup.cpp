// Third Person setup: the Third Person content (added from the engine's feature pack when
// missing), a copy of its character Blueprint with the imported mesh, a game mode that plays it,
// Enhanced Input for the project, and optionally the open level's and the project's game mode.
#include "Import/QVThirdPersonSetup.h"

#include "Import/QVCharacterImport.h"
#include "Import/QVGameModeSetup.h"
#include "Import/QVImportSaving.h"
#include "Import/QVThirdPersonPaths.h"

#include "AssetToolsModule.h"
#include "Engine/Blueprint.h"
#include "FeaturePackContentSource.h"
#include "GameFramework/InputSettings.h"
#include "IAssetTools.h"
#include "Misc/PackageName.h"
#include "Misc/Paths.h"
#include "Templates/Casts.h"
#include "UObject/Package.h"
#include "UObject/SoftObjectPtr.h"
#include "UObject/UnrealType.h"

using namespace UE::QVImport;

namespace
{
	bool PackageExists(const FString& Path)
	{
		return FPackageName::DoesPackageExist(Path.Contains(TEXT(".")) ? FPackageName::ObjectPathToPackageName(Path) : Path);
	}
}

FString EnsureThirdPersonContent(const FString& SkeletonPath, FString& Note)
{
	const bool bPresent = PackageExists(ThirdPersonPaths::CharacterBlueprint)
		&& (SkeletonPath.IsEmpty() || PackageExists(SkeletonPath))
		&& (PackageExists(ThirdPersonPaths::MoveAction) || PackageExists(ThirdPersonPaths::MoveActionInTemplate));
	if (bPresent)
	{
		return FString();
	}

	const FString Pack = FPaths::ConvertRelativePathToFull(FPaths::EngineDir() / ThirdPersonPaths::FeaturePack);
	if (!FPaths::FileExists(Pack))
	{
		return FString::Printf(TEXT("Your Unreal Engine install has no Third Person content pack (%s). Add it by hand: Content Browser > Add > Add Feature or Content Pack > Third Person (Blueprint)."),
			*Pack);
	}
	FFeaturePackContentSource Source(Pack);
	if (!Source.IsDataValid())
	{
		return TEXT("The Third Person content pack of this engine could not be read. Add it by hand: Content Browser > Add > Add Feature or Content Pack > Third Person (Blueprint).");
	}
	// The install adds only what the project lacks: the user's own content is never replaced.
	if (!Source.InstallToProject(ThirdPersonPaths::InstallRoot))
	{
		return TEXT("Unreal could not add the Third Person content to this project (see the Output Log). Add it by hand: Content Browser > Add > Add Feature or Content Pack > Third Person (Blueprint).");
	}
	Note = TEXT("added Epic's Third Person content");
	return FString();
}

void SetProjectInputToEnhancedInput(FString& Details)
{
	// Looked up, not loaded: the classes exist only while the Enhanced Input plugin is enabled.
	UClass* PlayerInputClass = FindObject<UClass>(nullptr, ThirdPersonPaths::EnhancedPlayerInputClass);
	UClass* InputComponentClass = FindObject<UClass>(nullptr, ThirdPersonPaths::EnhancedInputComponentClass);
	if (!PlayerInputClass || !InputComponentClass)
	{
		Details += TEXT(" | Enhanced Input is not enabled in this project: Edit > Plugins > Enhanced Input, then restart the editor.");
		return;
	}
	UInputSettings* Settings = GetMutableDefault<UInputSettings>();
	// The two settings are soft class properties (private): found by name.
	FSoftClassProperty* PlayerInputProperty = FindFProperty<FSoftClassProperty>(UInputSettings::StaticClass(), TEXT("DefaultPlayerInputClass"));
	FSoftClassProperty* InputComponentProperty = FindFProperty<FSoftClassProperty>(UInputSettings::StaticClass(), TEXT("DefaultInputComponentClass"));
	if (!Settings || !PlayerInputProperty || !InputComponentProperty)
	{
		return;
	}
	FSoftObjectPtr& PlayerInputValue = *PlayerInputProperty->ContainerPtrToValuePtr<FSoftObjectPtr>(Settings);
	FSoftObjectPtr& InputComponentValue = *InputComponentProperty->ContainerPtrToValuePtr<FSoftObjectPtr>(Settings);
	const FSoftObjectPath PlayerInputPath(PlayerInputClass);
	const FSoftObjectPath InputComponentPath(InputComponentClass);
	if (PlayerInputValue.ToSoftObjectPath() == PlayerInputPath && InputComponentValue.ToSoftObjectPath() == InputComponentPath)
	{
		return;
	}
	PlayerInputValue = FSoftObjectPtr(PlayerInputClass);
	InputComponentValue = FSoftObjectPtr(InputComponentClass);
	Settings->SaveConfig();
	if (Settings->TryUpdateDefaultConfigFile(FString(), true))
	{
		Details += TEXT(", project input set to Enhanced Input");
	}
	else
	{
		Details += TEXT(", project input could not be written to the default configuration");
	}
}

FString UE::QVImport::LoadThirdPersonTemplates(FString& OutNote, UBlueprint*& OutCharacter, UBlueprint*& OutGameMode)
{
	// Presence is checked against the project's Mannequin skeleton, not a typed skeleton path: a typo
	// there fails the import with its own text instead of adding content.
	const FString Error = EnsureThirdPersonContent(ThirdPersonPaths::MannequinSkeleton, OutNote);
	if (!Error.IsEmpty())
	{
		return Error;
	}
	OutCharacter = LoadObject<UBlueprint>(nullptr, *ToObjectPath(ThirdPersonPaths::CharacterBlueprint));
	if (!OutCharacter)
	{
		return TEXT("The Third Person character Blueprint (/Game/ThirdPerson/Blueprints/BP_ThirdPersonCharacter) was not found after adding the content.");
	}
	OutGameMode = LoadObject<UBlueprint>(nullptr, *ToObjectPath(ThirdPersonPaths::GameModeBlueprint));
	return FString();
}

FString ImportWithThirdPerson(const FString& FbxPath, const FString& CollidersPath, const FString& SkeletonPath,
	const FString& DestPath, const FString& AssetName, bool bUseInLevel, bool bSetDefaultGameMode, FString& Details,
	bool bRetarget)
{
	if (SkeletonPath.IsEmpty() && !bRetarget)
	{
		return TEXT("Import with Third Person needs the Mannequin skeleton: tick \"Use the UE5 Mannequin skeleton of my project\" in Settings, or keep the character's own skeleton and let the plugin retarget the Mannequin animations to it.");
	}
	if (!FPaths::FileExists(FbxPath))
	{
		return FString::Printf(TEXT("FBX not found: %s"), *FbxPath);
	}
	FString Error;
	if (!CheckDestinationFolder(DestPath, AssetName, Error))
	{
		return Error;
	}

	// The Third Person content and its templates.
	FString Note;
	UBlueprint* TemplateCharacter = nullptr;
	UBlueprint* TemplateGameMode = nullptr;
	Error = LoadThirdPersonTemplates(Note, TemplateCharacter, TemplateGameMode);
	if (!Error.IsEmpty())
	{
		return Error;
	}

	// The character's own copy of the Third Person character.
	UBlueprint* Character = DuplicateBlueprint(TemplateCharacter, DestPath, TEXT("BP_") + AssetName + TEXT("_ThirdPerson"));
	if (!Character)
	{
		return TEXT("Could not copy the Third Person character Blueprint.");
	}

	// The import into the copy.
	FString ImportDetails;
	Error = ImportCharacterFbx(FbxPath, CollidersPath, SkeletonPath, DestPath, AssetName, Character->GetOutermost()->GetName(), ImportDetails,
		bRetarget && SkeletonPath.IsEmpty());
	Details = ImportDetails;
	if (!Error.IsEmpty())
	{
		return Error;
	}
	if (!Note.IsEmpty())
	{
		Details += TEXT(", ") + Note;
	}
	if (!Character->GeneratedClass.Get())
	{
		return TEXT("The copied character Blueprint did not compile.");
	}

	// The game mode.
	UBlueprint* GameMode = MakeGameModeBlueprint(TemplateGameMode, DestPath, AssetName, Character->GeneratedClass.Get());
	if (!GameMode)
	{
		return TEXT("Could not make the game mode Blueprint.");
	}
	Details += FString::Printf(TEXT(", %s plays as %s"), *GameMode->GetName(), *Character->GetName());
	SavePackages({ Character->GetOutermost(), GameMode->GetOutermost() }, Details);

	SetProjectInputToEnhancedInput(Details);
	if (bUseInLevel)
	{
		UseGameModeInOpenLevel(GameMode, Details);
	}
	if (bSetDefaultGameMode)
	{
		SetProjectDefaultGameMode(GameMode, Details);
	}
	return FString();
}
