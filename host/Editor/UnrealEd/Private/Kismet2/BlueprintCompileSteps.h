// The compile's side of the registered compile steps (HostOnly/HostBlueprintCompiler.h).
#pragma once

#include "CoreMinimal.h"

class FCompilerResultsLog;
class UBlueprint;
class UBlueprintGeneratedClass;

namespace UE::Editor::Private
{
	bool IsBlueprintCompileFailing(const UBlueprint* Blueprint);
	/** Runs the steps that apply to the Blueprint; false when one failed. */
	bool RunBlueprintCompileSteps(UBlueprint& Blueprint, UBlueprintGeneratedClass& GeneratedClass, FCompilerResultsLog& Results);
}
