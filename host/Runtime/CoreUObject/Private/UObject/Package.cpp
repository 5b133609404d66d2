#include "UObject/Package.h"

#include "ObjectRegistry.h"

using namespace UE::CoreUObject::Private;

UPackage::UPackage(const FObjectInitializer& ObjectInitializer)
	: UObject(ObjectInitializer)
{
}

UPackage::UPackage(FVTableHelper& Helper)
	: UObject(Helper)
{
}

UPackage::~UPackage() = default;

UObject* UPackage::FindAssetInPackage() const
{
	// The asset is named as the last part of the package path ("/Game/Folder/Asset" holds "Asset").
	const FString PackageName = GetName();
	int32 Slash = INDEX_NONE;
	PackageName.FindLastChar(TEXT('/'), Slash);
	const FName AssetName(*PackageName.Mid(Slash + 1));
	if (UObject* Named = FObjectRegistry::Get().FindByName(this, AssetName))
	{
		return Named;
	}
	for (UObject* Inner : FObjectRegistry::Get().GetDirectInners(this))
	{
		if (Inner->IsAsset())
		{
			return Inner;
		}
	}
	return nullptr;
}
