// IAssetRegistry: the assets under the mounted content folders, by package, folder and class.
// The host's registry is scanned synchronously from disk when the module starts (and on
// SearchAllAssets / ScanPathsSynchronous), and follows creation, saving, duplication and
// deletion through FAssetRegistryModule::AssetCreated/AssetDeleted and package saves.
#pragma once

#include "CoreMinimal.h"
#include "AssetRegistry/AssetData.h"

class UPackage;

class ASSETREGISTRY_API IAssetRegistry
{
public:
	virtual ~IAssetRegistry();

	/** The registry of the running module; null before the module is loaded. */
	static IAssetRegistry* Get();
	static IAssetRegistry& GetChecked();

	/** Assets in the folder PackagePath ("/Game/Folder"); with bRecursive, in its sub-folders too. */
	virtual bool GetAssetsByPath(FName PackagePath, TArray<FAssetData>& OutAssetData, bool bRecursive = false, bool bIncludeOnlyOnDiskAssets = false) const = 0;
	/** Assets of the class (and, with bSearchSubClasses, of classes in memory derived from it). */
	virtual bool GetAssetsByClass(FTopLevelAssetPath ClassPathName, TArray<FAssetData>& OutAssetData, bool bSearchSubClasses = false) const = 0;
	virtual bool GetAssetsByPackageName(FName PackageName, TArray<FAssetData>& OutAssetData, bool bIncludeOnlyOnDiskAssets = false,
		bool bSkipARFilteredAssets = true) const = 0;
	/** The asset at "/Game/Folder/Asset.Asset"; an invalid FAssetData when there is none. */
	virtual FAssetData GetAssetByObjectPath(const FSoftObjectPath& ObjectPath, bool bIncludeOnlyOnDiskAssets = false, bool bSkipARFilteredAssets = true) const = 0;
	virtual bool GetAllAssets(TArray<FAssetData>& OutAssetData, bool bIncludeOnlyOnDiskAssets = false) const = 0;
	/** True when a package of that name is known (in memory or on disk). */
	virtual bool DoesPackageExistOnDisk(FName PackageName) const = 0;

	/** Reads every mounted content folder again. */
	virtual void SearchAllAssets(bool bSynchronousSearch) = 0;
	/** Reads the given folders ("/Game/Folder") again. */
	virtual void ScanPathsSynchronous(const TArray<FString>& InPaths, bool bForceRescan = false, bool bIgnoreDenyListScanFilters = false) = 0;
	/** The host scans synchronously: never loading. */
	virtual bool IsLoadingAssets() const = 0;

	/** Records a new asset in memory. */
	virtual void AssetCreated(UObject* NewAsset) = 0;
	/** Forgets an asset (its package's entries when it was the package's asset). */
	virtual void AssetDeleted(UObject* DeletedAsset) = 0;
	virtual void AssetRenamed(const UObject* RenamedAsset, const FString& OldObjectPath) = 0;
	/** Re-reads one package's entries from memory (after a save) or from disk. */
	virtual void PackageSaved(UPackage* Package, const FString& Filename) = 0;
};
