#include "HAL/FileManager.h"
#include "HostOnly/HostUtf.h"
#include "Misc/Paths.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace
{
	FString FromUtf8(const std::string& Text)
	{
		return FString(UE::Host::Utf8ToTChar(Text).c_str());
	}

	bool StatUtf8(const std::string& Path, struct stat& Info)
	{
		return !Path.empty() && stat(Path.c_str(), &Info) == 0;
	}

	bool IsRegularFile(const std::string& Path)
	{
		struct stat Info;
		return StatUtf8(Path, Info) && S_ISREG(Info.st_mode);
	}

	bool IsDirectory(const std::string& Path)
	{
		struct stat Info;
		return StatUtf8(Path, Info) && S_ISDIR(Info.st_mode);
	}

	bool EnsureParentDirectory(const std::string& Path)
	{
		const fs::path Parent = fs::path(Path).parent_path();
		if (Parent.empty())
		{
			return true;
		}
		std::error_code Error;
		fs::create_directories(Parent, Error);
		return IsDirectory(Parent.string());
	}

	class FFileManagerHost final : public IFileManager
	{
	public:
		virtual bool Delete(const TCHAR* Filename, bool RequireExists, bool EvenReadOnly, bool Quiet) override
		{
			const std::string Path = UE::Host::TCharToUtf8(Filename);
			struct stat Info;
			if (!StatUtf8(Path, Info))
			{
				return !RequireExists;
			}
			if (S_ISDIR(Info.st_mode))
			{
				return false;
			}
			if (!EvenReadOnly && access(Path.c_str(), W_OK) != 0)
			{
				return false;
			}
			return unlink(Path.c_str()) == 0;
		}

		virtual uint32 Copy(const TCHAR* Dest, const TCHAR* Src, bool Replace, bool EvenIfReadOnly, bool Attributes, FCopyProgress* Progress,
			EFileRead ReadFlags, EFileWrite WriteFlags) override
		{
			const std::string From = UE::Host::TCharToUtf8(Src);
			const std::string To = UE::Host::TCharToUtf8(Dest);
			if (!IsRegularFile(From))
			{
				return COPY_Fail;
			}
			if (IsRegularFile(To))
			{
				if (!Replace)
				{
					return COPY_Fail;
				}
				if (!EvenIfReadOnly && access(To.c_str(), W_OK) != 0)
				{
					return COPY_Fail;
				}
			}
			if (!EnsureParentDirectory(To))
			{
				return COPY_Fail;
			}
			std::error_code Error;
			fs::copy_file(From, To, fs::copy_options::overwrite_existing, Error);
			return Error ? COPY_Fail : COPY_OK;
		}

		virtual bool Move(const TCHAR* Dest, const TCHAR* Src, bool Replace, bool EvenIfReadOnly, bool Attributes, bool bDoNotRetryOrError) override
		{
			const std::string From = UE::Host::TCharToUtf8(Src);
			const std::string To = UE::Host::TCharToUtf8(Dest);
			struct stat Info;
			if (!StatUtf8(From, Info))
			{
				return false;
			}
			if (StatUtf8(To, Info))
			{
				if (!Replace)
				{
					return false;
				}
				if (!EvenIfReadOnly && access(To.c_str(), W_OK) != 0)
				{
					return false;
				}
			}
			if (!EnsureParentDirectory(To))
			{
				return false;
			}
			std::error_code Error;
			fs::rename(From, To, Error);
			if (!Error)
			{
				return true;
			}
			if (Error.value() != EXDEV || !IsRegularFile(From))
			{
				return false;
			}
			// Across file systems: copy, then remove the source.
			fs::copy_file(From, To, fs::copy_options::overwrite_existing, Error);
			return !Error && unlink(From.c_str()) == 0;
		}

		virtual bool FileExists(const TCHAR* Filename) override
		{
			return IsRegularFile(UE::Host::TCharToUtf8(Filename));
		}

		virtual bool DirectoryExists(const TCHAR* InDirectory) override
		{
			return IsDirectory(UE::Host::TCharToUtf8(InDirectory));
		}

		virtual bool MakeDirectory(const TCHAR* Path, bool Tree) override
		{
			const std::string Dir = UE::Host::TCharToUtf8(Path);
			if (Dir.empty())
			{
				return false;
			}
			if (IsDirectory(Dir))
			{
				return true;
			}
			std::error_code Error;
			if (Tree)
			{
				fs::create_directories(Dir, Error);
			}
			else
			{
				fs::create_directory(Dir, Error);
			}
			return IsDirectory(Dir);
		}

		virtual bool DeleteDirectory(const TCHAR* Path, bool RequireExists, bool Tree) override
		{
			const std::string Dir = UE::Host::TCharToUtf8(Path);
			if (!IsDirectory(Dir))
			{
				return !RequireExists && !IsRegularFile(Dir);
			}
			std::error_code Error;
			if (Tree)
			{
				fs::remove_all(Dir, Error);
			}
			else
			{
				fs::remove(Dir, Error);
			}
			return !IsDirectory(Dir);
		}

		virtual bool IsReadOnly(const TCHAR* Filename) override
		{
			const std::string Path = UE::Host::TCharToUtf8(Filename);
			struct stat Info;
			return StatUtf8(Path, Info) && access(Path.c_str(), W_OK) != 0;
		}

		virtual int64 FileSize(const TCHAR* Filename) override
		{
			struct stat Info;
			if (!StatUtf8(UE::Host::TCharToUtf8(Filename), Info) || !S_ISREG(Info.st_mode))
			{
				return INDEX_NONE;
			}
			return (int64)Info.st_size;
		}

		virtual void FindFiles(TArray<FString>& FileNames, const TCHAR* Filename, bool Files, bool Directories) override
		{
			FString Pattern(Filename ? Filename : TEXT(""));
			FPaths::NormalizeFilename(Pattern);
			const FString Directory = FPaths::GetPath(Pattern);
			FString Wildcard = FPaths::GetCleanFilename(Pattern);
			if (Wildcard == TEXT("*.*") || Wildcard.IsEmpty())
			{
				Wildcard = TEXT("*");
			}
			std::vector<FString> Found;
			std::error_code Error;
			const std::string DirectoryUtf8 = UE::Host::TCharToUtf8(Directory.IsEmpty() ? TEXT(".") : *Directory);
			for (fs::directory_iterator It(DirectoryUtf8, Error), End; !Error && It != End; It.increment(Error))
			{
				std::error_code TypeError;
				const bool bIsDirectory = It->is_directory(TypeError);
				if ((bIsDirectory && !Directories) || (!bIsDirectory && !Files))
				{
					continue;
				}
				const FString Name = FromUtf8(It->path().filename().string());
				if (Name.MatchesWildcard(Wildcard))
				{
					Found.push_back(Name);
				}
			}
			// The disk's order is arbitrary; sorted names keep every caller deterministic.
			std::sort(Found.begin(), Found.end(), [](const FString& A, const FString& B) { return A.Compare(B, ESearchCase::CaseSensitive) < 0; });
			for (const FString& Name : Found)
			{
				FileNames.Add(Name);
			}
		}

		virtual void FindFilesRecursive(TArray<FString>& FileNames, const TCHAR* StartDirectory, const TCHAR* Filename, bool Files, bool Directories,
			bool bClearFileNames) override
		{
			if (bClearFileNames)
			{
				FileNames.Empty();
			}
			FindFilesRecursiveInternal(FileNames, FString(StartDirectory), FString(Filename), Files, Directories);
		}

		virtual FString ConvertToAbsolutePathForExternalAppForRead(const TCHAR* Filename) override
		{
			return FPaths::ConvertRelativePathToFull(FString(Filename));
		}

		virtual FString ConvertToAbsolutePathForExternalAppForWrite(const TCHAR* Filename) override
		{
			return FPaths::ConvertRelativePathToFull(FString(Filename));
		}

	private:
		void FindFilesRecursiveInternal(TArray<FString>& FileNames, const FString& Directory, const FString& Wildcard, bool Files, bool Directories)
		{
			TArray<FString> Matches;
			FindFiles(Matches, *(Directory / Wildcard), Files, Directories);
			for (const FString& Match : Matches)
			{
				FileNames.Add(Directory / Match);
			}
			TArray<FString> SubDirectories;
			FindFiles(SubDirectories, *(Directory / TEXT("*")), false, true);
			for (const FString& SubDirectory : SubDirectories)
			{
				FindFilesRecursiveInternal(FileNames, Directory / SubDirectory, Wildcard, Files, Directories);
			}
		}
	};
}

IFileManager& IFileManager::Get()
{
	static FFileManagerHost* Manager = new FFileManagerHost();
	return *Manager;
}

void IFileManager::FindFiles(TArray<FString>& FoundFiles, const TCHAR* Directory, const TCHAR* FileExtension)
{
	if (!Directory || !*Directory)
	{
		return;
	}
	FString Root(Directory);
	FPaths::NormalizeDirectoryName(Root);
	FString Extension(FileExtension ? FileExtension : TEXT(""));
	// "*.EXT", "*" and "Name.*" are used as given; "EXT" and ".EXT" become "*.EXT".
	if (!Extension.Contains(TEXT("*")))
	{
		if (Extension.IsEmpty())
		{
			Extension = TEXT("*.*");
		}
		else
		{
			Extension = Extension.StartsWith(TEXT(".")) ? FString(TEXT("*")) + Extension : FString(TEXT("*.")) + Extension;
		}
	}
	FindFiles(FoundFiles, *(Root + TEXT("/") + Extension), true, false);
}
