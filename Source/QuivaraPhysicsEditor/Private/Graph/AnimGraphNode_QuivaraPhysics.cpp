#include "AnimGraphNode_QuivaraPhysics.h"

#include "Engine/Blueprint.h"
#include "Kismet2/BlueprintEditorUtils.h"

#define LOCTEXT_NAMESPACE "QuivaraPhysics"

UAnimGraphNode_QuivaraPhysics::~UAnimGraphNode_QuivaraPhysics()
{
}

FText UAnimGraphNode_QuivaraPhysics::GetNodeTitle(ENodeTitleType::Type TitleType) const
{
	// The same title in the graph, in lists and in the menu.
	return LOCTEXT("NodeTitle", "Quivara Physics");
}

FLinearColor UAnimGraphNode_QuivaraPhysics::GetNodeTitleColor() const
{
	return FLinearColor(0.15f, 0.55f, 0.85f, 1.0f);
}

FText UAnimGraphNode_QuivaraPhysics::GetTooltipText() const
{
	return LOCTEXT("Tooltip", "Secondary motion for hair, skirts and capes: bone chains named <kind>_<chain>_<joint> are simulated and pushed out of body capsules.");
}

FString UAnimGraphNode_QuivaraPhysics::GetNodeCategory() const
{
	return TEXT("Quivara");
}

FText UAnimGraphNode_QuivaraPhysics::GetControllerDescription() const
{
	return LOCTEXT("Description", "Quivara Physics (chains + capsules)");
}

void UAnimGraphNode_QuivaraPhysics::ResetSettingsToDefaults()
{
	Modify();

	// An imported character's capsules and preset file are its own, not settings to reset.
	TArray<FQVCapsule> KeptCapsules = Node.Capsules;
	FString KeptPresetFile = Node.PresetFile;
	{
		FAnimNode_QuivaraPhysics Defaults;
		Node = MoveTemp(Defaults);
	}
	Node.Capsules = MoveTemp(KeptCapsules);
	Node.PresetFile = MoveTemp(KeptPresetFile);

	if (UBlueprint* Blueprint = FBlueprintEditorUtils::FindBlueprintForNode(this))
	{
		FBlueprintEditorUtils::MarkBlueprintAsModified(Blueprint, FPropertyChangedEvent(nullptr));
	}
}

#undef LOCTEXT_NAMESPACE
