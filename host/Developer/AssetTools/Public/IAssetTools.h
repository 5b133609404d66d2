// IAssetTools: making, naming, duplicating and importing assets in the editor.
#pragma once

#include "CoreMinimal.h"
#include "Templates/Function.h"

class UObject;
class UClass;
class UFactory;
class UAssetImportTask;

class ASSETTOOLS_API IAssetTools
{
public:
	virtual ~IAssetTools();

	/** The asset tools of the loaded AssetTools module (loads it when needed). */
	static IAssetTools& Get();

	/**
	 * Makes package PackagePath/AssetName and the asset in it through Factory (FactoryCreateNew);
	 * null when the name is taken or not a valid package name, or the factory makes nothing. The
	 * new asset is registered and its package dirty.
	 */
	virtual UObject* CreateAsset(const FString& AssetName, const FString& PackagePath, UClass* AssetClass, UFactory* Factory,
		FName CallingContext = NAME_None) = 0;

	/**
	 * A deep copy of OriginalObject (and everything inside it) as PackagePath/AssetName: reflected
	 * properties copied, references inside the original redirected to the copies. Every copy's
	 * PostDuplicate runs (inner objects first) — where a class rebuilds what the copy must own,
	 * as a Blueprint its generated class. The copy is registered and dirty; null when the name is
	 * taken or invalid.
	 */
	virtual UObject* DuplicateAsset(const FString& AssetName, const FString& PackagePath, UObject* OriginalObject) = 0;

	/**
	 * A package and asset name not in use: InBasePackageName + InSuffix when no object in memory,
	 * no registry entry and no package file has that name; otherwise the base with the smallest
	 * integer N >= 1 appended ("<Base><Suffix>N") that is free in all three.
	 */
	virtual void CreateUniqueAssetName(const FString& InBasePackageName, const FString& InSuffix, FString& OutPackageName,
		FString& OutAssetName) const = 0;

	/** Runs the import tasks synchronously through the importer the editor registered. */
	virtual void ImportAssetTasks(const TArray<UAssetImportTask*>& ImportTasks) const = 0;
};

namespace UE::AssetTools::Host
{
	/** What ImportAssetTasks runs; installed by the importer (null: the tasks import nothing, with a warning). */
	using FImportAssetTasksHandler = TFunction<void(const TArray<UAssetImportTask*>& ImportTasks)>;
	ASSETTOOLS_API void SetImportAssetTasksHandler(FImportAssetTasksHandler Handler);
	/** Installs the editor's own importer (FBX files through their factory), as at start-up. */
	ASSETTOOLS_API void InstallDefaultImportAssetTasksHandler();
}
