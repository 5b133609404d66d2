// The registry behind IAssetRegistry: assets by package name, read from the package files
// under the mount points and updated from memory.
#pragma once

#include "AssetRegistry/IAssetRegistry.h"

#include <map>
#include <mutex>
#include <string>

namespace UE::AssetRegistry::Private
{
	class FAssetRegistryImpl final : public IAssetRegistry
	{
	public:
		static void Start();
		static void Stop();
		static FAssetRegistryImpl* GetRunning();

		virtual bool GetAssetsByPath(FName PackagePath, TArray<FAssetData>& OutAssetData, bool bRecursive, bool bIncludeOnlyOnDiskAssets) const override;
		virtual bool GetAssetsByClass(FTopLevelAssetPath ClassPathName, TArray<FAssetData>& OutAssetData, bool bSearchSubClasses) const override;
		virtual bool GetAssetsByPackageName(FName PackageName, TArray<FAssetData>& OutAssetData, bool bIncludeOnlyOnDiskAssets,
			bool bSkipARFilteredAssets) const override;
		virtual FAssetData GetAssetByObjectPath(const FSoftObjectPath& ObjectPath, bool bIncludeOnlyOnDiskAssets, bool bSkipARFilteredAssets) const override;
		virtual bool GetAllAssets(TArray<FAssetData>& OutAssetData, bool bIncludeOnlyOnDiskAssets) const override;
		virtual bool DoesPackageExistOnDisk(FName PackageName) const override;
		virtual void SearchAllAssets(bool bSynchronousSearch) override;
		virtual void ScanPathsSynchronous(const TArray<FString>& InPaths, bool bForceRescan, bool bIgnoreDenyListScanFilters) override;
		virtual bool IsLoadingAssets() const override
		{
			return false;
		}
		virtual void AssetCreated(UObject* NewAsset) override;
		virtual void AssetDeleted(UObject* DeletedAsset) override;
		virtual void AssetRenamed(const UObject* RenamedAsset, const FString& OldObjectPath) override;
		virtual void PackageSaved(UPackage* Package, const FString& Filename) override;

	private:
		struct FEntry
		{
			FAssetData Data;
			bool bOnDisk = false;
		};

		/** Key: the object path, lower case ("/game/folder/asset.asset"): names compare ignoring case. */
		static std::string KeyOf(const FString& ObjectPath);
		void ScanFolder(const FString& LongPath, const FString& Folder);
		void ForgetPackage(const FString& PackageName);
		template <typename PredicateType>
		void Collect(TArray<FAssetData>& Out, bool bOnlyOnDisk, PredicateType&& Predicate) const;

		mutable std::recursive_mutex Lock;
		std::map<std::string, FEntry> Entries;
	};
}
