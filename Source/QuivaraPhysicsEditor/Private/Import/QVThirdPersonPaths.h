// The engine content and classes the Third Person setup relies on.
#pragma once

#include "CoreMinimal.h"

namespace UE::QVImport::ThirdPersonPaths
{
	inline const TCHAR* const MannequinSkeleton = TEXT("/Game/Characters/Mannequins/Meshes/SK_Mannequin");
	// A package path without an object name: the existence check takes it as it stands, and
	// loading passes it through ToObjectPath first.
	inline const TCHAR* const CharacterBlueprint = TEXT("/Game/ThirdPerson/Blueprints/BP_ThirdPersonCharacter");
	inline const TCHAR* const GameModeBlueprint = TEXT("/Game/ThirdPerson/Blueprints/BP_ThirdPersonGameMode");
	// Either this asset or the one below satisfies the content check, so a project with just one
	// of them needs no install on that account.
	inline const TCHAR* const MoveAction = TEXT("/Game/Input/Actions/IA_Move");
	inline const TCHAR* const MoveActionInTemplate = TEXT("/Game/ThirdPerson/Input/Actions/IA_Move");
	/** Relative to the engine folder. */
	inline const TCHAR* const FeaturePack = TEXT("../FeaturePacks/TP_ThirdPersonBP.upack");
	inline const TCHAR* const InstallRoot = TEXT("/Game");
	inline const TCHAR* const EnhancedPlayerInputClass = TEXT("/Script/EnhancedInput.EnhancedPlayerInput");
	inline const TCHAR* const EnhancedInputComponentClass = TEXT("/Script/EnhancedInput.EnhancedInputComponent");
}
