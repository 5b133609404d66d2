// Configuration files: the engine's ini syntax, config files made of sections, and the cache of
// loaded files (GConfig).
//
// Syntax: "[Section]" starts a section (names such as "/Script/Module.Class" are fine); "Key=Value"
// sets a key, "+Key=Value" adds a value unless present, ".Key=Value" adds one even if present,
// "-Key=Value" removes that value, "!Key=..." clears the key; lines starting with ';' or '#' are
// comments. Values with leading or trailing blanks, a leading quote or a line break are written
// quoted ("...") with \" \\ \n \r \t escapes and read back exactly. Section names and keys compare
// ignoring case.
//
// Branches: a configuration branch (Game, Engine, Editor, EditorPerProjectUserSettings) is the
// project's Config/Default<Name>.ini with the saved user file Saved/Config/<Platform>/<Name>.ini
// layered on top (<Platform> is LinuxEditor when GIsEditor, else Linux). GGameIni and its siblings
// hold the saved files' paths and key the cache; flushing a branch writes to its saved file only
// what differs from the default layer.
#pragma once

#include "CoreTypes.h"
#include "Containers/Array.h"
#include "Containers/StringView.h"
#include "Containers/UnrealString.h"
#include "CoreGlobals.h"
#include "Logging/LogMacros.h"
#include "Templates/Tuple.h"
#include "Templates/UniquePtr.h"
#include "UObject/NameTypes.h"

#include <mutex>
#include <vector>

CORE_API DECLARE_LOG_CATEGORY_EXTERN(LogConfig, Log, All);

/** One value of a config key, as written in the file. */
struct FConfigValue
{
	FConfigValue() = default;

	FConfigValue(const TCHAR* InValue)
		: SavedValue(InValue)
	{
	}

	FConfigValue(const FString& InValue)
		: SavedValue(InValue)
	{
	}

	FConfigValue(FString&& InValue)
		: SavedValue(MoveTemp(InValue))
	{
	}

	/** The value (the host does not expand %TOKENS%, so it equals the saved value). */
	const FString& GetValue() const
	{
		return SavedValue;
	}

	const FString& GetSavedValue() const
	{
		return SavedValue;
	}

	/** Ignores case, as FString's ==. */
	bool operator==(const FConfigValue& Other) const
	{
		return SavedValue == Other.SavedValue;
	}

	bool operator!=(const FConfigValue& Other) const
	{
		return !(SavedValue == Other.SavedValue);
	}

private:
	FString SavedValue;
};

/** A section: keys to values, several values per key allowed, in the order they were added. */
class CORE_API FConfigSection
{
public:
	using ElementType = TPair<FName, FConfigValue>;

	int32 Num() const
	{
		return Pairs.Num();
	}

	/** Number of values of Key. */
	int32 Num(const FName& Key) const;

	/** The first value of Key, or nullptr. */
	FConfigValue* Find(const FName& Key);
	const FConfigValue* Find(const FName& Key) const;
	bool Contains(const FName& Key) const;

	FConfigValue& Add(const FName& Key, const FConfigValue& Value);
	/** Adds the pair unless Key already has an equal value (ignoring case); returns that value. */
	FConfigValue& AddUnique(const FName& Key, const FConfigValue& Value);

	/** Removes every value of Key; returns how many. */
	int32 Remove(const FName& Key);
	/** Removes every pair of Key with an equal value; returns how many. */
	int32 Remove(const FName& Key, const FConfigValue& Value);
	/** Removes the first pair of Key with an equal value; returns 0 or 1. */
	int32 RemoveSingle(const FName& Key, const FConfigValue& Value);

	/**
	 * Appends the values of Key. As the engine's multimap, the order is newest first unless
	 * bMaintainOrder, which gives them in the order they were added.
	 */
	void MultiFind(const FName& Key, TArray<FConfigValue>& OutValues, bool bMaintainOrder = false) const;

	/** The distinct keys, in the order of their first value. */
	void GetKeys(TArray<FName>& OutKeys) const;

