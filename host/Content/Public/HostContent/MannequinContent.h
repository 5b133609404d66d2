// Host content: the Mannequin set as a project holds it, in packages below a content root
// ("/Game" by default): the skeleton, the mesh, the idle, walk and run sequences and the
// Animation Blueprint that plays them.
#pragma once

#include "CoreMinimal.h"

class USkeleton;
class USkeletalMesh;
class UAnimSequence;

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
	}

	/** The objects of the set, each the asset of its own package. */
	struct FMannequinContent
	{
		USkeleton* Skeleton = nullptr;
		USkeletalMesh* Mesh = nullptr;
		UAnimSequence* Idle = nullptr;
		UAnimSequence* Walk = nullptr;
		UAnimSequence* Run = nullptr;
	};

	/** Makes the set in memory in new packages below ContentRoot (packages dirty, nothing saved). */
	HOSTCONTENT_API FMannequinContent CreateMannequinContent(const FString& ContentRoot = TEXT("/Game"));
}
