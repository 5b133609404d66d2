// Packages as files: names and paths, existence on disk, saving, and loading in a new process
// with the objects inside an asset, their links and every float bit intact.
#include "EditorTestAssets.h"

#include "AssetRegistry/IAssetRegistry.h"
#include "Engine/World.h"
#include "HostOnly/HostPackageFile.h"
#include "Misc/FileHelper.h"
#include "Misc/PackageName.h"
#include "Misc/Paths.h"
#include "Testing/ChildProcess.h"
#include "Testing/ScopedEditorProject.h"
#include "Testing/ScopedLogCapture.h"
#include "UObject/SavePackage.h"
#include "Templates/Casts.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace UE::EditorTests;

namespace
{
	bool SameBits(float A, float B)
	{
		return std::memcmp(&A, &B, sizeof(float)) == 0;
	}
}

TEST(EditorPackageFiles, LongPackageNamesAndPaths)
{
	const FScopedEditorProject Project(TEXT("PackageNames"));
	struct FCase
	{
		const TCHAR* Name;
		bool bValid;
		const TCHAR* ReasonPart;
	};
	const FCase Cases[] = {
		{ TEXT("/Game/Quivara/BP_Fox"), true, nullptr },
		{ TEXT("/Engine/Characters/Mannequin"), true, nullptr },
		{ TEXT(""), false, TEXT("empty") },
		{ TEXT("Game/Quivara"), false, TEXT("begin with") },
		{ TEXT("/Game/Quivara/"), false, TEXT("ends with") },
		{ TEXT("/Game//Quivara"), false, TEXT("//") },
		{ TEXT("/Game/My Folder/A"), false, TEXT("invalid character") },
		{ TEXT("/Game/A.B"), false, TEXT("invalid character") },
		{ TEXT("/Game/../Secret"), false, TEXT("invalid character") },
		{ TEXT("/Nowhere/A"), false, TEXT("valid root") },
		{ TEXT("/Game"), false, TEXT("root") },
		{ TEXT("/Script/Engine"), false, TEXT("read-only") },
	};
	for (const FCase& Case : Cases)
	{
		FText Reason;
		EXPECT_EQ(FPackageName::IsValidLongPackageName(Case.Name, false, &Reason), Case.bValid) << TCHAR_TO_UTF8(Case.Name);
		if (Case.ReasonPart)
		{
			EXPECT_TRUE(Reason.ToString().Contains(Case.ReasonPart)) << TCHAR_TO_UTF8(Case.Name) << ": " << TCHAR_TO_UTF8(*Reason.ToString());
		}
	}
	EXPECT_TRUE(FPackageName::IsValidLongPackageName(TEXT("/Script/Engine"), true));

	EXPECT_EQ(FPackageName::GetLongPackagePath(TEXT("/Game/Quivara/BP_Fox")), FString(TEXT("/Game/Quivara")));
	EXPECT_EQ(FPackageName::GetShortName(TEXT("/Game/Quivara/BP_Fox")), FString(TEXT("BP_Fox")));
	EXPECT_EQ(FPackageName::GetShortName(TEXT("/Game/Quivara/BP_Fox.BP_Fox_C")), FString(TEXT("BP_Fox")));
	EXPECT_EQ(FPackageName::ObjectPathToPackageName(TEXT("/Game/Quivara/BP_Fox.BP_Fox_C")), FString(TEXT("/Game/Quivara/BP_Fox")));
	EXPECT_EQ(FPackageName::ObjectPathToObjectName(TEXT("/Game/A/B.B:Sub")), FString(TEXT("B:Sub")));

	EXPECT_EQ(FPackageName::LongPackageNameToFilename(TEXT("/Game/Quivara/BP_Fox"), FPackageName::GetAssetPackageExtension()),
		Project.GetContentDir() + TEXT("Quivara/BP_Fox.uasset"));
	FString Filename;
	EXPECT_FALSE(FPackageName::TryConvertLongPackageNameToFilename(TEXT("/Nowhere/A"), Filename));
	FString PackageName;
	ASSERT_TRUE(FPackageName::TryConvertFilenameToLongPackageName(Project.GetContentDir() + TEXT("Quivara/BP_Fox.uasset"), PackageName));
	EXPECT_EQ(PackageName, FString(TEXT("/Game/Quivara/BP_Fox")));
}

