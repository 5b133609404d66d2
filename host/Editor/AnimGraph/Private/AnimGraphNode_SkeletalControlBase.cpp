/*
 * Shared editor behaviour for graph nodes that drive skeletal controls. The title and tooltip both
 * come from GetControllerDescription, the pose output is in component space, and the runtime node
 * returned by GetNode decides which alpha property may appear as a pin.
 */
#include "AnimGraphNode_SkeletalControlBase.h"

#include "AnimationGraphSchema.h"
#include "BoneControllers/AnimNode_SkeletalControlBase.h"
#include "EdGraph/EdGraphPin.h"
#include "UObject/UnrealType.h"

#define LOCTEXT_NAMESPACE "AnimGraphNode_SkeletalControlBase"

UAnimGraphNode_SkeletalControlBase::UAnimGraphNode_SkeletalControlBase(const FObjectInitializer& ObjectInitializer)
	: Super(ObjectInitializer)
{
}

FText UAnimGraphNode_SkeletalControlBase::GetNodeTitle(ENodeTitleType::Type TitleType) const
{
	return GetControllerDescription();
}

FLinearColor UAnimGraphNode_SkeletalControlBase::GetNodeTitleColor() const
{
	return FLinearColor(0.75f, 0.75f, 0.10f);
}

FText UAnimGraphNode_SkeletalControlBase::GetTooltipText() const
{
	return GetControllerDescription();
}

FString UAnimGraphNode_SkeletalControlBase::GetNodeCategory() const
{
	return TEXT("Skeletal Control Nodes");
}

FText UAnimGraphNode_SkeletalControlBase::GetControllerDescription() const
{
	return LOCTEXT("ImplementMe", "Implement me");
}

// The base has no runtime node to offer; ShouldShowPropertyAsPin then applies no alpha filter.
const FAnimNode_SkeletalControlBase* UAnimGraphNode_SkeletalControlBase::GetNode() const
{
	return nullptr;
}

void UAnimGraphNode_SkeletalControlBase::CreateOutputPins()
{
	CreatePin(EGPD_Output, UAnimationGraphSchema::MakeComponentSpacePosePinType(), UAnimationGraphSchema::PN_Pose);
}

bool UAnimGraphNode_SkeletalControlBase::ShouldShowPropertyAsPin(const FProperty* Property) const
{
	// The base class has the first say: the alpha rules below can hide a pin but never bring one
	// back.
	if (!Super::ShouldShowPropertyAsPin(Property))
	{
		return false;
	}
	const FAnimNode_SkeletalControlBase* Control = GetNode();
	if (Control == nullptr)
	{
		return true;
	}
	const FName Name = Property->GetFName();
	if (Name == FName(TEXT("Alpha")))
	{
		// The three alpha properties exclude each other: with Bool input, bAlphaBoolEnabled passes
		// while Alpha and AlphaCurveName are hidden.
		return Control->AlphaInputType == EAnimAlphaInputType::Float;
	}
	if (Name == FName(TEXT("bAlphaBoolEnabled")))
	{
		return Control->AlphaInputType == EAnimAlphaInputType::Bool;
	}
	if (Name == FName(TEXT("AlphaCurveName")))
	{
		return Control->AlphaInputType == EAnimAlphaInputType::Curve;
	}
	return true;
}

#undef LOCTEXT_NAMESPACE
