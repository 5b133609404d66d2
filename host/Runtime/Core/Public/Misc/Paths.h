// Path helpers and the well-known folders of the engine and the project.
//
// The host's folders are absolute, with '/' separators and a trailing '/'. The project folder is,
// in order: the host override (tests, UE::Host::SetProjectDir), the -project=<dir> command-line
// argument, the QV_PROJECT_DIR environment variable, else the current working directory. The
// engine folder is the host engine's own folder.
#pragma once

#include "CoreTypes.h"
#include "Containers/StringView.h"
#include "Containers/UnrealString.h"

#include <initializer_list>

class CORE_API FPaths
{
public:
	static FString EngineDir();
	static FString EngineContentDir();
	static FString EngineConfigDir();
	static FString EnginePluginsDir();

	static FString ProjectDir();
	static FString ProjectConfigDir();
	static FString ProjectSavedDir();
	static FString ProjectContentDir();
	static FString ProjectPluginsDir();
	static FString ProjectIntermediateDir();
	static FString ProjectLogDir();
	static FString ProjectUserDir();
	/** Saved/Config/: where the saved user configuration files live. */
	static FString GeneratedConfigDir();
	/** The current working directory when the process started. */
	static FString LaunchDir();

	/** True for an existing file; false for a directory or anything missing. */
	static bool FileExists(const FString& InPath);
	static bool DirectoryExists(const FString& InPath);

	/** Text after the last '/' or '\\' ("a/b.txt" → "b.txt"). */
	static FString GetCleanFilename(const FString& InPath);
	/** The file name without its extension (and without its folder when bRemovePath). */
	static FString GetBaseFilename(const FString& InPath, bool bRemovePath = true);
	/** Text before the last '/' or '\\', without it ("a/b.txt" → "a"; "b.txt" → ""). */
	static FString GetPath(const FString& InPath);
	/** The last element of a path, ignoring one trailing '/'. */
	static FString GetPathLeaf(const FString& InPath);
	/** The file name's extension ("a/b.tar.gz" → "gz"; ".ini" → "ini"; none → ""). */
	static FString GetExtension(const FString& InPath, bool bIncludeDot = false);
	/** Replaces an existing extension (an empty one removes it); a path without one is returned unchanged. */
	static FString ChangeExtension(const FString& InPath, const FString& InNewExtension);
	/** Like ChangeExtension, but also adds the extension to a path without one. */
	static FString SetExtension(const FString& InPath, const FString& InNewExtension);
	static void Split(const FString& InPath, FString& PathPart, FString& FilenamePart, FString& ExtensionPart);

	/** '\\' → '/'. */
	static void NormalizeFilename(FString& InPath);
	/** '\\' → '/', and one trailing '/' removed (except after "//" or ":", and for the root "/"). */
	static void NormalizeDirectoryName(FString& InPath);
	/** Removes "./" parts and "name/.." pairs; false (path unchanged) when ".." would climb above the root. */
	static bool CollapseRelativeDirectories(FString& InPath);
	static void RemoveDuplicateSlashes(FString& InPath);

	/** An absolute, collapsed path; a relative one is taken from the current working directory. */
	static FString ConvertRelativePathToFull(const FString& InPath);
	static FString ConvertRelativePathToFull(const FString& BasePath, const FString& InPath);
	/** Rewrites InPath relative to InRelativeTo (a directory when it ends with '/', else a file whose folder is used). */
	static bool MakePathRelativeTo(FString& InPath, const TCHAR* InRelativeTo);
	/** True unless the path starts with '/', '\\' or a drive letter. */
	static bool IsRelative(const FString& InPath);
	static bool IsSamePath(const FString& PathA, const FString& PathB);

	/** A file name in Path that does not exist yet. */
	static FString CreateTempFilename(const TCHAR* Path, const TCHAR* Prefix = TEXT(""), const TCHAR* Extension = TEXT(".tmp"));

	/**
	 * Joins paths with FString's operator/ rules: a '/' goes between two non-empty parts unless
	 * the left one ends with a separator or the right one starts with '/'.
	 */
	template <typename... PathTypes>
	FORCEINLINE static FString Combine(PathTypes&&... InPaths)
	{
		const FStringView Parts[] = { ToView(InPaths)... };
		return CombineInternal(Parts, (int32)sizeof...(PathTypes));
	}

private:
	static FString CombineInternal(const FStringView* Parts, int32 NumParts);

	FORCEINLINE static FStringView ToView(const FString& Path)
	{
		return FStringView(*Path, Path.Len());
	}

	FORCEINLINE static FStringView ToView(const TCHAR* Path)
	{
		return FStringView(Path);
	}

	FORCEINLINE static FStringView ToView(FStringView Path)
	{
		return Path;
	}
};