TEST(EditorPackageFiles, APackageExistsOnlyOnceItsFileIsWritten)
{
	FScopedEditorProject Project(TEXT("PackageExists"));
	const FString EngineDir = Project.GetPath(TEXT("EngineContent"));
	Project.SetEngineContentDir(EngineDir);
	UFixtureNodeAsset* Game = MakeNodeAsset(TEXT("/Game/Exists/Asset"));
	UFixtureNodeAsset* Engine = MakeNodeAsset(TEXT("/Engine/Exists/Asset"));
	UPackage* Map = CreatePackage(TEXT("/Game/Exists/Level"));
	NewObject<UWorld>(Map, TEXT("Level"), AssetFlags);

	EXPECT_FALSE(FPackageName::DoesPackageExist(TEXT("/Game/Exists/Asset"))) << "in memory only";
	ASSERT_TRUE(SavePackages({ Game->GetPackage(), Engine->GetPackage(), Map }));
	FString Filename;
	EXPECT_TRUE(FPackageName::DoesPackageExist(TEXT("/Game/Exists/Asset"), &Filename));
	EXPECT_EQ(Filename, Project.GetContentDir() + TEXT("Exists/Asset.uasset"));
	EXPECT_TRUE(FPackageName::DoesPackageExist(TEXT("/Engine/Exists/Asset"), &Filename));
	EXPECT_EQ(Filename, EngineDir + TEXT("/Exists/Asset.uasset"));
	EXPECT_TRUE(FPackageName::DoesPackageExist(TEXT("/Game/Exists/Level"), &Filename));
	EXPECT_TRUE(Filename.EndsWith(TEXT("Exists/Level.umap"))) << TCHAR_TO_UTF8(*Filename);
	EXPECT_FALSE(Game->GetPackage()->IsDirty());
	EXPECT_FALSE(FPackageName::DoesPackageExist(TEXT("/Game/Exists/Other")));
	EXPECT_FALSE(FPackageName::DoesPackageExist(TEXT("/Game/Exists/../Exists/Asset"))) << "not a valid name";
}

TEST(EditorPackageFiles, SavedAssetsLoadInANewProcess)
{
	const FScopedEditorProject Project(TEXT("PackageRoundTrip"));
	UFixtureNodeAsset* Other = MakeNodeAsset(TEXT("/Game/RoundTrip/OtherAsset"));
	UFixtureNodeAsset* Asset = MakeNodeAsset(TEXT("/Game/RoundTrip/NodeAsset"));
	Asset->Other = Other;
	Asset->Strength = 123456.789f;
	// The type's default, not the class's (1): must be written and read back too.
	Other->Strength = 0.f;
	Asset->NodeCountAfterLoad = 99;
	ASSERT_TRUE(SavePackages({ Asset->GetPackage(), Other->GetPackage() }));
	FString Output;
	EXPECT_TRUE(UE::Testing::RunTestInChildProcess(TEXT("EditorPackageFilesChild.ReadsTheSavedAssets"), Project.GetDir(), &Output)) << TCHAR_TO_UTF8(*Output);
}

