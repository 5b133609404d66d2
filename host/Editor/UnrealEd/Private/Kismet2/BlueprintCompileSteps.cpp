#include "Kismet2/BlueprintCompileSteps.h"

#include "HostOnly/HostBlueprintCompiler.h"
#include "Engine/Blueprint.h"
#include "UObject/Class.h"
#include "UObject/WeakObjectPtr.h"

#include <mutex>

namespace
{
	struct FRegisteredStep
	{
		const UClass* BlueprintClass = nullptr;
		UClass* (*BlueprintClassGetter)() = nullptr;
		FName Name;
		UE::Editor::Host::FBlueprintCompileStep Step;
	};

	struct FCompileRegistry
	{
		std::mutex Mutex;
		TArray<FRegisteredStep> Steps;
		const UBlueprint* FailingBlueprint = nullptr;
	};

	FCompileRegistry& GetRegistry()
	{
		static FCompileRegistry Registry;
		return Registry;
	}

	/** How many classes lie between the class and UObject: parents' steps run first. */
	int32 ClassDepth(const UClass* Class)
	{
		int32 Depth = 0;
		for (const UClass* Each = Class; Each; Each = Each->GetSuperClass())
		{
			++Depth;
		}
		return Depth;
	}
}

void UE::Editor::Host::RegisterBlueprintCompileStep(const UClass* BlueprintClass, FName StepName, FBlueprintCompileStep Step)
{
	FCompileRegistry& Registry = GetRegistry();
	std::lock_guard Lock(Registry.Mutex);
	for (FRegisteredStep& Existing : Registry.Steps)
	{
		if (Existing.Name == StepName)
		{
			Existing.BlueprintClass = BlueprintClass;
			Existing.BlueprintClassGetter = nullptr;
			Existing.Step = MoveTemp(Step);
			return;
		}
	}
	Registry.Steps.Add({BlueprintClass, nullptr, StepName, MoveTemp(Step)});
}

void UE::Editor::Host::RegisterBlueprintCompileStep(UClass* (*BlueprintClassGetter)(), FName StepName, FBlueprintCompileStep Step)
{
	FCompileRegistry& Registry = GetRegistry();
	std::lock_guard Lock(Registry.Mutex);
	for (FRegisteredStep& Existing : Registry.Steps)
	{
		if (Existing.Name == StepName)
		{
			Existing.BlueprintClass = nullptr;
			Existing.BlueprintClassGetter = BlueprintClassGetter;
			Existing.Step = MoveTemp(Step);
			return;
		}
	}
	Registry.Steps.Add({nullptr, BlueprintClassGetter, StepName, MoveTemp(Step)});
}

void UE::Editor::Host::UnregisterBlueprintCompileStep(FName StepName)
{
	FCompileRegistry& Registry = GetRegistry();
	std::lock_guard Lock(Registry.Mutex);
	Registry.Steps.RemoveAll([StepName](const FRegisteredStep& Step) { return Step.Name == StepName; });
}

void UE::Editor::Host::SetBlueprintCompileFails(const UBlueprint* Blueprint)
{
	FCompileRegistry& Registry = GetRegistry();
	std::lock_guard Lock(Registry.Mutex);
	Registry.FailingBlueprint = Blueprint;
}

bool UE::Editor::Private::IsBlueprintCompileFailing(const UBlueprint* Blueprint)
{
	FCompileRegistry& Registry = GetRegistry();
	std::lock_guard Lock(Registry.Mutex);
	return Blueprint && Registry.FailingBlueprint == Blueprint;
}

bool UE::Editor::Private::RunBlueprintCompileSteps(UBlueprint& Blueprint, UBlueprintGeneratedClass& GeneratedClass, FCompilerResultsLog& Results)
{
	// Copies: a step may register further steps while it runs.
	TArray<FRegisteredStep> Matching;
	{
		FCompileRegistry& Registry = GetRegistry();
		std::lock_guard Lock(Registry.Mutex);
		for (FRegisteredStep& Step : Registry.Steps)
		{
			if (Step.BlueprintClass == nullptr && Step.BlueprintClassGetter)
			{
				Step.BlueprintClass = Step.BlueprintClassGetter();
			}
			if (Step.BlueprintClass && Blueprint.IsA(Step.BlueprintClass))
			{
				Matching.Add(Step);
			}
		}
	}
	// Stable: among steps for the same class, registration order holds.
	Matching.StableSort([](const FRegisteredStep& A, const FRegisteredStep& B) { return ClassDepth(A.BlueprintClass) < ClassDepth(B.BlueprintClass); });
	for (FRegisteredStep& Step : Matching)
	{
		if (!Step.Step(Blueprint, GeneratedClass, Results))
		{
			return false;
		}
	}
	return true;
}
