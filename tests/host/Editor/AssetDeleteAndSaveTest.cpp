// Deleting assets (unchecked and reference-checked) and saving them: what reaches the disk, the
// registry and memory, and what a failed save reports.
#include "EditorTestAssets.h"

#include "AssetRegistry/AssetRegistryModule.h"
#include "AssetRegistry/IAssetRegistry.h"
#include "Engine/World.h"
#include "Misc/PackageName.h"
#include "ObjectTools.h"
#include "Testing/ScopedEditorProject.h"
#include "Testing/ScopedLogCapture.h"
#include "UObject/WeakObjectPtr.h"

#include <gtest/gtest.h>

using namespace UE::EditorTests;

namespace
{
	UFixtureNodeAsset* MakeSavedAsset(const TCHAR* PackageName)
	{
		UFixtureNodeAsset* Asset = MakeNodeAsset(PackageName);
		FAssetRegistryModule::AssetCreated(Asset);
		EXPECT_TRUE(SavePackages({ Asset->GetPackage() }));
		return Asset;
	}

	bool IsRegistered(const TCHAR* ObjectPath)
	{
		return IAssetRegistry::GetChecked().GetAssetByObjectPath(FSoftObjectPath(ObjectPath)).IsValid();
	}
}

TEST(EditorDelete, UncheckedDeleteTakesTheAssetOutOfMemoryRegistryAndDisk)
{
	const FScopedEditorProject Project(TEXT("DeleteUnchecked"));
	UFixtureNodeAsset* Mesh = MakeSavedAsset(TEXT("/Game/Delete/Mesh"));
	UFixtureNodeAsset* User = MakeSavedAsset(TEXT("/Game/Delete/User"));
	User->Other = Mesh;
	const TWeakObjectPtr<UFixtureNodeAsset> WeakMesh(Mesh);
	ASSERT_TRUE(FPackageName::DoesPackageExist(TEXT("/Game/Delete/Mesh")));
	ASSERT_TRUE(IsRegistered(TEXT("/Game/Delete/Mesh.Mesh")));

	EXPECT_EQ(ObjectTools::DeleteObjectsUnchecked({ Mesh }), 1);
	EXPECT_FALSE(WeakMesh.IsValid());
	EXPECT_EQ(FindPackage(nullptr, TEXT("/Game/Delete/Mesh")), nullptr);
	EXPECT_FALSE(FPackageName::DoesPackageExist(TEXT("/Game/Delete/Mesh")));
	EXPECT_FALSE(IsRegistered(TEXT("/Game/Delete/Mesh.Mesh")));
	// The referencer does not keep a dangling pointer.
	EXPECT_EQ(User->Other, nullptr);
	EXPECT_TRUE(IsRegistered(TEXT("/Game/Delete/User.User")));
	EXPECT_EQ(LoadObject<UFixtureNodeAsset>(nullptr, TEXT("/Game/Delete/Mesh.Mesh"), nullptr, LOAD_NoWarn), nullptr);
}

TEST(EditorDelete, CheckedDeleteRefusesAnAssetReferencedFromOutside)
{
	const FScopedEditorProject Project(TEXT("DeleteChecked"));
	UFixtureNodeAsset* Skeleton = MakeSavedAsset(TEXT("/Game/Delete/Skeleton"));
	UFixtureNodeAsset* Mesh = MakeSavedAsset(TEXT("/Game/Delete/Mesh"));
	UFixtureNodeAsset* Lonely = MakeSavedAsset(TEXT("/Game/Delete/Lonely"));
	Mesh->Other = Skeleton;
	// A reference from inside the asset's own package does not count.
	Lonely->Nodes[0]->LinkedTo = Lonely->Nodes[1];

	FScopedLogCapture Log;
	EXPECT_EQ(ObjectTools::DeleteObjects({ Skeleton, Lonely }, false), 1);
	EXPECT_EQ(Log.Count(nullptr, ELogVerbosity::Warning, TEXT("Mesh")), 1);
	EXPECT_TRUE(IsValid(Skeleton));
	EXPECT_EQ(Mesh->Other, Skeleton);
	EXPECT_TRUE(FPackageName::DoesPackageExist(TEXT("/Game/Delete/Skeleton")));
	EXPECT_FALSE(FPackageName::DoesPackageExist(TEXT("/Game/Delete/Lonely")));

	bool bReferenced = false;
	bool bByUndo = false;
	TArray<UObject*> Referencers;
	ObjectTools::GatherObjectReferencersForDeletion(Skeleton, bReferenced, bByUndo, &Referencers);
	EXPECT_TRUE(bReferenced);
	EXPECT_EQ(Referencers, TArray<UObject*>({ Mesh }));

	// Deleted together, the mesh's reference is no reason to keep the skeleton.
	EXPECT_EQ(ObjectTools::DeleteObjects({ Skeleton, Mesh }, false), 2);
	EXPECT_FALSE(FPackageName::DoesPackageExist(TEXT("/Game/Delete/Skeleton")));
	EXPECT_FALSE(FPackageName::DoesPackageExist(TEXT("/Game/Delete/Mesh")));
}

