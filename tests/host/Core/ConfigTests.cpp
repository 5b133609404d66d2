// Configuration files: the ini syntax with its +, ., -, ! prefixes, exact round trips of awkward
// values, the Default + saved layering of a branch, and section updates that keep the rest.
#include "CoreMinimal.h"
#include "CoreGlobals.h"
#include "Misc/ConfigCacheIni.h"
#include "Misc/FileHelper.h"
#include "Misc/Paths.h"
#include "Testing/ScopedTestProject.h"

#include <gtest/gtest.h>

namespace
{
	FString Join(const TArray<FString>& Values)
	{
		return FString::Join(Values, TEXT("|"));
	}

	FString ArrayOf(const FConfigFile& File, const TCHAR* Section, const TCHAR* Key)
	{
		TArray<FString> Values;
		File.GetArray(Section, Key, Values);
		return Join(Values);
	}
}

TEST(Config, SyntaxBuildsTheExpectedValues)
{
	const FString Text = TEXT(
		"Orphan=before any section\n"
		"[/Script/QuivaraPhysics.QuivaraWindSettings]\n"
		"; a comment\n"
		"# another comment\n"
		"  Strength = 40.000000  \n"
		"bEnabled=True\r\n"
		"Plain=first\n"
		"Plain=second\n"
		"+Arr=a\n"
		"+Arr=A\n"
		"+Arr=b\n"
		".Dup=x\n"
		".Dup=x\n"
		"+Gone=1\n"
		"+Gone=2\n"
		"-Gone=1\n"
		"+Cleared=1\n"
		"!Cleared=ClearArray\n"
		"Quoted=\"  padded \\\"q\\\" \\\\ \\n end\"\n"
		"Unterminated=\"open\n"
		"Empty=\n"
		"NoEquals\n"
		"Inline=value ; not a comment\n"
		"[Other]\n"
		"Key=1\n"
		"[/script/quivaraphysics.quivarawindsettings]\n"
		"Later=appended to the first section\n");
	FConfigFile File;
	File.CombineFromBuffer(Text, TEXT("test"));
	const TCHAR* Section = TEXT("/Script/QuivaraPhysics.QuivaraWindSettings");

	struct FCase
	{
		const TCHAR* Key;
		const TCHAR* Expected;
	};
	const FCase Cases[] = {
		{ TEXT("Strength"), TEXT("40.000000") },
		{ TEXT("STRENGTH"), TEXT("40.000000") },
		{ TEXT("bEnabled"), TEXT("True") },
		{ TEXT("Plain"), TEXT("second") },
		{ TEXT("Arr"), TEXT("a|b") },
		{ TEXT("Dup"), TEXT("x|x") },
		{ TEXT("Gone"), TEXT("2") },
		{ TEXT("Cleared"), TEXT("") },
		{ TEXT("Quoted"), TEXT("  padded \"q\" \\ \n end") },
		{ TEXT("Unterminated"), TEXT("\"open") },
		{ TEXT("Empty"), TEXT("") },
		{ TEXT("NoEquals"), TEXT("") },
		{ TEXT("Inline"), TEXT("value ; not a comment") },
		{ TEXT("Later"), TEXT("appended to the first section") },
		{ TEXT("Orphan"), TEXT("") },
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(TCHAR_TO_UTF8(Case.Key));
		EXPECT_EQ(ArrayOf(File, Section, Case.Key).Equals(Case.Expected, ESearchCase::CaseSensitive), true) << TCHAR_TO_UTF8(*ArrayOf(File, Section, Case.Key));
	}
	EXPECT_TRUE(File.Find(TEXT("/Script/QuivaraPhysics.QuivaraWindSettings"))->Contains(FName(TEXT("Empty"))));
	EXPECT_EQ(File.Num(), 2);

	bool bEnabled = false;
	float Strength = 0.0f;
	EXPECT_TRUE(File.GetBool(Section, TEXT("bEnabled"), bEnabled));
	EXPECT_TRUE(bEnabled);
	EXPECT_TRUE(File.GetFloat(Section, TEXT("Strength"), Strength));
	EXPECT_FLOAT_EQ(Strength, 40.0f);
	FString Missing = TEXT("untouched");
	EXPECT_FALSE(File.GetString(Section, TEXT("Nope"), Missing));
	EXPECT_EQ(Missing, TEXT("untouched"));
}

TEST(Config, BoolsReadAsTheEngineParsesThem)
{
	const struct
	{
		const TCHAR* Text;
		bool bExpected;
	} Cases[] = {
		{ TEXT("True"), true }, { TEXT("true"), true }, { TEXT("YES"), true }, { TEXT("on"), true }, { TEXT("1"), true }, { TEXT("7"), true },
		{ TEXT("False"), false }, { TEXT("no"), false }, { TEXT("off"), false }, { TEXT("0"), false }, { TEXT("garbage"), false }, { TEXT(""), false },
	};
	for (const auto& Case : Cases)
	{
		FConfigFile File;
		File.SetString(TEXT("S"), TEXT("B"), Case.Text);
		bool bValue = !Case.bExpected;
		EXPECT_TRUE(File.GetBool(TEXT("S"), TEXT("B"), bValue));
		EXPECT_EQ(bValue, Case.bExpected) << TCHAR_TO_UTF8(Case.Text);
	}
}

