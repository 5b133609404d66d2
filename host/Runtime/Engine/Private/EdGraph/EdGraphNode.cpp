/*
 * Owns a graph node's pins and keeps a plain saved form of them beside the live objects.
 * HostSyncSavedPins copies the live pins into HostSavedPins, and HostRestorePinsFromSaved goes the
 * other way after loading or duplication. Links come back separately through
 * HostResolveSavedLinks, once the graph's nodes have their pins, because a saved link is only a
 * node name and a pin id. While pins are torn down or restored, bRestoringPins blocks the sync, so
 * a half-built list cannot overwrite the saved form.
 */
#include "EdGraph/EdGraphNode.h"
#include "Templates/Casts.h"

#include "EdGraph/EdGraph.h"
#include "EdGraph/EdGraphPin.h"
#include "EdGraph/EdGraphSchema.h"

UEdGraphNode::UEdGraphNode(const FObjectInitializer& ObjectInitializer)
	: Super(ObjectInitializer)
{
}

UEdGraphNode::~UEdGraphNode()
{
	DestroyPins();
}

void UEdGraphNode::DestroyPins()
{
	// Stops HostSyncSavedPins on this node from emptying the saved form while the pins go away.
	bRestoringPins = true;
	// The live list is emptied before the deletes, so code reached from them finds no deleted pin
	// in it.
	TArray<UEdGraphPin*> OldPins = MoveTemp(Pins);
	Pins.Reset();
	for (UEdGraphPin* Pin : OldPins)
	{
		delete Pin;
	}
	bRestoringPins = false;
}

UEdGraphPin* UEdGraphNode::CreatePin(EEdGraphPinDirection Dir, const FEdGraphPinType& InPinType, const FName PinName, int32 Index)
{
	UEdGraphPin* Pin = UEdGraphPin::CreatePin(this);
	Pin->PinName = PinName;
	Pin->Direction = Dir;
	Pin->PinType = InPinType;
	// With three pins, INDEX_NONE or 5 appends and 1 inserts before the second pin. Negative
	// values other than INDEX_NONE clamp to 0.
	if (Index == INDEX_NONE || Index >= Pins.Num())
	{
		Pins.Add(Pin);
	}
	else
	{
		Pins.Insert(Pin, FMath::Max(Index, 0));
	}
	HostSyncSavedPins();
	return Pin;
}

UEdGraphPin* UEdGraphNode::CreatePin(EEdGraphPinDirection Dir, const FName PinCategory, const FName PinName, const FCreatePinParams& PinParams)
{
	return CreatePin(Dir, FEdGraphPinType(PinCategory, NAME_None, nullptr, PinParams.bIsReference, PinParams.bIsConst), PinName, PinParams.Index);
}

UEdGraphPin* UEdGraphNode::CreatePin(EEdGraphPinDirection Dir, const FName PinCategory, const FName PinSubCategory, const FName PinName,
	const FCreatePinParams& PinParams)
{
	return CreatePin(Dir, FEdGraphPinType(PinCategory, PinSubCategory, nullptr, PinParams.bIsReference, PinParams.bIsConst), PinName, PinParams.Index);
}

UEdGraphPin* UEdGraphNode::CreatePin(EEdGraphPinDirection Dir, const FName PinCategory, UObject* PinSubCategoryObject, const FName PinName,
	const FCreatePinParams& PinParams)
{
	return CreatePin(Dir, FEdGraphPinType(PinCategory, NAME_None, PinSubCategoryObject, PinParams.bIsReference, PinParams.bIsConst), PinName,
		PinParams.Index);
}

UEdGraphPin* UEdGraphNode::FindPin(const FName PinName, const EEdGraphPinDirection Direction) const
{
	for (UEdGraphPin* Pin : Pins)
	{
		// EGPD_MAX matches either direction, and the first match in pin order wins.
		if (Pin->PinName == PinName && (Direction == EGPD_MAX || Pin->Direction == Direction))
		{
			return Pin;
		}
	}
	return nullptr;
}

UEdGraphPin* UEdGraphNode::FindPin(const FString& PinName, const EEdGraphPinDirection Direction) const
{
	return FindPin(FName(*PinName), Direction);
}

UEdGraphPin* UEdGraphNode::FindPin(const TCHAR* PinName, const EEdGraphPinDirection Direction) const
{
	return FindPin(FName(PinName), Direction);
}

