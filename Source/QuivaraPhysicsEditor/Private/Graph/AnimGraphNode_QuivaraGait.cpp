#include "AnimGraphNode_QuivaraGait.h"

#define LOCTEXT_NAMESPACE "QuivaraGait"

UAnimGraphNode_QuivaraGait::~UAnimGraphNode_QuivaraGait()
{
}

FText UAnimGraphNode_QuivaraGait::GetNodeTitle(ENodeTitleType::Type TitleType) const
{
	// The same title in the graph, in lists and in the menu.
	return LOCTEXT("NodeTitle", "Quivara Gait");
}

FLinearColor UAnimGraphNode_QuivaraGait::GetNodeTitleColor() const
{
	return FLinearColor(0.78f, 0.95f, 0.21f, 1.0f);
}

FText UAnimGraphNode_QuivaraGait::GetTooltipText() const
{
	return LOCTEXT("Tooltip", "Walk, trot, canter and gallop for a Quivara four-legged rig, made live from how fast the character moves and turns: planted hooves, leg IK, body and tail motion. No animation clips needed.");
}

FString UAnimGraphNode_QuivaraGait::GetNodeCategory() const
{
	return TEXT("Quivara");
}

FText UAnimGraphNode_QuivaraGait::GetControllerDescription() const
{
	return LOCTEXT("Description", "Quivara Gait (procedural four-legged locomotion)");
}

#undef LOCTEXT_NAMESPACE
