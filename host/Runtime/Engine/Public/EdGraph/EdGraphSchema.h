// The rules of a graph type: which pins may connect, and what happens when they do.
#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "EdGraphSchema.generated.h"

class UEdGraph;
class UEdGraphNode;
class UEdGraphPin;

/** The answer to "may these two pins connect?". */
enum ECanCreateConnectionResponse
{
	/** Connect them. */
	CONNECT_RESPONSE_MAKE,
	/** Do not connect. */
	CONNECT_RESPONSE_DISALLOW,
	/** Break A's other links first. */
	CONNECT_RESPONSE_BREAK_OTHERS_A,
	/** Break B's other links first. */
	CONNECT_RESPONSE_BREAK_OTHERS_B,
	/** Break both pins' other links first. */
	CONNECT_RESPONSE_BREAK_OTHERS_AB,
	/** Connect through a conversion node made for the purpose. */
	CONNECT_RESPONSE_MAKE_WITH_CONVERSION_NODE,
	/** Connect after promoting one pin's type. */
	CONNECT_RESPONSE_MAKE_WITH_PROMOTION,
	CONNECT_RESPONSE_MAX,
};

struct FPinConnectionResponse
{
	FText Message;
	ECanCreateConnectionResponse Response = CONNECT_RESPONSE_DISALLOW;

	FPinConnectionResponse() = default;
	FPinConnectionResponse(const ECanCreateConnectionResponse InResponse, FText InMessage)
		: Message(MoveTemp(InMessage))
		, Response(InResponse)
	{
	}
	FPinConnectionResponse(const ECanCreateConnectionResponse InResponse, const TCHAR* InMessage)
		: Message(FText::FromString(InMessage))
		, Response(InResponse)
	{
	}

	bool CanSafeConnect() const
	{
		return Response == CONNECT_RESPONSE_MAKE;
	}
	bool IsFatal() const
	{
		return Response == CONNECT_RESPONSE_DISALLOW;
	}
};

UCLASS(abstract)
class ENGINE_API UEdGraphSchema : public UObject
{
	GENERATED_BODY()

public:
	UEdGraphSchema(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

	/** Whether A and B may connect, and how. The base allows nothing. */
	virtual const FPinConnectionResponse CanCreateConnection(const UEdGraphPin* A, const UEdGraphPin* B) const;

	/**
	 * Connects A and B as CanCreateConnection answers (breaking other links, or through a
	 * conversion node); true when they are now connected, directly or through the converter.
	 * The owning nodes hear of every changed pin.
	 */
	virtual bool TryCreateConnection(UEdGraphPin* A, UEdGraphPin* B) const;

	/** Makes a node that converts between A's and B's types and links A → node → B. The base makes none. */
	virtual bool CreateAutomaticConversionNodeAndConnections(UEdGraphPin* A, UEdGraphPin* B) const;

	virtual void BreakPinLinks(UEdGraphPin& TargetPin, bool bSendsNodeNotifcation) const;
	virtual void BreakSinglePinLink(UEdGraphPin* SourcePin, UEdGraphPin* TargetPin) const;
	virtual void BreakNodeLinks(UEdGraphNode& TargetNode) const;

	/** Sets up a new graph of this schema (the base adds nothing). */
	virtual void CreateDefaultNodesForGraph(UEdGraph& Graph) const;
};
