// Full runs of the Third Person import of the sample Hero: the Details text (fragments in order,
// the content note, Enhanced Input present or absent, no level open), the assets it leaves, and
// unique second copies on a repeat import.
#include "ImportFixture.h"

#include "Import/QVThirdPersonSetup.h"

#include "Engine/Blueprint.h"
#include "HostOnly/StringConversion.h"
#include "Misc/PackageName.h"

#include <gtest/gtest.h>

namespace
{
	using namespace ImportTest;

	// Runs the whole import and compares the summary it writes to Details with the packages and
	// configuration files on disk. An empty return value means success, and conditions that do not
	// stop the import show up only as fragments of Details. The first test imports twice into one
	// project, so its second half depends on the content, settings and asset names left by the
	// first.
	const TCHAR* const Mannequin = TEXT("/Game/Characters/Mannequins/Meshes/SK_Mannequin");

	TEST(ThirdPersonRun, HeroOnTheMannequinInstallsContentAndSwitchesInput)
	{
		FImportProject Import;
		// Starts with text so that the exact comparison below also shows that Details is replaced,
		// not appended to.
		FString Details = TEXT("earlier text");
		const FString Error = ImportWithThirdPerson(SamplePath(TEXT("Hero/Hero.fbx")), SamplePath(TEXT("Hero/Hero_colliders.json")), Mannequin,
			TEXT("/Game/Quivara"), TEXT("Hero"), true, true, Details, false);
		ASSERT_EQ(Error, FString()) << Details;
		EXPECT_EQ(Details,
			FString(TEXT("Imported Hero on SK_Mannequin, physics: ABP_Hero_Physics, mesh replaced in BP_Hero_ThirdPerson, added Epic's Third Person content, "
						 "BP_Hero_GameMode plays as BP_Hero_ThirdPerson, project input set to Enhanced Input, this level uses it (save the level), "
						 "set as the project's default game mode")));
		for (const TCHAR* Package : { TEXT("/Game/Quivara/Hero"), TEXT("/Game/Quivara/ABP_Hero_Physics"), TEXT("/Game/Quivara/BP_Hero_ThirdPerson"),
				 TEXT("/Game/Quivara/BP_Hero_GameMode"), TEXT("/Game/ThirdPerson/Blueprints/BP_ThirdPersonCharacter") })
		{
			EXPECT_TRUE(FPackageName::DoesPackageExist(Package)) << FString(Package);
		}
		const FString EngineIni = Import.Project.ReadFile(TEXT("Config/DefaultEngine.ini"));
		EXPECT_TRUE(EngineIni.Contains(TEXT("GlobalDefaultGameMode=/Game/Quivara/BP_Hero_GameMode.BP_Hero_GameMode_C"))) << EngineIni;
		const FString InputIni = Import.Project.ReadFile(TEXT("Config/DefaultInput.ini"));
		EXPECT_TRUE(InputIni.Contains(TEXT("DefaultInputComponentClass=/Script/EnhancedInput.EnhancedInputComponent"))) << InputIni;

		// Again: the content is there, input is set, and both Blueprints get new names.
		Details.Empty();
		// Both flags are off this time, so the fragments about the level and the project's default
		// game mode are gone and the text ends with the game mode.
		ASSERT_EQ(ImportWithThirdPerson(SamplePath(TEXT("Hero/Hero.fbx")), FString(), Mannequin, TEXT("/Game/Quivara"), TEXT("Hero"), false, false,
					  Details, false),
			FString());
		EXPECT_FALSE(Details.Contains(TEXT("added Epic's"))) << Details;
		EXPECT_FALSE(Details.Contains(TEXT("Enhanced Input"))) << Details;
		// The first run's names are taken, so ABP_Hero_Physics becomes ABP_Hero_Physics1, and the
		// character and game mode get the same suffix.
		EXPECT_TRUE(Details.Contains(TEXT("ABP_Hero_Physics1"))) << Details;
		EXPECT_TRUE(Details.Contains(TEXT("mesh replaced in BP_Hero_ThirdPerson1"))) << Details;
		EXPECT_TRUE(Details.EndsWith(TEXT(", BP_Hero_GameMode1 plays as BP_Hero_ThirdPerson1"))) << Details;
	}

	TEST(ThirdPersonRun, WithoutEnhancedInputOrLevel)
	{
		FImportProjectOptions Options;
		Options.bEnhancedInput = false;
		Options.bEditorWorld = false;
		// The options are read when the project is made, so they must be filled in first.
		FImportProject Import(Options);
		FString Details;
		// Asks for the level's game mode but not the project default. Neither the missing plugin
		// nor the missing level is an error, so the result is still empty.
		ASSERT_EQ(ImportWithThirdPerson(SamplePath(TEXT("Hero/Hero.fbx")), FString(), Mannequin, TEXT("/Game/Quivara"), TEXT("Hero"), true, false,
					  Details, false),
			FString());
		// The full stop followed by a comma is expected: the hint is a whole sentence, and the
		// next fragment is joined on with a comma as usual.
		EXPECT_TRUE(Details.EndsWith(TEXT(", BP_Hero_GameMode plays as BP_Hero_ThirdPerson | Enhanced Input is not enabled in this project: Edit > Plugins > "
										  "Enhanced Input, then restart the editor., no level is open to set the game mode on")))
			<< Details;
	}
}
