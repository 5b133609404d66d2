// Engine assets made from the synthetic test skeletons: reference skeletons, required-bone lists and skeletal meshes.
#pragma once

#include "CoreMinimal.h"
#include "BoneIndices.h"
#include "ReferenceSkeleton.h"
#include "gait/GaitTestRigs.h"

class USkeletalMesh;

/** A reference skeleton holding the test skeleton's bones and local pose. */
FReferenceSkeleton MakeReferenceSkeleton(const FTestSkeleton& Skeleton);

/** Required bones: all of them, or all but the named ones (an LOD that drops them). */
TArray<FBoneIndexType> RequiredBones(const FReferenceSkeleton& RefSkeleton, const TArray<FString>& Dropped = TArray<FString>());

/** A skeletal mesh (with its skeleton asset) of the test skeleton. */
USkeletalMesh* MakeMesh(const FTestSkeleton& Skeleton);
