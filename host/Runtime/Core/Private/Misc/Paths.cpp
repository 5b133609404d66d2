#include "Misc/Paths.h"
#include "HostOnly/HostEngine.h"
#include "HostOnly/HostEngineState.h"
#include "HostOnly/HostUtf.h"

#include <atomic>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#ifndef QV_HOST_ENGINE_DIR
#error "QV_HOST_ENGINE_DIR must name the host engine folder"
#endif

namespace
{
	bool IsSlash(TCHAR C)
	{
		return C == TEXT('/') || C == TEXT('\\');
	}

	int32 FindLastSlash(const FString& Path)
	{
		return Path.FindLastCharByPredicate(IsSlash);
	}

	FString WithTrailingSlash(FString Dir)
	{
		if (Dir.IsEmpty() || !IsSlash(Dir[Dir.Len() - 1]))
		{
			Dir += TEXT('/');
		}
		return Dir;
	}

	FString CurrentDirectory()
	{
		std::vector<char> Buffer(4096);
		while (!getcwd(Buffer.data(), Buffer.size()))
		{
			if (errno != ERANGE || Buffer.size() > (1u << 20))
			{
				return FString(TEXT("."));
			}
			Buffer.resize(Buffer.size() * 2);
		}
		return FString(UE::Host::Utf8ToTChar(std::string(Buffer.data())).c_str());
	}

	/** Absolute, normalised, collapsed, with a trailing '/'. */
	FString MakeDirectoryPath(const FString& Dir)
	{
		FString Full = FPaths::ConvertRelativePathToFull(Dir);
		return WithTrailingSlash(Full);
	}

	bool StatPath(const FString& Path, struct stat& Info)
	{
		if (Path.IsEmpty())
		{
			return false;
		}
		return stat(UE::Host::TCharToUtf8(*Path).c_str(), &Info) == 0;
	}
}

FString FPaths::EngineDir()
{
	const FString Override = UE::Host::GetEngineDirOverride();
	return MakeDirectoryPath(Override.IsEmpty() ? FString(QV_HOST_ENGINE_DIR) : Override);
}

FString FPaths::EngineContentDir()
{
	return EngineDir() + TEXT("Content/");
}

FString FPaths::EngineConfigDir()
{
	return EngineDir() + TEXT("Config/");
}

FString FPaths::EnginePluginsDir()
{
	return EngineDir() + TEXT("Plugins/");
}

FString FPaths::ProjectDir()
{
	FString Dir = UE::Host::GetProjectDirOverride();
	if (Dir.IsEmpty())
	{
		Dir = UE::Host::Private::GetCommandLineProjectDir();
	}
	if (Dir.IsEmpty())
	{
		if (const char* Env = std::getenv("QV_PROJECT_DIR"))
		{
			Dir = FString(UE::Host::Utf8ToTChar(std::string(Env)).c_str());
		}
	}
	if (Dir.IsEmpty())
	{
		Dir = CurrentDirectory();
	}
	return MakeDirectoryPath(Dir);
}

FString FPaths::ProjectConfigDir()
{
	return ProjectDir() + TEXT("Config/");
}

FString FPaths::ProjectSavedDir()
{
	return ProjectDir() + TEXT("Saved/");
}

FString FPaths::ProjectContentDir()
{
	return ProjectDir() + TEXT("Content/");
}

FString FPaths::ProjectPluginsDir()
{
	return ProjectDir() + TEXT("Plugins/");
}

FString FPaths::ProjectIntermediateDir()
{
	return ProjectDir() + TEXT("Intermediate/");
}

FString FPaths::ProjectLogDir()
{
	return ProjectSavedDir() + TEXT("Logs/");
}

FString FPaths::ProjectUserDir()
{
	return ProjectDir();
}

FString FPaths::GeneratedConfigDir()
{
	return ProjectSavedDir() + TEXT("Config/");
}

FString FPaths::LaunchDir()
{
	static const FString Launch = WithTrailingSlash(CurrentDirectory());
	return Launch;
}

bool FPaths::FileExists(const FString& InPath)
{
	struct stat Info;
	return StatPath(InPath, Info) && S_ISREG(Info.st_mode);
}

bool FPaths::DirectoryExists(const FString& InPath)
{
	struct stat Info;
	return StatPath(InPath, Info) && S_ISDIR(Info.st_mode);
}

FString FPaths::GetCleanFilename(const FString& InPath)
{
	const int32 Slash = FindLastSlash(InPath);
	return Slash == INDEX_NONE ? InPath : InPath.Mid(Slash + 1);
}

