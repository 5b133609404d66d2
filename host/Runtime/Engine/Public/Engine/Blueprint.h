// A Blueprint: editor data (parent class, graphs, components) compiled into a generated class
// whose default object carries the Blueprint's defaults.
#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "Templates/SubclassOf.h"
#include "Containers/EnumAsByte.h"
#include "Engine/BlueprintCore.h"
#include "Blueprint.generated.h"

class UEdGraph;
class USimpleConstructionScript;

/** The kinds of Blueprint. */
UENUM()
enum EBlueprintType
{
	/** An ordinary class Blueprint. */
	BPTYPE_Normal,
	/** A Blueprint of constant data only. */
	BPTYPE_Const,
	BPTYPE_MacroLibrary,
	BPTYPE_Interface,
	BPTYPE_LevelScript,
	BPTYPE_FunctionLibrary,
	BPTYPE_MAX,
};

/** Where a Blueprint stands against its last compile. */
UENUM()
enum EBlueprintStatus
{
	/** Not compiled since it was made or loaded. */
	BS_Unknown,
	/** Changed since the last compile. */
	BS_Dirty,
	/** The last compile failed. */
	BS_Error,
	/** Compiled and unchanged since. */
	BS_UpToDate,
	BS_BeingCreated,
	BS_UpToDateWithWarnings,
	BS_MAX,
};

UCLASS()
class ENGINE_API UBlueprint : public UBlueprintCore
{
	GENERATED_BODY()

public:
	UBlueprint(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

	/** The class the generated class derives from. */
	UPROPERTY()
	TSubclassOf<UObject> ParentClass;

	UPROPERTY()
	TEnumAsByte<EBlueprintType> BlueprintType = BPTYPE_Normal;

	UPROPERTY(Transient)
	TEnumAsByte<EBlueprintStatus> Status = BS_Unknown;

	/** The component tree (actor Blueprints only). */
	UPROPERTY()
	TObjectPtr<USimpleConstructionScript> SimpleConstructionScript;

	/** The event graphs. */
	UPROPERTY()
	TArray<TObjectPtr<UEdGraph>> UbergraphPages;

	/** The function graphs (an Animation Blueprint's anim graph is one). */
	UPROPERTY()
	TArray<TObjectPtr<UEdGraph>> FunctionGraphs;

	UPROPERTY()
	TArray<TObjectPtr<UEdGraph>> MacroGraphs;

	UPROPERTY()
	FString BlueprintDescription;

	/** The Blueprint a generated class was compiled from (walking up to the first generated parent); null for a native class. */
	static UBlueprint* GetBlueprintFromClass(const UClass* InClass);

	/** The class of the generated class this kind of Blueprint compiles to. */
	virtual UClass* GetBlueprintClass() const;

	bool IsUpToDate() const
	{
		return Status == BS_UpToDate || Status == BS_UpToDateWithWarnings;
	}

	/** Graphs are not saved compiled: the generated class is rebuilt when the Blueprint loads. */
	virtual void PostLoad() override;
	/** A copy compiles its own generated class (the original's is not part of the copy). */
	virtual void PostDuplicate(bool bDuplicateForPIE) override;
};

namespace UE::Engine::Host
{
	/** What rebuilds a loaded Blueprint's generated class; the editor host installs its compiler. */
	using FBlueprintLoadCompiler = void (*)(UBlueprint* Blueprint);
	ENGINE_API void SetBlueprintLoadCompiler(FBlueprintLoadCompiler Compiler);
}
