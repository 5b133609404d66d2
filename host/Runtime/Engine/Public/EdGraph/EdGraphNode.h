// A node of an editor graph: its pins, its place on the canvas and its texts. Graph nodes are
// editor data; the compilers turn graphs into what runs.
#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "Misc/Guid.h"
#include "EdGraphNode.generated.h"

class UEdGraph;
class UEdGraphPin;
class UEdGraphSchema;
struct FEdGraphPinType;

/** Which way data flows through a pin. */
enum EEdGraphPinDirection
{
	EGPD_Input,
	EGPD_Output,
	EGPD_MAX,
};

/** Which form of a node's title is asked for. */
namespace ENodeTitleType
{
	enum Type
	{
		/** The full title, possibly several lines. */
		FullTitle,
		/** One line, for lists and menus of existing nodes. */
		ListView,
		/** The title the user may rename. */
		EditableTitle,
		/** The title in the menu of actions that place nodes. */
		MenuTitle,
		MAX_TitleTypes,
	};
}

/** Options of UEdGraphNode::CreatePin. */
struct FCreatePinParams
{
	bool bIsConst = false;
	bool bIsReference = false;
	/** Position in the pin list; INDEX_NONE appends. */
	int32 Index = INDEX_NONE;
};

/**
 * A pin as it is stored with its node: identity, type, default value and the pins it links to
 * (as "<NodeName>.<PinId>", the node being in the same graph). The node keeps this list in step
 * with its live pins, so saving the node's reflected properties saves its pins.
 */
USTRUCT()
struct ENGINE_API FHostSavedGraphPin
{
	GENERATED_BODY()

	UPROPERTY()
	FGuid PinId;

	UPROPERTY()
	FName PinName;

	/** EEdGraphPinDirection. */
	UPROPERTY()
	uint8 Direction = 0;

	UPROPERTY()
	FName PinCategory;

	UPROPERTY()
	FName PinSubCategory;

	/** Path of the pin type's object (a struct or class), empty when none. */
	UPROPERTY()
	FString PinSubCategoryObjectPath;

	UPROPERTY()
	FString DefaultValue;

	UPROPERTY()
	bool bHidden = false;

	UPROPERTY()
	TArray<FString> LinkedTo;
};

UCLASS(abstract)
class ENGINE_API UEdGraphNode : public UObject
{
	GENERATED_BODY()

public:
	UEdGraphNode(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());
	virtual ~UEdGraphNode();

	/** The node's pins, in display order. The node owns them. */
	TArray<UEdGraphPin*> Pins;

	/** Position on the canvas, graph units. */
	UPROPERTY()
	int32 NodePosX = 0;

	UPROPERTY()
	int32 NodePosY = 0;

	UPROPERTY()
	int32 NodeWidth = 0;

	UPROPERTY()
	int32 NodeHeight = 0;

	/** The node's identity within its graph. */
	UPROPERTY()
	FGuid NodeGuid;

	UPROPERTY()
	FString NodeComment;

	/** Host: the pins as saved (see FHostSavedGraphPin). */
	UPROPERTY()
	TArray<FHostSavedGraphPin> HostSavedPins;

	// ---- Pins

	UEdGraphPin* CreatePin(EEdGraphPinDirection Dir, const FEdGraphPinType& InPinType, const FName PinName, int32 Index = INDEX_NONE);
	UEdGraphPin* CreatePin(EEdGraphPinDirection Dir, const FName PinCategory, const FName PinName, const FCreatePinParams& PinParams = FCreatePinParams());
	UEdGraphPin* CreatePin(EEdGraphPinDirection Dir, const FName PinCategory, const FName PinSubCategory, const FName PinName,
		const FCreatePinParams& PinParams = FCreatePinParams());
	UEdGraphPin* CreatePin(EEdGraphPinDirection Dir, const FName PinCategory, UObject* PinSubCategoryObject, const FName PinName,
		const FCreatePinParams& PinParams = FCreatePinParams());

	/** The pin of that name (ignoring case) and, unless EGPD_MAX, that direction; null when none. */
	UEdGraphPin* FindPin(const FName PinName, const EEdGraphPinDirection Direction = EGPD_MAX) const;
	UEdGraphPin* FindPin(const FString& PinName, const EEdGraphPinDirection Direction = EGPD_MAX) const;
	UEdGraphPin* FindPin(const TCHAR* PinName, const EEdGraphPinDirection Direction = EGPD_MAX) const;
	UEdGraphPin* FindPinChecked(const FName PinName, const EEdGraphPinDirection Direction = EGPD_MAX) const;
	UEdGraphPin* FindPinById(const FGuid PinId) const;

	/** Removes a pin, breaking its links; false when the pin is not this node's. */
	bool RemovePin(UEdGraphPin* Pin);

	/** Breaks every link of every pin. */
	void BreakAllNodeLinks();

	// ---- Node life

	/** Makes the node's pins (the node has none before). */
	virtual void AllocateDefaultPins();
	/** Rebuilds the pins after the node's settings changed, keeping links of pins that remain. */
	virtual void ReconstructNode();
	/** Once, after the node was placed in a graph by a user action or by code. */
	virtual void PostPlacedNewNode();
	/** A pin's links changed. */
	virtual void PinConnectionListChanged(UEdGraphPin* Pin);
	/** Some pin of this node gained or lost a link. */
	virtual void NodeConnectionListChanged();
	/** Removes the node from its graph, breaking its links. */
	virtual void DestroyNode();

	void CreateNewGuid();

	UEdGraph* GetGraph() const;
	const UEdGraphSchema* GetSchema() const;

	// ---- Texts

	virtual FText GetNodeTitle(ENodeTitleType::Type TitleType) const;
	virtual FLinearColor GetNodeTitleColor() const;
	virtual FText GetTooltipText() const;

	// ---- Host

	/** Rewrites HostSavedPins from the live pins; pins call it whenever they change. */
	void HostSyncSavedPins();
	/** Makes the live pins from HostSavedPins, without links (ResolveSavedLinks adds them). */
	void HostRestorePinsFromSaved();
	/** Links the restored pins as HostSavedPins says; the other nodes' pins must exist. */
	void HostResolveSavedLinks();

	virtual void PostLoad() override;
	virtual void PostDuplicate(bool bDuplicateForPIE) override;

private:
	void DestroyPins();
	bool bRestoringPins = false;
};
