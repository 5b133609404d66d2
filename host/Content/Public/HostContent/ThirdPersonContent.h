// Host content: the Third Person template as a project holds it after adding the Third Person
// feature pack: the Mannequin set, the move input action and its key mappings, the Third Person
// character Blueprint (spring arm and follow camera, the Mannequin mesh playing its Animation
// Blueprint, movement by the move action) and the game mode that plays it.
#pragma once

#include "CoreMinimal.h"

class UBlueprint;
class UObject;

namespace HostContent
{
	namespace ThirdPersonPaths
	{
		inline const TCHAR* Character = TEXT("/ThirdPerson/Blueprints/BP_ThirdPersonCharacter");
		inline const TCHAR* GameMode = TEXT("/ThirdPerson/Blueprints/BP_ThirdPersonGameMode");
		inline const TCHAR* MoveAction = TEXT("/ThirdPerson/Input/Actions/IA_Move");
		inline const TCHAR* MappingContext = TEXT("/ThirdPerson/Input/IMC_Default");
	}

	struct FThirdPersonContent
	{
		UBlueprint* Character = nullptr;
		UBlueprint* GameMode = nullptr;
		UObject* MoveAction = nullptr;
		UObject* MappingContext = nullptr;
		/** Every asset made (the Mannequin set's included), each the asset of its own package. */
		TArray<UObject*> Assets;
	};

	/**
	 * Makes the Third Person content in memory below ContentRoot (registered, packages dirty,
	 * nothing saved). Needs a running editor (GEditor) and loads the Enhanced Input plugin module;
	 * false with a reason when either is missing.
	 */
	HOSTCONTENT_API bool CreateThirdPersonContent(const FString& ContentRoot, FThirdPersonContent& OutContent, FString& OutError);
}
