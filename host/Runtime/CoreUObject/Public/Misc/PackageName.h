// FPackageName: long package names ("/Game/Folder/Asset") and the files they are stored in.
// A mount point maps a root ("/Game/") to a folder on disk: "/Game/" is the project's Content/
// folder, "/Engine/" the engine's content folder (the host's, settable by tests). A package is
// stored as <folder>/<rest of the name>.uasset (.umap for a map).
#pragma once

#include "CoreMinimal.h"

class UObject;

class COREUOBJECT_API FPackageName
{
public:
	/** ".uasset" */
	static const FString& GetAssetPackageExtension();
	/** ".umap" */
	static const FString& GetMapPackageExtension();

	/**
	 * True when the package's file is on disk (in memory only does not count). OutFilename gets
	 * the file's absolute path.
	 */
	static bool DoesPackageExist(const FString& LongPackageName, FString* OutFilename = nullptr, bool InAllowTextFormats = true);

	/**
	 * "/Root/Folder/Name" under a mount point: begins with "/", no "//", no trailing "/", none of
	 * the characters \ : * ? " < > | ' , . & ! ~ @ # nor spaces or control characters.
	 * "/Script/..." is a read-only root, allowed only with bIncludeReadOnlyRoots. OutReason explains a refusal.
	 */
	static bool IsValidLongPackageName(const FString& InLongPackageName, bool bIncludeReadOnlyRoots = false, FText* OutReason = nullptr);
	/** "/Game/Folder/Asset.Asset" or "/Game/Folder/Asset.Asset:Sub" with a valid package part. */
	static bool IsValidObjectPath(const FString& InObjectPath, FText* OutReason = nullptr);
	/** A path of a valid package name's form ("/Game" and "/Game/Folder" included). */
	static bool IsValidPath(const FString& InPath);

	/** "/Game/Folder/Asset" → "/Game/Folder". */
	static FString GetLongPackagePath(const FString& InLongPackageName);
	/** The part after the last "/" (and before a "."): "/Game/Folder/Asset.Asset" → "Asset". */
	static FString GetShortName(const FString& LongName);
	static FString GetShortName(const FName& LongName);
	static FString GetShortName(const TCHAR* LongName);
	static FString GetShortName(const UObject* Package);
	static FName GetShortFName(const FString& LongName);
	/** "/Game/Folder/Asset" → "Asset". */
	static FString GetLongPackageAssetName(const FString& InLongPackageName);

	/** "/Game/Folder/Asset.Asset:Sub" → "/Game/Folder/Asset" (a path without "." is returned as is). */
	static FString ObjectPathToPackageName(const FString& InObjectPath);
	/** "/Game/Folder/Asset.Asset:Sub" → "Asset:Sub"; the whole path when it has no ".". */
	static FString ObjectPathToObjectName(const FString& InObjectPath);

	/** The root "/Game/" of a long name; NAME_None when it is under no mount point. */
	static FName GetPackageMountPoint(const FString& InPackagePath, bool InWithoutSlashes = true);
	static bool MountPointExists(const FString& RootPath);
	/** Maps RootPath ("/Plugin/") to ContentPath (a folder); replaces an existing mapping of the root. */
	static void RegisterMountPoint(const FString& RootPath, const FString& ContentPath);
	static void UnRegisterMountPoint(const FString& RootPath, const FString& ContentPath);

	/**
	 * The file of a long package name: mount folder + rest + InExtension. False (and no file name)
	 * for a name under no mount point.
	 */
	static bool TryConvertLongPackageNameToFilename(const FString& InLongPackageName, FString& OutFilename, const FString& InExtension = FString());
	/** As above; a name under no mount point gives an empty string. */
	static FString LongPackageNameToFilename(const FString& InLongPackageName, const FString& InExtension = FString());
	/** A file under a mounted folder back to its long package name (extension dropped). */
	static bool TryConvertFilenameToLongPackageName(const FString& InFilename, FString& OutPackageName, FString* OutFailureReason = nullptr);
	static FString FilenameToLongPackageName(const FString& InFilename);
};

namespace UE::CoreUObject::Host
{
	/** The folder "/Engine/" maps to (default: the host's content folder in the source tree). */
	COREUOBJECT_API void SetEngineContentDir(const FString& Dir);
	COREUOBJECT_API FString GetEngineContentDir();
}
