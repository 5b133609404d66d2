/*
 * Creates, duplicates and names assets, and passes import tasks on to a handler that other code
 * registers. Creating and duplicating share one path: check the name, make the package, fill it,
 * then either finish the asset or discard the package. Nothing is saved here; new assets stay in
 * memory with their packages marked dirty. The import handler is process-wide state, and keeping
 * it behind a setter spares this code any dependency on a particular importer.
 */
#include "AssetTools.h"
#include "AssetRegistry/IAssetRegistry.h"
#include "CoreGlobals.h"
#include "Factories/Factory.h"
#include "Misc/FeedbackContext.h"
#include "Misc/PackageName.h"
#include "UObject/Class.h"
#include "UObject/Package.h"
#include "UObject/UObjectGlobals.h"

DEFINE_LOG_CATEGORY_STATIC(LogAssetTools, Log, All);

namespace UE::AssetTools::Host
{
	namespace
	{
		// The static is built on first call, so a handler can be registered from another file's
		// static initialiser whatever the order in which files are initialised.
		FImportAssetTasksHandler& GetImportHandler()
		{
			static FImportAssetTasksHandler Handler;
			return Handler;
		}
	}

	// The new handler replaces the old one; an empty handler makes ImportAssetTasks warn and run
	// nothing.
	void SetImportAssetTasksHandler(FImportAssetTasksHandler Handler)
	{
		GetImportHandler() = MoveTemp(Handler);
	}
}

namespace UE::AssetTools::Private
{
	namespace
	{
		/** A package name is taken when a package or object of that name is in memory, the registry knows it, or its file exists. */
		bool IsPackageNameTaken(const FString& PackageName)
		{
			if (FindPackage(nullptr, *PackageName))
			{
				return true;
			}
			const FString AssetName = FPackageName::GetShortName(PackageName);
			if (StaticFindObject(nullptr, nullptr, *(PackageName + TEXT(".") + AssetName)))
			{
				return true;
			}
			if (const IAssetRegistry* Registry = IAssetRegistry::Get())
			{
				TArray<FAssetData> Assets;
				// The arguments ask for assets in memory too, not just those on disk, and leave
				// out those filtered from the registry.
				Registry->GetAssetsByPackageName(FName(*PackageName), Assets, false, true);
				if (Assets.Num() > 0)
				{
					return true;
				}
			}
			return FPackageName::DoesPackageExist(PackageName);
		}

		/** PackagePath/AssetName when it is a valid, free package name; empty (with an error) otherwise. */
		FString MakeNewPackageName(const FString& AssetName, const FString& PackagePath, const TCHAR* What)
		{
			// A plain join, so PackagePath is expected without a trailing slash.
			const FString PackageName = PackagePath + TEXT("/") + AssetName;
			FText Reason;
			if (AssetName.IsEmpty() || !FPackageName::IsValidLongPackageName(PackageName, false, &Reason))
			{
				// Reason is filled by the validity check, which an empty name skips; that case
				// brings its own text.
				UE_LOG(LogAssetTools, Error, TEXT("Cannot %s %s: %s"), What, *PackageName, AssetName.IsEmpty() ? TEXT("no asset name") : *Reason.ToString());
				return FString();
			}
			if (IsPackageNameTaken(PackageName))
			{
				UE_LOG(LogAssetTools, Error, TEXT("Cannot %s %s: an asset already exists at this location"), What, *PackageName);
				return FString();
			}
			return PackageName;
		}

		/** A package made for an asset that did not come about is removed again, so nothing half-made can be saved. */
		void DiscardPackage(UPackage* Package)
		{
			// A package left in memory would also make IsPackageNameTaken refuse the same name on
			// the next attempt.
			UE::CoreUObject::Host::DestroyObject(Package);
		}

		// Shared last step for created and duplicated assets. The flags make the asset visible to
		// other packages, keep it without references and let undo record its changes.
		void FinishNewAsset(UObject* Asset)
		{
			Asset->SetFlags(RF_Public | RF_Standalone | RF_Transactional);
			Asset->MarkPackageDirty();
			if (IAssetRegistry* Registry = IAssetRegistry::Get())
			{
				Registry->AssetCreated(Asset);
			}
		}
	}

