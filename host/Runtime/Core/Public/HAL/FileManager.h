// File system access: the engine's IFileManager, over the local disk.
#pragma once

#include "CoreTypes.h"
#include "Containers/Array.h"
#include "Containers/UnrealString.h"

class FCopyProgress;

enum EFileWrite
{
	FILEWRITE_None = 0x00,
	FILEWRITE_NoFail = 0x01,
	FILEWRITE_NoReplaceExisting = 0x02,
	FILEWRITE_EvenIfReadOnly = 0x04,
	FILEWRITE_Append = 0x08,
	FILEWRITE_AllowRead = 0x10,
	FILEWRITE_Silent = 0x20
};

enum EFileRead
{
	FILEREAD_None = 0x00,
	FILEREAD_NoFail = 0x01,
	FILEREAD_Silent = 0x02,
	FILEREAD_AllowWrite = 0x04
};

enum ECopyResult
{
	COPY_OK = 0x00,
	COPY_Fail = 0x01,
	COPY_Canceled = 0x02
};

class CORE_API IFileManager
{
public:
	static IFileManager& Get();

	/** Deletes a file. A missing file counts as success unless RequireExists; a read-only one needs EvenReadOnly. */
	virtual bool Delete(const TCHAR* Filename, bool RequireExists = false, bool EvenReadOnly = false, bool Quiet = false) = 0;
	/** Copies a file, creating the destination's folders; fails when Dest exists and !Replace. Returns an ECopyResult. */
	virtual uint32 Copy(const TCHAR* Dest, const TCHAR* Src, bool Replace = true, bool EvenIfReadOnly = false, bool Attributes = false,
		FCopyProgress* Progress = nullptr, EFileRead ReadFlags = FILEREAD_None, EFileWrite WriteFlags = FILEWRITE_None) = 0;
	/** Moves (renames) a file or directory, creating the destination's folders. */
	virtual bool Move(const TCHAR* Dest, const TCHAR* Src, bool Replace = true, bool EvenIfReadOnly = false, bool Attributes = false, bool bDoNotRetryOrError = false) = 0;

	/** True for an existing file, false for a directory. */
	virtual bool FileExists(const TCHAR* Filename) = 0;
	virtual bool DirectoryExists(const TCHAR* InDirectory) = 0;
	/** Creates a directory (with its parents when Tree); true when it exists afterwards. */
	virtual bool MakeDirectory(const TCHAR* Path, bool Tree = false) = 0;
	/** Deletes a directory (with its contents when Tree). A missing one counts as success unless RequireExists. */
	virtual bool DeleteDirectory(const TCHAR* Path, bool RequireExists = false, bool Tree = false) = 0;
	virtual bool IsReadOnly(const TCHAR* Filename) = 0;
	/** Size in bytes, or -1 for a missing file or a directory. */
	virtual int64 FileSize(const TCHAR* Filename) = 0;

	/**
	 * Appends the names (not paths) of the entries of a folder that match a wildcard:
	 * Filename is "Folder/Pattern" ('*' and '?', any case; "*" and "*.*" match everything).
	 * Names are sorted, so the result does not depend on the disk's order.
	 */
	virtual void FindFiles(TArray<FString>& FileNames, const TCHAR* Filename, bool Files, bool Directories) = 0;
	/** Appends the files in Directory with the extension ("txt", ".txt", "*.txt" or none for all). */
	void FindFiles(TArray<FString>& FoundFiles, const TCHAR* Directory, const TCHAR* FileExtension = nullptr);
	/** Full paths of matching entries below StartDirectory, each folder's matches before its subfolders'. */
	virtual void FindFilesRecursive(TArray<FString>& FileNames, const TCHAR* StartDirectory, const TCHAR* Filename, bool Files, bool Directories,
		bool bClearFileNames = true) = 0;

	virtual FString ConvertToAbsolutePathForExternalAppForRead(const TCHAR* Filename) = 0;
	virtual FString ConvertToAbsolutePathForExternalAppForWrite(const TCHAR* Filename) = 0;

	virtual ~IFileManager() = default;
};
