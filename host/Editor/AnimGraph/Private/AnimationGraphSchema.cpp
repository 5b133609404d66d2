/*
 * Adds the rules for pose pins to the base graph schema. Poses come in local and component space;
 * both count as compatible, but joining different spaces is answered with a request for a
 * conversion node, which CreateAutomaticConversionNodeAndConnections then places and wires. Pins
 * that carry no pose fall through to the base schema. It also gives a new anim graph its output
 * pose node.
 */
#include "Templates/Casts.h"
#include "AnimationGraphSchema.h"

#include "AnimGraphNode_ComponentToLocalSpace.h"
#include "AnimGraphNode_LocalToComponentSpace.h"
#include "AnimGraphNode_Root.h"
#include "AnimGraphSeamsPrivate.h"
#include "Animation/AnimNodeBase.h"
#include "EdGraph/EdGraph.h"
#include "EdGraph/EdGraphPin.h"

const FName UAnimationGraphSchema::NAME_NeverAsPin(TEXT("NeverAsPin"));
const FName UAnimationGraphSchema::NAME_PinHiddenByDefault(TEXT("PinHiddenByDefault"));
const FName UAnimationGraphSchema::NAME_PinShownByDefault(TEXT("PinShownByDefault"));
const FName UAnimationGraphSchema::NAME_AlwaysAsPin(TEXT("AlwaysAsPin"));
const FName UAnimationGraphSchema::NAME_CustomizeProperty(TEXT("CustomizeProperty"));
const FName UAnimationGraphSchema::NAME_OnEvaluate(TEXT("OnEvaluate"));
// The name that graph nodes give their pose output when they create it through this schema's pin
// types.
const FName UAnimationGraphSchema::PN_Pose(TEXT("Pose"));

UAnimationGraphSchema::UAnimationGraphSchema(const FObjectInitializer& ObjectInitializer)
	: Super(ObjectInitializer)
{
}

// The pin must be a struct pin whose struct is FPoseLink or derives from it; a missing or
// non-struct subcategory object gives false.
bool UAnimationGraphSchema::IsLocalSpacePosePin(const FEdGraphPinType& PinType)
{
	const UScriptStruct* Struct = Cast<UScriptStruct>(PinType.PinSubCategoryObject);
	return PinType.PinCategory == PC_Struct && Struct && Struct->IsChildOf(FPoseLink::StaticStruct());
}

bool UAnimationGraphSchema::IsComponentSpacePosePin(const FEdGraphPinType& PinType)
{
	const UScriptStruct* Struct = Cast<UScriptStruct>(PinType.PinSubCategoryObject);
	return PinType.PinCategory == PC_Struct && Struct && Struct->IsChildOf(FComponentSpacePoseLink::StaticStruct());
}

bool UAnimationGraphSchema::IsPosePin(const FEdGraphPinType& PinType)
{
	return IsLocalSpacePosePin(PinType) || IsComponentSpacePosePin(PinType);
}

FEdGraphPinType UAnimationGraphSchema::MakeLocalSpacePosePinType()
{
	return FEdGraphPinType(PC_Struct, NAME_None, FPoseLink::StaticStruct());
}

FEdGraphPinType UAnimationGraphSchema::MakeComponentSpacePosePinType()
{
	return FEdGraphPinType(PC_Struct, NAME_None, FComponentSpacePoseLink::StaticStruct());
}

// The refusal seam is asked before the base rules, so it overrides a link they would allow.
const FPinConnectionResponse UAnimationGraphSchema::CanCreateConnection(const UEdGraphPin* A, const UEdGraphPin* B) const
{
	if (A && B)
	{
		// Sorts the pair by direction, so the refusal matches whichever end the link was started
		// from.
		const UEdGraphPin* Output = A->Direction == EGPD_Output ? A : B;
		const UEdGraphPin* Input = A->Direction == EGPD_Output ? B : A;
		if (UE::AnimGraph::Private::IsConnectionRefused(Output->PinName, Input->PinName))
		{
			return FPinConnectionResponse(CONNECT_RESPONSE_DISALLOW, TEXT("This link is refused"));
		}
	}
	return Super::CanCreateConnection(A, B);
}

// A pose pin goes only with another pose pin. The space is not compared here: a mismatch must
// count as compatible, or the request for a conversion node would never be reached.
bool UAnimationGraphSchema::ArePinsCompatible(const UEdGraphPin* PinA, const UEdGraphPin* PinB, const UClass* CallingContext, bool bIgnoreArray) const
{
	const bool bPoseA = IsPosePin(PinA->PinType);
	const bool bPoseB = IsPosePin(PinB->PinType);
	if (bPoseA || bPoseB)
	{
		return bPoseA && bPoseB;
	}
	return Super::ArePinsCompatible(PinA, PinB, CallingContext, bIgnoreArray);
}

