#include "UObject/Package.h"
#include "UObject/SavePackage.h"
#include "UObject/StrongObjectPtr.h"
#include "UObject/UObjectGlobals.h"
#include "HostOnly/HostPackageFile.h"

#include "CoreUObjectLog.h"

#include <mutex>
#include <vector>

namespace
{
	std::mutex GSavedHandlersLock;
	std::vector<UE::CoreUObject::Host::FPackageFileHandler>& GetSavedHandlers()
	{
		static std::vector<UE::CoreUObject::Host::FPackageFileHandler> Handlers;
		return Handlers;
	}
}

bool UPackage::SavePackage(UPackage* InOuter, UObject* InAsset, const TCHAR* Filename, const FSavePackageArgs& SaveArgs)
{
	return Save(InOuter, InAsset, Filename, SaveArgs).IsSuccessful();
}

FSavePackageResultStruct UPackage::Save(UPackage* InOuter, UObject* InAsset, const TCHAR* Filename, const FSavePackageArgs& SaveArgs)
{
	UE_LOG(LogObj, Error, TEXT("Cannot save package %s: the package writer is not available yet"), InOuter ? *InOuter->GetName() : TEXT("None"));
	return FSavePackageResultStruct(ESavePackageResult::Error);
}

namespace UE::CoreUObject::Host
{
	void AddPackageSavedHandler(FPackageFileHandler Handler)
	{
		std::lock_guard Lock(GSavedHandlersLock);
		GetSavedHandlers().push_back(Handler);
	}

	void RemovePackageSavedHandler(FPackageFileHandler Handler)
	{
		std::lock_guard Lock(GSavedHandlersLock);
		std::vector<FPackageFileHandler>& Handlers = GetSavedHandlers();
		for (size_t Index = 0; Index < Handlers.size(); ++Index)
		{
			if (Handlers[Index] == Handler)
			{
				Handlers.erase(Handlers.begin() + Index);
				return;
			}
		}
	}

	void AddStrongReference(UObject* Object)
	{
	}

	void ReleaseStrongReference(UObject* Object)
	{
	}
}

UObject* StaticDuplicateObject(UObject const* SourceObject, UObject* DestOuter, const FName DestName, EObjectFlags FlagMask, UClass* DestClass,
	EDuplicateMode::Type DuplicateMode)
{
	UE_LOG(LogObj, Error, TEXT("Cannot duplicate %s: duplication is not available yet"), SourceObject ? *SourceObject->GetName() : TEXT("None"));
	return nullptr;
}

namespace UE::CoreUObject::Host
{
	bool ReadPackageAssetSummary(const FString& Filename, TArray<FPackageAssetSummary>& OutAssets)
	{
		return false;
	}
}
