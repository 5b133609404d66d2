#include "Testing/ScopedTestProject.h"
#include "HAL/FileManager.h"
#include "HostOnly/HostEngine.h"
#include "HostOnly/HostUtf.h"
#include "Misc/FileHelper.h"
#include "Misc/Paths.h"

#include <cstdlib>
#include <string>

namespace
{
	FString MakeTemporaryFolder(const TCHAR* Name)
	{
		const char* Tmp = std::getenv("TMPDIR");
		std::string Base = (Tmp && *Tmp) ? Tmp : "/tmp";
		std::string Template = Base + "/qv-" + UE::Host::TCharToUtf8(Name ? Name : TEXT("QVTest")) + "-XXXXXX";
		if (!mkdtemp(Template.data()))
		{
			return FString();
		}
		return FString(UE::Host::Utf8ToTChar(Template).c_str());
	}
}

FScopedTestProject::FScopedTestProject(const TCHAR* Name)
{
	Dir = MakeTemporaryFolder(Name);
	checkf(!Dir.IsEmpty(), TEXT("Could not create a temporary project folder"));
	Dir = FPaths::ConvertRelativePathToFull(Dir) + TEXT("/");
	IFileManager& Files = IFileManager::Get();
	Files.MakeDirectory(*GetConfigDir(), true);
	Files.MakeDirectory(*GetContentDir(), true);
	Files.MakeDirectory(*GetSavedDir(), true);
	PreviousOverride = UE::Host::GetProjectDirOverride();
	UE::Host::SetProjectDir(Dir);
	UE::Host::ReloadConfig();
}

FScopedTestProject::~FScopedTestProject()
{
	UE::Host::SetProjectDir(PreviousOverride);
	UE::Host::ReloadConfig();
	const char* Keep = std::getenv("QV_KEEP_TEST_PROJECT");
	if (Keep && *Keep)
	{
		UE_LOG(LogTemp, Display, TEXT("Kept test project %s"), *Dir);
		return;
	}
	IFileManager::Get().DeleteDirectory(*Dir, false, true);
}

FString FScopedTestProject::GetConfigDir() const
{
	return Dir + TEXT("Config/");
}

FString FScopedTestProject::GetContentDir() const
{
	return Dir + TEXT("Content/");
}

FString FScopedTestProject::GetSavedDir() const
{
	return Dir + TEXT("Saved/");
}

FString FScopedTestProject::GetPath(const FString& RelativePath) const
{
	return FPaths::Combine(Dir, RelativePath);
}

bool FScopedTestProject::WriteFile(const FString& RelativePath, const FString& Text) const
{
	return FFileHelper::SaveStringToFile(FStringView(*Text, Text.Len()), *GetPath(RelativePath), FFileHelper::EEncodingOptions::ForceUTF8WithoutBOM);
}

FString FScopedTestProject::ReadFile(const FString& RelativePath) const
{
	FString Text;
	FFileHelper::LoadFileToString(Text, *GetPath(RelativePath));
	return Text;
}

void FScopedTestProject::ReloadConfig() const
{
	UE::Host::ReloadConfig();
}
