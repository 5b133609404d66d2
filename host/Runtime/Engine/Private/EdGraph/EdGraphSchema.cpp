#include "EdGraph/EdGraphSchema.h"

#include "EdGraph/EdGraph.h"
#include "EdGraph/EdGraphNode.h"
#include "EdGraph/EdGraphPin.h"

UEdGraphSchema::UEdGraphSchema(const FObjectInitializer& ObjectInitializer)
	: Super(ObjectInitializer)
{
}

const FPinConnectionResponse UEdGraphSchema::CanCreateConnection(const UEdGraphPin* A, const UEdGraphPin* B) const
{
	return FPinConnectionResponse(CONNECT_RESPONSE_DISALLOW, TEXT("Not implemented by this schema"));
}

bool UEdGraphSchema::TryCreateConnection(UEdGraphPin* PinA, UEdGraphPin* PinB) const
{
	if (PinA == nullptr || PinB == nullptr)
	{
		return false;
	}
	const FPinConnectionResponse Response = CanCreateConnection(PinA, PinB);
	bool bModified = false;
	switch (Response.Response)
	{
	case CONNECT_RESPONSE_MAKE:
		PinA->GetOwningNode()->Modify();
		PinB->GetOwningNode()->Modify();
		PinA->MakeLinkTo(PinB);
		bModified = true;
		break;
	case CONNECT_RESPONSE_BREAK_OTHERS_A:
		PinA->GetOwningNode()->Modify();
		PinB->GetOwningNode()->Modify();
		BreakPinLinks(*PinA, true);
		PinA->MakeLinkTo(PinB);
		bModified = true;
		break;
	case CONNECT_RESPONSE_BREAK_OTHERS_B:
		PinA->GetOwningNode()->Modify();
		PinB->GetOwningNode()->Modify();
		BreakPinLinks(*PinB, true);
		PinA->MakeLinkTo(PinB);
		bModified = true;
		break;
	case CONNECT_RESPONSE_BREAK_OTHERS_AB:
		PinA->GetOwningNode()->Modify();
		PinB->GetOwningNode()->Modify();
		BreakPinLinks(*PinA, true);
		BreakPinLinks(*PinB, true);
		PinA->MakeLinkTo(PinB);
		bModified = true;
		break;
	case CONNECT_RESPONSE_MAKE_WITH_CONVERSION_NODE:
		bModified = CreateAutomaticConversionNodeAndConnections(PinA, PinB);
		break;
	case CONNECT_RESPONSE_MAKE_WITH_PROMOTION:
	case CONNECT_RESPONSE_DISALLOW:
	default:
		break;
	}
	if (bModified)
	{
		PinA->GetOwningNode()->PinConnectionListChanged(PinA);
		PinB->GetOwningNode()->PinConnectionListChanged(PinB);
	}
	return bModified;
}

bool UEdGraphSchema::CreateAutomaticConversionNodeAndConnections(UEdGraphPin* A, UEdGraphPin* B) const
{
	return false;
}

void UEdGraphSchema::BreakPinLinks(UEdGraphPin& TargetPin, bool bSendsNodeNotifcation) const
{
	TargetPin.BreakAllPinLinks(bSendsNodeNotifcation);
}

void UEdGraphSchema::BreakSinglePinLink(UEdGraphPin* SourcePin, UEdGraphPin* TargetPin) const
{
	if (SourcePin)
	{
		SourcePin->BreakLinkTo(TargetPin);
	}
}

void UEdGraphSchema::BreakNodeLinks(UEdGraphNode& TargetNode) const
{
	TargetNode.BreakAllNodeLinks();
}

void UEdGraphSchema::CreateDefaultNodesForGraph(UEdGraph& Graph) const
{
}
