// The importer behind IAssetTools::ImportAssetTasks: each task's file goes through its factory
// (an FBX factory when none is given) into DestinationPath, and is saved when the task asks.
#include "AssetImportTask.h"
#include "Factories/FbxFactory.h"
#include "Factories/FbxImportUI.h"
#include "FileHelpers.h"
#include "IAssetTools.h"
#include "Misc/PackageName.h"
#include "Misc/Paths.h"
#include "Templates/Casts.h"
#include "UObject/Package.h"

DEFINE_LOG_CATEGORY_STATIC(LogAssetImportTasks, Log, All);

namespace
{
	// Runs one task through checks, import and optional save. Problems are logged and end this
	// task alone.
	void RunImportTask(UAssetImportTask& Task)
	{
		TArray<UObject*> Imported;
		// Clears the result first, so a task that fails or is skipped reports no objects, even
		// when it is run a second time.
		Task.HostSetResult(Imported);
		const FString Filename = FPaths::ConvertRelativePathToFull(Task.Filename);
		if (!FPaths::FileExists(Filename))
		{
			UE_LOG(LogAssetImportTasks, Error, TEXT("Import failed: %s does not exist"), *Filename);
			return;
		}
		UFactory* Factory = Task.Factory;
		// The fallback depends on the file extension, in any letter case. Other file types need a
		// factory set on the task.
		if (!Factory && FPaths::GetExtension(Filename).Equals(TEXT("fbx"), ESearchCase::IgnoreCase))
		{
			Factory = NewObject<UFbxFactory>(&Task);
		}
		if (!Factory || !Factory->FactoryCanImport(Filename))
		{
			UE_LOG(LogAssetImportTasks, Error, TEXT("Import failed: no factory imports %s"), *Filename);
			return;
		}
		UFbxFactory* FbxFactory = Cast<UFbxFactory>(Factory);
		if (FbxFactory)
		{
			// Applies to a factory supplied by the task as well as to the fallback. Options of
			// another type are ignored, and the factory keeps the ImportUI it had.
			if (UFbxImportUI* Options = Cast<UFbxImportUI>(Task.Options))
			{
				FbxFactory->ImportUI = Options;
			}
		}

		const FString AssetName = Task.DestinationName.IsEmpty() ? FPaths::GetBaseFilename(Filename) : Task.DestinationName;
		// The operator joins with a single slash: "/Game/Props" and "Chair" give
		// /Game/Props/Chair, and the object path below becomes /Game/Props/Chair.Chair.
		const FString PackageName = Task.DestinationPath / AssetName;
		FText Reason;
		if (!FPackageName::IsValidLongPackageName(PackageName, false, &Reason))
		{
			UE_LOG(LogAssetImportTasks, Error, TEXT("Import failed: %s is not a valid package name (%s)"), *PackageName, *Reason.ToString());
			return;
		}
		const FString ObjectPath = PackageName + TEXT(".") + AssetName;
		// Checks memory as well as disk, because an asset imported earlier may not have been saved
		// yet.
		if (!Task.bReplaceExisting && (FindObject<UObject>(nullptr, *ObjectPath) || FPackageName::DoesPackageExist(PackageName)))
		{
			UE_LOG(LogAssetImportTasks, Warning, TEXT("Import skipped: %s exists and the task does not replace it"), *ObjectPath);
			return;
		}

		UPackage* Package = CreatePackage(*PackageName);
		bool bCanceled = false;
		UObject* Asset = Factory->FactoryCreateFile(Factory->GetSupportedClass(), Package, FName(*AssetName), RF_Public | RF_Standalone, Filename,
			nullptr, nullptr, bCanceled);
		if (!Asset)
		{
			UE_LOG(LogAssetImportTasks, Error, TEXT("Import of %s failed (see above)"), *Filename);
			return;
		}
		Imported.Add(Asset);
		if (FbxFactory)
		{
			// One FBX file can yield more than the main asset; the extra objects join the result
			// and are saved with it.
			Imported.Append(FbxFactory->HostGetAdditionalObjects());
		}
		// Set before saving, so the objects are still reported when the save fails.
		Task.HostSetResult(Imported);

		if (Task.bSave)
		{
			TArray<UPackage*> Packages;
			for (UObject* Object : Imported)
			{
				Packages.AddUnique(Object->GetOutermost());
			}
			if (FEditorFileUtils::PromptForCheckoutAndSave(Packages, false, false) != FEditorFileUtils::PR_Success)
			{
				UE_LOG(LogAssetImportTasks, Error, TEXT("Imported %s, but its packages could not all be saved"), *Filename);
			}
		}
	}

	void RunImportTasks(const TArray<UAssetImportTask*>& Tasks)
	{
		for (UAssetImportTask* Task : Tasks)
		{
			if (Task)
			{
				RunImportTask(*Task);
			}
		}
	}

	// Its one global instance registers the importer during static initialisation, before any code
	// asks for an import.
	struct FInstallImporter
	{
		FInstallImporter()
		{
			UE::AssetTools::Host::InstallDefaultImportAssetTasksHandler();
		}
	} GInstallImporter;
}

// Replaces whatever handler is set, so it also restores the default after a custom one.
void UE::AssetTools::Host::InstallDefaultImportAssetTasksHandler()
{
	SetImportAssetTasksHandler(&RunImportTasks);
}
