#include "AssetTools.h"
#include "Misc/PackageName.h"

DEFINE_LOG_CATEGORY_STATIC(LogAssetTools, Log, All);

namespace UE::AssetTools::Host
{
	namespace
	{
		FImportAssetTasksHandler& GetImportHandler()
		{
			static FImportAssetTasksHandler Handler;
			return Handler;
		}
	}

	void SetImportAssetTasksHandler(FImportAssetTasksHandler Handler)
	{
		GetImportHandler() = MoveTemp(Handler);
	}
}

namespace UE::AssetTools::Private
{
	UObject* FAssetTools::CreateAsset(const FString& AssetName, const FString& PackagePath, UClass* AssetClass, UFactory* Factory, FName CallingContext)
	{
		UE_LOG(LogAssetTools, Error, TEXT("Cannot create %s/%s: asset creation is not available yet"), *PackagePath, *AssetName);
		return nullptr;
	}

	UObject* FAssetTools::DuplicateAsset(const FString& AssetName, const FString& PackagePath, UObject* OriginalObject)
	{
		UE_LOG(LogAssetTools, Error, TEXT("Cannot duplicate into %s/%s: duplication is not available yet"), *PackagePath, *AssetName);
		return nullptr;
	}

	void FAssetTools::CreateUniqueAssetName(const FString& InBasePackageName, const FString& InSuffix, FString& OutPackageName, FString& OutAssetName) const
	{
		OutPackageName = InBasePackageName + InSuffix;
		OutAssetName = FPackageName::GetShortName(OutPackageName);
	}

	void FAssetTools::ImportAssetTasks(const TArray<UAssetImportTask*>& ImportTasks) const
	{
		const UE::AssetTools::Host::FImportAssetTasksHandler& Handler = UE::AssetTools::Host::GetImportHandler();
		if (!Handler)
		{
			UE_LOG(LogAssetTools, Warning, TEXT("No importer is registered: %d import task(s) not run"), ImportTasks.Num());
			return;
		}
		Handler(ImportTasks);
	}
}
