#include "Testing/ScopedEditorProject.h"
#include "Editor/EditorEngine.h"
#include "HAL/FileManager.h"
#include "HostOnly/HostUtf.h"
#include "Misc/PackageName.h"
#include "UObject/Package.h"
#include "UObject/UObjectIterator.h"

#include <string>
#include <sys/stat.h>

namespace
{
	void SetTreeWritable(const FString& Dir, bool bWritable)
	{
		TArray<FString> Folders;
		IFileManager::Get().FindFilesRecursive(Folders, *Dir, TEXT("*"), false, true);
		Folders.Add(Dir);
		for (const FString& Folder : Folders)
		{
			const std::string Path = UE::Host::TCharToUtf8(*Folder, Folder.Len());
			chmod(Path.c_str(), bWritable ? 0755 : 0555);
		}
		TArray<FString> Files;
		IFileManager::Get().FindFilesRecursive(Files, *Dir, TEXT("*"), true, false);
		for (const FString& File : Files)
		{
			const std::string Path = UE::Host::TCharToUtf8(*File, File.Len());
			chmod(Path.c_str(), bWritable ? 0644 : 0444);
		}
	}
}

FScopedEditorProject::FScopedEditorProject(const TCHAR* Name, const UE::Editor::Host::FHostEditorOptions& Options)
	: FScopedTestProject(Name)
{
	UnloadContentPackages();
	Editor = std::make_unique<UE::Editor::Host::FHostEditor>(Options);
}

FScopedEditorProject::~FScopedEditorProject()
{
	SetContentReadOnly(false);
	Editor.reset();
	UnloadContentPackages();
	if (bEngineContentOverridden)
	{
		UE::CoreUObject::Host::SetEngineContentDir(FString());
	}
}

UEditorEngine* FScopedEditorProject::GetEditor() const
{
	return Editor ? Editor->GetEditor() : nullptr;
}

UWorld* FScopedEditorProject::GetEditorWorld() const
{
	return Editor ? Editor->GetEditorWorld() : nullptr;
}

void FScopedEditorProject::SetEngineContentDir(const FString& Dir)
{
	IFileManager::Get().MakeDirectory(*Dir, true);
	UE::CoreUObject::Host::SetEngineContentDir(Dir);
	bEngineContentOverridden = true;
}

void FScopedEditorProject::SetContentReadOnly(bool bReadOnly) const
{
	SetTreeWritable(GetContentDir(), !bReadOnly);
}

void FScopedEditorProject::UnloadContentPackages()
{
	TArray<UPackage*> Packages;
	for (TObjectIterator<UPackage> It(RF_NoFlags); It; ++It)
	{
		UPackage* Package = *It;
		if (Package != GetTransientPackage() && !Package->HasAnyPackageFlags(PKG_CompiledIn)
			&& FPackageName::IsValidLongPackageName(Package->GetName(), false, nullptr))
		{
			Packages.Add(Package);
		}
	}
	for (UPackage* Package : Packages)
	{
		UE::CoreUObject::Host::DestroyObject(Package);
	}
}
