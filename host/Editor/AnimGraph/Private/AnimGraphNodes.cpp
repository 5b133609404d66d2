// The engine's own anim graph nodes: output pose, input pose, mesh reference pose and the two
// space conversions.
#include "AnimGraphNode_ComponentToLocalSpace.h"
#include "AnimGraphNode_LinkedInputPose.h"
#include "AnimGraphNode_LocalToComponentSpace.h"
#include "AnimGraphNode_MeshRefPose.h"
#include "AnimGraphNode_Root.h"
#include "AnimationGraphSchema.h"

#define LOCTEXT_NAMESPACE "AnimGraphNodes"

// The end point of an anim graph. The compiler starts from the first node of this class it finds,
// so the root gets index 0, and nodes that do not feed it are left out of the generated class.
UAnimGraphNode_Root::UAnimGraphNode_Root(const FObjectInitializer& ObjectInitializer)
	: Super(ObjectInitializer)
{
}

FText UAnimGraphNode_Root::GetNodeTitle(ENodeTitleType::Type TitleType) const
{
	return LOCTEXT("RootTitle", "Output Pose");
}

FText UAnimGraphNode_Root::GetTooltipText() const
{
	return LOCTEXT("RootTooltip", "Wire the final animation pose into this node");
}

FLinearColor UAnimGraphNode_Root::GetNodeTitleColor() const
{
	return FLinearColor(0.7f, 0.7f, 0.7f);
}

// GetAnimGraphActions skips this class, so the category does not place it in that menu.
FString UAnimGraphNode_Root::GetNodeCategory() const
{
	return TEXT("Misc.");
}

UAnimGraphNode_LinkedInputPose::UAnimGraphNode_LinkedInputPose(const FObjectInitializer& ObjectInitializer)
	: Super(ObjectInitializer)
{
}

// The title type is ignored, so the action menu lists the node under the same text as the graph
// shows.
FText UAnimGraphNode_LinkedInputPose::GetNodeTitle(ENodeTitleType::Type TitleType) const
{
	return LOCTEXT("LinkedInputPoseTitle", "Input Pose");
}

FText UAnimGraphNode_LinkedInputPose::GetTooltipText() const
{
	return LOCTEXT("LinkedInputPoseTooltip", "Inputs to this animation graph from a linked or post-process graph's caller");
}

FLinearColor UAnimGraphNode_LinkedInputPose::GetNodeTitleColor() const
{
	return FLinearColor(0.7f, 0.7f, 0.7f);
}

FString UAnimGraphNode_LinkedInputPose::GetNodeCategory() const
{
	return TEXT("Linked Anim Graphs");
}

UAnimGraphNode_MeshRefPose::UAnimGraphNode_MeshRefPose(const FObjectInitializer& ObjectInitializer)
	: Super(ObjectInitializer)
{
}

FText UAnimGraphNode_MeshRefPose::GetNodeTitle(ENodeTitleType::Type TitleType) const
{
	return LOCTEXT("MeshRefPoseTitle", "Component Space Ref Pose");
}

FText UAnimGraphNode_MeshRefPose::GetTooltipText() const
{
	return LOCTEXT("MeshRefPoseTooltip", "Returns the mesh's reference pose in component space");
}

FString UAnimGraphNode_MeshRefPose::GetNodeCategory() const
{
	return TEXT("Poses");
}

// The output is a component space pose, so wiring it to a local space input makes the schema ask
// for a conversion node.
void UAnimGraphNode_MeshRefPose::CreateOutputPins()
{
	CreatePin(EGPD_Output, UAnimationGraphSchema::MakeComponentSpacePosePinType(), UAnimationGraphSchema::PN_Pose);
}

// The schema creates this node by itself when a local space output is joined to a component space
// input.
UAnimGraphNode_LocalToComponentSpace::UAnimGraphNode_LocalToComponentSpace(const FObjectInitializer& ObjectInitializer)
	: Super(ObjectInitializer)
{
}

FText UAnimGraphNode_LocalToComponentSpace::GetNodeTitle(ENodeTitleType::Type TitleType) const
{
	return LOCTEXT("LocalToComponentTitle", "Local To Component");
}

FText UAnimGraphNode_LocalToComponentSpace::GetTooltipText() const
{
	return LOCTEXT("LocalToComponentTooltip", "Convert Local Pose to Component Space Pose");
}

FLinearColor UAnimGraphNode_LocalToComponentSpace::GetNodeTitleColor() const
{
	return FLinearColor(0.7f, 0.7f, 0.7f);
}

FString UAnimGraphNode_LocalToComponentSpace::GetNodeCategory() const
{
	return TEXT("Convert Spaces");
}

// This output is named ComponentPose, not PN_Pose. The compiler matches pose inputs, not outputs,
// to properties by name, and the schema finds a converter's pins by type and direction, so neither
// relies on this name.
void UAnimGraphNode_LocalToComponentSpace::CreateOutputPins()
{
	CreatePin(EGPD_Output, UAnimationGraphSchema::MakeComponentSpacePosePinType(), FName(TEXT("ComponentPose")));
}

// The converter for the other direction. The schema can use it only if its pins include a pose
// input and a pose output; the output is not overridden here.
UAnimGraphNode_ComponentToLocalSpace::UAnimGraphNode_ComponentToLocalSpace(const FObjectInitializer& ObjectInitializer)
	: Super(ObjectInitializer)
{
}

FText UAnimGraphNode_ComponentToLocalSpace::GetNodeTitle(ENodeTitleType::Type TitleType) const
{
	return LOCTEXT("ComponentToLocalTitle", "Component To Local");
}

FText UAnimGraphNode_ComponentToLocalSpace::GetTooltipText() const
{
	return LOCTEXT("ComponentToLocalTooltip", "Convert Component Space Pose to Local Space Pose");
}

FLinearColor UAnimGraphNode_ComponentToLocalSpace::GetNodeTitleColor() const
{
	return FLinearColor(0.7f, 0.7f, 0.7f);
}

// Shares its category with Local To Component, so the menu groups both and sorts this one first by
// title.
FString UAnimGraphNode_ComponentToLocalSpace::GetNodeCategory() const
{
	return TEXT("Convert Spaces");
}

#undef LOCTEXT_NAMESPACE
