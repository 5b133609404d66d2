// Whole-file text and bytes: decoding by byte-order mark, the encodings written, failures that
// leave the caller's data alone, and the file manager's listing and existence rules.
#include "CoreMinimal.h"
#include "HAL/FileManager.h"
#include "Misc/FileHelper.h"
#include "Misc/Paths.h"
#include "Testing/ScopedTestProject.h"

#include <gtest/gtest.h>
#include <vector>

namespace
{
	bool WriteBytes(const FString& Path, const std::vector<uint8>& Bytes)
	{
		return FFileHelper::SaveArrayToFile(TArrayView<const uint8>(Bytes.data(), (int32)Bytes.size()), *Path);
	}

	std::vector<uint8> ReadBytes(const FString& Path)
	{
		TArray<uint8> Bytes;
		FFileHelper::LoadFileToArray(Bytes, *Path);
		return std::vector<uint8>(Bytes.GetData(), Bytes.GetData() + Bytes.Num());
	}
}

TEST(FileHelper, LoadFileToStringDecodesByByteOrderMark)
{
	FScopedTestProject Project;
	struct FCase
	{
		const char* Name;
		std::vector<uint8> Bytes;
		FString Expected;
	};
	const FCase Cases[] = {
		{ "utf16le", { 0xFF, 0xFE, 'A', 0x00, 0xE9, 0x00 }, FString(TEXT("A\u00E9")) },
		{ "utf16be", { 0xFE, 0xFF, 0x00, 'A', 0x6F, 0x22 }, FString(TEXT("A\u6F22")) },
		{ "utf16 odd trailing byte", { 0xFF, 0xFE, 'A', 0x00, 'B' }, FString(TEXT("A")) },
		{ "utf8 bom", { 0xEF, 0xBB, 0xBF, 'x', 0xC3, 0xA9 }, FString(TEXT("x\u00E9")) },
		{ "utf8 plain", { 'x', 0xC3, 0xA9, 0xF0, 0x9F, 0x98, 0x80 }, FString(TEXT("x\u00E9\U0001F600")) },
		{ "bad bytes", { 'a', 0xFF, 'b', 0xC3, 'c', 0xE2, 0x82 }, FString(TEXT("a?b?c??")) },
		{ "empty", {}, FString() },
		{ "bom only", { 0xEF, 0xBB, 0xBF }, FString() },
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		const FString Path = Project.GetPath(TEXT("Content/text.bin"));
		ASSERT_TRUE(WriteBytes(Path, Case.Bytes));
		FString Result = TEXT("old contents");
		EXPECT_TRUE(FFileHelper::LoadFileToString(Result, *Path));
		EXPECT_TRUE(Result.Equals(Case.Expected, ESearchCase::CaseSensitive)) << TCHAR_TO_UTF8(*Result);
	}

	// Only a file that cannot be read fails, and then the caller's string is left alone.
	FString Untouched = TEXT("kept");
	EXPECT_FALSE(FFileHelper::LoadFileToString(Untouched, *Project.GetPath(TEXT("Content/missing.json"))));
	EXPECT_FALSE(FFileHelper::LoadFileToString(Untouched, *Project.GetContentDir()));
	EXPECT_EQ(Untouched, TEXT("kept"));
	TArray<uint8> Bytes;
	EXPECT_FALSE(FFileHelper::LoadFileToArray(Bytes, *Project.GetContentDir()));
}