FString FPaths::GetBaseFilename(const FString& InPath, bool bRemovePath)
{
	FString Work = bRemovePath ? GetCleanFilename(InPath) : InPath;
	int32 Dot = INDEX_NONE;
	if (Work.FindLastChar(TEXT('.'), Dot))
	{
		const int32 Slash = bRemovePath ? INDEX_NONE : FindLastSlash(Work);
		if (Slash == INDEX_NONE || Dot > Slash)
		{
			Work.LeftInline(Dot);
		}
	}
	return Work;
}

FString FPaths::GetPath(const FString& InPath)
{
	const int32 Slash = FindLastSlash(InPath);
	return Slash == INDEX_NONE ? FString() : InPath.Left(Slash);
}

FString FPaths::GetPathLeaf(const FString& InPath)
{
	if (!InPath.IsEmpty() && IsSlash(InPath[InPath.Len() - 1]))
	{
		return GetCleanFilename(InPath.LeftChop(1));
	}
	return GetCleanFilename(InPath);
}

FString FPaths::GetExtension(const FString& InPath, bool bIncludeDot)
{
	const FString Filename = GetCleanFilename(InPath);
	int32 Dot = INDEX_NONE;
	if (Filename.FindLastChar(TEXT('.'), Dot))
	{
		return Filename.Mid(Dot + (bIncludeDot ? 0 : 1));
	}
	return FString();
}

namespace
{
	/** Index of the extension's dot in the file name part of Path, or INDEX_NONE. */
	int32 FindExtensionDot(const FString& Path)
	{
		int32 Dot = INDEX_NONE;
		if (Path.FindLastChar(TEXT('.'), Dot))
		{
			const int32 Slash = FindLastSlash(Path);
			if (Slash != INDEX_NONE && Slash > Dot)
			{
				return INDEX_NONE;
			}
		}
		return Dot;
	}

	FString AppendExtension(FString Base, const FString& Extension)
	{
		if (!Extension.IsEmpty() && Extension[0] != TEXT('.'))
		{
			Base += TEXT('.');
		}
		Base += Extension;
		return Base;
	}
}

FString FPaths::ChangeExtension(const FString& InPath, const FString& InNewExtension)
{
	const int32 Dot = FindExtensionDot(InPath);
	return Dot == INDEX_NONE ? InPath : AppendExtension(InPath.Left(Dot), InNewExtension);
}

FString FPaths::SetExtension(const FString& InPath, const FString& InNewExtension)
{
	const int32 Dot = FindExtensionDot(InPath);
	return AppendExtension(Dot == INDEX_NONE ? InPath : InPath.Left(Dot), InNewExtension);
}

void FPaths::Split(const FString& InPath, FString& PathPart, FString& FilenamePart, FString& ExtensionPart)
{
	PathPart = GetPath(InPath);
	FilenamePart = GetBaseFilename(InPath);
	ExtensionPart = GetExtension(InPath);
}

void FPaths::NormalizeFilename(FString& InPath)
{
	InPath.ReplaceCharInline(TEXT('\\'), TEXT('/'), ESearchCase::CaseSensitive);
}

void FPaths::NormalizeDirectoryName(FString& InPath)
{
	NormalizeFilename(InPath);
	if (InPath.Len() > 1 && InPath.EndsWith(TEXT("/"), ESearchCase::CaseSensitive) && !InPath.EndsWith(TEXT("//"), ESearchCase::CaseSensitive)
		&& !InPath.EndsWith(TEXT(":/"), ESearchCase::CaseSensitive))
	{
		InPath.LeftChopInline(1);
	}
}

bool FPaths::CollapseRelativeDirectories(FString& InPath)
{
	const bool bAbsolute = !InPath.IsEmpty() && IsSlash(InPath[0]);
	const bool bTrailingSlash = InPath.Len() > 1 && IsSlash(InPath[InPath.Len() - 1]);

	// Split into parts at single separators; empty parts (from "//") are kept as they are.
	std::vector<FString> Parts;
	FString Current;
	for (int32 Index = bAbsolute ? 1 : 0; Index < InPath.Len(); ++Index)
	{
		if (IsSlash(InPath[Index]))
		{
			Parts.push_back(Current);
			Current.Reset();
		}
		else
		{
			Current += InPath[Index];
		}
	}
	if (!Current.IsEmpty())
	{
		Parts.push_back(Current);
	}

	std::vector<FString> Kept;
	for (const FString& Part : Parts)
	{
		if (Part.Equals(TEXT(".")))
		{
			continue;
		}
		if (Part.Equals(TEXT("..")))
		{
			if (!Kept.empty() && !Kept.back().Equals(TEXT("..")) && !Kept.back().IsEmpty())
			{
				Kept.pop_back();
				continue;
			}
			if (bAbsolute || !Kept.empty())
			{
				// Above the root, or past an empty part: nothing sensible to collapse into.
				return false;
			}
		}
		Kept.push_back(Part);
	}

	FString Result = bAbsolute ? FString(TEXT("/")) : FString();
	for (size_t Index = 0; Index < Kept.size(); ++Index)
	{
		if (Index > 0)
		{
			Result += TEXT('/');
		}
		Result += Kept[Index];
	}
	if (bTrailingSlash && !Kept.empty())
	{
		Result += TEXT('/');
	}
	InPath = Result;
	return true;
}

