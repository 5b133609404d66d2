// The editor subsystem behind a Blueprint's Components panel: lists a Blueprint's components
// (the actor root first) and adds new ones.
#pragma once

#include "CoreMinimal.h"
#include "SubobjectData.h"
#include "SubobjectDataHandle.h"
#include "UObject/Object.h"
#include "SubobjectDataSubsystem.generated.h"

class UBlueprint;

/** What AddNewSubobject adds, and where. */
struct SUBOBJECTDATAINTERFACE_API FAddNewSubobjectParams
{
	/** The entry the new component goes below (the root entry: below the actor's root component). */
	FSubobjectDataHandle ParentHandle;
	/** The component class. */
	UClass* NewClass = nullptr;
	/** An asset the new component uses (not used by the host). */
	UObject* AssetOverride = nullptr;
	/** The Blueprint to add to. */
	UBlueprint* BlueprintContext = nullptr;
	uint8 bSkipMarkBlueprintModified : 1 = false;
	uint8 bConformTransformToParent : 1 = true;
};

UCLASS()
class SUBOBJECTDATAINTERFACE_API USubobjectDataSubsystem : public UObject
{
	GENERATED_BODY()

public:
	USubobjectDataSubsystem(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

	/** The editor's subsystem. */
	static USubobjectDataSubsystem* Get();

	/** Every entry of the Blueprint: the root (the actor) first, then each component once. OutArray is emptied first. */
	void K2_GatherSubobjectDataForBlueprint(UBlueprint* Context, TArray<FSubobjectDataHandle>& OutArray);

	/** Adds a component of Params.NewClass; an invalid handle with the reason when it cannot. */
	FSubobjectDataHandle AddNewSubobject(const FAddNewSubobjectParams& Params, FText& FailReason);

	/** Host seam: every AddNewSubobject is refused with this reason (empty: not refused). */
	static void HostSetRefuseAddReason(const FText& Reason);
};