	void Empty()
	{
		Pairs.Empty();
	}

	ElementType* begin()
	{
		return Pairs.GetData();
	}

	ElementType* end()
	{
		return Pairs.GetData() + Pairs.Num();
	}

	const ElementType* begin() const
	{
		return Pairs.GetData();
	}

	const ElementType* end() const
	{
		return Pairs.GetData() + Pairs.Num();
	}

	/** Same pairs in the same order (keys ignoring case, values exactly). */
	bool operator==(const FConfigSection& Other) const;

	bool operator!=(const FConfigSection& Other) const
	{
		return !(*this == Other);
	}

private:
	TArray<ElementType> Pairs;
};

/** One configuration file: named sections in the order they were added. */
class CORE_API FConfigFile
{
public:
	using SectionPairType = TPair<FString, FConfigSection>;

	/** Changed since it was loaded or written. */
	bool Dirty = false;
	/** Never written by Flush. */
	bool NoSave = false;
	/** The branch name ("Game", ...) or the file's base name. */
	FName Name;
	/**
	 * For a branch: the combined default layer that Write compares against, so that only
	 * differences reach the saved file. Owned by this file; null for a plain file.
	 */
	FConfigFile* SourceConfigFile = nullptr;

	FConfigFile();
	FConfigFile(const FConfigFile& Other);
	FConfigFile(FConfigFile&& Other);
	FConfigFile& operator=(const FConfigFile& Other);
	FConfigFile& operator=(FConfigFile&& Other);
	~FConfigFile();

	// Sections.

	FConfigSection* Find(const FString& SectionName);
	const FConfigSection* Find(const FString& SectionName) const;
	const FConfigSection* FindSection(const FString& SectionName) const;
	/** The section, created empty at the end if missing. */
	FConfigSection* FindOrAddSection(const FString& SectionName);
	FConfigSection& FindOrAdd(const FString& SectionName);
	/** Adds or replaces a section. */
	FConfigSection& Add(const FString& SectionName, const FConfigSection& Section);
	bool Contains(const FString& SectionName) const;
	int32 Remove(const FString& SectionName);
	int32 Num() const;
	void Empty();
	void GetKeys(TArray<FString>& OutSectionNames) const;

	class FIterator
	{
	public:
		FIterator(TUniquePtr<SectionPairType>* InEntry)
			: Entry(InEntry)
		{
		}

		SectionPairType& operator*() const
		{
			return **Entry;
		}

		SectionPairType* operator->() const
		{
			return Entry->Get();
		}

		FIterator& operator++()
		{
			++Entry;
			return *this;
		}

		bool operator!=(const FIterator& Other) const
		{
			return Entry != Other.Entry;
		}

	private:
		TUniquePtr<SectionPairType>* Entry;
	};

	class FConstIterator
	{
	public:
		FConstIterator(const TUniquePtr<SectionPairType>* InEntry)
			: Entry(InEntry)
		{
		}

		const SectionPairType& operator*() const
		{
			return **Entry;
		}

		const SectionPairType* operator->() const
		{
			return Entry->Get();
		}

		FConstIterator& operator++()
		{
			++Entry;
			return *this;
		}

		bool operator!=(const FConstIterator& Other) const
		{
			return Entry != Other.Entry;
		}

	private:
		const TUniquePtr<SectionPairType>* Entry;
	};

	FIterator begin();
	FIterator end();
	FConstIterator begin() const;
	FConstIterator end() const;

	// Text.

	/**
	 * Replaces the contents with the file's (nothing when it cannot be read). The +, ., - and !
	 * prefixes are applied as they are read (the engine's raw read keeps them in the key text).
	 */
	void Read(const FString& Filename);
	/** Applies a file on top of the current contents (plain keys replace, prefixed ones edit). */
	bool Combine(const FString& Filename);
	bool CombineFromBuffer(const FString& Buffer, const FString& FileHint);
	void ProcessInputFileContents(FStringView Contents, const FString& FileHint);

