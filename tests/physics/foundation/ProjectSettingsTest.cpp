// The two project settings: defaults, the reset buttons, and what a new process reads back from the project's
// DefaultGame.ini.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "HostOnly/HostEngine.h"
#include "QuivaraJiggleSettings.h"
#include "QuivaraWindSettings.h"

namespace
{
	namespace fs = std::filesystem;

	std::string ReadText(const fs::path& Path)
	{
		std::ifstream In(Path);
		std::stringstream S;
		S << In.rdbuf();
		return S.str();
	}

	// A project folder of its own, made current for the config cache for the test's lifetime.
	class QVProjectSettingsFile : public ::testing::Test
	{
	protected:
		void SetUp() override
		{
			Project = fs::temp_directory_path() / ("qv-settings-" + std::to_string(::getpid()));
			fs::remove_all(Project);
			fs::create_directories(Project / "Config");
			UE::Host::SetProjectDir(FString(UTF8_TO_TCHAR(Project.string().c_str())));
			UE::Host::ReloadConfig();
		}

		void TearDown() override
		{
			GetMutableDefault<UQuivaraWindSettings>()->SetValues(UQuivaraWindSettings::FValues());
			GetMutableDefault<UQuivaraJiggleSettings>()->SetValues(UQuivaraJiggleSettings::FValues());
			UE::Host::SetProjectDir(FString());
			UE::Host::ReloadConfig();
			fs::remove_all(Project);
		}

		// Runs this test program again on the project folder; the child checks what its settings objects loaded.
		int RunChild(const std::string& ExpectWind, const std::string& ExpectJiggle) const
		{
			const std::string Command = "QV_PROJECT_DIR='" + Project.string() + "' QV_EXPECT_WIND='" + ExpectWind + "' QV_EXPECT_JIGGLE='" +
				ExpectJiggle + "' '" + fs::read_symlink("/proc/self/exe").string() +
				"' --gtest_also_run_disabled_tests --gtest_filter=QVProjectSettingsChild.DISABLED_LoadsWhatTheParentSaved > '" +
				(Project / "child.log").string() + "' 2>&1";
			const int Status = std::system(Command.c_str());
			// A filter that matched nothing would also exit 0.
			return Status == 0 && ReadText(Project / "child.log").find("[  PASSED  ] 1 test") != std::string::npos ? 0 : 1;
		}

		fs::path Project;
	};
}

TEST_F(QVProjectSettingsFile, ResetToDefaultsSavesTheDefaultsAndANewProcessReadsThemBack)
{
	UQuivaraWindSettings* Wind = GetMutableDefault<UQuivaraWindSettings>();
	UQuivaraJiggleSettings* Jiggle = GetMutableDefault<UQuivaraJiggleSettings>();

	// The user turned the wind off, made it calm and pointed it elsewhere; saved values reach a new process.
	UQuivaraWindSettings::FValues Custom;
	Custom.bEnabled = false;
	Custom.Strength = 0.0f;
	Custom.Direction = FVector(1.0, 0.5, 0.0);
	Custom.Gustiness = 0.25f;
	Custom.GustSpeed = 2.0f;
	Wind->SetValues(Custom);
	ASSERT_TRUE(Wind->TryUpdateDefaultConfigFile());
	Jiggle->SetValues({false, 1.5f});
	ASSERT_TRUE(Jiggle->TryUpdateDefaultConfigFile());
	EXPECT_EQ(RunChild("0,0,1,0.5,0,0.25,2", "0,1.5"), 0) << ReadText(Project / "child.log");

	Wind->ResetToDefaults();
	const UQuivaraWindSettings::FValues Reset = UQuivaraWindSettings::GetValues();
	EXPECT_TRUE(Reset.bEnabled);
	EXPECT_EQ(Reset.Strength, 40.0f);
	EXPECT_EQ(Reset.Direction, FVector(0.0, -1.0, 0.0));
	EXPECT_EQ(Reset.Gustiness, 0.6f);
	EXPECT_EQ(Reset.GustSpeed, 0.5f);

	const std::string Ini = ReadText(Project / "Config" / "DefaultGame.ini");
	const size_t Section = Ini.find("[/Script/QuivaraPhysics.QuivaraWindSettings]");
	ASSERT_NE(Section, std::string::npos) << Ini;
	for (const char* Line : {"bEnabled=True", "Strength=40.000000", "Direction=(X=0.000000,Y=-1.000000,Z=0.000000)", "Gustiness=0.600000",
			 "GustSpeed=0.500000"})
	{
		EXPECT_NE(Ini.find(std::string(Line), Section), std::string::npos) << Line << "\n" << Ini;
	}
	// The jiggle section is left as the user saved it.
	EXPECT_NE(Ini.find("[/Script/QuivaraPhysics.QuivaraJiggleSettings]"), std::string::npos) << Ini;
	EXPECT_EQ(RunChild("1,40,0,-1,0,0.6,0.5", "0,1.5"), 0) << ReadText(Project / "child.log");

	Jiggle->ResetToDefaults();
	EXPECT_EQ(RunChild("1,40,0,-1,0,0.6,0.5", "1,1"), 0) << ReadText(Project / "child.log");
}

