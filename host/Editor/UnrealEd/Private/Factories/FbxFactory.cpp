/*
 * Imports a skeletal mesh from an FBX file into a given package. FactoryCreateFile checks the
 * target and the options, reads the scene and builds a mesh in the transient package, so the steps
 * that can fail come before an asset is created in the target package. It then takes the chosen
 * skeleton or makes one beside the mesh, copies the built data over and registers the new assets.
 * A process-wide seam can force particular outcomes.
 */
#include "Factories/FbxFactory.h"

#include "Animation/Skeleton.h"
#include "AssetImportTask.h"
#include "AssetRegistry/AssetRegistryModule.h"
#include "Engine/SkeletalMesh.h"
#include "Factories/FbxImportUI.h"
#include "HostFbx/HostFbxAssets.h"
#include "HostFbx/HostFbxReader.h"
#include "Misc/PackageName.h"
#include "Misc/Paths.h"
#include "Templates/Casts.h"
#include "UObject/Package.h"

#include <atomic>

DEFINE_LOG_CATEGORY_STATIC(LogFbx, Log, All);

namespace
{
	std::atomic<UE::Editor::Host::EFbxImportSeam> GFbxImportSeam{ UE::Editor::Host::EFbxImportSeam::None };

	/** The skeleton of a mesh imported without a chosen one: "<Mesh>_Skeleton" in its own package beside the mesh. */
	USkeleton* MakeOwnSkeleton(UPackage* MeshPackage, FName MeshName)
	{
		// For a mesh Hero in package /Game/Chars/Hero, the folder is /Game/Chars and the
		// skeleton's package is /Game/Chars/Hero_Skeleton.
		const FString Folder = FPackageName::GetLongPackagePath(MeshPackage->GetName());
		const FString SkeletonName = MeshName.ToString() + TEXT("_Skeleton");
		UPackage* Package = CreatePackage(*(Folder / SkeletonName));
		// An earlier skeleton of that name is replaced in place, empty, so it takes this mesh's bones.
		USkeleton* Skeleton = NewObject<USkeleton>(Package, FName(*SkeletonName), RF_Public | RF_Standalone);
		return Skeleton;
	}
}

void UE::Editor::Host::SetFbxImportSeam(EFbxImportSeam Seam)
{
	GFbxImportSeam = Seam;
}

UAssetImportTask::UAssetImportTask(const FObjectInitializer& ObjectInitializer)
	: Super(ObjectInitializer)
{
}

void UAssetImportTask::HostSetResult(const TArray<UObject*>& Objects)
{
	Result = Objects;
	// Paths are rebuilt from empty so they match Result entry by entry; each object must be
	// non-null, as its path is read here.
	ImportedObjectPaths.Reset();
	for (UObject* Object : Objects)
	{
		ImportedObjectPaths.Add(Object->GetPathName());
	}
}

UFbxImportUI::UFbxImportUI(const FObjectInitializer& ObjectInitializer)
	: Super(ObjectInitializer)
{
}

UFbxFactory::UFbxFactory(const FObjectInitializer& ObjectInitializer)
	: Super(ObjectInitializer)
{
	SupportedClass = USkeletalMesh::StaticClass();
	Formats.Add(TEXT("fbx;FBX meshes and animations"));
	bEditorImport = true;
	bText = false;
}

bool UFbxFactory::FactoryCanImport(const FString& Filename)
{
	return FPaths::GetExtension(Filename).Equals(TEXT("fbx"), ESearchCase::IgnoreCase);
}

UObject* UFbxFactory::FactoryCreateFile(UClass* InClass, UObject* InParent, FName InName, EObjectFlags Flags, const FString& Filename,
	const TCHAR* Parms, FFeedbackContext* Warn, bool& bOutOperationCanceled)
{
	using UE::Editor::Host::EFbxImportSeam;
	bOutOperationCanceled = false;
	// Emptied on each call, so a reused factory does not report the skeleton of an earlier import.
	AdditionalObjects.Reset();
	UPackage* Package = Cast<UPackage>(InParent);
	if (!Package || InName.IsNone())
	{
		UE_LOG(LogFbx, Error, TEXT("FBX import of %s: no package or name to import into"), *Filename);
		return nullptr;
	}
	// Without an ImportUI the class defaults of UFbxImportUI decide what is imported.
	const UFbxImportUI* Options = ImportUI ? ImportUI : GetDefault<UFbxImportUI>();
	if (!Options->bImportMesh || !(Options->bImportAsSkeletal || Options->MeshTypeToImport == FBXIT_SkeletalMesh))
	{
		UE_LOG(LogFbx, Error, TEXT("FBX import of %s: only skeletal meshes can be imported"), *Filename);
		return nullptr;
	}
	// Read once, so a change of seam during the import cannot mix two outcomes.
	const EFbxImportSeam Seam = GFbxImportSeam.load();
	if (Seam == EFbxImportSeam::NoMesh)
	{
		UE_LOG(LogFbx, Error, TEXT("FBX import of %s: the file holds no skeletal mesh"), *Filename);
		return nullptr;
	}

	FHostFbxScene Scene;
	FString Error;
	HostFbx::FReadOptions ReadOptions;
	ReadOptions.bReadAnimations = false;
	if (!HostFbx::ReadScene(Filename, Scene, Error, ReadOptions))
	{
		UE_LOG(LogFbx, Error, TEXT("FBX import of %s failed: %s"), *Filename, *Error);
		return nullptr;
	}

	// Built aside first, so a refused import leaves an existing mesh and the chosen skeleton as they were.
	USkeleton* Chosen = Options->Skeleton;
	// Under BindToOtherSkeleton the chosen skeleton is treated as absent, so the mesh gets one of
	// its own.
	USkeleton* Target = Chosen && Seam != EFbxImportSeam::BindToOtherSkeleton ? Chosen : nullptr;
	// Stands in for the mesh's own skeleton during the build, since that one is made only after
	// the build succeeds.
	USkeleton* Scratch = NewObject<USkeleton>(GetTransientPackage());
	USkeletalMesh* Built = HostFbx::CreateSkeletalMesh(Scene, GetTransientPackage(), NAME_None, Target ? Target : Scratch, Error);
	if (!Built)
	{
		UE_LOG(LogFbx, Error, TEXT("FBX import of %s failed: %s"), *Filename, *Error);
		return nullptr;
	}
	if (!Target)
	{
		Target = MakeOwnSkeleton(Package, InName);
		// The new skeleton starts without bones and takes them from the built mesh.
		Target->MergeAllBonesToBoneTree(Built, false);
		FAssetRegistryModule::AssetCreated(Target);
		Target->MarkPackageDirty();
		AdditionalObjects.Add(Target);
	}
	else
	{
		Target->MarkPackageDirty();
	}

	// NewObject with a name already used in the package rebuilds that object in place, so a
	// reimport keeps the mesh's path.
	USkeletalMesh* Mesh = NewObject<USkeletalMesh>(Package, InName, Flags | RF_Public | RF_Standalone);
	Mesh->GetRefSkeleton() = Built->GetRefSkeleton();
	Mesh->SetImportedBounds(Built->GetImportedBounds());
	Mesh->SetSkeleton(Seam == EFbxImportSeam::NoSkeleton ? nullptr : Target);
	Mesh->MarkPackageDirty();
	FAssetRegistryModule::AssetCreated(Mesh);
	return Mesh;
}
