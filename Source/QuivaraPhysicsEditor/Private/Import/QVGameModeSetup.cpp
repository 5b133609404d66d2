/*
 * Makes a game mode Blueprint that spawns a given pawn class and puts it to use.
 * MakeGameModeBlueprint copies a template or starts from AGameModeBase, sets the pawn and
 * compiles; its non-null result can then go to the level step, the project step or both. Those two
 * read the generated class without checking the Blueprint, so a null result must be stopped by the
 * caller. Nothing here saves the Blueprint or the level.
 */
#include "Import/QVGameModeSetup.h"

#include "AssetToolsModule.h"
#include "Editor.h"
#include "Editor/EditorEngine.h"
#include "Engine/Blueprint.h"
#include "Engine/BlueprintGeneratedClass.h"
#include "Engine/World.h"
#include "GameFramework/GameModeBase.h"
#include "GameFramework/WorldSettings.h"
#include "GameMapsSettings.h"
#include "IAssetTools.h"
#include "Kismet2/BlueprintEditorUtils.h"
#include "Kismet2/KismetEditorUtilities.h"
#include "Misc/PackageName.h"
#include "Templates/Casts.h"
#include "UObject/Package.h"

namespace UE::QVImport
{
	UBlueprint* DuplicateBlueprint(UBlueprint* Template, const FString& DestPath, const FString& BaseName)
	{
		if (!Template)
		{
			return nullptr;
		}
		IAssetTools& AssetTools = FAssetToolsModule::GetModule().Get();
		FString PackageName;
		FString AssetName;
		// The name may come back numbered when the plain one is taken, so both the folder and the
		// asset name below are taken from this call's results.
		AssetTools.CreateUniqueAssetName(DestPath / BaseName, FString(), PackageName, AssetName);
		return Cast<UBlueprint>(AssetTools.DuplicateAsset(AssetName, FPackageName::GetLongPackagePath(PackageName), Template));
	}

	UBlueprint* MakeGameModeBlueprint(UBlueprint* Template, const FString& DestPath, const FString& AssetName, UClass* PawnClass)
	{
		const FString BaseName = TEXT("BP_") + AssetName + TEXT("_GameMode");
		UBlueprint* GameMode = nullptr;
		if (Template)
		{
			GameMode = DuplicateBlueprint(Template, DestPath, BaseName);
		}
		else
		{
			FString PackageName;
			FString UniqueName;
			FAssetToolsModule::GetModule().Get().CreateUniqueAssetName(DestPath / BaseName, FString(), PackageName, UniqueName);
			UPackage* Package = CreatePackage(*PackageName);
			GameMode = FKismetEditorUtilities::CreateBlueprint(AGameModeBase::StaticClass(), Package, FName(*UniqueName), BPTYPE_Normal,
				UBlueprint::StaticClass(), UBlueprintGeneratedClass::StaticClass(), NAME_None);
		}
		if (!GameMode || !GameMode->GeneratedClass.Get())
		{
			return nullptr;
		}
		// The pawn is written to the class default object, where new instances take their defaults
		// from, and before the compile below.
		if (AGameModeBase* Defaults = Cast<AGameModeBase>(GameMode->GeneratedClass.Get()->GetDefaultObject()))
		{
			Defaults->DefaultPawnClass = PawnClass;
		}
		FBlueprintEditorUtils::MarkBlueprintAsModified(GameMode);
		FKismetEditorUtilities::CompileBlueprint(GameMode);
		// The class is looked up again because compiling can change it; without one the later
		// steps would have nothing to assign.
		return GameMode->GeneratedClass.Get() ? GameMode : nullptr;
	}

	void UseGameModeInOpenLevel(UBlueprint* GameMode, FString& Details)
	{
		UWorld* World = GEditor ? GEditor->GetEditorWorldContext().World() : nullptr;
		AWorldSettings* Settings = World ? World->GetWorldSettings() : nullptr;
		if (!Settings)
		{
			Details += TEXT(", no level is open to set the game mode on");
			return;
		}
		// Modify comes before the assignment so that an open undo transaction records the old game
		// mode.
		Settings->Modify();
		Settings->DefaultGameMode = GameMode->GeneratedClass.Get();
		World->MarkPackageDirty();
		Details += TEXT(", this level uses it (save the level)");
	}

	void SetProjectDefaultGameMode(UBlueprint* GameMode, FString& Details)
	{
		// This changes the setting in the running editor; the write to the configuration file
		// follows separately and can fail on its own, which the appended text then reports.
		UGameMapsSettings::SetGlobalDefaultGameMode(GameMode->GeneratedClass.Get()->GetPathName());
		if (UGameMapsSettings::GetGameMapsSettings()->TryUpdateDefaultConfigFile(FString(), true))
		{
			Details += TEXT(", set as the project's default game mode");
		}
		else
		{
			Details += TEXT(", the project's default game mode could not be written to the default configuration");
		}
	}
}
