// Making and compiling Blueprints from code.
#pragma once

#include "CoreMinimal.h"
#include "Templates/SubclassOf.h"
#include "Engine/Blueprint.h"

class FCompilerResultsLog;
class UBlueprint;
class UBlueprintGeneratedClass;

enum class EBlueprintCompileOptions : uint32
{
	None = 0x0,
	SkipGarbageCollection = 0x1,
	SaveIntermediateProducts = 0x2,
	SkeletonUpToDate = 0x4,
	BatchCompile = 0x8,
	SkipSave = 0x10,
	IsRegeneratingOnLoad = 0x20,
	SkipReinstancing = 0x40,
	SkipNewVariableDefaultsDetection = 0x80,
	UseDeltaSerializationDuringReinstancing = 0x100,
	SkipFiBSearchMetaUpdate = 0x200,
	IncludeCDOInReferenceReplacement = 0x400,
	SkipDefaultObjectValidation = 0x800,
	SkipFindAndReplaceReferences = 0x1000,
};
QV_DECLARE_FLAG_OPERATORS(EBlueprintCompileOptions, uint32)

class UNREALED_API FKismetEditorUtilities
{
public:
	/**
	 * Compiles a Blueprint: makes (first time) or refreshes its generated class "<Name>_C" in the
	 * Blueprint's package, deriving from ParentClass, and its class default object. The class
	 * object and its default object are kept across compiles, so values set on the default
	 * object survive (a changed parent class makes a new default object that takes the old one's
	 * values of the properties both have). Then the compile steps registered for the Blueprint's
	 * kind run (an Animation Blueprint's graph compiler, component set-up of actor Blueprints).
	 * A failed compile leaves GeneratedClass null and Status BS_Error.
	 */
	static void CompileBlueprint(UBlueprint* BlueprintObj, EBlueprintCompileOptions CompileFlags = EBlueprintCompileOptions::None,
		FCompilerResultsLog* pResults = nullptr);

	/**
	 * Makes a Blueprint of class BlueprintClassType named NewBPName in Outer (public, standalone,
	 * transactional), with an event graph (and a component tree for actor parents), and compiles
	 * it. Null when the parent class cannot be a Blueprint's parent or the name is taken by an
	 * object of another class.
	 */
	static UBlueprint* CreateBlueprint(UClass* ParentClass, UObject* Outer, const FName NewBPName, enum EBlueprintType BlueprintType,
		TSubclassOf<UBlueprint> BlueprintClassType, TSubclassOf<UBlueprintGeneratedClass> BlueprintGeneratedClassType,
		FName CallingContext = NAME_None);
	static UBlueprint* CreateBlueprint(UClass* ParentClass, UObject* Outer, const FName NewBPName, enum EBlueprintType BlueprintType,
		FName CallingContext = NAME_None);

	/** Whether a Blueprint may derive from the class (not an interface, not deprecated or newer-version). */
	static bool CanCreateBlueprintOfClass(const UClass* Class);
};
