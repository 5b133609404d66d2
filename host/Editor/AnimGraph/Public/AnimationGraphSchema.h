// The schema of anim graphs: pose pins link only to pose pins (output to input); a local-space
// pose meets a component-space pin, or the other way round, through a space conversion node
// that the schema places between them.
#pragma once

#include "CoreMinimal.h"
#include "EdGraphSchema_K2.h"
#include "AnimationGraphSchema.generated.h"

UCLASS(MinimalAPI)
class UAnimationGraphSchema : public UEdGraphSchema_K2
{
	GENERATED_BODY()

public:
	ANIMGRAPH_API UAnimationGraphSchema(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

	// Property metadata that decides whether a runtime node's property is a pin.
	ANIMGRAPH_API static const FName NAME_NeverAsPin;
	ANIMGRAPH_API static const FName NAME_PinHiddenByDefault;
	ANIMGRAPH_API static const FName NAME_PinShownByDefault;
	ANIMGRAPH_API static const FName NAME_AlwaysAsPin;
	ANIMGRAPH_API static const FName NAME_CustomizeProperty;
	ANIMGRAPH_API static const FName NAME_OnEvaluate;

	/** The default output pin name of anim graph nodes. */
	ANIMGRAPH_API static const FName PN_Pose;

	ANIMGRAPH_API static bool IsPosePin(const FEdGraphPinType& PinType);
	ANIMGRAPH_API static bool IsLocalSpacePosePin(const FEdGraphPinType& PinType);
	ANIMGRAPH_API static bool IsComponentSpacePosePin(const FEdGraphPinType& PinType);

	/** The pin types of pose links: local space (FPoseLink) and component space (FComponentSpacePoseLink). */
	ANIMGRAPH_API static FEdGraphPinType MakeLocalSpacePosePinType();
	ANIMGRAPH_API static FEdGraphPinType MakeComponentSpacePosePinType();

	ANIMGRAPH_API virtual const FPinConnectionResponse CanCreateConnection(const UEdGraphPin* A, const UEdGraphPin* B) const override;
	/** Pose pins of either space are compatible with each other and with nothing else. */
	ANIMGRAPH_API virtual bool ArePinsCompatible(const UEdGraphPin* PinA, const UEdGraphPin* PinB, const UClass* CallingContext = nullptr,
		bool bIgnoreArray = false) const override;
	/** Pose pins of different spaces connect through a conversion node; a pose pin holds one link at each end. */
	ANIMGRAPH_API virtual const FPinConnectionResponse DetermineConnectionResponseOfCompatibleTypedPins(const UEdGraphPin* PinA,
		const UEdGraphPin* PinB, const UEdGraphPin* InputPin, const UEdGraphPin* OutputPin) const override;
	/** Places a LocalToComponentSpace or ComponentToLocalSpace node between the pins and links through it. */
	ANIMGRAPH_API virtual bool CreateAutomaticConversionNodeAndConnections(UEdGraphPin* A, UEdGraphPin* B) const override;
	/** A new anim graph holds its output pose node. */
	ANIMGRAPH_API virtual void CreateDefaultNodesForGraph(UEdGraph& Graph) const override;
};
