// FAssetData: what the registry knows of one asset without loading it: its package, name and
// class.
#pragma once

#include "CoreMinimal.h"
#include "UObject/SoftObjectPath.h"

class UObject;
class UClass;

struct ASSETREGISTRY_API FAssetData
{
	FAssetData() = default;
	/** The data of an object in memory (a top-level object of its package). */
	FAssetData(const UObject* InAsset);
	FAssetData(FName InPackageName, FName InPackagePath, FName InAssetName, FTopLevelAssetPath InAssetClassPathName);

	/** "/Game/Folder/Asset" */
	FName PackageName;
	/** "/Game/Folder" */
	FName PackagePath;
	/** "Asset" */
	FName AssetName;
	/** "/Script/Engine.Skeleton" */
	FTopLevelAssetPath AssetClassPath;

	bool IsValid() const
	{
		return !PackageName.IsNone() && !AssetName.IsNone();
	}
	/** "/Game/Folder/Asset.Asset" */
	FString GetObjectPathString() const;
	FSoftObjectPath GetSoftObjectPath() const;
	/** "Skeleton /Game/Folder/Asset.Asset" */
	FString GetFullName() const;
	/** The asset if it is in memory. */
	bool IsAssetLoaded() const;
	/** The asset, loading its package when needed. */
	UObject* GetAsset() const;
	/** The asset's class if it is in memory. */
	UClass* GetClass() const;

	bool operator==(const FAssetData& Other) const
	{
		return PackageName == Other.PackageName && AssetName == Other.AssetName;
	}
	bool operator!=(const FAssetData& Other) const
	{
		return !(*this == Other);
	}
};
