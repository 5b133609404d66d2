// Host: the bones of a reference skeleton in reflected form, so skeletons and meshes keep their
// bones in saved packages (the engine serialises the reference skeleton itself).
#pragma once

#include "CoreMinimal.h"
#include "ReferenceSkeleton.h"
#include "HostSavedBones.generated.h"

USTRUCT()
struct ENGINE_API FHostSavedBone
{
	GENERATED_BODY()

	UPROPERTY()
	FName Name;

	UPROPERTY()
	FString ExportName;

	UPROPERTY()
	int32 ParentIndex = INDEX_NONE;

	UPROPERTY()
	FTransform Pose;
};

namespace UE::Engine::Host
{
	ENGINE_API void SaveBones(const FReferenceSkeleton& RefSkeleton, TArray<FHostSavedBone>& OutBones);
	/** Rebuilds the reference skeleton from saved bones (nothing when there are none). */
	ENGINE_API void LoadBones(const TArray<FHostSavedBone>& Bones, FReferenceSkeleton& OutRefSkeleton);
}
