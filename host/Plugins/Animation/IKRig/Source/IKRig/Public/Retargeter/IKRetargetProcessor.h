// Poses a target skeleton from a source skeleton through an IK Retargeter, frame by frame.
//
// Both sides start from their retarget pose (the reference pose with the retargeter's rotation
// offsets). The retarget root (pelvis) takes the source root's rotation change and its translation
// change scaled by the ratio of the two roots' retarget-pose heights. Every mapped chain copies the
// source chain's global rotation changes onto the target chain as its FK rotation mode says; the
// target keeps its own bone lengths. Bones outside the chains keep their retarget-pose local
// transforms, so they follow their parents.
#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "Retargeter/IKRetargetSettings.h"
#include "IKRetargetProcessor.generated.h"

class USkeletalMesh;
class UIKRetargeter;
struct FIKRetargetPose;
struct FReferenceSkeleton;

UCLASS()
class IKRIG_API UIKRetargetProcessor : public UObject
{
	GENERATED_BODY()

public:
	UIKRetargetProcessor(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

	/**
	 * Prepares to retarget from SourceSkeleton's bones onto TargetSkeleton's. Not initialised (see
	 * IsInitialized) when a mesh, the retargeter, a rig or a retarget root is missing from the meshes;
	 * warnings go to LogIKRig unless suppressed.
	 */
	void Initialize(const USkeletalMesh* SourceSkeleton, const USkeletalMesh* TargetSkeleton, const UIKRetargeter* InRetargeterAsset, const bool bSuppressWarnings = false);

	bool IsInitialized() const { return bIsInitialized; }

	/**
	 * The target's component-space pose for a source component-space pose (one transform per source
	 * mesh bone). Returns the target retarget pose when not initialised or given a pose of another size.
	 */
	TArray<FTransform>& RunRetargeter(const TArray<FTransform>& InSourceGlobalPose, const TMap<FName, float>& SpeedValuesFromCurves, const float DeltaTime);

	/** Component-space retarget pose of one side. */
	const TArray<FTransform>& GetRetargetPoseGlobal(bool bSource) const { return bSource ? SourceRetargetGlobal : TargetRetargetGlobal; }

	/** Number of target chains that follow a source chain. */
	int32 HostGetNumChainPairs() const { return ChainPairs.Num(); }

	/** Component-space transforms of local ones, parents first. */
	static void HostLocalToGlobal(const FReferenceSkeleton& RefSkeleton, const TArray<FTransform>& Local, TArray<FTransform>& OutGlobal);

	/** Local transforms of component-space ones. */
	static void HostGlobalToLocal(const FReferenceSkeleton& RefSkeleton, const TArray<FTransform>& Global, TArray<FTransform>& OutLocal);

	/** Local transforms of a retarget pose: reference local rotation × offset; the root also moved by the pose's translation. */
	static void HostMakeRetargetPoseLocal(const FReferenceSkeleton& RefSkeleton, const FIKRetargetPose& Pose, FName RootBone, TArray<FTransform>& OutLocal);

private:
	struct FChainPair
	{
		TArray<int32> SourceBones;
		TArray<int32> TargetBones;
		FTargetChainSettings Settings;
	};

	/** Bones from Start down to End, or empty when Start is not End or one of its ancestors. */
	static TArray<int32> ResolveChain(const FReferenceSkeleton& RefSkeleton, FName StartBone, FName EndBone);

	bool bIsInitialized = false;
	TArray<FChainPair> ChainPairs;
	int32 SourceRoot = INDEX_NONE;
	int32 TargetRoot = INDEX_NONE;
	/** Target root height over source root height in the retarget poses. */
	double RootHeightScale = 1.0;
	TArray<int32> TargetParents;
	TArray<FTransform> SourceRetargetGlobal;
	TArray<FTransform> TargetRetargetLocal;
	TArray<FTransform> TargetRetargetGlobal;
	TArray<FTransform> TargetOutputGlobal;
};