TEST(EditorSave, AFailedSaveIsReportedAndLeavesThePackageDirty)
{
	FScopedEditorProject Project(TEXT("SaveReadOnly"));
	UFixtureNodeAsset* Saved = MakeSavedAsset(TEXT("/Game/Save/Existing"));
	const FString ExistingText = Project.ReadFile(TEXT("Content/Save/Existing.uasset"));
	UFixtureNodeAsset* Fresh = MakeNodeAsset(TEXT("/Game/Save/Fresh"));
	Saved->Strength = 42.f;
	Saved->MarkPackageDirty();
	Project.SetContentReadOnly(true);

	FScopedLogCapture Log;
	TArray<UPackage*> Failed;
	EXPECT_EQ(FEditorFileUtils::PromptForCheckoutAndSave({ Saved->GetPackage(), Fresh->GetPackage() }, false, false, &Failed), FEditorFileUtils::PR_Failure);
	EXPECT_EQ(Failed, TArray<UPackage*>({ Saved->GetPackage(), Fresh->GetPackage() }));
	EXPECT_TRUE(Saved->GetPackage()->IsDirty());
	EXPECT_TRUE(Fresh->GetPackage()->IsDirty());
	EXPECT_FALSE(FPackageName::DoesPackageExist(TEXT("/Game/Save/Fresh")));
	EXPECT_EQ(Project.ReadFile(TEXT("Content/Save/Existing.uasset")), ExistingText);
	EXPECT_EQ(Log.Count(nullptr, ELogVerbosity::Error), 2);

	Project.SetContentReadOnly(false);
	Failed.Reset();
	EXPECT_EQ(FEditorFileUtils::PromptForCheckoutAndSave({ Saved->GetPackage(), Fresh->GetPackage() }, true, false, &Failed), FEditorFileUtils::PR_Success);
	EXPECT_TRUE(Failed.IsEmpty());
	EXPECT_FALSE(Fresh->GetPackage()->IsDirty());
	EXPECT_TRUE(FPackageName::DoesPackageExist(TEXT("/Game/Save/Fresh")));
}

TEST(EditorSave, DirtyContentPackagesLeaveOutMapsScriptsAndTheTransientPackage)
{
	const FScopedEditorProject Project(TEXT("SaveDirtyList"));
	UFixtureNodeAsset* Dirty = MakeNodeAsset(TEXT("/Game/Dirty/Asset"));
	UFixtureNodeAsset* Clean = MakeSavedAsset(TEXT("/Game/Dirty/Clean"));
	UPackage* Map = CreatePackage(TEXT("/Game/Dirty/Level"));
	NewObject<UWorld>(Map, TEXT("Level"), AssetFlags);
	Map->SetDirtyFlag(true);
	GetTransientPackage()->SetDirtyFlag(true);
	UPackage* Temp = CreatePackage(TEXT("/Temp/Scratch"));
	Temp->SetDirtyFlag(true);

	TArray<UPackage*> Content;
	FEditorFileUtils::GetDirtyContentPackages(Content);
	EXPECT_EQ(Content, TArray<UPackage*>({ Dirty->GetPackage() }));
	TArray<UPackage*> Maps;
	FEditorFileUtils::GetDirtyWorldPackages(Maps);
	EXPECT_EQ(Maps, TArray<UPackage*>({ Map }));
	TArray<UPackage*> Filtered;
	FEditorFileUtils::GetDirtyContentPackages(Filtered, [](UPackage*) { return true; });
	EXPECT_TRUE(Filtered.IsEmpty());
	EXPECT_FALSE(Clean->GetPackage()->IsDirty());
	GetTransientPackage()->SetDirtyFlag(false);
	UE::CoreUObject::Host::DestroyObject(Temp);
}