// Run by the test above in a process of its own, in that test's project.
TEST(EditorPackageFilesChild, ReadsTheSavedAssets)
{
	if (!UE::Testing::IsChildProcess())
	{
		GTEST_SKIP() << "runs in the process EditorPackageFiles.SavedAssetsLoadInANewProcess starts";
	}
	const UE::Editor::Host::FHostEditor Editor;
	// The registry knows both assets from the scan of Content/ alone.
	TArray<FAssetData> Found;
	IAssetRegistry::GetChecked().GetAssetsByPath(TEXT("/Game/RoundTrip"), Found);
	EXPECT_EQ(Found.Num(), 2);
	const FAssetData Data = IAssetRegistry::GetChecked().GetAssetByObjectPath(FSoftObjectPath(TEXT("/Game/RoundTrip/NodeAsset.NodeAsset")));
	ASSERT_TRUE(Data.IsValid());
	EXPECT_EQ(Data.AssetClassPath.ToString(), UFixtureNodeAsset::StaticClass()->GetPathName());
	EXPECT_FALSE(Data.IsAssetLoaded());

	ASSERT_EQ(FindPackage(nullptr, TEXT("/Game/RoundTrip/OtherAsset")), nullptr);
	FScopedLogCapture Log;
	UFixtureNodeAsset* Asset = LoadObject<UFixtureNodeAsset>(nullptr, TEXT("/Game/RoundTrip/NodeAsset.NodeAsset"));
	ASSERT_NE(Asset, nullptr);
	EXPECT_EQ(Log.Count(nullptr, ELogVerbosity::Warning), 0);
	EXPECT_EQ(Log.Count(nullptr, ELogVerbosity::Error), 0);
	EXPECT_FALSE(Asset->GetPackage()->IsDirty());
	EXPECT_TRUE(Asset->HasAllFlags(RF_Public | RF_Standalone | RF_Transactional | RF_WasLoaded));

	EXPECT_TRUE(SameBits(Asset->Strength, 123456.789f));
	EXPECT_EQ(Asset->Precise, 0.1 + 0.2);
	ASSERT_EQ(Asset->Rows.Num(), 2);
	EXPECT_EQ(Asset->Rows[0].Name, FName(TEXT("Spine")));
	ASSERT_EQ(Asset->Rows[0].Keys.Num(), AwkwardFloats().Num());
	for (int32 Index = 0; Index < AwkwardFloats().Num(); ++Index)
	{
		EXPECT_TRUE(SameBits(Asset->Rows[0].Keys[Index], AwkwardFloats()[Index])) << Index;
	}
	// The objects inside the asset came back inside it, linked to each other, not to copies.
	ASSERT_EQ(Asset->Nodes.Num(), 2);
	UFixtureNode* First = Asset->Nodes[0];
	UFixtureNode* Second = Asset->Nodes[1];
	ASSERT_TRUE(First && Second);
	EXPECT_EQ(First->GetOuter(), Asset);
	EXPECT_EQ(Second->LinkedTo, First);
	EXPECT_EQ(First->Title, FString(TEXT("First \"quoted\", with comma")));
	ASSERT_NE(First->Pin, nullptr);
	EXPECT_EQ(First->Pin->GetOuter(), First);
	EXPECT_EQ(CastChecked<UFixturePin>(Second->Pin.Get())->PinName, FName(TEXT("ComponentPose")));
	// The constructor's subobject is the one that was read into.
	EXPECT_EQ(Asset->Settings, FindObject<UFixtureNode>(Asset, TEXT("Settings")));
	EXPECT_EQ(Asset->Settings->PosX, 7);
	// PostLoad saw the nodes; transient values are not saved.
	EXPECT_EQ(Asset->NodeCountAfterLoad, 2);
	// The referenced asset was loaded on demand from its own file.
	ASSERT_NE(Asset->Other, nullptr);
	EXPECT_EQ(Asset->Other->GetPathName(), FString(TEXT("/Game/RoundTrip/OtherAsset.OtherAsset")));
	EXPECT_EQ(Asset->Other->Nodes.Num(), 2);
	EXPECT_EQ(Asset->Other->Other, nullptr);
	EXPECT_EQ(Asset->Other->Strength, 0.f);
}

