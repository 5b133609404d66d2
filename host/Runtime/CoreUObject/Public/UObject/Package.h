// UPackage: the outermost object of a group of objects. Script packages ("/Script/<Module>")
// hold a module's reflected types; asset packages ("/Game/Folder/Asset") hold an asset and the
// objects inside it, and are what the editor saves to and loads from disk.
#pragma once

#include "UObject/Object.h"

class COREUOBJECT_API UPackage : public UObject
{
	DECLARE_CLASS(UPackage, UObject, CLASS_Native, CASTCLASS_None, TEXT("/Script/CoreUObject"), COREUOBJECT_API)
	DEFINE_DEFAULT_OBJECT_INITIALIZER_CONSTRUCTOR_CALL(UPackage)

public:
	UPackage(const FObjectInitializer& ObjectInitializer);
	UPackage(FVTableHelper& Helper);
	virtual ~UPackage();

	void SetDirtyFlag(bool bInIsDirty)
	{
		bDirty = bInIsDirty;
	}
	bool IsDirty() const
	{
		return bDirty;
	}

	EPackageFlags GetPackageFlags() const
	{
		return PackageFlags;
	}
	void SetPackageFlags(EPackageFlags NewFlags)
	{
		PackageFlags |= NewFlags;
	}
	void ClearPackageFlags(EPackageFlags NewFlags)
	{
		PackageFlags &= ~NewFlags;
	}
	bool HasAnyPackageFlags(EPackageFlags FlagsToCheck) const
	{
		return (PackageFlags & FlagsToCheck) != 0;
	}
	bool HasAllPackageFlags(EPackageFlags FlagsToCheck) const
	{
		return (PackageFlags & FlagsToCheck) == FlagsToCheck;
	}

	/** The asset of this package: the object named as the package's last path part, else the first asset. */
	UObject* FindAssetInPackage() const;

	bool IsFullyLoaded() const
	{
		return true;
	}
	void FullyLoad()
	{
	}

	/** The file the package was loaded from or saved to; empty for packages made in memory. */
	const FString& GetLoadedPath() const
	{
		return LoadedPath;
	}
	void SetLoadedPath(const FString& InLoadedPath)
	{
		LoadedPath = InLoadedPath;
	}

private:
	EPackageFlags PackageFlags = PKG_None;
	bool bDirty = false;
	FString LoadedPath;
};

COREUOBJECT_API UClass* Z_Construct_UClass_UPackage_NoRegister();
