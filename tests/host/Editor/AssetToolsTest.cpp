// Asset tools: unique names that see memory, the registry and disk; making assets through a
// factory; deep copies.
#include "EditorTestAssets.h"

#include "AssetRegistry/AssetRegistryModule.h"
#include "AssetToolsModule.h"
#include "EditorAnimUtils.h"
#include "Misc/PackageName.h"
#include "Templates/Casts.h"
#include "Testing/ScopedEditorProject.h"
#include "Testing/ScopedLogCapture.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

using namespace UE::EditorTests;

namespace
{
	IAssetTools& AssetTools()
	{
		return FModuleManager::LoadModuleChecked<FAssetToolsModule>(TEXT("AssetTools")).Get();
	}

	FString UniqueName(const TCHAR* Base, const TCHAR* Suffix = TEXT(""))
	{
		FString PackageName;
		FString AssetName;
		AssetTools().CreateUniqueAssetName(Base, Suffix, PackageName, AssetName);
		EXPECT_EQ(AssetName, FPackageName::GetShortName(PackageName));
		return PackageName;
	}
}

TEST(EditorAssetTools, UniqueNamesSeeMemoryTheRegistryAndDisk)
{
	FScopedEditorProject Project(TEXT("UniqueNames"));
	EXPECT_EQ(UniqueName(TEXT("/Game/Unique/BP_Fox")), FString(TEXT("/Game/Unique/BP_Fox")));

	// In memory only.
	MakeNodeAsset(TEXT("/Game/Unique/BP_Fox"));
	EXPECT_EQ(UniqueName(TEXT("/Game/Unique/BP_Fox")), FString(TEXT("/Game/Unique/BP_Fox1")));
	EXPECT_EQ(UniqueName(TEXT("/Game/Unique/BP_Fox"), TEXT("_Copy")), FString(TEXT("/Game/Unique/BP_Fox_Copy")));

	// On disk only: saved, then gone from memory as in a new session (the registry rescanned).
	UFixtureNodeAsset* Saved = MakeNodeAsset(TEXT("/Game/Unique/Wolf"));
	ASSERT_TRUE(SavePackages({ Saved->GetPackage() }));
	FScopedEditorProject::UnloadContentPackages();
	EXPECT_EQ(UniqueName(TEXT("/Game/Unique/Wolf")), FString(TEXT("/Game/Unique/Wolf1")));

	// A file the registry has not seen yet still counts.
	ASSERT_TRUE(Project.WriteFile(TEXT("Content/Unique/Bear.uasset"), TEXT("{}")));
	EXPECT_EQ(UniqueName(TEXT("/Game/Unique/Bear")), FString(TEXT("/Game/Unique/Bear1")));

	// Known to the registry only.
	UFixtureNodeAsset* Registered = MakeNodeAsset(TEXT("/Game/Unique/Deer"));
	FAssetRegistryModule::AssetCreated(Registered);
	UE::CoreUObject::Host::DestroyObject(Registered->GetPackage());
	EXPECT_EQ(UniqueName(TEXT("/Game/Unique/Deer")), FString(TEXT("/Game/Unique/Deer1")));

	// The smallest free number.
	MakeNodeAsset(TEXT("/Game/Unique/Wolf1"));
	MakeNodeAsset(TEXT("/Game/Unique/Wolf3"));
	EXPECT_EQ(UniqueName(TEXT("/Game/Unique/Wolf")), FString(TEXT("/Game/Unique/Wolf2")));
}

TEST(EditorAssetTools, CreateAssetMakesARegisteredDirtyAssetOrNothing)
{
	const FScopedEditorProject Project(TEXT("CreateAsset"));
	UFixtureNodeAssetFactory* Factory = NewObject<UFixtureNodeAssetFactory>();
	UObject* Asset = AssetTools().CreateAsset(TEXT("Made"), TEXT("/Game/Create"), UFixtureNodeAsset::StaticClass(), Factory);
	ASSERT_NE(Asset, nullptr);
	EXPECT_EQ(Asset->GetPathName(), FString(TEXT("/Game/Create/Made.Made")));
	EXPECT_TRUE(Asset->HasAllFlags(RF_Public | RF_Standalone | RF_Transactional));
	EXPECT_TRUE(Asset->GetPackage()->IsDirty());
	TArray<FAssetData> ByClass;
	IAssetRegistry::GetChecked().GetAssetsByClass(FTopLevelAssetPath(UFixtureNodeAsset::StaticClass()->GetPathName()), ByClass);
	ASSERT_EQ(ByClass.Num(), 1);
	EXPECT_EQ(ByClass[0].GetObjectPathString(), FString(TEXT("/Game/Create/Made.Made")));
	EXPECT_FALSE(FPackageName::DoesPackageExist(TEXT("/Game/Create/Made")));

	FScopedLogCapture Log;
	// The name is taken; the folder is not a content folder; the factory makes nothing.
	EXPECT_EQ(AssetTools().CreateAsset(TEXT("Made"), TEXT("/Game/Create"), nullptr, Factory), nullptr);
	EXPECT_EQ(AssetTools().CreateAsset(TEXT("Made"), TEXT("C:/Create"), nullptr, Factory), nullptr);
	Factory->bFail = true;
	EXPECT_EQ(AssetTools().CreateAsset(TEXT("Failed"), TEXT("/Game/Create"), nullptr, Factory), nullptr);
	EXPECT_EQ(FindPackage(nullptr, TEXT("/Game/Create/Failed")), nullptr) << "no half-made package is left to save";
	EXPECT_EQ(Log.Count(nullptr, ELogVerbosity::Error), 2);
}

