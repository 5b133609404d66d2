/*
 * Runs an editor engine for the lifetime of one object. The constructor reloads the asset
 * registry, then makes the engine, sets the globals and adds the optional world; the destructor
 * takes these down in reverse, restoring GEngine and clearing GEditor. With bStartEditor off, the
 * constructor does nothing.
 */
#include "HostOnly/HostEditor.h"
#include "AssetRegistry/AssetRegistryModule.h"
#include "Editor.h"
#include "Engine/World.h"
#include "Modules/ModuleManager.h"
#include "UObject/Package.h"

namespace UE::Editor::Host
{
	FHostEditor::FHostEditor(const FHostEditorOptions& Options)
	{
		if (!Options.bStartEditor)
		{
			return;
		}
		// The registry scans the project's content as the editor starts (afresh, for this project).
		FModuleManager::Get().UnloadModule(TEXT("AssetRegistry"));
		FModuleManager::Get().LoadModule(TEXT("AssetRegistry"));
		Editor = NewObject<UEditorEngine>(GetTransientPackage(), FName(TEXT("HostEditorEngine")), RF_Transient);
		// Rooted so garbage collection keeps the engine until the destructor unroots it.
		Editor->AddToRoot();
		PreviousEngine = GEngine;
		GEngine = Editor;
		GEditor = Editor;
		if (Options.bCreateEditorWorld)
		{
			World = UWorld::CreateWorld(EWorldType::Editor, false, TEXT("EditorWorld"));
			Editor->HostSetEditorWorld(World);
		}
	}

	FHostEditor::~FHostEditor()
	{
		if (!Editor)
		{
			return;
		}
		if (World)
		{
			// The world context lets go first, so it does not point at a destroyed world.
			Editor->HostSetEditorWorld(nullptr);
			World->DestroyWorld(false);
			World = nullptr;
		}
		GEditor = nullptr;
		GEngine = PreviousEngine;
		Editor->RemoveFromRoot();
		UE::CoreUObject::Host::DestroyObject(Editor);
		Editor = nullptr;
		FModuleManager::Get().UnloadModule(TEXT("AssetRegistry"));
	}
}