	/**
	 * Writes the file (UTF-8 without a byte-order mark), after PrefixText. A branch writes only
	 * what differs from SourceConfigFile, and nothing at all (no new file) when nothing differs.
	 * Returns false when the file cannot be written; Dirty is cleared on success.
	 */
	bool Write(const FString& Filename, bool bDoRemoteWrite = true, const FString& PrefixText = FString());

	/** The text Write would produce. */
	FString ToText() const;

	/**
	 * Rewrites only this file's sections inside DiskFilename (each replaced whole; new ones
	 * appended), keeping the rest of that file - other sections, comments - byte for byte.
	 */
	bool UpdateSections(const TCHAR* DiskFilename, const TCHAR* IniRootName = nullptr, const TCHAR* OverridePlatform = nullptr);

	// Values. Getters read the first value of the key; setters replace it (or add it).

	bool GetString(const TCHAR* Section, const TCHAR* Key, FString& Value) const;
	/** "True", "Yes", "On" (any case) or a non-zero number are true. */
	bool GetBool(const TCHAR* Section, const TCHAR* Key, bool& Value) const;
	bool GetInt(const TCHAR* Section, const TCHAR* Key, int32& Value) const;
	bool GetInt64(const TCHAR* Section, const TCHAR* Key, int64& Value) const;
	bool GetFloat(const TCHAR* Section, const TCHAR* Key, float& Value) const;
	bool GetDouble(const TCHAR* Section, const TCHAR* Key, double& Value) const;
	/** Replaces Value with every value of the key, in file order; returns their number. */
	int32 GetArray(const TCHAR* Section, const TCHAR* Key, TArray<FString>& Value) const;

	void SetString(const TCHAR* Section, const TCHAR* Key, const TCHAR* Value);
	/** Written as "True" or "False". */
	void SetBool(const TCHAR* Section, const TCHAR* Key, bool Value);
	void SetInt(const TCHAR* Section, const TCHAR* Key, int32 Value);
	void SetInt64(const TCHAR* Section, const TCHAR* Key, int64 Value);
	/** Written with six decimals ("40.000000"). */
	void SetFloat(const TCHAR* Section, const TCHAR* Key, float Value);
	void SetDouble(const TCHAR* Section, const TCHAR* Key, double Value);
	void SetArray(const TCHAR* Section, const TCHAR* Key, const TArray<FString>& Value);
	/** Removes every value of the key; true if there was one. */
	bool RemoveKeyFromSection(const TCHAR* Section, FName Key);

private:
	SectionPairType* FindEntry(const FString& SectionName);
	const SectionPairType* FindEntry(const FString& SectionName) const;
	void FillFromBuffer(FStringView Contents);

	TArray<TUniquePtr<SectionPairType>> Sections;
};

enum class EConfigCacheType : uint8
{
	/** Files are written to disk by Flush. */
	DiskBacked,
	/** Never writes. */
	Temporary,
};

/** The cache of configuration files, keyed by file name (full paths compare ignoring case). */
class CORE_API FConfigCacheIni
{
public:
	explicit FConfigCacheIni(EConfigCacheType InType = EConfigCacheType::DiskBacked);
	~FConfigCacheIni();

	FConfigCacheIni(const FConfigCacheIni&) = delete;
	FConfigCacheIni& operator=(const FConfigCacheIni&) = delete;

	/**
	 * The cached file; a branch may also be named by its base name ("Game"). A file not cached
	 * yet is read from disk if it exists; otherwise nullptr.
	 */
	FConfigFile* Find(const FString& Filename);
	FConfigFile* FindConfigFile(const FString& Filename);
	FConfigFile& Add(const FString& Filename, const FConfigFile& File);
	int32 Remove(const FString& Filename);
	TArray<FString> GetFilenames();

	/** Writes every dirty file (or only Filename), then drops them from the cache if asked. */
	void Flush(bool bRemoveFromCache, const FString& Filename = FString());
	/** Reads a file from disk into the cache (replacing a cached copy); Fallback is used when it does not exist. */
	void LoadFile(const FString& InFilename, const FConfigFile* Fallback = nullptr, const TCHAR* PlatformString = nullptr);
	void SetFile(const FString& InFilename, const FConfigFile* NewConfigFile);
	void UnloadFile(const FString& Filename);