UEdGraphPin* UEdGraphNode::FindPinChecked(const FName PinName, const EEdGraphPinDirection Direction) const
{
	UEdGraphPin* Pin = FindPin(PinName, Direction);
	check(Pin);
	return Pin;
}

UEdGraphPin* UEdGraphNode::FindPinById(const FGuid PinId) const
{
	for (UEdGraphPin* Pin : Pins)
	{
		if (Pin->PinId == PinId)
		{
			return Pin;
		}
	}
	return nullptr;
}

bool UEdGraphNode::RemovePin(UEdGraphPin* Pin)
{
	if (!Pins.Contains(Pin))
	{
		return false;
	}
	// Links go first, since linked pins hold raw pointers to this one. The pin is deleted here, so
	// a caller must not use it after true comes back.
	Pin->BreakAllPinLinks();
	Pins.Remove(Pin);
	delete Pin;
	HostSyncSavedPins();
	return true;
}

void UEdGraphNode::BreakAllNodeLinks()
{
	for (UEdGraphPin* Pin : Pins)
	{
		Pin->BreakAllPinLinks(true);
	}
}

void UEdGraphNode::AllocateDefaultPins()
{
}

void UEdGraphNode::ReconstructNode()
{
	// Keep the links (and ids) of every pin that the node makes again, matched by name and direction.
	struct FOldPin
	{
		FName Name;
		EEdGraphPinDirection Direction;
		FGuid PinId;
		FString DefaultValue;
		TArray<UEdGraphPin*> LinkedTo;
	};
	TArray<FOldPin> OldPins;
	for (UEdGraphPin* Pin : Pins)
	{
		OldPins.Add({Pin->PinName, Pin->Direction, Pin->PinId, Pin->DefaultValue, Pin->LinkedTo});
	}
	// The old pins are deleted here, which is why everything worth keeping was copied above. The
	// AllocateDefaultPins override then makes the new set.
	DestroyPins();
	AllocateDefaultPins();
	for (const FOldPin& Old : OldPins)
	{
		if (UEdGraphPin* Pin = FindPin(Old.Name, Old.Direction))
		{
			// The old id is kept because saved links in other nodes name this pin by it.
			Pin->PinId = Old.PinId;
			Pin->DefaultValue = Old.DefaultValue;
			for (UEdGraphPin* Other : Old.LinkedTo)
			{
				Pin->MakeLinkTo(Other);
			}
		}
	}
	// Ids and defaults were assigned after CreatePin had synced, so the saved form is brought up
	// to date here.
	HostSyncSavedPins();
}

void UEdGraphNode::PostPlacedNewNode()
{
}

void UEdGraphNode::PinConnectionListChanged(UEdGraphPin* Pin)
{
	NodeConnectionListChanged();
}

void UEdGraphNode::NodeConnectionListChanged()
{
}

void UEdGraphNode::DestroyNode()
{
	BreakAllNodeLinks();
	if (UEdGraph* Graph = GetGraph())
	{
		// The links are already broken, hence false. The node leaves the graph's list but is not
		// deleted.
		Graph->RemoveNode(this, false);
	}
}

void UEdGraphNode::CreateNewGuid()
{
	NodeGuid = FGuid::NewGuid();
}

UEdGraph* UEdGraphNode::GetGraph() const
{
	return GetTypedOuter<UEdGraph>();
}

const UEdGraphSchema* UEdGraphNode::GetSchema() const
{
	const UEdGraph* Graph = GetGraph();
	return Graph ? Graph->GetSchema() : nullptr;
}

FText UEdGraphNode::GetNodeTitle(ENodeTitleType::Type TitleType) const
{
	return FText::FromString(GetClass()->GetName());
}

FLinearColor UEdGraphNode::GetNodeTitleColor() const
{
	return FLinearColor(0.4f, 0.62f, 1.0f);
}

FText UEdGraphNode::GetTooltipText() const
{
	return GetClass()->GetToolTipText();
}

