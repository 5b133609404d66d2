// Host-only test seams of the anim graph: what the Animation Blueprint factory makes, pins that
// nodes leave out, and one link the schema refuses. Plugin code never includes this header.
#pragma once

#include "CoreMinimal.h"

class UClass;

namespace UE::AnimGraph::Host
{
	enum class EAnimBlueprintFactorySeam : uint8
	{
		/** As the engine's factory. */
		None,
		/** FactoryCreateNew returns null. */
		ReturnsNull,
		/** FactoryCreateNew returns a plain Blueprint, not an Animation Blueprint. */
		ReturnsPlainBlueprint,
		/** The anim graph is made without its output pose node. */
		GraphWithoutRoot,
	};

	ANIMGRAPH_API void SetAnimBlueprintFactorySeam(EAnimBlueprintFactorySeam Seam);
	ANIMGRAPH_API EAnimBlueprintFactorySeam GetAnimBlueprintFactorySeam();

	/** Nodes of NodeClass (and its children) make no pin named PinName; null class clears. */
	ANIMGRAPH_API void SetOmittedPin(const UClass* NodeClass, FName PinName);

	/** The schema refuses a link from an output pin named OutputPinName to an input pin named InputPinName; None clears. */
	ANIMGRAPH_API void SetRefusedConnection(FName OutputPinName, FName InputPinName);

	/** Clears every seam above. */
	ANIMGRAPH_API void ResetAnimGraphSeams();
}