TEST_F(QVProjectSettingsFile, AProjectWithoutSavedValuesGetsThePluginDefaults)
{
	EXPECT_EQ(RunChild("1,40,0,-1,0,0.6,0.5", "1,1"), 0) << ReadText(Project / "child.log");
}

TEST(QVProjectSettings, TheResetValuesAreTheReflectedDefaults)
{
	// A new object holds the properties' own defaults, whatever the project's config says: the reset buttons (FValues)
	// must put back exactly those.
	const UQuivaraWindSettings* Wind = NewObject<UQuivaraWindSettings>();
	const UQuivaraWindSettings::FValues WindReset;
	EXPECT_EQ(Wind->bEnabled, WindReset.bEnabled);
	EXPECT_EQ(Wind->Strength, WindReset.Strength);
	EXPECT_EQ(Wind->Direction, WindReset.Direction);
	EXPECT_EQ(Wind->Gustiness, WindReset.Gustiness);
	EXPECT_EQ(Wind->GustSpeed, WindReset.GustSpeed);
	const UQuivaraJiggleSettings* Jiggle = NewObject<UQuivaraJiggleSettings>();
	const UQuivaraJiggleSettings::FValues JiggleReset;
	EXPECT_EQ(Jiggle->bEnabled, JiggleReset.bEnabled);
	EXPECT_EQ(Jiggle->Amount, JiggleReset.Amount);
}

TEST(QVProjectSettings, BothAreListedUnderPlugins)
{
	EXPECT_EQ(GetDefault<UQuivaraWindSettings>()->GetCategoryName(), FName(TEXT("Plugins")));
	EXPECT_EQ(GetDefault<UQuivaraJiggleSettings>()->GetCategoryName(), FName(TEXT("Plugins")));
	EXPECT_EQ(GetDefault<UQuivaraWindSettings>()->GetContainerName(), FName(TEXT("Project")));
	EXPECT_EQ(UQuivaraWindSettings::StaticClass()->GetMetaData(TEXT("DisplayName")), FString(TEXT("Quivara Scene Wind")));
	EXPECT_EQ(UQuivaraJiggleSettings::StaticClass()->GetMetaData(TEXT("DisplayName")), FString(TEXT("Quivara Body Jiggle")));
}

// Run only as the child of the tests above (its expectations come from the environment).
TEST(QVProjectSettingsChild, DISABLED_LoadsWhatTheParentSaved)
{
	const char* ExpectWind = std::getenv("QV_EXPECT_WIND");
	const char* ExpectJiggle = std::getenv("QV_EXPECT_JIGGLE");
	ASSERT_TRUE(ExpectWind && ExpectJiggle);
	double W[7] = {};
	ASSERT_EQ(std::sscanf(ExpectWind, "%lf,%lf,%lf,%lf,%lf,%lf,%lf", &W[0], &W[1], &W[2], &W[3], &W[4], &W[5], &W[6]), 7);
	double J[2] = {};
	ASSERT_EQ(std::sscanf(ExpectJiggle, "%lf,%lf", &J[0], &J[1]), 2);

	const UQuivaraWindSettings* Wind = GetDefault<UQuivaraWindSettings>();
	EXPECT_EQ(Wind->bEnabled, W[0] != 0.0);
	EXPECT_FLOAT_EQ(Wind->Strength, float(W[1]));
	EXPECT_DOUBLE_EQ(Wind->Direction.X, W[2]);
	EXPECT_DOUBLE_EQ(Wind->Direction.Y, W[3]);
	EXPECT_DOUBLE_EQ(Wind->Direction.Z, W[4]);
	EXPECT_FLOAT_EQ(Wind->Gustiness, float(W[5]));
	EXPECT_FLOAT_EQ(Wind->GustSpeed, float(W[6]));
	const UQuivaraJiggleSettings* Jiggle = GetDefault<UQuivaraJiggleSettings>();
	EXPECT_EQ(Jiggle->bEnabled, J[0] != 0.0);
	EXPECT_FLOAT_EQ(Jiggle->Amount, float(J[1]));
}