TEST(FileHelper, SaveStringToFileWritesTheChosenEncoding)
{
	FScopedTestProject Project;
	using EEncoding = FFileHelper::EEncodingOptions;
	struct FCase
	{
		const char* Name;
		FString Text;
		EEncoding Encoding;
		std::vector<uint8> Bytes;
		FString ReadBack;
	};
	const FCase Cases[] = {
		{ "auto ascii", FString(TEXT("ab")), EEncoding::AutoDetect, { 'a', 'b' }, FString(TEXT("ab")) },
		{ "auto unicode", FString(TEXT("a\u00E9")), EEncoding::AutoDetect, { 0xFF, 0xFE, 'a', 0x00, 0xE9, 0x00 }, FString(TEXT("a\u00E9")) },
		{ "utf8", FString(TEXT("\u00E9")), EEncoding::ForceUTF8, { 0xEF, 0xBB, 0xBF, 0xC3, 0xA9 }, FString(TEXT("\u00E9")) },
		{ "utf8 no bom", FString(TEXT("\u00E9")), EEncoding::ForceUTF8WithoutBOM, { 0xC3, 0xA9 }, FString(TEXT("\u00E9")) },
		{ "ansi", FString(TEXT("a\u00E9\U0001F600")), EEncoding::ForceAnsi, { 'a', '?', '?' }, FString(TEXT("a??")) },
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		const FString Path = Project.GetPath(TEXT("Saved/Deep/Folder/out.txt"));
		ASSERT_TRUE(FFileHelper::SaveStringToFile(FStringView(*Case.Text, Case.Text.Len()), *Path, Case.Encoding));
		EXPECT_EQ(ReadBytes(Path), Case.Bytes);
		FString Read;
		ASSERT_TRUE(FFileHelper::LoadFileToString(Read, *Path));
		EXPECT_TRUE(Read.Equals(Case.ReadBack, ESearchCase::CaseSensitive));
	}

	const FString Path = Project.GetPath(TEXT("Saved/flags.txt"));
	ASSERT_TRUE(FFileHelper::SaveStringToFile(TEXT("one\n"), *Path));
	EXPECT_FALSE(FFileHelper::SaveStringToFile(TEXT("two\n"), *Path, EEncoding::AutoDetect, &IFileManager::Get(), FILEWRITE_NoReplaceExisting));
	ASSERT_TRUE(FFileHelper::SaveStringToFile(TEXT("\n\nthree\r\n"), *Path, EEncoding::AutoDetect, &IFileManager::Get(), FILEWRITE_Append));
	TArray<FString> Lines;
	ASSERT_TRUE(FFileHelper::LoadFileToStringArray(Lines, *Path));
	EXPECT_EQ(FString::Join(Lines, TEXT("|")), TEXT("one|three"));
	EXPECT_FALSE(FFileHelper::SaveStringToFile(TEXT("x"), *Project.GetSavedDir()));
}

TEST(FileManager, ListsSortedAndTellsFilesFromFolders)
{
	FScopedTestProject Project;
	IFileManager& Files = IFileManager::Get();
	for (const TCHAR* Relative : { TEXT("Content/b.uasset"), TEXT("Content/A.uasset"), TEXT("Content/notes.txt"), TEXT("Content/Sub/c.uasset") })
	{
		ASSERT_TRUE(Project.WriteFile(Relative, TEXT("x")));
	}
	TArray<FString> Found;
	Files.FindFiles(Found, *Project.GetPath(TEXT("Content/*.UASSET")), true, false);
	EXPECT_EQ(FString::Join(Found, TEXT("|")), TEXT("A.uasset|b.uasset"));
	Found.Reset();
	Files.FindFiles(Found, *Project.GetContentDir(), TEXT("txt"));
	EXPECT_EQ(FString::Join(Found, TEXT("|")), TEXT("notes.txt"));
	Found.Reset();
	Files.FindFiles(Found, *Project.GetPath(TEXT("Content/*")), false, true);
	EXPECT_EQ(FString::Join(Found, TEXT("|")), TEXT("Sub"));
	Files.FindFilesRecursive(Found, *Project.GetPath(TEXT("Content")), TEXT("*.uasset"), true, false);
	ASSERT_EQ(Found.Num(), 3);
	EXPECT_EQ(Found[2], Project.GetPath(TEXT("Content/Sub/c.uasset")));

	EXPECT_EQ(Files.FileSize(*Project.GetPath(TEXT("Content/notes.txt"))), 1);
	EXPECT_EQ(Files.FileSize(*Project.GetContentDir()), -1);
	EXPECT_FALSE(Files.FileExists(*Project.GetContentDir()));
	EXPECT_TRUE(Files.DirectoryExists(*Project.GetContentDir()));
	EXPECT_FALSE(Files.MakeDirectory(*Project.GetPath(TEXT("Content/x/y")), false));
	EXPECT_TRUE(Files.MakeDirectory(*Project.GetPath(TEXT("Content/x/y")), true));
	EXPECT_TRUE(Files.Move(*Project.GetPath(TEXT("Saved/moved/notes.txt")), *Project.GetPath(TEXT("Content/notes.txt"))));
	EXPECT_EQ(Files.Copy(*Project.GetPath(TEXT("Saved/copy.txt")), *Project.GetPath(TEXT("Saved/moved/notes.txt"))), (uint32)COPY_OK);
	EXPECT_EQ(Files.Copy(*Project.GetPath(TEXT("Saved/copy.txt")), *Project.GetPath(TEXT("Saved/moved/notes.txt")), false), (uint32)COPY_Fail);
	EXPECT_TRUE(Files.Delete(*Project.GetPath(TEXT("Saved/copy.txt"))));
	EXPECT_TRUE(Files.Delete(*Project.GetPath(TEXT("Saved/copy.txt"))));
	EXPECT_FALSE(Files.Delete(*Project.GetPath(TEXT("Saved/copy.txt")), true));
	EXPECT_FALSE(Files.DeleteDirectory(*Project.GetContentDir(), false, false));
	EXPECT_TRUE(Files.DeleteDirectory(*Project.GetContentDir(), false, true));
	EXPECT_FALSE(Files.DirectoryExists(*Project.GetContentDir()));
}
