// Plays an animation sequence: one output pin "Pose" (local space). The sequence is a setting of
// the node (not a pin), as the engine's node shows it by default.
#pragma once

#include "CoreMinimal.h"
#include "AnimGraphNode_Base.h"
#include "AnimNodes/AnimNode_SequencePlayer.h"
#include "AnimGraphNode_SequencePlayer.generated.h"

UCLASS(MinimalAPI)
class UAnimGraphNode_SequencePlayer : public UAnimGraphNode_Base
{
	GENERATED_BODY()

public:
	ANIMGRAPH_API UAnimGraphNode_SequencePlayer(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

	UPROPERTY(EditAnywhere, Category = Settings)
	FAnimNode_SequencePlayer Node;

	/** "Play <sequence name>", or "Sequence Player" without a sequence. */
	ANIMGRAPH_API virtual FText GetNodeTitle(ENodeTitleType::Type TitleType) const override;
	ANIMGRAPH_API virtual FText GetTooltipText() const override;
	ANIMGRAPH_API virtual FString GetNodeCategory() const override;
};
