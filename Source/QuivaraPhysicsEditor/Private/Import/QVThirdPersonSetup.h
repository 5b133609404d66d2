// Third Person setup: an imported character made playable with a copy of the Third Person
// character Blueprint, a game mode for it and the project's input switched to Enhanced Input.
#pragma once

#include "CoreMinimal.h"

/**
 * Imports the character (see ImportCharacterFbx) into a copy of the Third Person character
 * Blueprint and makes a game mode whose default pawn it is. bUseInLevel makes the open level use
 * the game mode; bSetDefaultGameMode makes it the project's default. Returns the error text, empty
 * on success; Details holds the summary. Editor game thread only.
 */
QUIVARAPHYSICSEDITOR_API FString ImportWithThirdPerson(const FString& FbxPath, const FString& CollidersPath, const FString& SkeletonPath,
	const FString& DestPath, const FString& AssetName, bool bUseInLevel, bool bSetDefaultGameMode, FString& Details,
	bool bRetarget);

/**
 * Adds the engine's Third Person content to the project when the character Blueprint, the
 * skeleton at SkeletonPath (unless empty) or the move input action is missing. Note is set when
 * content was added. Returns the error text, empty when the content is present or was added.
 */
QUIVARAPHYSICSEDITOR_API FString EnsureThirdPersonContent(const FString& SkeletonPath, FString& Note);

/** Switches the project's player input and input component classes to Enhanced Input; appends what happened. */
QUIVARAPHYSICSEDITOR_API void SetProjectInputToEnhancedInput(FString& Details);
