// Host-only: starts the headless editor for the life of the object — GEditor (and GEngine), an
// editor world in its context, the asset registry scanned from the project's content, the asset
// tools — and stops it again. Test seams: no editor at all (GEditor stays null) or an editor
// without a world. Plugin code never includes this header.
#pragma once

#include "CoreMinimal.h"

class UEditorEngine;
class UEngine;
class UWorld;

namespace UE::Editor::Host
{
	struct FHostEditorOptions
	{
		/** False: nothing is started (the "no editor" seam). */
		bool bStartEditor = true;
		/** False: the editor runs without an editor world (its context's World() is null). */
		bool bCreateEditorWorld = true;
	};

	class UNREALED_API FHostEditor
	{
	public:
		explicit FHostEditor(const FHostEditorOptions& Options = FHostEditorOptions());
		~FHostEditor();

		FHostEditor(const FHostEditor&) = delete;
		FHostEditor& operator=(const FHostEditor&) = delete;

		UEditorEngine* GetEditor() const
		{
			return Editor;
		}
		UWorld* GetEditorWorld() const
		{
			return World;
		}

	private:
		UEditorEngine* Editor = nullptr;
		UWorld* World = nullptr;
		UEngine* PreviousEngine = nullptr;
	};
}
