// The download and import step's pure parts: asset names, ids and folders that may be used,
// the job built from a row and the panel's choices, and the status texts.
#include <gtest/gtest.h>

#include "HostOnly/StringConversion.h"
#include "Misc/Paths.h"
#include "Portal/QVDownloadImport.h"
#include "Testing/ScopedTestProject.h"

TEST(QVDownloadImport, SanitizeAssetName)
{
	const TPair<FString, FString> Cases[] = {
		{FString(), TEXT("Character")},
		{TEXT("9 Lives"), TEXT("C_9_Lives")},
		{TEXT("Mr. Fox"), TEXT("Mr__Fox")},
		{TEXT("  "), TEXT("__")},
		{TEXT("Hero"), TEXT("Hero")},
		{TEXT("../../Evil"), TEXT("______Evil")},
		{TEXT("a/b\\c:d"), TEXT("a_b_c_d")},
		{TEXT("H\u00e9ro"), TEXT("H\u00e9ro")},
		{TEXT("\u00e9t\u00e9 2"), TEXT("\u00e9t\u00e9_2")},
		{TEXT("x\U0001F600"), TEXT("x__")},
		{TEXT("0"), TEXT("C_0")},
		{TEXT("_9"), TEXT("_9")},
	};
	for (const TPair<FString, FString>& Case : Cases)
	{
		EXPECT_EQ(SanitizeAssetName(Case.Key), Case.Value) << Case.Key;
	}
}

TEST(QVDownloadImport, OnlyPlainIdsAndContentFoldersAreUsed)
{
	const TPair<FString, bool> Ids[] = {
		{TEXT("hero"), true}, {TEXT("Hero-01_b"), true}, {FString::ChrN(128, TEXT('a')), true},
		{FString(), false}, {TEXT("."), false}, {TEXT(".."), false}, {TEXT("../x"), false}, {TEXT("a/b"), false},
		{TEXT("a\\b"), false}, {TEXT("x?animals=0"), false}, {TEXT("a#b"), false}, {TEXT("a%2Fb"), false},
		{TEXT("h\u00e9ro"), false}, {TEXT("hero "), false}, {TEXT("C:"), false}, {FString::ChrN(129, TEXT('a')), false},
	};
	for (const TPair<FString, bool>& Id : Ids)
	{
		EXPECT_EQ(QVDownloadImport::IsUsableCharacterId(Id.Key), Id.Value) << Id.Key;
	}
	const TPair<FString, bool> Folders[] = {
		{TEXT("/Game/Quivara"), true}, {TEXT("/Game"), true}, {TEXT("/Game/A/B_c-1"), true},
		{FString(), false}, {TEXT("Game/Quivara"), false}, {TEXT("/Game/"), false}, {TEXT("/Game//A"), false},
		{TEXT("/Engine/A"), false}, {TEXT("/Gamer/A"), false}, {TEXT("/Game/A B"), false}, {TEXT("/Game/A.B"), false},
		{TEXT("C:\\Content"), false}, {TEXT("/Game/../Engine"), false}, {TEXT("/game/A"), false},
	};
	for (const TPair<FString, bool>& Folder : Folders)
	{
		EXPECT_EQ(QVDownloadImport::IsUsableImportFolder(Folder.Key), Folder.Value) << Folder.Key;
	}

	FScopedTestProject Project;
	FString Dir;
	ASSERT_TRUE(QVDownloadImport::MakeDownloadDir(TEXT("hero"), Dir));
	EXPECT_EQ(Dir, FPaths::ConvertRelativePathToFull(Project.GetSavedDir() / TEXT("Quivara/hero")));
	EXPECT_FALSE(QVDownloadImport::MakeDownloadDir(TEXT(".."), Dir));
	EXPECT_FALSE(QVDownloadImport::MakeDownloadDir(TEXT("../../x"), Dir));
	EXPECT_EQ(QVDownloadImport::FbxRequestPath(TEXT("hero")), TEXT("/api/plugin/body/characters/hero/fbx"));
	EXPECT_EQ(QVDownloadImport::CollidersRequestPath(TEXT("hero")), TEXT("/api/plugin/body/characters/hero/colliders"));
}

