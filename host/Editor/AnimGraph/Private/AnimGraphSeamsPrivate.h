// What the module's own code asks of the seams in HostOnly/AnimGraphSeams.h.
#pragma once

#include "CoreMinimal.h"

class UClass;

namespace UE::AnimGraph::Private
{
	bool IsPinOmitted(const UClass* NodeClass, FName PinName);
	bool IsConnectionRefused(FName OutputPinName, FName InputPinName);
}
