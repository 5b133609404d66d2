// UPackage: the outermost object of a group of objects. Script packages ("/Script/<Module>")
// hold a module's reflected types; asset packages ("/Game/Folder/Asset") hold an asset and the
// objects inside it, and are what the editor saves to and loads from disk.
#pragma once

#include "UObject/Object.h"
#include "UObject/SavePackage.h"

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

	/**
	 * Writes the package to Filename in the host's text package format: its objects (with
	 * SaveArgs.TopLevelFlags, the top-level objects having one of them, what is inside those and
	 * what in the package they reference; transient objects and types left out) with their
	 * reflected properties. Creates the folder. On success the package is clean (unless
	 * SAVE_KeepDirty) and remembers the file; on failure (a read-only folder or file included) the
	 * old file is left as it was and an error is logged. InAsset is not needed by the host.
	 */
	static bool SavePackage(UPackage* InOuter, UObject* InAsset, const TCHAR* Filename, const FSavePackageArgs& SaveArgs);
	static FSavePackageResultStruct Save(UPackage* InOuter, UObject* InAsset, const TCHAR* Filename, const FSavePackageArgs& SaveArgs);

	/** True for a package holding a world (saved as .umap). */
	bool ContainsMap() const
	{
		return HasAnyPackageFlags(PKG_ContainsMap);
	}

private:
	EPackageFlags PackageFlags = PKG_None;
	bool bDirty = false;
	FString LoadedPath;
};

COREUOBJECT_API UClass* Z_Construct_UClass_UPackage_NoRegister();
