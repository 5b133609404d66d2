// The editor's globals. GEditor is the editor engine while the editor runs (the host's editor
// is started by UE::Editor::Host::FHostEditor), null otherwise.
#pragma once

#include "CoreMinimal.h"
#include "Editor/EditorEngine.h"

extern UNREALED_API UEditorEngine* GEditor;
