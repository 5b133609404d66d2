#include "Misc/PackageName.h"
#include "Misc/Paths.h"
#include "UObject/Object.h"
#include "UObject/Package.h"

#include <mutex>
#include <vector>

#define LOCTEXT_NAMESPACE "PackageName"

namespace
{
	struct FMountPoint
	{
		FString Root;        // "/Game/"
		FString ContentPath; // absolute folder, trailing "/"; empty: follow the project / engine
	};

	std::mutex GMountLock;
	FString GEngineContentDirOverride;
	std::vector<FMountPoint>& GetExtraMounts()
	{
		static std::vector<FMountPoint> Mounts;
		return Mounts;
	}

	FString WithTrailingSlash(FString Dir)
	{
		FPaths::NormalizeDirectoryName(Dir);
		if (!Dir.EndsWith(TEXT("/")))
		{
			Dir += TEXT("/");
		}
		return Dir;
	}

	/** Every mount point with its present folder; "/Game/" and "/Engine/" follow the project and the host. */
	std::vector<FMountPoint> GetMounts()
	{
		std::vector<FMountPoint> Mounts;
		Mounts.push_back({ TEXT("/Game/"), WithTrailingSlash(FPaths::ConvertRelativePathToFull(FPaths::ProjectContentDir())) });
		{
			std::lock_guard Lock(GMountLock);
			const FString Engine = GEngineContentDirOverride.IsEmpty() ? FPaths::EngineContentDir() : GEngineContentDirOverride;
			Mounts.push_back({ TEXT("/Engine/"), WithTrailingSlash(FPaths::ConvertRelativePathToFull(Engine)) });
			for (const FMountPoint& Extra : GetExtraMounts())
			{
				Mounts.push_back(Extra);
			}
		}
		return Mounts;
	}

	/** The mount whose root the name starts with ("/Game" itself counts); null when none. */
	bool FindMount(const FString& LongName, FMountPoint& Out)
	{
		for (const FMountPoint& Mount : GetMounts())
		{
			if (LongName.StartsWith(Mount.Root, ESearchCase::CaseSensitive) || LongName.Equals(Mount.Root.LeftChop(1), ESearchCase::CaseSensitive))
			{
				Out = Mount;
				return true;
			}
		}
		return false;
	}

	bool IsReadOnlyRoot(const FString& Name)
	{
		return Name.StartsWith(TEXT("/Script/"), ESearchCase::CaseSensitive) || Name.StartsWith(TEXT("/Temp/"), ESearchCase::CaseSensitive)
			|| Name.StartsWith(TEXT("/Memory/"), ESearchCase::CaseSensitive) || Name.StartsWith(TEXT("/Config/"), ESearchCase::CaseSensitive);
	}

	const TCHAR* const GInvalidCharacters = TEXT("\\:*?\"<>|' ,.&!~@#");
}

const FString& FPackageName::GetAssetPackageExtension()
{
	static const FString Extension(TEXT(".uasset"));
	return Extension;
}

const FString& FPackageName::GetMapPackageExtension()
{
	static const FString Extension(TEXT(".umap"));
	return Extension;
}

bool FPackageName::IsValidLongPackageName(const FString& InLongPackageName, bool bIncludeReadOnlyRoots, FText* OutReason)
{
	auto Fail = [OutReason](FText Reason)
	{
		if (OutReason)
		{
			*OutReason = MoveTemp(Reason);
		}
		return false;
	};
	const FString& Name = InLongPackageName;
	if (Name.IsEmpty())
	{
		return Fail(LOCTEXT("Empty", "Package name is empty."));
	}
	if (!Name.StartsWith(TEXT("/"), ESearchCase::CaseSensitive))
	{
		return Fail(FText::FromString(FString::Printf(TEXT("Package name '%s' does not begin with a '/'."), *Name)));
	}
	if (Name.EndsWith(TEXT("/"), ESearchCase::CaseSensitive))
	{
		return Fail(FText::FromString(FString::Printf(TEXT("Package name '%s' ends with a '/'."), *Name)));
	}
	if (Name.Contains(TEXT("//"), ESearchCase::CaseSensitive))
	{
		return Fail(FText::FromString(FString::Printf(TEXT("Package name '%s' contains '//'."), *Name)));
	}
	for (int32 Index = 0; Index < Name.Len(); ++Index)
	{
		const TCHAR C = Name[Index];
		if ((C < 0x20) || C == 0x7f || C == TEXT('\t'))
		{
			return Fail(FText::FromString(FString::Printf(TEXT("Package name '%s' contains a control character."), *Name)));
		}
		for (const TCHAR* Bad = GInvalidCharacters; *Bad; ++Bad)
		{
			if (C == *Bad)
			{
				return Fail(FText::FromString(FString::Printf(TEXT("Package name '%s' contains the invalid character '%c'."), *Name, C)));
			}
		}
	}
	if (IsReadOnlyRoot(Name))
	{
		if (!bIncludeReadOnlyRoots)
		{
			return Fail(FText::FromString(FString::Printf(TEXT("Package name '%s' is under a read-only root."), *Name)));
		}
		return true;
	}
	FMountPoint Mount;
	if (!FindMount(Name, Mount))
	{
		return Fail(FText::FromString(FString::Printf(TEXT("Path '%s' does not start with a valid root. Valid roots are /Game/ and /Engine/."), *Name)));
	}
	if (Name.Len() <= Mount.Root.Len())
	{
		return Fail(FText::FromString(FString::Printf(TEXT("Package name '%s' names a root, not a package."), *Name)));
	}
	return true;
}