	// Returns null after any failure. The name is checked before the package is made, because the
	// new package would itself count as taking the name.
	UObject* FAssetTools::CreateAsset(const FString& AssetName, const FString& PackagePath, UClass* AssetClass, UFactory* Factory, FName CallingContext)
	{
		if (!Factory)
		{
			UE_LOG(LogAssetTools, Error, TEXT("Cannot create %s/%s: no factory given"), *PackagePath, *AssetName);
			return nullptr;
		}
		// The caller's class wins; the factory's own class is the fallback.
		UClass* Class = AssetClass ? AssetClass : Factory->GetSupportedClass();
		if (!Class)
		{
			UE_LOG(LogAssetTools, Error, TEXT("Cannot create %s/%s: the factory names no class"), *PackagePath, *AssetName);
			return nullptr;
		}
		const FString PackageName = MakeNewPackageName(AssetName, PackagePath, TEXT("create"));
		if (PackageName.IsEmpty())
		{
			return nullptr;
		}
		UPackage* Package = CreatePackage(*PackageName);
		Package->SetPackageFlags(PKG_NewlyCreated);
		UObject* Asset = Factory->FactoryCreateNew(Class, Package, FName(*AssetName), RF_Public | RF_Standalone | RF_Transactional, nullptr, GWarn, CallingContext);
		// An asset with another outer would leave this package empty, so it counts as a failure.
		// The package is discarded, but the stray asset itself is not touched.
		if (!Asset || Asset->GetOuter() != Package)
		{
			if (Asset)
			{
				UE_LOG(LogAssetTools, Error, TEXT("Cannot create %s: the factory made its asset outside the package"), *PackageName);
			}
			DiscardPackage(Package);
			return nullptr;
		}
		FinishNewAsset(Asset);
		Asset->PostEditChange();
		return Asset;
	}

	UObject* FAssetTools::DuplicateAsset(const FString& AssetName, const FString& PackagePath, UObject* OriginalObject)
	{
		// Refuses objects already marked for destruction as well as null.
		if (!IsValid(OriginalObject))
		{
			UE_LOG(LogAssetTools, Error, TEXT("Cannot duplicate into %s/%s: no asset given"), *PackagePath, *AssetName);
			return nullptr;
		}
		const FString PackageName = MakeNewPackageName(AssetName, PackagePath, TEXT("duplicate into"));
		if (PackageName.IsEmpty())
		{
			return nullptr;
		}
		UPackage* Package = CreatePackage(*PackageName);
		Package->SetPackageFlags(PKG_NewlyCreated);
		UObject* Copy = StaticDuplicateObject(OriginalObject, Package, FName(*AssetName));
		if (!Copy)
		{
			DiscardPackage(Package);
			return nullptr;
		}
		FinishNewAsset(Copy);
		return Copy;
	}

	// Tries the plain name first, then counts up from 1. With "/Game/Rock" and "_Copy", if
	// Rock_Copy and Rock_Copy1 are taken, the result is /Game/Rock_Copy2 and Rock_Copy2. The name
	// is not reserved, so a second call before the asset is made returns the same one.
	void FAssetTools::CreateUniqueAssetName(const FString& InBasePackageName, const FString& InSuffix, FString& OutPackageName, FString& OutAssetName) const
	{
		OutPackageName = InBasePackageName + InSuffix;
		for (int32 Number = 1; IsPackageNameTaken(OutPackageName); ++Number)
		{
			OutPackageName = FString::Printf(TEXT("%s%s%d"), *InBasePackageName, *InSuffix, Number);
		}
		OutAssetName = FPackageName::GetShortName(OutPackageName);
	}

	void FAssetTools::ImportAssetTasks(const TArray<UAssetImportTask*>& ImportTasks) const
	{
		const UE::AssetTools::Host::FImportAssetTasksHandler& Handler = UE::AssetTools::Host::GetImportHandler();
		// Without a handler the tasks are left untouched, including any results they already hold.
		if (!Handler)
		{
			UE_LOG(LogAssetTools, Warning, TEXT("No importer is registered: %d import task(s) not run"), ImportTasks.Num());
			return;
		}
		Handler(ImportTasks);
	}
}
