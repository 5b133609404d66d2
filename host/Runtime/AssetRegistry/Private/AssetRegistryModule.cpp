#include "AssetRegistry/AssetRegistryModule.h"
#include "AssetRegistryImpl.h"

namespace
{
	FStaticallyLinkedModuleRegistrant<FAssetRegistryModule> GAssetRegistryRegistrant(TEXT("AssetRegistry"));
}

IAssetRegistry::~IAssetRegistry() = default;

IAssetRegistry* IAssetRegistry::Get()
{
	return UE::AssetRegistry::Private::FAssetRegistryImpl::GetRunning();
}

IAssetRegistry& IAssetRegistry::GetChecked()
{
	return FAssetRegistryModule::GetModuleChecked().Get();
}

void FAssetRegistryModule::StartupModule()
{
	UE::AssetRegistry::Private::FAssetRegistryImpl::Start();
}

void FAssetRegistryModule::ShutdownModule()
{
	UE::AssetRegistry::Private::FAssetRegistryImpl::Stop();
}

IAssetRegistry& FAssetRegistryModule::Get() const
{
	return *UE::AssetRegistry::Private::FAssetRegistryImpl::GetRunning();
}

void FAssetRegistryModule::AssetCreated(UObject* NewAsset)
{
	GetModuleChecked().Get().AssetCreated(NewAsset);
}

void FAssetRegistryModule::AssetDeleted(UObject* DeletedAsset)
{
	GetModuleChecked().Get().AssetDeleted(DeletedAsset);
}

void FAssetRegistryModule::AssetRenamed(const UObject* RenamedAsset, const FString& OldObjectPath)
{
	GetModuleChecked().Get().AssetRenamed(RenamedAsset, OldObjectPath);
}

void FAssetRegistryModule::AssetSaved(const UObject& SavedAsset)
{
	GetModuleChecked().Get().AssetCreated(const_cast<UObject*>(&SavedAsset));
}