bool FPackageName::IsValidObjectPath(const FString& InObjectPath, FText* OutReason)
{
	int32 Dot = INDEX_NONE;
	if (!InObjectPath.FindChar(TEXT('.'), Dot) || Dot + 1 >= InObjectPath.Len())
	{
		if (OutReason)
		{
			*OutReason = FText::FromString(FString::Printf(TEXT("Object path '%s' has no object name."), *InObjectPath));
		}
		return false;
	}
	return IsValidLongPackageName(InObjectPath.Left(Dot), true, OutReason);
}

bool FPackageName::IsValidPath(const FString& InPath)
{
	FMountPoint Mount;
	if (InPath.Equals(TEXT("/Game")) || InPath.Equals(TEXT("/Engine")))
	{
		return true;
	}
	return IsValidLongPackageName(InPath, false, nullptr);
}

FString FPackageName::GetLongPackagePath(const FString& InLongPackageName)
{
	int32 Slash = INDEX_NONE;
	if (InLongPackageName.FindLastChar(TEXT('/'), Slash))
	{
		return InLongPackageName.Left(Slash);
	}
	return InLongPackageName;
}

FString FPackageName::GetShortName(const FString& LongName)
{
	FString Name = LongName;
	int32 Slash = INDEX_NONE;
	if (Name.FindLastChar(TEXT('/'), Slash))
	{
		Name = Name.Mid(Slash + 1);
	}
	int32 Dot = INDEX_NONE;
	if (Name.FindChar(TEXT('.'), Dot))
	{
		Name = Name.Left(Dot);
	}
	return Name;
}

FString FPackageName::GetShortName(const FName& LongName)
{
	return GetShortName(LongName.ToString());
}

FString FPackageName::GetShortName(const TCHAR* LongName)
{
	return GetShortName(FString(LongName ? LongName : TEXT("")));
}

FString FPackageName::GetShortName(const UObject* Package)
{
	return Package ? GetShortName(Package->GetName()) : FString();
}

FName FPackageName::GetShortFName(const FString& LongName)
{
	return FName(*GetShortName(LongName));
}

FString FPackageName::GetLongPackageAssetName(const FString& InLongPackageName)
{
	return GetShortName(InLongPackageName);
}

FString FPackageName::ObjectPathToPackageName(const FString& InObjectPath)
{
	int32 Dot = INDEX_NONE;
	if (InObjectPath.FindChar(TEXT('.'), Dot))
	{
		return InObjectPath.Left(Dot);
	}
	return InObjectPath;
}

FString FPackageName::ObjectPathToObjectName(const FString& InObjectPath)
{
	int32 Dot = INDEX_NONE;
	if (InObjectPath.FindChar(TEXT('.'), Dot))
	{
		return InObjectPath.Mid(Dot + 1);
	}
	return InObjectPath;
}

FName FPackageName::GetPackageMountPoint(const FString& InPackagePath, bool InWithoutSlashes)
{
	FMountPoint Mount;
	if (!FindMount(InPackagePath, Mount))
	{
		return NAME_None;
	}
	return FName(*(InWithoutSlashes ? Mount.Root.Mid(1).LeftChop(1) : Mount.Root));
}

bool FPackageName::MountPointExists(const FString& RootPath)
{
	FString Root = RootPath;
	if (!Root.EndsWith(TEXT("/")))
	{
		Root += TEXT("/");
	}
	for (const FMountPoint& Mount : GetMounts())
	{
		if (Mount.Root.Equals(Root, ESearchCase::CaseSensitive))
		{
			return true;
		}
	}
	return false;
}

