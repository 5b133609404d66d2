// Reference pose nodes: the mesh's reference pose in component space, the start of a graph that
// poses a mesh from nothing but code (skeletal controls after it).
#pragma once

#include "CoreMinimal.h"
#include "UObject/ObjectMacros.h"
#include "Animation/AnimNodeBase.h"
#include "AnimNode_RefPose.generated.h"

USTRUCT(BlueprintInternalUseOnly)
struct ANIMGRAPHRUNTIME_API FAnimNode_MeshSpaceRefPose : public FAnimNode_Base
{
	GENERATED_BODY()

	FAnimNode_MeshSpaceRefPose() = default;

	virtual void EvaluateComponentSpace_AnyThread(FComponentSpacePoseContext& Output) override;
	virtual void GatherDebugData(FNodeDebugData& DebugData) override;
};