TEST(Config, WriteThenReadGivesBackEveryValue)
{
	FScopedTestProject Project;
	FConfigFile File;
	const TCHAR* Section = TEXT("/Script/Module.Class");
	const TCHAR* Awkward[] = {
		TEXT("  leading blanks"),
		TEXT("trailing blanks  "),
		TEXT("\"quoted\""),
		TEXT("back\\slash"),
		TEXT("two\nlines"),
		TEXT("semi;colon # hash"),
		TEXT("key=value inside"),
		TEXT("caf\u00E9 \u6F22\u5B57"),
		TEXT(""),
	};
	for (int32 Index = 0; Index < (int32)UE_ARRAY_COUNT(Awkward); ++Index)
	{
		File.SetString(Section, *FString::Printf(TEXT("Value%d"), Index), Awkward[Index]);
	}
	File.SetArray(Section, TEXT("Repeats"), { TEXT("x"), TEXT("X"), TEXT("x") });
	File.SetArray(Section, TEXT("Unique"), { TEXT("a"), TEXT("b") });
	File.SetFloat(Section, TEXT("Float"), 40.0f);
	File.SetBool(Section, TEXT("Bool"), false);
	File.FindOrAddSection(TEXT("EmptySection"));
	EXPECT_TRUE(File.Dirty);

	const FString Path = Project.GetPath(TEXT("Config/RoundTrip.ini"));
	ASSERT_TRUE(File.Write(Path));
	EXPECT_FALSE(File.Dirty);
	FConfigFile Read;
	Read.Read(Path);
	ASSERT_EQ(Read.Num(), 2);
	EXPECT_TRUE(*Read.Find(Section) == *File.Find(Section));
	EXPECT_TRUE(Read.Contains(TEXT("EmptySection")));

	const FString Text = Project.ReadFile(TEXT("Config/RoundTrip.ini"));
	EXPECT_TRUE(Text.Contains(TEXT("Float=40.000000\n")));
	EXPECT_TRUE(Text.Contains(TEXT("Bool=False\n")));
	EXPECT_TRUE(Text.Contains(TEXT("+Unique=a\n+Unique=b\n")));
	EXPECT_TRUE(Text.Contains(TEXT("Value0=\"  leading blanks\"\n")));
}

TEST(Config, GameBranchLayersTheSavedFileOnTheDefaults)
{
	FScopedTestProject Project;
	const TCHAR* Section = TEXT("/Script/QuivaraPhysics.QuivaraWindSettings");
	ASSERT_TRUE(Project.WriteFile(TEXT("Config/DefaultGame.ini"),
		TEXT("[/Script/QuivaraPhysics.QuivaraWindSettings]\nStrength=40.000000\nGustiness=0.600000\n+Tags=a\n+Tags=b\n")));
	ASSERT_TRUE(Project.WriteFile(TEXT("Saved/Config/LinuxEditor/Game.ini"), TEXT("[/Script/QuivaraPhysics.QuivaraWindSettings]\nStrength=10.000000\n")));
	Project.ReloadConfig();

	EXPECT_EQ(GGameIni, Project.GetPath(TEXT("Saved/Config/LinuxEditor/Game.ini")));
	EXPECT_EQ(GEditorPerProjectIni, Project.GetPath(TEXT("Saved/Config/LinuxEditor/EditorPerProjectUserSettings.ini")));
	EXPECT_EQ(GConfig->GetStr(Section, TEXT("Strength"), GGameIni), TEXT("10.000000"));
	EXPECT_EQ(GConfig->GetStr(Section, TEXT("Gustiness"), TEXT("Game")), TEXT("0.600000"));

	// Flushing writes only what differs from the defaults.
	GConfig->SetFloat(Section, TEXT("Strength"), 40.0f, GGameIni);
	GConfig->SetString(Section, TEXT("Added"), TEXT(" kept as typed"), GGameIni);
	GConfig->RemoveKey(Section, TEXT("Gustiness"), GGameIni);
	GConfig->SetArray(Section, TEXT("Tags"), { TEXT("b") }, GGameIni);
	GConfig->Flush(false, GGameIni);
	const FString Saved = Project.ReadFile(TEXT("Saved/Config/LinuxEditor/Game.ini"));
	EXPECT_FALSE(Saved.Contains(TEXT("Strength")));
	EXPECT_TRUE(Saved.Contains(TEXT("Added=\" kept as typed\"")));
	EXPECT_TRUE(Saved.Contains(TEXT("!Gustiness=ClearArray")));
	EXPECT_TRUE(Saved.Contains(TEXT("!Tags=ClearArray\n.Tags=b")));

	Project.ReloadConfig();
	FString Added;
	EXPECT_TRUE(GConfig->GetString(Section, TEXT("Added"), Added, GGameIni));
	EXPECT_EQ(Added, TEXT(" kept as typed"));
	EXPECT_EQ(GConfig->GetStr(Section, TEXT("Strength"), GGameIni), TEXT("40.000000"));
	FString Gone;
	EXPECT_FALSE(GConfig->GetString(Section, TEXT("Gustiness"), Gone, GGameIni));
	TArray<FString> Tags;
	EXPECT_EQ(GConfig->GetArray(Section, TEXT("Tags"), Tags, GGameIni), 1);

	// A branch with nothing changed creates no saved file.
	GConfig->SetBool(TEXT("QuivaraPhysics.Portal"), TEXT("Retarget"), true, GEditorPerProjectIni);
	GConfig->RemoveKey(TEXT("QuivaraPhysics.Portal"), TEXT("Retarget"), GEditorPerProjectIni);
	GConfig->Flush(false, GEditorPerProjectIni);
	EXPECT_FALSE(FPaths::FileExists(GEditorPerProjectIni));
	GConfig->SetBool(TEXT("QuivaraPhysics.Portal"), TEXT("Retarget"), false, GEditorPerProjectIni);
	GConfig->Flush(false, GEditorPerProjectIni);
	EXPECT_TRUE(Project.ReadFile(TEXT("Saved/Config/LinuxEditor/EditorPerProjectUserSettings.ini")).Contains(TEXT("Retarget=False")));
}

