/*
 * Supplies the sequence player graph node's title, tooltip and menu category; only the title
 * depends on the node's state.
 */
#include "AnimGraphNode_SequencePlayer.h"

#include "Animation/AnimSequenceBase.h"

#define LOCTEXT_NAMESPACE "AnimGraphNode_SequencePlayer"

UAnimGraphNode_SequencePlayer::UAnimGraphNode_SequencePlayer(const FObjectInitializer& ObjectInitializer)
	: Super(ObjectInitializer)
{
}

FText UAnimGraphNode_SequencePlayer::GetNodeTitle(ENodeTitleType::Type TitleType) const
{
	const UAnimSequenceBase* Sequence = Node.GetSequence();
	// With no sequence set the generic title is used; a sequence named Walk gives "Play Walk".
	return Sequence ? FText::FromString(FString::Printf(TEXT("Play %s"), *Sequence->GetName())) : LOCTEXT("SequencePlayerTitle", "Sequence Player");
}

FText UAnimGraphNode_SequencePlayer::GetTooltipText() const
{
	return LOCTEXT("SequencePlayerTooltip", "Plays an animation sequence");
}

FString UAnimGraphNode_SequencePlayer::GetNodeCategory() const
{
	return TEXT("Animation|Sequences");
}

#undef LOCTEXT_NAMESPACE
