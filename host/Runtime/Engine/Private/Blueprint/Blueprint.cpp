/*
 * Resets a blueprint's status after load or duplication and passes the blueprint to a compile
 * callback held in one process-wide atomic slot. The callback must be installed before a blueprint
 * loads in order to receive it; while the slot is null, blueprints simply stay at BS_Unknown.
 * Class default objects never reach the callback.
 */
#include "Engine/Blueprint.h"
#include "Templates/Casts.h"

#include "Engine/BlueprintCore.h"
#include "Engine/BlueprintGeneratedClass.h"
#include "Engine/SimpleConstructionScript.h"
#include "EdGraph/EdGraph.h"

#include <atomic>

namespace
{
	std::atomic<UE::Engine::Host::FBlueprintLoadCompiler> GLoadCompiler{nullptr};
}

void UE::Engine::Host::SetBlueprintLoadCompiler(FBlueprintLoadCompiler Compiler)
{
	GLoadCompiler.store(Compiler);
}

UBlueprintCore::UBlueprintCore(const FObjectInitializer& ObjectInitializer)
	: Super(ObjectInitializer)
{
}

UBlueprint::UBlueprint(const FObjectInitializer& ObjectInitializer)
	: Super(ObjectInitializer)
{
}

UBlueprint* UBlueprint::GetBlueprintFromClass(const UClass* InClass)
{
	const UBlueprintGeneratedClass* Generated = Cast<UBlueprintGeneratedClass>(InClass);
	return Generated ? Cast<UBlueprint>(Generated->ClassGeneratedBy) : nullptr;
}

UClass* UBlueprint::GetBlueprintClass() const
{
	return UBlueprintGeneratedClass::StaticClass();
}

void UBlueprint::PostLoad()
{
	Super::PostLoad();
	Status = BS_Unknown;
	if (HasAnyFlags(RF_ClassDefaultObject))
	{
		return;
	}
	// One load serves both the test and the call, so a store from another thread cannot put null
	// between them.
	if (UE::Engine::Host::FBlueprintLoadCompiler Compiler = GLoadCompiler.load())
	{
		Compiler(this);
	}
}

void UBlueprint::PostDuplicate(bool bDuplicateForPIE)
{
	Super::PostDuplicate(bDuplicateForPIE);
	if (HasAnyFlags(RF_ClassDefaultObject))
	{
		return;
	}
	// Cleared before the callback runs, so the copy does not keep a class generated for its
	// source.
	GeneratedClass = nullptr;
	Status = BS_Unknown;
	if (UE::Engine::Host::FBlueprintLoadCompiler Compiler = GLoadCompiler.load())
	{
		Compiler(this);
	}
}

UBlueprintGeneratedClass::UBlueprintGeneratedClass(const FObjectInitializer& ObjectInitializer)
	: Super(ObjectInitializer)
{
}