TEST(EditorAssetTools, DuplicateMakesADeepCopyWithItsOwnInnerObjects)
{
	const FScopedEditorProject Project(TEXT("DuplicateAsset"));
	UFixtureNodeAsset* Shared = MakeNodeAsset(TEXT("/Game/Dup/Shared"));
	UFixtureNodeAsset* Original = MakeNodeAsset(TEXT("/Game/Dup/Original"));
	Original->Other = Shared;
	Original->GetPackage()->SetDirtyFlag(false);

	UFixtureNodeAsset* Copy = Cast<UFixtureNodeAsset>(AssetTools().DuplicateAsset(TEXT("Copy"), TEXT("/Game/Dup"), Original));
	ASSERT_NE(Copy, nullptr);
	EXPECT_EQ(Copy->GetPathName(), FString(TEXT("/Game/Dup/Copy.Copy")));
	EXPECT_TRUE(Copy->GetPackage()->IsDirty());
	EXPECT_FALSE(Original->GetPackage()->IsDirty());
	EXPECT_TRUE(Copy->bDuplicated);
	EXPECT_FALSE(Original->bDuplicated);
	EXPECT_EQ(Copy->Rows[0].Keys, Original->Rows[0].Keys);
	EXPECT_EQ(Copy->Other, Shared) << "references outside the original are kept";
	ASSERT_EQ(Copy->Nodes.Num(), 2);
	for (int32 Index = 0; Index < 2; ++Index)
	{
		EXPECT_NE(Copy->Nodes[Index], Original->Nodes[Index]);
		EXPECT_EQ(Copy->Nodes[Index]->GetOuter(), Copy);
		ASSERT_NE(Copy->Nodes[Index]->Pin, nullptr);
		EXPECT_EQ(Copy->Nodes[Index]->Pin->GetOuter(), Copy->Nodes[Index]);
	}
	EXPECT_EQ(Copy->Nodes[1]->LinkedTo, Copy->Nodes[0]);
	EXPECT_NE(Copy->Settings, Original->Settings);
	EXPECT_EQ(Copy->Settings->GetOuter(), Copy);
	EXPECT_EQ(Copy->Settings->PosX, 7);

	// Editing the copy leaves the original alone.
	Copy->Nodes[0]->PosX = -5;
	Copy->Settings->PosX = -6;
	Copy->Rows[0].Keys[0] = 99.f;
	EXPECT_EQ(Original->Nodes[0]->PosX, 100);
	EXPECT_EQ(Original->Settings->PosX, 7);
	EXPECT_EQ(Original->Rows[0].Keys[0], 0.1f);

	FScopedLogCapture Log;
	EXPECT_EQ(AssetTools().DuplicateAsset(TEXT("Copy"), TEXT("/Game/Dup"), Original), nullptr);
	EXPECT_EQ(AssetTools().DuplicateAsset(TEXT("Nothing"), TEXT("/Game/Dup"), nullptr), nullptr);
}

TEST(EditorAssetTools, ImportTasksRunThroughTheRegisteredImporter)
{
	const FScopedEditorProject Project(TEXT("ImportTasks"));
	FScopedLogCapture Log;
	// The editor's own FBX importer is installed at start-up; without any importer the tasks only warn.
	UE::AssetTools::Host::SetImportAssetTasksHandler(nullptr);
	AssetTools().ImportAssetTasks({});
	EXPECT_EQ(Log.Count(TEXT("LogAssetTools"), ELogVerbosity::Warning), 1);
	int32 Calls = 0;
	UE::AssetTools::Host::SetImportAssetTasksHandler([&Calls](const TArray<UAssetImportTask*>&) { ++Calls; });
	AssetTools().ImportAssetTasks({});
	UE::AssetTools::Host::InstallDefaultImportAssetTasksHandler();
	EXPECT_EQ(Calls, 1);
}

TEST(EditorAnimUtils, NameDuplicationRuleNamesTheCopies)
{
	const FScopedEditorProject Project(TEXT("NameRule"));
	const UFixtureNodeAsset* Asset = MakeNodeAsset(TEXT("/Game/Rule/ABP_Manny_Run"));
	struct FCase
	{
		const TCHAR* Prefix;
		const TCHAR* Suffix;
		const TCHAR* From;
		const TCHAR* To;
		const TCHAR* Expected;
		bool bRenames;
	};
	const FCase Cases[] = {
		{ TEXT(""), TEXT(""), TEXT(""), TEXT(""), TEXT("ABP_Manny_Run"), false },
		{ TEXT("RTG_"), TEXT(""), TEXT(""), TEXT(""), TEXT("RTG_ABP_Manny_Run"), true },
		{ TEXT(""), TEXT("_Fox"), TEXT(""), TEXT(""), TEXT("ABP_Manny_Run_Fox"), true },
		{ TEXT(""), TEXT(""), TEXT("manny"), TEXT("Fox"), TEXT("ABP_Fox_Run"), true },
		{ TEXT("A_"), TEXT("_B"), TEXT("Run"), TEXT(""), TEXT("A_ABP_Manny__B"), true },
	};
	for (const FCase& Case : Cases)
	{
		EditorAnimUtils::FNameDuplicationRule Rule;
		Rule.Prefix = Case.Prefix;
		Rule.Suffix = Case.Suffix;
		Rule.ReplaceFrom = Case.From;
		Rule.ReplaceTo = Case.To;
		EXPECT_EQ(Rule.Rename(Asset), FString(Case.Expected));
		EXPECT_EQ(Rule.ShouldRename(), Case.bRenames) << TCHAR_TO_UTF8(Case.Expected);
	}
}
