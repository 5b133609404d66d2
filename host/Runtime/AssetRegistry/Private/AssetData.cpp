#include "AssetRegistry/AssetData.h"
#include "UObject/Class.h"
#include "UObject/Object.h"
#include "UObject/Package.h"
#include "UObject/UObjectGlobals.h"

FAssetData::FAssetData(const UObject* InAsset)
{
	if (!InAsset || !InAsset->GetPackage())
	{
		return;
	}
	const FString Package = InAsset->GetPackage()->GetName();
	int32 Slash = INDEX_NONE;
	Package.FindLastChar(TEXT('/'), Slash);
	PackageName = FName(*Package);
	PackagePath = FName(*Package.Left(Slash > 0 ? Slash : 0));
	AssetName = InAsset->GetFName();
	AssetClassPath = FTopLevelAssetPath(InAsset->GetClass()->GetPathName());
}

FAssetData::FAssetData(FName InPackageName, FName InPackagePath, FName InAssetName, FTopLevelAssetPath InAssetClassPathName)
	: PackageName(InPackageName)
	, PackagePath(InPackagePath)
	, AssetName(InAssetName)
	, AssetClassPath(InAssetClassPathName)
{
}

FString FAssetData::GetObjectPathString() const
{
	return IsValid() ? PackageName.ToString() + TEXT(".") + AssetName.ToString() : FString();
}

FSoftObjectPath FAssetData::GetSoftObjectPath() const
{
	return IsValid() ? FSoftObjectPath(FTopLevelAssetPath(PackageName, AssetName)) : FSoftObjectPath();
}

FString FAssetData::GetFullName() const
{
	return AssetClassPath.GetAssetName().ToString() + TEXT(" ") + GetObjectPathString();
}

bool FAssetData::IsAssetLoaded() const
{
	return IsValid() && StaticFindObject(nullptr, nullptr, *GetObjectPathString()) != nullptr;
}

UObject* FAssetData::GetAsset() const
{
	return IsValid() ? StaticLoadObject(nullptr, nullptr, *GetObjectPathString(), nullptr, LOAD_NoWarn) : nullptr;
}

UClass* FAssetData::GetClass() const
{
	return AssetClassPath.IsValid() ? dynamic_cast<UClass*>(StaticFindObject(UClass::StaticClass(), nullptr, *AssetClassPath.ToString())) : nullptr;
}
