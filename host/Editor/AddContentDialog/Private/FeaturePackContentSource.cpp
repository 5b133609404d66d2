#include "FeaturePackContentSource.h"

#include "AssetRegistry/AssetRegistryModule.h"
#include "AssetRegistry/IAssetRegistry.h"
#include "Dom/JsonObject.h"
#include "HAL/FileManager.h"
#include "HostOnly/HostUtf.h"
#include "Misc/FileHelper.h"
#include "Misc/PackageName.h"
#include "Misc/Paths.h"
#include "Serialization/JsonReader.h"
#include "Serialization/JsonSerializer.h"
#include "Serialization/JsonWriter.h"

#include <minizip/unzip.h>
#include <minizip/zip.h>

#include <string>
#include <sys/stat.h>

DEFINE_LOG_CATEGORY_STATIC(LogFeaturePack, Log, All);

namespace
{
	const char* const ManifestName = "manifest.json";
	const TCHAR* const ContentPrefix = TEXT("Content/");

	std::string ToUtf8(const FString& Text)
	{
		return UE::Host::TCharToUtf8(*Text);
	}

	/** One entry of the open archive, whole; false when it is missing or cannot be read. */
	bool ReadEntry(unzFile Zip, const std::string& Name, TArray<uint8>& OutBytes)
	{
		if (unzLocateFile(Zip, Name.c_str(), 1) != UNZ_OK)
		{
			return false;
		}
		unz_file_info Info = {};
		if (unzGetCurrentFileInfo(Zip, &Info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK || unzOpenCurrentFile(Zip) != UNZ_OK)
		{
			return false;
		}
		OutBytes.SetNumUninitialized(int32(Info.uncompressed_size));
		const int Read = Info.uncompressed_size > 0 ? unzReadCurrentFile(Zip, OutBytes.GetData(), unsigned(Info.uncompressed_size)) : 0;
		const bool bClosedClean = unzCloseCurrentFile(Zip) == UNZ_OK;
		return bClosedClean && Read == int(Info.uncompressed_size);
	}

	/** The content files the manifest names; false when it is not a manifest. */
	bool ReadManifest(unzFile Zip, TArray<FString>& OutFiles)
	{
		TArray<uint8> Bytes;
		if (!ReadEntry(Zip, ManifestName, Bytes))
		{
			return false;
		}
		const std::string Text(reinterpret_cast<const char*>(Bytes.GetData()), size_t(Bytes.Num()));
		TSharedPtr<FJsonObject> Manifest;
		const TSharedRef<TJsonReader<TCHAR>> Reader = TJsonReaderFactory<TCHAR>::Create(FString(UE::Host::Utf8ToTChar(Text).c_str()));
		const TArray<TSharedPtr<FJsonValue>>* Files = nullptr;
		if (!FJsonSerializer::Deserialize(Reader, Manifest) || !Manifest.IsValid() || !Manifest->TryGetArrayField(TEXT("Files"), Files))
		{
			return false;
		}
		for (const TSharedPtr<FJsonValue>& File : *Files)
		{
			FString Path;
			// Only plain relative paths below the content root: a pack never writes elsewhere.
			if (!File.IsValid() || !File->TryGetString(Path) || Path.IsEmpty() || Path.StartsWith(TEXT("/")) || Path.Contains(TEXT(".."))
				|| Path.Contains(TEXT("\\")))
			{
				return false;
			}
			OutFiles.Add(Path);
		}
		return true;
	}

	/** The folder of the files of packages below a content path ("/Game" -> <Project>/Content/). */
	bool ContentFolderFor(const FString& InstallPath, FString& OutFolder)
	{
		FString Probe;
		if (!FPackageName::TryConvertLongPackageNameToFilename(InstallPath / TEXT("Probe"), Probe))
		{
			return false;
		}
		OutFolder = FPaths::GetPath(Probe) + TEXT("/");
		return true;
	}

	/** As the package saver sees it: a folder (or its nearest existing parent) without write bits cannot take files. */
	bool CanWriteInto(const FString& Folder)
	{
		std::string Dir = ToUtf8(Folder);
		while (!Dir.empty())
		{
			struct stat Info = {};
			if (stat(Dir.c_str(), &Info) == 0)
			{
				return S_ISDIR(Info.st_mode) && (Info.st_mode & 0222) != 0;
			}
			const size_t Slash = Dir.find_last_of('/', Dir.size() > 1 && Dir.back() == '/' ? Dir.size() - 2 : std::string::npos);
			if (Slash == std::string::npos)
			{
				return true;
			}
			Dir = Dir.substr(0, Slash == 0 ? 1 : Slash);
		}
		return true;
	}
}

FFeaturePackContentSource::FFeaturePackContentSource(FString InFeaturePackPath)
	: FeaturePackPath(MoveTemp(InFeaturePackPath))
{
	unzFile Zip = unzOpen(ToUtf8(FeaturePackPath).c_str());
	if (!Zip)
	{
		UE_LOG(LogFeaturePack, Warning, TEXT("%s is not a feature pack that can be read"), *FeaturePackPath);
		return;
	}
	bPackValid = ReadManifest(Zip, ContentFiles);
	unzClose(Zip);
	if (!bPackValid)
	{
		ContentFiles.Reset();
		UE_LOG(LogFeaturePack, Warning, TEXT("%s has no readable manifest"), *FeaturePackPath);
	}
}

FFeaturePackContentSource::~FFeaturePackContentSource() = default;

bool FFeaturePackContentSource::IsDataValid() const
{
	return bPackValid;
}

bool FFeaturePackContentSource::InstallToProject(FString InstallPath)
{
	FString Folder;
	if (!bPackValid || !ContentFolderFor(InstallPath, Folder))
	{
		UE_LOG(LogFeaturePack, Error, TEXT("Cannot install %s into %s"), *FeaturePackPath, *InstallPath);
		return false;
	}
	unzFile Zip = unzOpen(ToUtf8(FeaturePackPath).c_str());
	if (!Zip)
	{
		return false;
	}
	bool bAllWritten = true;
	int32 NumAdded = 0;
	for (const FString& Relative : ContentFiles)
	{
		const FString Target = Folder + Relative;
		if (FPaths::FileExists(Target))
		{
			// The project's own copy stays: installing never replaces what the user has.
			continue;
		}
		TArray<uint8> Bytes;
		if (!ReadEntry(Zip, ToUtf8(FString(ContentPrefix) + Relative), Bytes))
		{
			UE_LOG(LogFeaturePack, Error, TEXT("%s: %s could not be read"), *FeaturePackPath, *Relative);
			bAllWritten = false;
			break;
		}
		if (!CanWriteInto(FPaths::GetPath(Target)) || !IFileManager::Get().MakeDirectory(*FPaths::GetPath(Target), true)
			|| !FFileHelper::SaveArrayToFile(Bytes, *Target))
		{
			UE_LOG(LogFeaturePack, Error, TEXT("%s could not be written"), *Target);
			bAllWritten = false;
			break;
		}
		++NumAdded;
	}
	unzClose(Zip);
	if (NumAdded > 0)
	{
		IAssetRegistry::Get()->ScanPathsSynchronous({ InstallPath }, true);
	}
	UE_LOG(LogFeaturePack, Log, TEXT("Installed %s into %s: %d package(s) added"), *FPaths::GetCleanFilename(FeaturePackPath), *InstallPath, NumAdded);
	return bAllWritten;
}

bool UE::AddContentDialog::Host::WriteFeaturePack(const FString& PackPath, const FString& ContentDir, const TArray<FString>& RelativeFiles,
	FString& OutError)
{
	IFileManager::Get().MakeDirectory(*FPaths::GetPath(PackPath), true);
	zipFile Zip = zipOpen(ToUtf8(PackPath).c_str(), APPEND_STATUS_CREATE);
	if (!Zip)
	{
		OutError = TEXT("the pack file cannot be created");
		return false;
	}
	auto AddEntry = [Zip](const std::string& Name, const TArray<uint8>& Bytes)
	{
		zip_fileinfo Info = {};
		return zipOpenNewFileInZip(Zip, Name.c_str(), &Info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, Z_DEFAULT_COMPRESSION) == ZIP_OK
			&& zipWriteInFileInZip(Zip, Bytes.GetData(), unsigned(Bytes.Num())) == ZIP_OK && zipCloseFileInZip(Zip) == ZIP_OK;
	};
	TArray<TSharedPtr<FJsonValue>> Names;
	bool bOk = true;
	for (const FString& Relative : RelativeFiles)
	{
		TArray<uint8> Bytes;
		if (!FFileHelper::LoadFileToArray(Bytes, *(ContentDir / Relative)) || !AddEntry(ToUtf8(FString(ContentPrefix) + Relative), Bytes))
		{
			OutError = FString::Printf(TEXT("%s could not be packed"), *Relative);
			bOk = false;
			break;
		}
		Names.Add(MakeShared<FJsonValueString>(Relative));
	}
	if (bOk)
	{
		TSharedRef<FJsonObject> Manifest = MakeShared<FJsonObject>();
		Manifest->SetNumberField(TEXT("Version"), 1);
		Manifest->SetArrayField(TEXT("Files"), Names);
		FString Text;
		FJsonSerializer::Serialize(Manifest, TJsonWriterFactory<>::Create(&Text));
		const std::string Utf8 = ToUtf8(Text);
		TArray<uint8> Bytes;
		Bytes.Append(reinterpret_cast<const uint8*>(Utf8.data()), int32(Utf8.size()));
		bOk = AddEntry(ManifestName, Bytes);
		if (!bOk)
		{
			OutError = TEXT("the manifest could not be packed");
		}
	}
	if (zipClose(Zip, nullptr) != ZIP_OK && bOk)
	{
		OutError = TEXT("the pack file could not be finished");
		bOk = false;
	}
	return bOk;
}
