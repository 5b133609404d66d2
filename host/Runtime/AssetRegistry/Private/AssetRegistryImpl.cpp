#include "AssetRegistryImpl.h"
#include "HAL/FileManager.h"
#include "Misc/PackageName.h"
#include "Misc/Paths.h"
#include "UObject/Class.h"
#include "UObject/Object.h"
#include "UObject/Package.h"
#include "HostOnly/HostPackageFile.h"

namespace UE::AssetRegistry::Private
{
	namespace
	{
		FAssetRegistryImpl* GRunning = nullptr;

		void OnPackageSaved(UPackage* Package, const FString& Filename)
		{
			if (GRunning)
			{
				GRunning->PackageSaved(Package, Filename);
			}
		}

		FString ToLowerPath(const FString& Path)
		{
			return Path.ToLower();
		}
	}

	void FAssetRegistryImpl::Start()
	{
		if (!GRunning)
		{
			GRunning = new FAssetRegistryImpl();
			UE::CoreUObject::Host::AddPackageSavedHandler(&OnPackageSaved);
			GRunning->SearchAllAssets(true);
		}
	}

	void FAssetRegistryImpl::Stop()
	{
		if (GRunning)
		{
			UE::CoreUObject::Host::RemovePackageSavedHandler(&OnPackageSaved);
			delete GRunning;
			GRunning = nullptr;
		}
	}

	FAssetRegistryImpl* FAssetRegistryImpl::GetRunning()
	{
		return GRunning;
	}

	std::string FAssetRegistryImpl::KeyOf(const FString& ObjectPath)
	{
		return std::string(TCHAR_TO_UTF8(*ToLowerPath(ObjectPath)));
	}

	template <typename PredicateType>
	void FAssetRegistryImpl::Collect(TArray<FAssetData>& Out, bool bOnlyOnDisk, PredicateType&& Predicate) const
	{
		std::lock_guard Guard(Lock);
		for (const auto& [Key, Entry] : Entries)
		{
			if ((!bOnlyOnDisk || Entry.bOnDisk) && Predicate(Entry.Data))
			{
				Out.Add(Entry.Data);
			}
		}
	}

	bool FAssetRegistryImpl::GetAssetsByPath(FName PackagePath, TArray<FAssetData>& OutAssetData, bool bRecursive, bool bIncludeOnlyOnDiskAssets) const
	{
		const FString Path = PackagePath.ToString();
		const FString Prefix = Path + TEXT("/");
		Collect(OutAssetData, bIncludeOnlyOnDiskAssets, [&](const FAssetData& Data)
			{ return Data.PackagePath == PackagePath || (bRecursive && Data.PackageName.ToString().StartsWith(Prefix)); });
		return true;
	}

	bool FAssetRegistryImpl::GetAssetsByClass(FTopLevelAssetPath ClassPathName, TArray<FAssetData>& OutAssetData, bool bSearchSubClasses) const
	{
		UClass* BaseClass = bSearchSubClasses ? dynamic_cast<UClass*>(StaticFindObject(UClass::StaticClass(), nullptr, *ClassPathName.ToString())) : nullptr;
		Collect(OutAssetData, false, [&](const FAssetData& Data)
			{
				if (Data.AssetClassPath == ClassPathName)
				{
					return true;
				}
				if (BaseClass)
				{
					UClass* Class = Data.GetClass();
					return Class && Class->IsChildOf(BaseClass);
				}
				return false;
			});
		return true;
	}

	bool FAssetRegistryImpl::GetAssetsByPackageName(FName PackageName, TArray<FAssetData>& OutAssetData, bool bIncludeOnlyOnDiskAssets,
		bool bSkipARFilteredAssets) const
	{
		Collect(OutAssetData, bIncludeOnlyOnDiskAssets, [&](const FAssetData& Data) { return Data.PackageName == PackageName; });
		return true;
	}

	FAssetData FAssetRegistryImpl::GetAssetByObjectPath(const FSoftObjectPath& ObjectPath, bool bIncludeOnlyOnDiskAssets, bool bSkipARFilteredAssets) const
	{
		std::lock_guard Guard(Lock);
		const auto Found = Entries.find(KeyOf(ObjectPath.GetAssetPathString()));
		if (Found == Entries.end() || (bIncludeOnlyOnDiskAssets && !Found->second.bOnDisk))
		{
			return FAssetData();
		}
		return Found->second.Data;
	}

	bool FAssetRegistryImpl::GetAllAssets(TArray<FAssetData>& OutAssetData, bool bIncludeOnlyOnDiskAssets) const
	{
		Collect(OutAssetData, bIncludeOnlyOnDiskAssets, [](const FAssetData&) { return true; });
		return true;
	}