	bool GetString(const TCHAR* Section, const TCHAR* Key, FString& Value, const FString& Filename);
	FString GetStr(const TCHAR* Section, const TCHAR* Key, const FString& Filename);
	bool GetBool(const TCHAR* Section, const TCHAR* Key, bool& Value, const FString& Filename);
	bool GetInt(const TCHAR* Section, const TCHAR* Key, int32& Value, const FString& Filename);
	bool GetInt64(const TCHAR* Section, const TCHAR* Key, int64& Value, const FString& Filename);
	bool GetFloat(const TCHAR* Section, const TCHAR* Key, float& Value, const FString& Filename);
	bool GetDouble(const TCHAR* Section, const TCHAR* Key, double& Value, const FString& Filename);
	int32 GetArray(const TCHAR* Section, const TCHAR* Key, TArray<FString>& OutArray, const FString& Filename);
	/** Replaces Result with "Key=Value" for each pair of the section; false when there is no such section. */
	bool GetSection(const TCHAR* Section, TArray<FString>& Result, const FString& Filename);
	bool GetSectionNames(const FString& Filename, TArray<FString>& OutSectionNames);
	bool DoesSectionExist(const TCHAR* Section, const FString& Filename);
	/** The section; with Force it is created (and the file too). Unless Const, the file is marked dirty. */
	FConfigSection* GetSectionPrivate(const TCHAR* Section, const bool Force, const bool Const, const FString& Filename);

	/** Setters create the file in the cache when it is not there (written by the next Flush). */
	void SetString(const TCHAR* Section, const TCHAR* Key, const TCHAR* Value, const FString& Filename);
	void SetBool(const TCHAR* Section, const TCHAR* Key, bool Value, const FString& Filename);
	void SetInt(const TCHAR* Section, const TCHAR* Key, int32 Value, const FString& Filename);
	void SetInt64(const TCHAR* Section, const TCHAR* Key, int64 Value, const FString& Filename);
	void SetFloat(const TCHAR* Section, const TCHAR* Key, float Value, const FString& Filename);
	void SetDouble(const TCHAR* Section, const TCHAR* Key, double Value, const FString& Filename);
	void SetArray(const TCHAR* Section, const TCHAR* Key, const TArray<FString>& Value, const FString& Filename);
	bool RemoveKey(const TCHAR* Section, const TCHAR* Key, const FString& Filename);
	/**
	 * Removes the section and writes the file at once, as the engine does; a file left with no
	 * section is deleted from disk.
	 */
	void EmptySection(const TCHAR* Section, const FString& Filename);

	/**
	 * Loads (or, with bForceReload, reloads) the branch BaseIniName ("Game", ...) of the current
	 * project into ConfigSystem and sets OutFinalIniFilename to its saved file's path.
	 */
	static bool LoadGlobalIniFile(FString& OutFinalIniFilename, const TCHAR* BaseIniName, const TCHAR* Platform = nullptr, bool bForceReload = false,
		bool bRequireDefaultIni = false, bool bAllowGeneratedIniWhenCooked = true, bool bAllowCookedIniFiles = true,
		const TCHAR* GeneratedConfigDir = nullptr, FConfigCacheIni* ConfigSystem = GConfig);

	/** Creates GConfig if needed and loads the Engine, Game, Editor and EditorPerProjectUserSettings branches. */
	static void InitializeConfigSystem();

	/** A cache key for a path: full, with '/' separators and collapsed. */
	static FString NormalizeConfigIniPath(const FString& NonNormalizedPath);

private:
	struct FEntry
	{
		FString Filename;
		TUniquePtr<FConfigFile> File;
	};

	FConfigFile* FindLocked(const FString& Filename, bool bCreate);
	FEntry* FindEntryLocked(const FString& Key);

	EConfigCacheType Type;
	std::recursive_mutex Mutex;
	std::vector<FEntry> Entries;
};