void FPackageName::RegisterMountPoint(const FString& RootPath, const FString& ContentPath)
{
	FString Root = RootPath;
	if (!Root.EndsWith(TEXT("/")))
	{
		Root += TEXT("/");
	}
	if (Root == TEXT("/Game/") || Root == TEXT("/Engine/"))
	{
		return;
	}
	std::lock_guard Lock(GMountLock);
	std::vector<FMountPoint>& Mounts = GetExtraMounts();
	for (FMountPoint& Mount : Mounts)
	{
		if (Mount.Root == Root)
		{
			Mount.ContentPath = WithTrailingSlash(FPaths::ConvertRelativePathToFull(ContentPath));
			return;
		}
	}
	Mounts.push_back({ Root, WithTrailingSlash(FPaths::ConvertRelativePathToFull(ContentPath)) });
}

void FPackageName::UnRegisterMountPoint(const FString& RootPath, const FString& ContentPath)
{
	FString Root = RootPath;
	if (!Root.EndsWith(TEXT("/")))
	{
		Root += TEXT("/");
	}
	std::lock_guard Lock(GMountLock);
	std::vector<FMountPoint>& Mounts = GetExtraMounts();
	for (size_t Index = 0; Index < Mounts.size(); ++Index)
	{
		if (Mounts[Index].Root == Root)
		{
			Mounts.erase(Mounts.begin() + Index);
			return;
		}
	}
}

bool FPackageName::TryConvertLongPackageNameToFilename(const FString& InLongPackageName, FString& OutFilename, const FString& InExtension)
{
	FMountPoint Mount;
	if (!FindMount(InLongPackageName, Mount))
	{
		return false;
	}
	OutFilename = Mount.ContentPath + InLongPackageName.Mid(Mount.Root.Len()) + InExtension;
	return true;
}

FString FPackageName::LongPackageNameToFilename(const FString& InLongPackageName, const FString& InExtension)
{
	FString Filename;
	TryConvertLongPackageNameToFilename(InLongPackageName, Filename, InExtension);
	return Filename;
}

bool FPackageName::TryConvertFilenameToLongPackageName(const FString& InFilename, FString& OutPackageName, FString* OutFailureReason)
{
	FString Full = FPaths::ConvertRelativePathToFull(InFilename);
	FPaths::NormalizeFilename(Full);
	for (const FMountPoint& Mount : GetMounts())
	{
		if (Full.StartsWith(Mount.ContentPath, ESearchCase::CaseSensitive))
		{
			FString Rest = Full.Mid(Mount.ContentPath.Len());
			const FString Extension = FPaths::GetExtension(Rest, true);
			if (!Extension.IsEmpty())
			{
				Rest = Rest.LeftChop(Extension.Len());
			}
			OutPackageName = Mount.Root + Rest;
			return true;
		}
	}
	if (OutFailureReason)
	{
		*OutFailureReason = FString::Printf(TEXT("'%s' is not in a mounted content folder."), *InFilename);
	}
	return false;
}

FString FPackageName::FilenameToLongPackageName(const FString& InFilename)
{
	FString Name;
	TryConvertFilenameToLongPackageName(InFilename, Name);
	return Name;
}

bool FPackageName::DoesPackageExist(const FString& LongPackageName, FString* OutFilename, bool InAllowTextFormats)
{
	if (!IsValidLongPackageName(LongPackageName, false, nullptr))
	{
		return false;
	}
	for (const FString* Extension : { &GetAssetPackageExtension(), &GetMapPackageExtension() })
	{
		FString Filename;
		if (TryConvertLongPackageNameToFilename(LongPackageName, Filename, *Extension) && FPaths::FileExists(Filename))
		{
			if (OutFilename)
			{
				*OutFilename = Filename;
			}
			return true;
		}
	}
	return false;
}

namespace UE::CoreUObject::Host
{
	void SetEngineContentDir(const FString& Dir)
	{
		std::lock_guard Lock(GMountLock);
		GEngineContentDirOverride = Dir;
	}

	FString GetEngineContentDir()
	{
		std::lock_guard Lock(GMountLock);
		return WithTrailingSlash(FPaths::ConvertRelativePathToFull(GEngineContentDirOverride.IsEmpty() ? FPaths::EngineContentDir() : GEngineContentDirOverride));
	}
}

#undef LOCTEXT_NAMESPACE