	bool FAssetRegistryImpl::DoesPackageExistOnDisk(FName PackageName) const
	{
		TArray<FAssetData> Found;
		GetAssetsByPackageName(PackageName, Found, true, true);
		return Found.Num() > 0;
	}

	void FAssetRegistryImpl::SearchAllAssets(bool bSynchronousSearch)
	{
		ScanPathsSynchronous({ TEXT("/Game"), TEXT("/Engine") }, true, false);
	}

	void FAssetRegistryImpl::ScanPathsSynchronous(const TArray<FString>& InPaths, bool bForceRescan, bool bIgnoreDenyListScanFilters)
	{
		for (const FString& Path : InPaths)
		{
			FString Folder;
			if (FPackageName::TryConvertLongPackageNameToFilename(Path + TEXT("/"), Folder))
			{
				ScanFolder(Path, Folder);
			}
		}
	}

	void FAssetRegistryImpl::ScanFolder(const FString& LongPath, const FString& Folder)
	{
		TArray<FString> Files;
		IFileManager::Get().FindFilesRecursive(Files, *Folder, TEXT("*"), true, false);
		for (const FString& File : Files)
		{
			if (!File.EndsWith(FPackageName::GetAssetPackageExtension()) && !File.EndsWith(FPackageName::GetMapPackageExtension()))
			{
				continue;
			}
			FString PackageName;
			if (!FPackageName::TryConvertFilenameToLongPackageName(File, PackageName))
			{
				continue;
			}
			TArray<UE::CoreUObject::Host::FPackageAssetSummary> Assets;
			if (!UE::CoreUObject::Host::ReadPackageAssetSummary(File, Assets))
			{
				continue;
			}
			std::lock_guard Guard(Lock);
			ForgetPackage(PackageName);
			for (const UE::CoreUObject::Host::FPackageAssetSummary& Asset : Assets)
			{
				FEntry Entry;
				Entry.Data = FAssetData(FName(*PackageName), FName(*FPackageName::GetLongPackagePath(PackageName)), Asset.AssetName, Asset.ClassPath);
				Entry.bOnDisk = true;
				Entries[KeyOf(Entry.Data.GetObjectPathString())] = Entry;
			}
		}
	}

	void FAssetRegistryImpl::ForgetPackage(const FString& PackageName)
	{
		const std::string Prefix = KeyOf(PackageName + TEXT("."));
		for (auto It = Entries.lower_bound(Prefix); It != Entries.end() && It->first.compare(0, Prefix.size(), Prefix) == 0;)
		{
			It = Entries.erase(It);
		}
	}

	void FAssetRegistryImpl::AssetCreated(UObject* NewAsset)
	{
		if (!NewAsset || !NewAsset->GetPackage())
		{
			return;
		}
		std::lock_guard Guard(Lock);
		FEntry& Entry = Entries[KeyOf(NewAsset->GetPathName())];
		const bool bOnDisk = Entry.bOnDisk;
		Entry.Data = FAssetData(NewAsset);
		Entry.bOnDisk = bOnDisk;
	}

	void FAssetRegistryImpl::AssetDeleted(UObject* DeletedAsset)
	{
		if (!DeletedAsset)
		{
			return;
		}
		std::lock_guard Guard(Lock);
		Entries.erase(KeyOf(DeletedAsset->GetPathName()));
	}

	void FAssetRegistryImpl::AssetRenamed(const UObject* RenamedAsset, const FString& OldObjectPath)
	{
		std::lock_guard Guard(Lock);
		Entries.erase(KeyOf(OldObjectPath));
		AssetCreated(const_cast<UObject*>(RenamedAsset));
	}

	void FAssetRegistryImpl::PackageSaved(UPackage* Package, const FString& Filename)
	{
		if (!Package)
		{
			return;
		}
		std::lock_guard Guard(Lock);
		const FString PackageName = Package->GetName();
		ForgetPackage(PackageName);
		if (Filename.IsEmpty() || !FPaths::FileExists(Filename))
		{
			return; // the file was deleted
		}
		TArray<UE::CoreUObject::Host::FPackageAssetSummary> Assets;
		if (UE::CoreUObject::Host::ReadPackageAssetSummary(Filename, Assets))
		{
			for (const UE::CoreUObject::Host::FPackageAssetSummary& Asset : Assets)
			{
				FEntry Entry;
				Entry.Data = FAssetData(FName(*PackageName), FName(*FPackageName::GetLongPackagePath(PackageName)), Asset.AssetName, Asset.ClassPath);
				Entry.bOnDisk = true;
				Entries[KeyOf(Entry.Data.GetObjectPathString())] = Entry;
			}
		}
	}
}
