// Config properties of settings classes: read into the class default object when it is made,
// saved to the user layer, and written into the project's default config file, from where a
// new configuration (and a new process) reads them back.
#include "ReflectionFixtureSettings.h"

#include "CoreGlobals.h"
#include "HostOnly/HostEngine.h"
#include "HostOnly/StringConversion.h"
#include "Misc/ConfigCacheIni.h"
#include "Misc/Paths.h"
#include "HAL/FileManager.h"
#include "Testing/ScopedLogCapture.h"
#include "Testing/ScopedTestProject.h"
#include "UObject/Class.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
	const TCHAR* const WindSection = TEXT("/Script/QVReflectionFixtures.FixtureWindSettings");

	// Puts the wind settings' default object back to the C++ defaults around each test.
	class ObjectConfig : public ::testing::Test
	{
	protected:
		void SetUp() override
		{
			Reset();
		}
		void TearDown() override
		{
			Reset();
		}
		static void Reset()
		{
			UFixtureWindSettings* Settings = GetMutableDefault<UFixtureWindSettings>();
			Settings->bEnabled = true;
			Settings->Strength = 40.f;
			Settings->Direction = FVector(0.0, -1.0, 0.0);
			Settings->Group = EFixtureGroup::Hair;
			Settings->Note.Empty();
			Settings->Bones.Empty();
			Settings->NotConfig = 5;
		}
		static void SetCustomValues(UFixtureWindSettings* Settings)
		{
			Settings->bEnabled = false;
			Settings->Strength = 12.5f;
			Settings->Direction = FVector(0.0, 0.0, 1.0);
			Settings->Group = EFixtureGroup::Cloth;
			Settings->Note = TEXT("two words");
			Settings->Bones = {FName(TEXT("hair_01")), FName(TEXT("skirt"))};
			Settings->NotConfig = 99;
		}
	};

	std::string ReadText(const FScopedTestProject& Project, const TCHAR* RelativePath)
	{
		return UE::HostOnly::ToStdString(Project.ReadFile(RelativePath));
	}
}

TEST_F(ObjectConfig, TheDefaultObjectReadsTheProjectConfigWhenItIsMade)
{
	const FScopedTestProject Project(TEXT("ReflectionStartup"));
	ASSERT_TRUE(Project.WriteFile(TEXT("Config/DefaultGame.ini"),
		TEXT("[/Script/QVReflectionFixtures.FixtureStartupSettings]\nLevel=2.5\nWhere=(X=1,Y=2.5,Z=-3)\nGroup=Body\n")));
	Project.ReloadConfig();
	ASSERT_EQ(UFixtureStartupSettings::StaticClass()->GetDefaultObject(false), nullptr) << "this test must make the default object";
	const UFixtureStartupSettings* Settings = GetDefault<UFixtureStartupSettings>();
	EXPECT_FLOAT_EQ(Settings->Level, 2.5f);
	EXPECT_EQ(Settings->Where, FVector(1.0, 2.5, -3.0));
	EXPECT_EQ(Settings->Group, EFixtureGroup::Body);
	EXPECT_EQ(Settings->GetConfigSectionName(), FString(TEXT("/Script/QVReflectionFixtures.FixtureStartupSettings")));
	EXPECT_EQ(Settings->GetDefaultConfigFilename(), Project.GetConfigDir() + TEXT("DefaultGame.ini"));
}

TEST_F(ObjectConfig, DefaultConfigFileGetsTheSectionAndKeepsTheRest)
{
	const FScopedTestProject Project(TEXT("ReflectionDefaultConfig"));
	ASSERT_TRUE(Project.WriteFile(TEXT("Config/DefaultGame.ini"),
		TEXT("; project settings\n[/Script/EngineSettings.GeneralProjectSettings]\nProjectName=Demo\n\n")
		TEXT("[/Script/QVReflectionFixtures.FixtureWindSettings]\nStrength=1.0\nUnrelated=keep\n")));
	Project.ReloadConfig();
	UFixtureWindSettings* Settings = GetMutableDefault<UFixtureWindSettings>();
	SetCustomValues(Settings);
	ASSERT_TRUE(Settings->TryUpdateDefaultConfigFile());

	const std::string Text = ReadText(Project, TEXT("Config/DefaultGame.ini"));
	for (const char* Expected : {"; project settings\n[/Script/EngineSettings.GeneralProjectSettings]\nProjectName=Demo\n",
			 "[/Script/QVReflectionFixtures.FixtureWindSettings]\n", "\nUnrelated=keep\n", "\nbEnabled=False\n", "\nStrength=12.500000\n",
			 "\nDirection=(X=0.000000,Y=0.000000,Z=1.000000)\n", "\nGroup=Cloth\n", "\nNote=two words\n", "\n+Bones=hair_01\n+Bones=skirt\n"})
	{
		EXPECT_NE(Text.find(Expected), std::string::npos) << "missing: " << Expected << "\nin:\n" << Text;
	}
	EXPECT_EQ(Text.find("Strength=1.0\n"), std::string::npos) << Text;
	EXPECT_EQ(Text.find("NotConfig"), std::string::npos) << Text;

	// A configuration read anew from the files gives the values back.
	Project.ReloadConfig();
	Reset();
	Settings->ReloadConfig();
	EXPECT_FALSE(Settings->bEnabled);
	EXPECT_FLOAT_EQ(Settings->Strength, 12.5f);
	EXPECT_EQ(Settings->Direction, FVector(0.0, 0.0, 1.0));
	EXPECT_EQ(Settings->Group, EFixtureGroup::Cloth);
	EXPECT_EQ(Settings->Note, FString(TEXT("two words")));
	ASSERT_EQ(Settings->Bones.Num(), 2);
	EXPECT_EQ(Settings->Bones[1], FName(TEXT("skirt")));
	EXPECT_EQ(Settings->NotConfig, 5);
}

