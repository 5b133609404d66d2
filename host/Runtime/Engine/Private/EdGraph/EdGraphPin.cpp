#include "EdGraph/EdGraphPin.h"

#include "EdGraph/EdGraphNode.h"
#include "EdGraph/EdGraphSchema.h"

UEdGraphPin* UEdGraphPin::CreatePin(UEdGraphNode* InOwningNode)
{
	return new UEdGraphPin(InOwningNode);
}

UEdGraphPin::UEdGraphPin(UEdGraphNode* InOwningNode)
	: PinId(FGuid::NewGuid())
	, OwningNode(InOwningNode)
{
}

UEdGraphPin::~UEdGraphPin()
{
	// Other pins must not keep pointing at a freed pin.
	for (UEdGraphPin* Other : LinkedTo)
	{
		if (Other)
		{
			Other->LinkedTo.Remove(this);
			if (Other->OwningNode)
			{
				Other->OwningNode->HostSyncSavedPins();
			}
		}
	}
	LinkedTo.Reset();
}

const UEdGraphSchema* UEdGraphPin::GetSchema() const
{
	return OwningNode ? OwningNode->GetSchema() : nullptr;
}

FText UEdGraphPin::GetDisplayName() const
{
	return PinFriendlyName.IsEmpty() ? FText::FromName(PinName) : PinFriendlyName;
}

void UEdGraphPin::MakeLinkTo(UEdGraphPin* ToPin)
{
	if (ToPin == nullptr || ToPin == this || LinkedTo.Contains(ToPin))
	{
		return;
	}
	LinkedTo.Add(ToPin);
	ToPin->LinkedTo.Add(this);
	if (OwningNode)
	{
		OwningNode->HostSyncSavedPins();
	}
	if (ToPin->OwningNode && ToPin->OwningNode != OwningNode)
	{
		ToPin->OwningNode->HostSyncSavedPins();
	}
}

void UEdGraphPin::BreakLinkTo(UEdGraphPin* ToPin)
{
	if (ToPin == nullptr || !LinkedTo.Contains(ToPin))
	{
		return;
	}
	LinkedTo.Remove(ToPin);
	ToPin->LinkedTo.Remove(this);
	if (OwningNode)
	{
		OwningNode->HostSyncSavedPins();
	}
	if (ToPin->OwningNode && ToPin->OwningNode != OwningNode)
	{
		ToPin->OwningNode->HostSyncSavedPins();
	}
}

void UEdGraphPin::BreakAllPinLinks(bool bNotifyNodes)
{
	TArray<UEdGraphPin*> Others = LinkedTo;
	for (UEdGraphPin* Other : Others)
	{
		BreakLinkTo(Other);
		if (bNotifyNodes && Other->OwningNode)
		{
			Other->OwningNode->PinConnectionListChanged(Other);
		}
	}
	if (bNotifyNodes && OwningNode && Others.Num() > 0)
	{
		OwningNode->PinConnectionListChanged(this);
	}
}
