// FPaths: the pure path helpers as the engine cuts paths, and the project folders.
#include "CoreMinimal.h"
#include "HAL/FileManager.h"
#include "Misc/Paths.h"
#include "Testing/ScopedTestProject.h"

#include <gtest/gtest.h>

namespace
{
	std::string Utf8(const FString& Text)
	{
		return std::string(TCHAR_TO_UTF8(*Text));
	}
}

TEST(Paths, FileNamePartsAreCutAtTheLastSeparatorAndDot)
{
	struct FCase
	{
		const TCHAR* Path;
		const char* Clean;
		const char* Base;
		const char* Dir;
		const char* Extension;
		const char* Changed;
		const char* Set;
	};
	const FCase Cases[] = {
		{ TEXT("/a/b/c.txt"), "c.txt", "c", "/a/b", "txt", "/a/b/c.json", "/a/b/c.json" },
		{ TEXT("a\\b\\c.tar.gz"), "c.tar.gz", "c.tar", "a\\b", "gz", "a\\b\\c.tar.json", "a\\b\\c.tar.json" },
		{ TEXT("/dir.d/file"), "file", "file", "/dir.d", "", "/dir.d/file", "/dir.d/file.json" },
		{ TEXT("file"), "file", "file", "", "", "file", "file.json" },
		{ TEXT(".ini"), ".ini", "", "", "ini", ".json", ".json" },
		{ TEXT("/a/b/"), "", "", "/a/b", "", "/a/b/", "/a/b/.json" },
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Utf8(Case.Path));
		EXPECT_EQ(Utf8(FPaths::GetCleanFilename(Case.Path)), Case.Clean);
		EXPECT_EQ(Utf8(FPaths::GetBaseFilename(Case.Path)), Case.Base);
		EXPECT_EQ(Utf8(FPaths::GetPath(Case.Path)), Case.Dir);
		EXPECT_EQ(Utf8(FPaths::GetExtension(Case.Path)), Case.Extension);
		EXPECT_EQ(Utf8(FPaths::ChangeExtension(Case.Path, TEXT("json"))), Case.Changed);
		EXPECT_EQ(Utf8(FPaths::SetExtension(Case.Path, TEXT(".json"))), Case.Set);
	}
	EXPECT_EQ(Utf8(FPaths::GetExtension(TEXT("a/b.txt"), true)), ".txt");
	EXPECT_EQ(Utf8(FPaths::GetBaseFilename(TEXT("/a/b.c/d.e"), false)), "/a/b.c/d");
	EXPECT_EQ(Utf8(FPaths::GetBaseFilename(TEXT("/a/b.c/d"), false)), "/a/b.c/d");
	EXPECT_EQ(Utf8(FPaths::ChangeExtension(TEXT("a.txt"), TEXT(""))), "a");
	EXPECT_EQ(Utf8(FPaths::GetPathLeaf(TEXT("/a/b/"))), "b");
}

TEST(Paths, CombineNormalizeAndCollapse)
{
	EXPECT_EQ(Utf8(FPaths::Combine(TEXT("a"), TEXT("b"), TEXT("c.txt"))), "a/b/c.txt");
	EXPECT_EQ(Utf8(FPaths::Combine(FString(TEXT("a/")), TEXT("b"))), "a/b");
	EXPECT_EQ(Utf8(FPaths::Combine(TEXT("a"), FString(TEXT("/b")))), "a/b");
	EXPECT_EQ(Utf8(FPaths::Combine(TEXT("a/"), TEXT("/b"))), "a//b");
	EXPECT_EQ(Utf8(FPaths::Combine(TEXT(""), TEXT("b"))), "b");

	struct FCase
	{
		const TCHAR* Path;
		bool bCollapses;
		const char* Collapsed;
	};
	const FCase Cases[] = {
		{ TEXT("/a/b/../c"), true, "/a/c" },
		{ TEXT("/a/./b/"), true, "/a/b/" },
		{ TEXT("a/b/../../c"), true, "c" },
		{ TEXT("../a/b/.."), true, "../a" },
		{ TEXT("/.."), false, "/.." },
		{ TEXT("/a/../.."), false, "/a/../.." },
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Utf8(Case.Path));
		FString Path = Case.Path;
		EXPECT_EQ(FPaths::CollapseRelativeDirectories(Path), Case.bCollapses);
		EXPECT_EQ(Utf8(Path), Case.Collapsed);
	}

	FString Dir = TEXT("a\\b\\");
	FPaths::NormalizeDirectoryName(Dir);
	EXPECT_EQ(Utf8(Dir), "a/b");
	FString Root = TEXT("/");
	FPaths::NormalizeDirectoryName(Root);
	EXPECT_EQ(Utf8(Root), "/");

	EXPECT_TRUE(FPaths::IsRelative(TEXT("a/b")));
	EXPECT_TRUE(FPaths::IsRelative(TEXT("")));
	EXPECT_FALSE(FPaths::IsRelative(TEXT("/a")));
	EXPECT_FALSE(FPaths::IsRelative(TEXT("C:/a")));
	EXPECT_EQ(Utf8(FPaths::ConvertRelativePathToFull(TEXT("/base/dir"), TEXT("../x/./y"))), "/base/x/y");

	FString Relative = TEXT("/p/Content/Meshes/A.uasset");
	EXPECT_TRUE(FPaths::MakePathRelativeTo(Relative, TEXT("/p/Config/")));
	EXPECT_EQ(Utf8(Relative), "../Content/Meshes/A.uasset");
}

TEST(Paths, ProjectFoldersAndExistence)
{
	FScopedTestProject Project;
	EXPECT_EQ(FPaths::ProjectDir(), Project.GetDir());
	EXPECT_EQ(FPaths::ProjectConfigDir(), Project.GetDir() + TEXT("Config/"));
	EXPECT_EQ(FPaths::ProjectContentDir(), Project.GetDir() + TEXT("Content/"));
	EXPECT_EQ(FPaths::ProjectSavedDir(), Project.GetDir() + TEXT("Saved/"));
	EXPECT_EQ(FPaths::ProjectPluginsDir(), Project.GetDir() + TEXT("Plugins/"));
	EXPECT_TRUE(FPaths::EngineDir().EndsWith(TEXT("/host/")));

	// A directory is not a file.
	EXPECT_TRUE(FPaths::DirectoryExists(FPaths::ProjectConfigDir()));
	EXPECT_FALSE(FPaths::FileExists(FPaths::ProjectConfigDir()));
	EXPECT_FALSE(FPaths::FileExists(FPaths::ProjectConfigDir().LeftChop(1)));
	ASSERT_TRUE(Project.WriteFile(TEXT("Config/A.ini"), TEXT("[A]\n")));
	EXPECT_TRUE(FPaths::FileExists(Project.GetPath(TEXT("Config/A.ini"))));
	EXPECT_FALSE(FPaths::DirectoryExists(Project.GetPath(TEXT("Config/A.ini"))));
	EXPECT_FALSE(FPaths::FileExists(TEXT("")));
}
