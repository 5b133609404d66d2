// Host content: the Mannequin set as a project holds it, in packages below a content root
// ("/Game" by default): the skeleton, the mesh, the idle, walk and run sequences and the
// Animation Blueprint that plays them.
#pragma once

#include "CoreMinimal.h"

class USkeleton;
class USkeletalMesh;
class UAnimSequence;
class UAnimBlueprint;
class UObject;

namespace HostContent
{
	/** Package paths below the content root. */
	namespace MannequinPaths
	{
		inline const TCHAR* Skeleton = TEXT("/Characters/Mannequins/Meshes/SK_Mannequin");
		inline const TCHAR* Mesh = TEXT("/Characters/Mannequins/Meshes/SKM_Manny");
		inline const TCHAR* Idle = TEXT("/Characters/Mannequins/Animations/Manny/MM_Idle");
		inline const TCHAR* Walk = TEXT("/Characters/Mannequins/Animations/Manny/MM_Walk_Fwd");
		inline const TCHAR* Run = TEXT("/Characters/Mannequins/Animations/Manny/MM_Run_Fwd");
		inline const TCHAR* AnimBlueprintFolder = TEXT("/Characters/Mannequins/Animations");
		inline const TCHAR* AnimBlueprintName = TEXT("ABP_Manny");
	}

	/** The objects of the set, each the asset of its own package. */
	struct FMannequinContent
	{
		USkeleton* Skeleton = nullptr;
		USkeletalMesh* Mesh = nullptr;
		UAnimSequence* Idle = nullptr;
		UAnimSequence* Walk = nullptr;
		UAnimSequence* Run = nullptr;
		/**
		 * Plays the walk; players of the idle and the run sit in its anim graph too (not wired to the
		 * output), so the Blueprint references all three sequences.
		 */
		UAnimBlueprint* AnimBlueprint = nullptr;

		/** Every asset of the set, in the order made. */
		TArray<UObject*> GetAssets() const;
	};

	/**
	 * Makes the set in memory in new packages below ContentRoot (registered, packages dirty,
	 * nothing saved). The Animation Blueprint is made (and compiled) only while an editor runs
	 * (GEditor); a package already there leaves it out (null).
	 */
	HOSTCONTENT_API FMannequinContent CreateMannequinContent(const FString& ContentRoot = TEXT("/Game"));
}