TEST_F(ObjectConfig, AFailedWriteReturnsFalseAndWarns)
{
	const FScopedTestProject Project(TEXT("ReflectionConfigFailure"));
	// A folder where the file should be: no user can write it.
	const FString Blocked = Project.GetPath(TEXT("Config/Blocked.ini"));
	ASSERT_TRUE(IFileManager::Get().MakeDirectory(*Blocked, true));
	UFixtureWindSettings* Settings = GetMutableDefault<UFixtureWindSettings>();
	{
		FScopedLogCapture Log;
		EXPECT_FALSE(Settings->TryUpdateDefaultConfigFile(Blocked));
		EXPECT_EQ(Log.Count(TEXT("LogObj"), ELogVerbosity::Warning), 1);
	}
	{
		FScopedLogCapture Log;
		EXPECT_FALSE(Settings->TryUpdateDefaultConfigFile(Blocked, false));
		EXPECT_EQ(Log.Count(TEXT("LogObj"), ELogVerbosity::Warning), 0);
	}
}

TEST_F(ObjectConfig, SaveConfigWritesTheUserLayerAndBadValuesAreIgnored)
{
	const FScopedTestProject Project(TEXT("ReflectionSaveConfig"));
	UFixtureWindSettings* Settings = GetMutableDefault<UFixtureWindSettings>();
	Settings->Strength = 77.f;
	Settings->SaveConfig();
	Project.ReloadConfig();
	Reset();
	Settings->ReloadConfig();
	EXPECT_FLOAT_EQ(Settings->Strength, 77.f);

	// A value that does not parse leaves the property as it was; the other keys still load.
	ASSERT_TRUE(Project.WriteFile(TEXT("Config/DefaultGame.ini"), TEXT("[/Script/QVReflectionFixtures.FixtureWindSettings]\nStrength=strong\nGroup=Body\n")));
	IFileManager::Get().DeleteDirectory(*Project.GetPath(TEXT("Saved/Config")), false, true);
	Project.ReloadConfig();
	Reset();
	FScopedLogCapture Log;
	Settings->ReloadConfig();
	EXPECT_FLOAT_EQ(Settings->Strength, 40.f);
	EXPECT_EQ(Settings->Group, EFixtureGroup::Body);
	EXPECT_EQ(Log.Count(TEXT("LogObj"), ELogVerbosity::Warning), 1);
}

TEST_F(ObjectConfig, ANewProcessReadsWhatWasWritten)
{
	const FScopedTestProject Project(TEXT("ReflectionFreshProcess"));
	UFixtureWindSettings* Settings = GetMutableDefault<UFixtureWindSettings>();
	Settings->Strength = 33.25f;
	Settings->Group = EFixtureGroup::Body;
	Settings->Direction = FVector(0.5, 0.5, 0.0);
	ASSERT_TRUE(Settings->TryUpdateDefaultConfigFile());

	// This test binary, run again for the one test below, in the same project folder.
	char Self[PATH_MAX] = {};
	const ssize_t Length = readlink("/proc/self/exe", Self, sizeof(Self) - 1);
	ASSERT_GT(Length, 0);
	const std::string Command = "QV_REFLECTION_CHILD=1 QV_PROJECT_DIR='" + UE::HostOnly::ToStdString(Project.GetDir()) + "' '" + std::string(Self, size_t(Length))
		+ "' --gtest_filter=ObjectConfigChild.ReadsTheDefaultConfig > /dev/null 2>&1";
	const int Status = std::system(Command.c_str());
	ASSERT_TRUE(WIFEXITED(Status));
	EXPECT_EQ(WEXITSTATUS(Status), 0) << "the new process did not read the values back";
}

// Run only by the test above, in a process of its own.
TEST(ObjectConfigChild, ReadsTheDefaultConfig)
{
	if (!std::getenv("QV_REFLECTION_CHILD"))
	{
		GTEST_SKIP() << "runs in the process ObjectConfig.ANewProcessReadsWhatWasWritten starts";
	}
	UE::Host::ReloadConfig();
	ASSERT_NE(GConfig, nullptr);
	ASSERT_EQ(UFixtureWindSettings::StaticClass()->GetDefaultObject(false), nullptr);
	const UFixtureWindSettings* Settings = GetDefault<UFixtureWindSettings>();
	EXPECT_FLOAT_EQ(Settings->Strength, 33.25f);
	EXPECT_EQ(Settings->Group, EFixtureGroup::Body);
	EXPECT_EQ(Settings->Direction, FVector(0.5, 0.5, 0.0));
	EXPECT_TRUE(Settings->bEnabled);
}

TEST(DeveloperSettings, ContainerCategoryAndSectionNames)
{
	const UFixtureWindSettings* Wind = GetDefault<UFixtureWindSettings>();
	EXPECT_EQ(Wind->GetContainerName(), FName(TEXT("Project")));
	EXPECT_EQ(Wind->GetCategoryName(), FName(TEXT("Plugins")));
	EXPECT_EQ(Wind->GetSectionName(), FName(TEXT("FixtureWindSettings")));
	EXPECT_EQ(Wind->GetSectionText().ToString(), FString(TEXT("Fixture Wind")));
	EXPECT_EQ(Wind->GetSectionDescription().ToString(), FString(TEXT("Settings the reflection tests load and save.\nThey live in the Game config.")));
	// Without a category of its own, the config name is the category.
	const UDeveloperSettings* Base = GetDefault<UDeveloperSettings>();
	EXPECT_EQ(Base->GetCategoryName(), FName(TEXT("Engine")));
	EXPECT_EQ(Base->GetSectionName(), FName(TEXT("DeveloperSettings")));
}