TEST(EditorPackageFiles, ABrokenFileIsRefusedAndLeftAsItIs)
{
	const FScopedEditorProject Project(TEXT("PackageBroken"));
	const FString Broken = TEXT("{\"Format\": \"UnrealHostTextPackage\", \"Version\": 1, \"Objects\": [ {\"Name\": ");
	ASSERT_TRUE(Project.WriteFile(TEXT("Content/Broken/Asset.uasset"), Broken));
	ASSERT_TRUE(Project.WriteFile(TEXT("Content/Broken/NotAPackage.uasset"), TEXT("[1, 2, 3]")));
	ASSERT_TRUE(Project.WriteFile(TEXT("Content/Broken/Future.uasset"), TEXT("{\"Format\": \"UnrealHostTextPackage\", \"Version\": 99, \"Objects\": []}")));
	ASSERT_TRUE(Project.WriteFile(TEXT("Content/Broken/UnknownClass.uasset"),
		TEXT("{\"Format\": \"UnrealHostTextPackage\", \"Version\": 1, \"Objects\": [{\"Name\": \"UnknownClass\", \"Outer\": -1, ")
		TEXT("\"Class\": \"/Script/Nowhere.Thing\", \"Flags\": 3, \"Properties\": {}}, 42]}")));
	// A class that should live in the package itself but that nothing makes on load.
	ASSERT_TRUE(Project.WriteFile(TEXT("Content/Broken/OwnClass.uasset"),
		TEXT("{\"Format\": \"UnrealHostTextPackage\", \"Version\": 1, \"Objects\": [{\"Name\": \"OwnClass\", \"Outer\": -1, ")
		TEXT("\"Class\": \"/Game/Broken/OwnClass.OwnClass_C\", \"Flags\": 3, \"Properties\": {}}, {\"Name\": \"Template\", \"Outer\": -1, ")
		TEXT("\"OuterPath\": \"/Game/Broken/OwnClass.OwnClass_C\", \"Class\": \"/Script/QVEditorFixtures.FixtureNode\", \"Flags\": 0}]}")));
	FScopedLogCapture Log;
	for (const TCHAR* Path : { TEXT("/Game/Broken/Asset.Asset"), TEXT("/Game/Broken/NotAPackage.NotAPackage"), TEXT("/Game/Broken/Future.Future"),
			 TEXT("/Game/Broken/UnknownClass.UnknownClass"), TEXT("/Game/Broken/OwnClass.OwnClass") })
	{
		EXPECT_EQ(LoadObject<UObject>(nullptr, Path), nullptr) << TCHAR_TO_UTF8(Path);
	}
	EXPECT_EQ(Log.Count(nullptr, ELogVerbosity::Error), 3);
	EXPECT_EQ(Log.Count(TEXT("LogObj"), ELogVerbosity::Warning), 3) << "unknown class, own class never made, outer never made";
	EXPECT_EQ(Project.ReadFile(TEXT("Content/Broken/Asset.uasset")), Broken);
}

TEST(EditorPackageFiles, ASaveOfTheAssetsKeepsWhatTheyReference)
{
	const FScopedEditorProject Project(TEXT("PackageTopLevel"));
	UFixtureNodeAsset* Asset = MakeNodeAsset(TEXT("/Game/TopLevel/Asset"));
	UPackage* Package = Asset->GetPackage();
	// Neither public nor standalone: one referenced by the asset, one that nothing references.
	UFixtureNodeAsset* Helper = NewObject<UFixtureNodeAsset>(Package, TEXT("Helper"));
	NewObject<UFixtureNodeAsset>(Package, TEXT("Loose"));
	Asset->Other = Helper;
	FSavePackageArgs SaveArgs;
	SaveArgs.TopLevelFlags = RF_Public | RF_Standalone;
	const FString Filename = FPackageName::LongPackageNameToFilename(Package->GetName(), FPackageName::GetAssetPackageExtension());
	ASSERT_TRUE(UPackage::SavePackage(Package, Asset, *Filename, SaveArgs));

	TArray<UE::CoreUObject::Host::FPackageAssetSummary> TopLevel;
	ASSERT_TRUE(UE::CoreUObject::Host::ReadPackageAssetSummary(Filename, TopLevel));
	TArray<FName> Names;
	for (const UE::CoreUObject::Host::FPackageAssetSummary& Entry : TopLevel)
	{
		Names.Add(Entry.AssetName);
	}
	EXPECT_EQ(Names, TArray<FName>({ FName(TEXT("Asset")), FName(TEXT("Helper")) }));
	const FString Text = Project.ReadFile(TEXT("Content/TopLevel/Asset.uasset"));
	EXPECT_TRUE(Text.Contains(TEXT("Asset.Asset:Node_1.Pin"))) << "what is inside the asset is kept";
}