void UEdGraphNode::HostSyncSavedPins()
{
	if (bRestoringPins)
	{
		return;
	}
	HostSavedPins.Reset();
	for (const UEdGraphPin* Pin : Pins)
	{
		FHostSavedGraphPin& Saved = HostSavedPins.AddDefaulted_GetRef();
		Saved.PinId = Pin->PinId;
		Saved.PinName = Pin->PinName;
		Saved.Direction = uint8(Pin->Direction);
		Saved.PinCategory = Pin->PinType.PinCategory;
		Saved.PinSubCategory = Pin->PinType.PinSubCategory;
		Saved.PinSubCategoryObjectPath = Pin->PinType.PinSubCategoryObject ? Pin->PinType.PinSubCategoryObject->GetPathName() : FString();
		Saved.DefaultValue = Pin->DefaultValue;
		Saved.bHidden = Pin->bHidden;
		for (const UEdGraphPin* Other : Pin->LinkedTo)
		{
			if (Other && Other->GetOwningNode())
			{
				// The link text is the node name, a dot and the pin id; HostResolveSavedLinks
				// splits it at the dot.
				Saved.LinkedTo.Add(Other->GetOwningNode()->GetName() + TEXT(".") + Other->PinId.ToString());
			}
		}
	}
}

void UEdGraphNode::HostRestorePinsFromSaved()
{
	DestroyPins();
	// Set again because DestroyPins clears it on exit. It also keeps a sync from rewriting
	// HostSavedPins under the loop below.
	bRestoringPins = true;
	for (const FHostSavedGraphPin& Saved : HostSavedPins)
	{
		UEdGraphPin* Pin = UEdGraphPin::CreatePin(this);
		Pin->PinId = Saved.PinId;
		Pin->PinName = Saved.PinName;
		// A saved byte outside the enum's range falls back to an input pin.
		Pin->Direction = Saved.Direction < uint8(EGPD_MAX) ? EEdGraphPinDirection(Saved.Direction) : EGPD_Input;
		Pin->PinType.PinCategory = Saved.PinCategory;
		Pin->PinType.PinSubCategory = Saved.PinSubCategory;
		// Finds only an object that is already in memory; otherwise the sub-category object is
		// null.
		Pin->PinType.PinSubCategoryObject =
			Saved.PinSubCategoryObjectPath.IsEmpty() ? nullptr : StaticFindObject(UObject::StaticClass(), nullptr, *Saved.PinSubCategoryObjectPath);
		Pin->DefaultValue = Saved.DefaultValue;
		Pin->bHidden = Saved.bHidden;
		Pins.Add(Pin);
	}
	bRestoringPins = false;
}

void UEdGraphNode::HostResolveSavedLinks()
{
	UObject* Outer = GetOuter();
	// Links are made from both ends; MakeLinkTo ignores the second. The saved list is rewritten
	// as links are made, so walk a copy.
	const TArray<FHostSavedGraphPin> Saved = HostSavedPins;
	for (const FHostSavedGraphPin& SavedPin : Saved)
	{
		UEdGraphPin* Pin = FindPinById(SavedPin.PinId);
		if (Pin == nullptr)
		{
			continue;
		}
		for (const FString& Link : SavedPin.LinkedTo)
		{
			FString NodeName;
			FString PinIdText;
			FGuid OtherId;
			if (!Link.Split(TEXT("."), &NodeName, &PinIdText) || !FGuid::Parse(PinIdText, OtherId))
			{
				continue;
			}
			// Searches only this node's outer, where names identify objects, so linked nodes must
			// share that outer.
			UEdGraphNode* OtherNode = Cast<UEdGraphNode>(StaticFindObjectFast(UEdGraphNode::StaticClass(), Outer, FName(*NodeName)));
			if (UEdGraphPin* OtherPin = OtherNode ? OtherNode->FindPinById(OtherId) : nullptr)
			{
				Pin->MakeLinkTo(OtherPin);
			}
		}
	}
	// Rewrites the saved links from the live ones, so a link whose node or pin was not found drops
	// out of the saved form.
	HostSyncSavedPins();
}

void UEdGraphNode::PostLoad()
{
	Super::PostLoad();
	// Only pins are made here; links wait for the graph's PostLoad. The empty check lets node and
	// graph run in either order without building the pins twice.
	if (Pins.Num() == 0 && HostSavedPins.Num() > 0)
	{
		HostRestorePinsFromSaved();
	}
}

void UEdGraphNode::PostDuplicate(bool bDuplicateForPIE)
{
	Super::PostDuplicate(bDuplicateForPIE);
	// The copy's live pins are not copied (only their saved form is): make them, links follow in the graph's PostDuplicate.
	if (Pins.Num() == 0 && HostSavedPins.Num() > 0)
	{
		HostRestorePinsFromSaved();
	}
}
