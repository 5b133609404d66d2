// The class a Blueprint compiles to. It derives from the Blueprint's parent class and is made
// at compile time (and again after load), never by the header tool.
#pragma once

#include "CoreMinimal.h"
#include "UObject/Class.h"
#include "BlueprintGeneratedClass.generated.h"

UCLASS()
class ENGINE_API UBlueprintGeneratedClass : public UClass
{
	GENERATED_BODY()

public:
	UBlueprintGeneratedClass(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

	/** The Blueprint this class was compiled from (editor data). */
	UObject* ClassGeneratedBy = nullptr;

	/** Host: bumped by every compile, so instances can tell their copy of compiled data is stale. */
	int32 HostCompileSerial = 0;
};
