// A temporary project with a running editor, the host engine folder that holds the Third Person
// feature pack, and (by default) the Enhanced Input plugin loaded, as the import runs in.
#pragma once

#include "CoreMinimal.h"
#include "HostOnly/HostEditor.h"
#include "HostOnly/HostEngine.h"
#include "Misc/Paths.h"
#include "Modules/ModuleManager.h"
#include "Testing/ScopedTestProject.h"

namespace ImportTest
{
	inline FString SamplePath(const TCHAR* Relative)
	{
		return FPaths::Combine(FString(TEXT(QV_SAMPLES_DIR)), Relative);
	}

	/** The engine folder of the host build: its "../FeaturePacks" holds the Third Person pack. */
	inline FString BuiltEngineDir()
	{
		return FPaths::Combine(FString(TEXT(QV_BINARIES_DIR)), TEXT("Engine/"));
	}

	struct FImportProjectOptions
	{
		bool bEnhancedInput = true;
		bool bEditorWorld = true;
		/** Empty: the host build's engine folder. */
		FString EngineDir;
	};

	class FImportProject
	{
	public:
		explicit FImportProject(const FImportProjectOptions& Options = FImportProjectOptions())
			: Editor(MakeEditorOptions(Options))
		{
			UE::Host::SetEngineDir(Options.EngineDir.IsEmpty() ? BuiltEngineDir() : Options.EngineDir);
			if (Options.bEnhancedInput)
			{
				FModuleManager::Get().LoadModule(TEXT("EnhancedInput"));
			}
		}
		~FImportProject()
		{
			UE::Host::SetEngineDir(FString());
		}

		FScopedTestProject Project;
		UE::Editor::Host::FHostEditor Editor;

	private:
		static UE::Editor::Host::FHostEditorOptions MakeEditorOptions(const FImportProjectOptions& Options)
		{
			UE::Editor::Host::FHostEditorOptions EditorOptions;
			EditorOptions.bCreateEditorWorld = Options.bEditorWorld;
			return EditorOptions;
		}
	};
}
