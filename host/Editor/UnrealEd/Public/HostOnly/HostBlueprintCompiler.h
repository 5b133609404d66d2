// Host-only: how kinds of Blueprint extend the compile, and the compile's test seam. Plugin code
// never includes this header.
//
// The engine compiles each kind of Blueprint with its own compiler; the host's compile makes the
// generated class and its default object, then runs the steps registered for the Blueprint's
// class and its parents (most general first, then in order of registration). An Animation
// Blueprint's graph compiler is such a step; an actor Blueprint's component templates are
// another.
#pragma once

#include "CoreMinimal.h"
#include "Templates/Function.h"

class FCompilerResultsLog;
class UClass;
class UBlueprint;
class UBlueprintGeneratedClass;

namespace UE::Editor::Host
{
	/**
	 * One compile step: the generated class exists and its default object is made. Return false
	 * (after logging into Results) to fail the compile, which then leaves no generated class.
	 */
	using FBlueprintCompileStep = TFunction<bool(UBlueprint& Blueprint, UBlueprintGeneratedClass& GeneratedClass, FCompilerResultsLog& Results)>;

	/** Registers (or, for a name already used, replaces) the step for Blueprints of BlueprintClass and its children. */
	UNREALED_API void RegisterBlueprintCompileStep(const UClass* BlueprintClass, FName StepName, FBlueprintCompileStep Step);
	/** The same, for registration from a library's static initialisation: the class is asked for when a compile runs. */
	UNREALED_API void RegisterBlueprintCompileStep(UClass* (*BlueprintClassGetter)(), FName StepName, FBlueprintCompileStep Step);
	UNREALED_API void UnregisterBlueprintCompileStep(FName StepName);

	/** Seam: every compile of this Blueprint fails (no generated class) until cleared with null. */
	UNREALED_API void SetBlueprintCompileFails(const UBlueprint* Blueprint);
}
