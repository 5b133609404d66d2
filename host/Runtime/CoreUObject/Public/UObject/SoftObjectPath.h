// Paths to objects that need not be loaded: FTopLevelAssetPath ("/Game/Folder/Asset.Asset" as a
// package name and an asset name) and FSoftObjectPath (that, plus a path below the asset).
#pragma once

#include "CoreMinimal.h"

class UObject;

struct COREUOBJECT_API FTopLevelAssetPath
{
	FTopLevelAssetPath() = default;
	FTopLevelAssetPath(FName InPackageName, FName InAssetName)
		: PackageName(InPackageName)
		, AssetName(InAssetName)
	{
	}
	/** "/Game/Folder/Asset.Asset"; anything else gives a null path. */
	explicit FTopLevelAssetPath(const FString& Path)
	{
		TrySetPath(Path);
	}

	bool TrySetPath(const FString& Path);
	FName GetPackageName() const
	{
		return PackageName;
	}
	FName GetAssetName() const
	{
		return AssetName;
	}
	FString ToString() const;
	bool IsValid() const
	{
		return !PackageName.IsNone();
	}
	bool IsNull() const
	{
		return PackageName.IsNone();
	}
	void Reset()
	{
		PackageName = NAME_None;
		AssetName = NAME_None;
	}

	bool operator==(const FTopLevelAssetPath& Other) const
	{
		return PackageName == Other.PackageName && AssetName == Other.AssetName;
	}
	bool operator!=(const FTopLevelAssetPath& Other) const
	{
		return !(*this == Other);
	}
	friend uint32 GetTypeHash(const FTopLevelAssetPath& Path)
	{
		return HashCombine(GetTypeHash(Path.PackageName), GetTypeHash(Path.AssetName));
	}

private:
	FName PackageName;
	FName AssetName;
};

struct COREUOBJECT_API FSoftObjectPath
{
	FSoftObjectPath() = default;
	FSoftObjectPath(const FString& Path)
	{
		SetPath(Path);
	}
	FSoftObjectPath(const TCHAR* Path)
	{
		SetPath(FString(Path));
	}
	FSoftObjectPath(const FTopLevelAssetPath& InAssetPath, const FString& InSubPathString = FString())
		: AssetPath(InAssetPath)
		, SubPathString(InSubPathString)
	{
	}
	FSoftObjectPath(const UObject* InObject);
	FSoftObjectPath(std::nullptr_t)
	{
	}

	/** "/Game/Folder/Asset.Asset:Sub.Path", or "" for a null path. */
	FString ToString() const;
	FString GetAssetPathString() const
	{
		return AssetPath.ToString();
	}
	const FTopLevelAssetPath& GetAssetPath() const
	{
		return AssetPath;
	}
	FName GetLongPackageFName() const
	{
		return AssetPath.GetPackageName();
	}
	FString GetLongPackageName() const
	{
		return AssetPath.GetPackageName().ToString();
	}
	FString GetAssetName() const
	{
		return AssetPath.GetAssetName().ToString();
	}
	const FString& GetSubPathString() const
	{
		return SubPathString;
	}

	/** "/Game/A.A", "/Game/A.A:Sub", or "/Game/A" (the asset named as its package); "" or "None" is null. */
	void SetPath(const FString& Path);
	void Reset()
	{
		AssetPath.Reset();
		SubPathString.Empty();
	}
	bool IsValid() const
	{
		return AssetPath.IsValid();
	}
	bool IsNull() const
	{
		return AssetPath.IsNull();
	}
	bool IsAsset() const
	{
		return AssetPath.IsValid() && SubPathString.IsEmpty();
	}

	/** The object if it is in memory. */
	UObject* ResolveObject() const;
	/** The object, loading its package if needed. */
	UObject* TryLoad() const;

	bool operator==(const FSoftObjectPath& Other) const
	{
		return AssetPath == Other.AssetPath && SubPathString.Equals(Other.SubPathString, ESearchCase::IgnoreCase);
	}
	bool operator!=(const FSoftObjectPath& Other) const
	{
		return !(*this == Other);
	}
	friend uint32 GetTypeHash(const FSoftObjectPath& Path)
	{
		return GetTypeHash(Path.AssetPath);
	}

private:
	FTopLevelAssetPath AssetPath;
	FString SubPathString;
};

class UClass;

/** A soft path that names a class: "/Script/Engine.Actor", "/Game/BP_Hero.BP_Hero_C". */
struct COREUOBJECT_API FSoftClassPath : public FSoftObjectPath
{
	FSoftClassPath() = default;
	FSoftClassPath(const FString& PathString)
		: FSoftObjectPath(PathString)
	{
	}
	FSoftClassPath(const TCHAR* PathString)
		: FSoftObjectPath(PathString)
	{
	}
	FSoftClassPath(const UClass* InClass);
	FSoftClassPath(std::nullptr_t)
	{
	}

	/** The class if it is in memory; never loads. */
	UClass* ResolveClass() const;
	/** The class, loading its package when needed; null when it is not a child of T. */
	template <typename T>
	UClass* TryLoadClass() const
	{
		return TryLoadClassChildOf(T::StaticClass());
	}

private:
	UClass* TryLoadClassChildOf(UClass* BaseClass) const;
};