void FPaths::RemoveDuplicateSlashes(FString& InPath)
{
	while (InPath.Contains(TEXT("//"), ESearchCase::CaseSensitive))
	{
		InPath.ReplaceInline(TEXT("//"), TEXT("/"), ESearchCase::CaseSensitive);
	}
}

bool FPaths::IsRelative(const FString& InPath)
{
	const bool bRooted = (!InPath.IsEmpty() && IsSlash(InPath[0]))
		|| (InPath.Len() >= 2 && ((InPath[0] >= TEXT('A') && InPath[0] <= TEXT('Z')) || (InPath[0] >= TEXT('a') && InPath[0] <= TEXT('z'))) && InPath[1] == TEXT(':'));
	return !bRooted;
}

FString FPaths::ConvertRelativePathToFull(const FString& InPath)
{
	return ConvertRelativePathToFull(CurrentDirectory(), InPath);
}

FString FPaths::ConvertRelativePathToFull(const FString& BasePath, const FString& InPath)
{
	FString Full = IsRelative(InPath) ? Combine(BasePath, InPath) : InPath;
	NormalizeFilename(Full);
	FString Collapsed = Full;
	if (CollapseRelativeDirectories(Collapsed))
	{
		Full = Collapsed;
	}
	return Full;
}

bool FPaths::MakePathRelativeTo(FString& InPath, const TCHAR* InRelativeTo)
{
	FString Target = ConvertRelativePathToFull(InPath);
	FString From = ConvertRelativePathToFull(FString(InRelativeTo));
	// The folder to start from: InRelativeTo itself when it ends with '/', else its folder.
	if (!From.EndsWith(TEXT("/"), ESearchCase::CaseSensitive))
	{
		From = GetPath(From);
	}
	TArray<FString> TargetParts;
	TArray<FString> FromParts;
	Target.ParseIntoArray(TargetParts, TEXT("/"), true);
	From.ParseIntoArray(FromParts, TEXT("/"), true);
	if (IsRelative(Target) != IsRelative(From))
	{
		return false;
	}
	int32 Common = 0;
	while (Common < TargetParts.Num() && Common < FromParts.Num() && TargetParts[Common].Equals(FromParts[Common]))
	{
		++Common;
	}
	FString Result;
	for (int32 Index = Common; Index < FromParts.Num(); ++Index)
	{
		Result += TEXT("../");
	}
	for (int32 Index = Common; Index < TargetParts.Num(); ++Index)
	{
		Result += TargetParts[Index];
		if (Index + 1 < TargetParts.Num())
		{
			Result += TEXT('/');
		}
	}
	if (InPath.EndsWith(TEXT("/"), ESearchCase::CaseSensitive) && !Result.IsEmpty() && !Result.EndsWith(TEXT("/"), ESearchCase::CaseSensitive))
	{
		Result += TEXT('/');
	}
	InPath = Result;
	return true;
}

bool FPaths::IsSamePath(const FString& PathA, const FString& PathB)
{
	FString A = ConvertRelativePathToFull(PathA);
	FString B = ConvertRelativePathToFull(PathB);
	NormalizeDirectoryName(A);
	NormalizeDirectoryName(B);
	// Linux file systems tell case apart.
	return A.Equals(B, ESearchCase::CaseSensitive);
}

FString FPaths::CreateTempFilename(const TCHAR* Path, const TCHAR* Prefix, const TCHAR* Extension)
{
	static std::atomic<uint32> Counter{0};
	for (;;)
	{
		const uint32 Unique = Counter.fetch_add(1) ^ ((uint32)getpid() << 12);
		const FString Name = FString::Printf(TEXT("%s%08X%s"), Prefix ? Prefix : TEXT(""), Unique, Extension ? Extension : TEXT(""));
		const FString Candidate = Combine(FString(Path ? Path : TEXT("")), Name);
		if (!FileExists(Candidate) && !DirectoryExists(Candidate))
		{
			return Candidate;
		}
	}
}

FString FPaths::CombineInternal(const FStringView* Parts, int32 NumParts)
{
	FString Out;
	for (int32 Index = 0; Index < NumParts; ++Index)
	{
		if (Index == 0)
		{
			Out += Parts[0];
		}
		else
		{
			Out /= FString(Parts[Index]);
		}
	}
	return Out;
}
