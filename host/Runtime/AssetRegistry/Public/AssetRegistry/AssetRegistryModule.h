// The AssetRegistry module: owns the registry; the static calls are what editor code uses to
// tell it of assets made and removed in memory.
#pragma once

#include "CoreMinimal.h"
#include "Modules/ModuleInterface.h"
#include "Modules/ModuleManager.h"
#include "AssetRegistry/IAssetRegistry.h"

class ASSETREGISTRY_API FAssetRegistryModule : public IModuleInterface
{
public:
	virtual void StartupModule() override;
	virtual void ShutdownModule() override;

	virtual IAssetRegistry& Get() const;

	/** Records a new asset in the registry (loads the module when needed). */
	static void AssetCreated(UObject* NewAsset);
	/** Removes an asset from the registry. */
	static void AssetDeleted(UObject* DeletedAsset);
	static void AssetRenamed(const UObject* RenamedAsset, const FString& OldObjectPath);
	static void AssetSaved(const UObject& SavedAsset);

	static FAssetRegistryModule& GetModuleChecked()
	{
		return FModuleManager::LoadModuleChecked<FAssetRegistryModule>(TEXT("AssetRegistry"));
	}
};
