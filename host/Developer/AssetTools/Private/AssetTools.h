// The asset tools behind IAssetTools.
#pragma once

#include "IAssetTools.h"

namespace UE::AssetTools::Private
{
	class FAssetTools final : public IAssetTools
	{
	public:
		virtual UObject* CreateAsset(const FString& AssetName, const FString& PackagePath, UClass* AssetClass, UFactory* Factory, FName CallingContext) override;
		virtual UObject* DuplicateAsset(const FString& AssetName, const FString& PackagePath, UObject* OriginalObject) override;
		virtual void CreateUniqueAssetName(const FString& InBasePackageName, const FString& InSuffix, FString& OutPackageName,
			FString& OutAssetName) const override;
		virtual void ImportAssetTasks(const TArray<UAssetImportTask*>& ImportTasks) const override;
	};
}
