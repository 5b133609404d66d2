// What the import never does to a user's project: adding the Third Person content never replaces
// a package the project has, and a save or configuration write that fails is reported in the
// summary instead of being taken as done (the import itself still succeeds).
#include "ImportFixture.h"

#include "Import/QVCharacterImport.h"
#include "Import/QVThirdPersonSetup.h"

#include "HAL/FileManager.h"
#include "HostOnly/HostUtf.h"
#include "HostOnly/StringConversion.h"
#include "Misc/PackageName.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace
{
	using namespace ImportTest;

	const TCHAR* const Mannequin = TEXT("/Game/Characters/Mannequins/Meshes/SK_Mannequin");

	TEST(ProjectSafety, AddingTheContentKeepsThePackagesTheProjectHas)
	{
		FImportProject Import;
		const TCHAR* const Own = TEXT("Content/ThirdPerson/Blueprints/BP_ThirdPersonGameMode.uasset");
		const FString UserText = TEXT("the user's own game mode");
		ASSERT_TRUE(Import.Project.WriteFile(Own, UserText));

		FString Note;
		ASSERT_EQ(EnsureThirdPersonContent(Mannequin, Note), FString());
		EXPECT_EQ(Note, FString(TEXT("added Epic's Third Person content")));
		EXPECT_EQ(Import.Project.ReadFile(Own), UserText) << "never overwritten";
		EXPECT_TRUE(FPackageName::DoesPackageExist(TEXT("/Game/ThirdPerson/Blueprints/BP_ThirdPersonCharacter")));
		EXPECT_TRUE(FPackageName::DoesPackageExist(Mannequin));

		// Present now: nothing is installed again and no note is given.
		Note.Empty();
		EXPECT_EQ(EnsureThirdPersonContent(Mannequin, Note), FString());
		EXPECT_TRUE(Note.IsEmpty());
	}

	TEST(ProjectSafety, FailedSavesAndSettingsWritesAreReported)
	{
		FImportProject Import;
		FString Note;
		ASSERT_EQ(EnsureThirdPersonContent(Mannequin, Note), FString());
		// The import folder cannot take files; the default configuration files cannot be written (folders in their place).
		const FString Folder = Import.Project.GetPath(TEXT("Content/Quivara"));
		ASSERT_TRUE(IFileManager::Get().MakeDirectory(*Folder, true));
		chmod(UE::Host::TCharToUtf8(*Folder).c_str(), 0555);
		ASSERT_TRUE(IFileManager::Get().MakeDirectory(*Import.Project.GetPath(TEXT("Config/DefaultInput.ini")), true));
		ASSERT_TRUE(IFileManager::Get().MakeDirectory(*Import.Project.GetPath(TEXT("Config/DefaultEngine.ini")), true));

		FString Details;
		const FString Error = ImportWithThirdPerson(SamplePath(TEXT("Hero/Hero.fbx")), FString(), Mannequin, TEXT("/Game/Quivara"), TEXT("Hero"), false, true,
			Details, false);
		chmod(UE::Host::TCharToUtf8(*Folder).c_str(), 0755);
		ASSERT_EQ(Error, FString()) << Details;
		EXPECT_TRUE(Details.StartsWith(TEXT("Imported Hero on SK_Mannequin, physics: ABP_Hero_Physics, could not save: Hero, ABP_Hero_Physics"))) << Details;
		EXPECT_TRUE(Details.Contains(TEXT("mesh replaced in BP_Hero_ThirdPerson"))) << Details;
		EXPECT_TRUE(Details.Contains(TEXT("BP_Hero_GameMode plays as BP_Hero_ThirdPerson, could not save: BP_Hero_ThirdPerson, BP_Hero_GameMode"))) << Details;
		EXPECT_TRUE(Details.EndsWith(TEXT(", project input could not be written to the default configuration, the project's default game mode could not be "
										  "written to the default configuration")))
			<< Details;
		EXPECT_FALSE(Details.Contains(TEXT("project input set to Enhanced Input"))) << Details;
		EXPECT_FALSE(Details.Contains(TEXT("set as the project's default game mode"))) << Details;
	}
}