const FPinConnectionResponse UAnimationGraphSchema::DetermineConnectionResponseOfCompatibleTypedPins(const UEdGraphPin* PinA, const UEdGraphPin* PinB,
	const UEdGraphPin* InputPin, const UEdGraphPin* OutputPin) const
{
	if (IsPosePin(OutputPin->PinType) && IsPosePin(InputPin->PinType))
	{
		// Each pose pin is either local or component space, so unequal answers mean the spaces
		// differ. This comes before the check for old links because the conversion breaks those
		// itself.
		if (IsLocalSpacePosePin(OutputPin->PinType) != IsLocalSpacePosePin(InputPin->PinType))
		{
			return FPinConnectionResponse(CONNECT_RESPONSE_MAKE_WITH_CONVERSION_NODE, TEXT("Convert the pose space"));
		}
		// A pose flows along one link: both ends give up their old links.
		const bool bBreakA = PinA->LinkedTo.Num() > 0;
		const bool bBreakB = PinB->LinkedTo.Num() > 0;
		// A and B in the responses mean the arguments PinA and PinB, not output and input. If PinA
		// has a link and PinB has none, the answer is BREAK_OTHERS_A.
		if (bBreakA && bBreakB)
		{
			return FPinConnectionResponse(CONNECT_RESPONSE_BREAK_OTHERS_AB, TEXT("Replace existing connections"));
		}
		if (bBreakA)
		{
			return FPinConnectionResponse(CONNECT_RESPONSE_BREAK_OTHERS_A, TEXT("Replace existing connections"));
		}
		if (bBreakB)
		{
			return FPinConnectionResponse(CONNECT_RESPONSE_BREAK_OTHERS_B, TEXT("Replace existing connections"));
		}
		return FPinConnectionResponse(CONNECT_RESPONSE_MAKE, TEXT(""));
	}
	return Super::DetermineConnectionResponseOfCompatibleTypedPins(PinA, PinB, InputPin, OutputPin);
}

// Puts a converter between two pose pins, given in either order. Returns false, with the old links
// untouched, when the pins do not form an output and input pair of poses, the graph is missing or
// the converter lacks a pose pin.
bool UAnimationGraphSchema::CreateAutomaticConversionNodeAndConnections(UEdGraphPin* PinA, UEdGraphPin* PinB) const
{
	UEdGraphPin* OutputPin = PinA->Direction == EGPD_Output ? PinA : PinB;
	UEdGraphPin* InputPin = PinA->Direction == EGPD_Output ? PinB : PinA;
	// With two inputs or two outputs the sorting above leaves one pin in the wrong role, which
	// this check catches.
	if (OutputPin->Direction != EGPD_Output || InputPin->Direction != EGPD_Input || !IsPosePin(OutputPin->PinType) || !IsPosePin(InputPin->PinType))
	{
		return false;
	}
	UEdGraphNode* InputNode = InputPin->GetOwningNode();
	UEdGraphNode* OutputNode = OutputPin->GetOwningNode();
	UEdGraph* Graph = InputNode->GetGraph();
	if (Graph == nullptr)
	{
		return false;
	}
	// The output's space alone picks the converter, so the pins are expected to differ in space,
	// as they do when the connection response asks for a conversion.
	const bool bToComponent = IsLocalSpacePosePin(OutputPin->PinType);
	UClass* ConverterClass = bToComponent ? UAnimGraphNode_LocalToComponentSpace::StaticClass() : UAnimGraphNode_ComponentToLocalSpace::StaticClass();
	UAnimGraphNode_Base* Converter = NewObject<UAnimGraphNode_Base>(Graph, ConverterClass, NAME_None, RF_Transactional);
	Graph->AddNode(Converter, false, false);
	Converter->CreateNewGuid();
	Converter->PostPlacedNewNode();
	// The pins must exist before the search below, which looks for the first pose input and first
	// pose output.
	Converter->AllocateDefaultPins();
	// Halfway between the two nodes, graph units.
	Converter->NodePosX = (OutputNode->NodePosX + InputNode->NodePosX) / 2;
	Converter->NodePosY = (OutputNode->NodePosY + InputNode->NodePosY) / 2;

	UEdGraphPin* ConverterInput = nullptr;
	UEdGraphPin* ConverterOutput = nullptr;
	for (UEdGraphPin* Pin : Converter->Pins)
	{
		if (IsPosePin(Pin->PinType) && Pin->Direction == EGPD_Input && !ConverterInput)
		{
			ConverterInput = Pin;
		}
		else if (IsPosePin(Pin->PinType) && Pin->Direction == EGPD_Output && !ConverterOutput)
		{
			ConverterOutput = Pin;
		}
	}
	if (ConverterInput == nullptr || ConverterOutput == nullptr)
	{
		// The converter is already in the graph, so it has to be removed again on failure.
		Converter->DestroyNode();
		return false;
	}
	// Records both nodes for undo before their links change.
	OutputNode->Modify();
	InputNode->Modify();
	// Old links go only now that the converter is known to have both pins. A pose output feeds one
	// link, so its other targets are dropped as well.
	OutputPin->BreakAllPinLinks(true);
	InputPin->BreakAllPinLinks(true);
	OutputPin->MakeLinkTo(ConverterInput);
	ConverterOutput->MakeLinkTo(InputPin);
	// MakeLinkTo only joins the pins; the converter is told of its new links separately.
	Converter->PinConnectionListChanged(ConverterInput);
	Converter->PinConnectionListChanged(ConverterOutput);
	return true;
}

// Creates the output pose node, without which the compiler warns and the class runs no graph.
void UAnimationGraphSchema::CreateDefaultNodesForGraph(UEdGraph& Graph) const
{
	UAnimGraphNode_Root* Root = NewObject<UAnimGraphNode_Root>(&Graph, UAnimGraphNode_Root::StaticClass(), NAME_None, RF_Transactional);
	Graph.AddNode(Root, false, false);
	Root->CreateNewGuid();
	Root->PostPlacedNewNode();
	Root->AllocateDefaultPins();
}