TEST(QVDownloadImport, JobFieldsFollowTheRowAndTheChoices)
{
	FImportChoices Choices;
	Choices.SkeletonText = TEXT("  /Game/Characters/Mannequins/Meshes/SK_Mannequin ");
	Choices.FolderText = TEXT(" /Game/Quivara ");
	Choices.BlueprintText = TEXT(" /Game/ThirdPerson/Blueprints/BP_ThirdPersonCharacter");
	Choices.bUseInLevel = false;
	Choices.bSetDefaultGameMode = true;

	FPortalCharacter Hero;
	Hero.Name = TEXT("Mr. Fox");
	Hero.bCloth = true;
	FPortalCharacter Horse;
	Horse.Name = TEXT("Horse");
	Horse.bAnimal = true;
	Horse.bCloth = true;
	Horse.Species = TEXT("horse");

	struct FCase
	{
		const char* Label;
		const FPortalCharacter* Row;
		bool bShareSkeleton;
		bool bRetarget;
		bool bThirdPerson;
		bool bExpectSkeleton;
		bool bExpectBlueprint;
		bool bExpectColliders;
		bool bExpectRetarget;
	};
	const FCase Cases[] = {
		{"character, shared skeleton", &Hero, true, true, true, true, true, true, false},
		{"character, own skeleton, retarget", &Hero, false, true, false, false, true, true, true},
		{"character, own skeleton, no retarget", &Hero, false, false, false, false, true, true, false},
		{"animal ignores skeleton, Blueprint, cloth and retarget", &Horse, false, true, true, false, false, false, false},
		{"animal, shared skeleton ticked", &Horse, true, true, false, false, false, false, false},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Label);
		Choices.bShareSkeleton = Case.bShareSkeleton;
		Choices.bRetarget = Case.bRetarget;
		const FImportJob Job = QVDownloadImport::MakeImportJob(*Case.Row, TEXT("/p/Saved/Quivara/x"), Choices, Case.bThirdPerson);
		const FString Name = SanitizeAssetName(Case.Row->Name);
		EXPECT_EQ(Job.AssetName, Name);
		EXPECT_EQ(Job.FbxPath, TEXT("/p/Saved/Quivara/x/") + Name + TEXT(".fbx"));
		EXPECT_EQ(Job.CollidersPath, TEXT("/p/Saved/Quivara/x/") + Name + TEXT("_colliders.json"));
		EXPECT_EQ(Job.Folder, TEXT("/Game/Quivara"));
		EXPECT_EQ(Job.SkeletonPath, Case.bExpectSkeleton ? TEXT("/Game/Characters/Mannequins/Meshes/SK_Mannequin") : TEXT(""));
		EXPECT_EQ(Job.BlueprintPath, Case.bExpectBlueprint ? TEXT("/Game/ThirdPerson/Blueprints/BP_ThirdPersonCharacter") : TEXT(""));
		EXPECT_EQ(Job.bHasColliders, Case.bExpectColliders);
		EXPECT_EQ(Job.bRetarget, Case.bExpectRetarget);
		EXPECT_EQ(Job.bThirdPerson, Case.bThirdPerson);
		EXPECT_EQ(Job.bAnimal, Case.Row->bAnimal);
		EXPECT_EQ(Job.Species, Case.Row->Species);
		EXPECT_FALSE(Job.bUseInLevel);
		EXPECT_TRUE(Job.bSetDefaultGameMode);
	}
}

TEST(QVDownloadImport, StatusTexts)
{
	bool bError = false;
	EXPECT_EQ(QVDownloadImport::FinalStatus(FString(), TEXT("Imported Hero"), bError), TEXT("Imported Hero"));
	EXPECT_FALSE(bError);
	EXPECT_EQ(QVDownloadImport::FinalStatus(FString(), FString(), bError), TEXT(""));
	EXPECT_FALSE(bError);
	EXPECT_EQ(QVDownloadImport::FinalStatus(TEXT("No mesh."), TEXT("Imported Hero"), bError), TEXT("Imported Hero \u2014 No mesh."));
	EXPECT_TRUE(bError);
	EXPECT_EQ(QVDownloadImport::FinalStatus(TEXT("No mesh."), FString(), bError), TEXT("No mesh."));
	EXPECT_TRUE(bError);

	FImportJob Job;
	EXPECT_EQ(QVDownloadImport::ImportingStatus(Job), TEXT("Importing into the project\u2026"));
	Job.bAnimal = true;
	EXPECT_EQ(QVDownloadImport::ImportingStatus(Job), TEXT("Importing into the project\u2026"));
	Job.bThirdPerson = true;
	EXPECT_EQ(QVDownloadImport::ImportingStatus(Job), TEXT("Setting up the animal with Third Person and its gait (this can take a minute the first time)\u2026"));
	Job.bAnimal = false;
	EXPECT_EQ(QVDownloadImport::ImportingStatus(Job), TEXT("Setting up Third Person (this can take a minute the first time)\u2026"));
	EXPECT_EQ(QVDownloadImport::DownloadingStatus(TEXT("Mr. Fox")),
		TEXT("Downloading Mr. Fox (about 10 MB, it can take a few minutes on a slow connection, please wait)\u2026"));
}
