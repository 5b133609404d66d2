// Steps shared by the Third Person and the animal setup: the Third Person templates, copying a Blueprint under a
// unique name, the game mode Blueprint whose default pawn is the character, and making it the
// open level's and the project's game mode.
#pragma once

#include "CoreMinimal.h"

class UBlueprint;
class UClass;

namespace UE::QVImport
{
	/**
	 * The Third Person content made present (OutNote as EnsureThirdPersonContent gives it), then its character Blueprint
	 * (required) and game mode Blueprint (may be null) loaded; the error text, empty on success.
	 */
	FString LoadThirdPersonTemplates(FString& OutNote, UBlueprint*& OutCharacter, UBlueprint*& OutGameMode);

	/** A copy of Template as the unique asset DestPath/BaseName (or numbered); null when the copy is not a Blueprint. */
	UBlueprint* DuplicateBlueprint(UBlueprint* Template, const FString& DestPath, const FString& BaseName);

	/**
	 * "BP_" + AssetName + "_GameMode" (made unique) in DestPath: a copy of Template when given,
	 * else a new Blueprint of AGameModeBase; its default pawn is PawnClass; compiled, not saved.
	 * Null when it could not be made or compiled.
	 */
	UBlueprint* MakeGameModeBlueprint(UBlueprint* Template, const FString& DestPath, const FString& AssetName, UClass* PawnClass);

	/** The editor's level plays with the game mode (level left dirty); appends what happened. */
	void UseGameModeInOpenLevel(UBlueprint* GameMode, FString& Details);

	/** The project's default game mode, written to its default configuration; appends what happened. */
	void SetProjectDefaultGameMode(UBlueprint* GameMode, FString& Details);
}
