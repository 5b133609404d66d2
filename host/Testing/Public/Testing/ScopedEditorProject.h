// A temporary project (Config/, Content/, Saved/) with the headless editor started in it:
// GEditor with an editor world, the asset registry scanned from Content/, the asset tools.
// When it ends, the editor stops and every content package still in memory is destroyed, so
// the next test starts from disk alone.
#pragma once

#include "CoreMinimal.h"
#include "HostOnly/HostEditor.h"
#include "Testing/ScopedTestProject.h"

#include <memory>

class HOSTTESTING_API FScopedEditorProject : public FScopedTestProject
{
public:
	explicit FScopedEditorProject(const TCHAR* Name = TEXT("QVEditorTest"),
		const UE::Editor::Host::FHostEditorOptions& Options = UE::Editor::Host::FHostEditorOptions());
	~FScopedEditorProject();

	UEditorEngine* GetEditor() const;
	UWorld* GetEditorWorld() const;

	/** The folder "/Engine/" maps to for this project's life (made when missing). */
	void SetEngineContentDir(const FString& Dir);

	/** Makes Content/ (and its sub-folders) read-only, or writable again: saves into it then fail. */
	void SetContentReadOnly(bool bReadOnly) const;

	/** Destroys every content package in memory ("/Game/...", "/Engine/..."), as a fresh process would start. */
	static void UnloadContentPackages();

private:
	std::unique_ptr<UE::Editor::Host::FHostEditor> Editor;
	bool bEngineContentOverridden = false;
};