TEST(Config, UpdateSectionsKeepsTheRestOfTheFile)
{
	FScopedTestProject Project;
	const FString Original = TEXT(
		"; project settings\n"
		"[/Script/Engine.Other]\n"
		"+Paths=/Game/A\n"
		"-Paths=/Game/B\n"
		"\n"
		"[/Script/QuivaraPhysics.QuivaraWindSettings]\n"
		"Strength=1.000000\n"
		"Stale=gone\n"
		"\n"
		"; about the last section\n"
		"[Last]\n"
		"Key=1");
	ASSERT_TRUE(Project.WriteFile(TEXT("Config/DefaultGame.ini"), Original));
	FConfigFile Update;
	Update.SetFloat(TEXT("/Script/QuivaraPhysics.QuivaraWindSettings"), TEXT("Strength"), 40.0f);
	Update.SetString(TEXT("/Script/QuivaraPhysics.QuivaraJiggleSettings"), TEXT("Amount"), TEXT("1.000000"));
	ASSERT_TRUE(Update.UpdateSections(*Project.GetPath(TEXT("Config/DefaultGame.ini"))));
	const FString Expected = TEXT(
		"; project settings\n"
		"[/Script/Engine.Other]\n"
		"+Paths=/Game/A\n"
		"-Paths=/Game/B\n"
		"\n"
		"[/Script/QuivaraPhysics.QuivaraWindSettings]\n"
		"Strength=40.000000\n"
		"\n"
		"; about the last section\n"
		"[Last]\n"
		"Key=1\n"
		"\n"
		"[/Script/QuivaraPhysics.QuivaraJiggleSettings]\n"
		"Amount=1.000000\n");
	const FString Written = Project.ReadFile(TEXT("Config/DefaultGame.ini"));
	EXPECT_TRUE(Written.Equals(Expected, ESearchCase::CaseSensitive)) << TCHAR_TO_UTF8(*Written);
}

TEST(Config, CacheLoadsFilesOnDemandAndEmptySectionWritesAtOnce)
{
	FScopedTestProject Project;
	const FString Path = Project.GetPath(TEXT("Config/Custom.ini"));
	EXPECT_EQ(GConfig->Find(Path), nullptr);
	ASSERT_TRUE(Project.WriteFile(TEXT("Config/Custom.ini"), TEXT("[A]\nX=1\n[B]\nY=2\n")));
	FConfigFile* File = GConfig->Find(Path);
	ASSERT_NE(File, nullptr);
	int32 X = 0;
	EXPECT_TRUE(GConfig->GetInt(TEXT("A"), TEXT("X"), X, Path));
	EXPECT_EQ(X, 1);
	TArray<FString> Lines;
	EXPECT_TRUE(GConfig->GetSection(TEXT("B"), Lines, Path));
	EXPECT_EQ(Join(Lines), TEXT("Y=2"));

	GConfig->EmptySection(TEXT("A"), Path);
	EXPECT_EQ(Project.ReadFile(TEXT("Config/Custom.ini")), TEXT("[B]\nY=2\n"));
	GConfig->EmptySection(TEXT("B"), Path);
	EXPECT_FALSE(FPaths::FileExists(Path));
}
