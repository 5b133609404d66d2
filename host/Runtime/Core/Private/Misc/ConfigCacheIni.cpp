#include "Misc/ConfigCacheIni.h"
#include "ConfigIniSyntax.h"
#include "HAL/FileManager.h"
#include "Misc/CString.h"
#include "Misc/FileHelper.h"
#include "Misc/Paths.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

DEFINE_LOG_CATEGORY(LogConfig);

namespace
{
	namespace Syntax = UE::Config::Syntax;

	std::u16string_view ToStd(const FString& Text)
	{
		return std::u16string_view(*Text, (size_t)Text.Len());
	}

	FString FromStd(std::u16string_view Text)
	{
		return FString((int32)Text.size(), Text.data());
	}

	bool SameValues(const TArray<FConfigValue>& A, const TArray<FConfigValue>& B)
	{
		if (A.Num() != B.Num())
		{
			return false;
		}
		for (int32 Index = 0; Index < A.Num(); ++Index)
		{
			if (!A[Index].GetSavedValue().Equals(B[Index].GetSavedValue(), ESearchCase::CaseSensitive))
			{
				return false;
			}
		}
		return true;
	}

	std::u16string KeyLine(const TCHAR* Prefix, const FName& Key, const FString& Value)
	{
		std::u16string Line(Prefix);
		Line += ToStd(Key.ToString());
		Line += u'=';
		Line += Syntax::FormatValue(ToStd(Value));
		return Line;
	}

	/** The lines of a section written on its own: one value as "Key=V", several as "+Key=V" (".Key=V" with repeats). */
	std::vector<std::u16string> StandaloneLines(const FConfigSection& Section)
	{
		std::vector<std::u16string> Lines;
		TArray<FName> Keys;
		Section.GetKeys(Keys);
		for (const FName& Key : Keys)
		{
			TArray<FConfigValue> Values;
			Section.MultiFind(Key, Values, true);
			if (Values.Num() == 1)
			{
				Lines.push_back(KeyLine(u"", Key, Values[0].GetSavedValue()));
				continue;
			}
			bool bUnique = true;
			for (int32 A = 0; A < Values.Num() && bUnique; ++A)
			{
				for (int32 B = A + 1; B < Values.Num() && bUnique; ++B)
				{
					bUnique = !(Values[A] == Values[B]);
				}
			}
			for (const FConfigValue& Value : Values)
			{
				Lines.push_back(KeyLine(bUnique ? u"+" : u".", Key, Value.GetSavedValue()));
			}
		}
		return Lines;
	}

	/** The lines that turn Base into Final when read on top of it. */
	std::vector<std::u16string> DiffLines(const FConfigSection& Final, const FConfigSection* Base)
	{
		std::vector<std::u16string> Lines;
		TArray<FName> Keys;
		Final.GetKeys(Keys);
		for (const FName& Key : Keys)
		{
			TArray<FConfigValue> FinalValues;
			TArray<FConfigValue> BaseValues;
			Final.MultiFind(Key, FinalValues, true);
			if (Base)
			{
				Base->MultiFind(Key, BaseValues, true);
			}
			if (SameValues(FinalValues, BaseValues))
			{
				continue;
			}
			if (FinalValues.Num() == 1 && BaseValues.Num() <= 1)
			{
				Lines.push_back(KeyLine(u"", Key, FinalValues[0].GetSavedValue()));
				continue;
			}
			// Clear, then add each value exactly (duplicates and order included).
			Lines.push_back(KeyLine(u"!", Key, TEXT("ClearArray")));
			for (const FConfigValue& Value : FinalValues)
			{
				Lines.push_back(KeyLine(u".", Key, Value.GetSavedValue()));
			}
		}
		if (Base)
		{
			TArray<FName> BaseKeys;
			Base->GetKeys(BaseKeys);
			for (const FName& Key : BaseKeys)
			{
				if (!Final.Contains(Key))
				{
					Lines.push_back(KeyLine(u"!", Key, TEXT("ClearArray")));
				}
			}
		}
		return Lines;
	}

	void AppendSection(std::u16string& Text, const FString& Name, const std::vector<std::u16string>& Lines)
	{
		if (!Text.empty())
		{
			Text += u'\n';
		}
		Text += u'[';
		Text += ToStd(Name);
		Text += u"]\n";
		for (const std::u16string& Line : Lines)
		{
			Text += Line;
			Text += u'\n';
		}
	}
}

// FConfigSection

int32 FConfigSection::Num(const FName& Key) const
{
	int32 Count = 0;
	for (const ElementType& Pair : Pairs)
	{
		Count += Pair.Key == Key ? 1 : 0;
	}
	return Count;
}

FConfigValue* FConfigSection::Find(const FName& Key)
{
	for (ElementType& Pair : Pairs)
	{
		if (Pair.Key == Key)
		{
			return &Pair.Value;
		}
	}
	return nullptr;
}

const FConfigValue* FConfigSection::Find(const FName& Key) const
{
	return const_cast<FConfigSection*>(this)->Find(Key);
}

bool FConfigSection::Contains(const FName& Key) const
{
	return Find(Key) != nullptr;
}

FConfigValue& FConfigSection::Add(const FName& Key, const FConfigValue& Value)
{
	ElementType& Pair = Pairs.AddDefaulted_GetRef();
	Pair.Key = Key;
	Pair.Value = Value;
	return Pair.Value;
}

FConfigValue& FConfigSection::AddUnique(const FName& Key, const FConfigValue& Value)
{
	for (ElementType& Pair : Pairs)
	{
		if (Pair.Key == Key && Pair.Value == Value)
		{
			return Pair.Value;
		}
	}
	return Add(Key, Value);
}

int32 FConfigSection::Remove(const FName& Key)
{
	return Pairs.RemoveAll([&Key](const ElementType& Pair) { return Pair.Key == Key; });
}

int32 FConfigSection::Remove(const FName& Key, const FConfigValue& Value)
{
	return Pairs.RemoveAll([&](const ElementType& Pair) { return Pair.Key == Key && Pair.Value == Value; });
}

int32 FConfigSection::RemoveSingle(const FName& Key, const FConfigValue& Value)
{
	for (int32 Index = 0; Index < Pairs.Num(); ++Index)
	{
		if (Pairs[Index].Key == Key && Pairs[Index].Value == Value)
		{
			Pairs.RemoveAt(Index);
			return 1;
		}
	}
	return 0;
}

void FConfigSection::MultiFind(const FName& Key, TArray<FConfigValue>& OutValues, bool bMaintainOrder) const
{
	const int32 First = OutValues.Num();
	for (const ElementType& Pair : Pairs)
	{
		if (Pair.Key == Key)
		{
			OutValues.Add(Pair.Value);
		}
	}
	if (!bMaintainOrder)
	{
		for (int32 Low = First, High = OutValues.Num() - 1; Low < High; ++Low, --High)
		{
			Swap(OutValues[Low], OutValues[High]);
		}
	}
}

void FConfigSection::GetKeys(TArray<FName>& OutKeys) const
{
	for (const ElementType& Pair : Pairs)
	{
		if (!OutKeys.Contains(Pair.Key))
		{
			OutKeys.Add(Pair.Key);
		}
	}
}

bool FConfigSection::operator==(const FConfigSection& Other) const
{
	if (Pairs.Num() != Other.Pairs.Num())
	{
		return false;
	}
	for (int32 Index = 0; Index < Pairs.Num(); ++Index)
	{
		if (!(Pairs[Index].Key == Other.Pairs[Index].Key)
			|| !Pairs[Index].Value.GetSavedValue().Equals(Other.Pairs[Index].Value.GetSavedValue(), ESearchCase::CaseSensitive))
		{
			return false;
		}
	}
	return true;
}

// FConfigFile

FConfigFile::FConfigFile() = default;

FConfigFile::FConfigFile(const FConfigFile& Other)
{
	*this = Other;
}

FConfigFile::FConfigFile(FConfigFile&& Other)
{
	*this = MoveTemp(Other);
}

FConfigFile& FConfigFile::operator=(const FConfigFile& Other)
{
	if (this == &Other)
	{
		return *this;
	}
	Dirty = Other.Dirty;
	NoSave = Other.NoSave;
	Name = Other.Name;
	delete SourceConfigFile;
	SourceConfigFile = Other.SourceConfigFile ? new FConfigFile(*Other.SourceConfigFile) : nullptr;
	Sections.Empty();
	for (const TUniquePtr<SectionPairType>& Entry : Other.Sections)
	{
		Sections.Add(MakeUnique<SectionPairType>(Entry->Key, Entry->Value));
	}
	return *this;
}

FConfigFile& FConfigFile::operator=(FConfigFile&& Other)
{
	if (this == &Other)
	{
		return *this;
	}
	Dirty = Other.Dirty;
	NoSave = Other.NoSave;
	Name = Other.Name;
	delete SourceConfigFile;
	SourceConfigFile = Other.SourceConfigFile;
	Other.SourceConfigFile = nullptr;
	Sections = MoveTemp(Other.Sections);
	return *this;
}

FConfigFile::~FConfigFile()
{
	delete SourceConfigFile;
}

FConfigFile::SectionPairType* FConfigFile::FindEntry(const FString& SectionName)
{
	for (TUniquePtr<SectionPairType>& Entry : Sections)
	{
		if (Entry->Key == SectionName)
		{
			return Entry.Get();
		}
	}
	return nullptr;
}

const FConfigFile::SectionPairType* FConfigFile::FindEntry(const FString& SectionName) const
{
	return const_cast<FConfigFile*>(this)->FindEntry(SectionName);
}

FConfigSection* FConfigFile::Find(const FString& SectionName)
{
	SectionPairType* Entry = FindEntry(SectionName);
	return Entry ? &Entry->Value : nullptr;
}

const FConfigSection* FConfigFile::Find(const FString& SectionName) const
{
	const SectionPairType* Entry = FindEntry(SectionName);
	return Entry ? &Entry->Value : nullptr;
}

const FConfigSection* FConfigFile::FindSection(const FString& SectionName) const
{
	return Find(SectionName);
}

FConfigSection* FConfigFile::FindOrAddSection(const FString& SectionName)
{
	if (FConfigSection* Section = Find(SectionName))
	{
		return Section;
	}
	Sections.Add(MakeUnique<SectionPairType>(SectionName, FConfigSection()));
	return &Sections.Last()->Value;
}

FConfigSection& FConfigFile::FindOrAdd(const FString& SectionName)
{
	return *FindOrAddSection(SectionName);
}

FConfigSection& FConfigFile::Add(const FString& SectionName, const FConfigSection& Section)
{
	FConfigSection& Target = FindOrAdd(SectionName);
	Target = Section;
	return Target;
}

bool FConfigFile::Contains(const FString& SectionName) const
{
	return FindEntry(SectionName) != nullptr;
}

int32 FConfigFile::Remove(const FString& SectionName)
{
	return Sections.RemoveAll([&SectionName](const TUniquePtr<SectionPairType>& Entry) { return Entry->Key == SectionName; });
}

int32 FConfigFile::Num() const
{
	return Sections.Num();
}

void FConfigFile::Empty()
{
	Sections.Empty();
}

void FConfigFile::GetKeys(TArray<FString>& OutSectionNames) const
{
	for (const TUniquePtr<SectionPairType>& Entry : Sections)
	{
		OutSectionNames.Add(Entry->Key);
	}
}

FConfigFile::FIterator FConfigFile::begin()
{
	return FIterator(Sections.GetData());
}

FConfigFile::FIterator FConfigFile::end()
{
	return FIterator(Sections.GetData() + Sections.Num());
}

FConfigFile::FConstIterator FConfigFile::begin() const
{
	return FConstIterator(Sections.GetData());
}

FConfigFile::FConstIterator FConfigFile::end() const
{
	return FConstIterator(Sections.GetData() + Sections.Num());
}

void FConfigFile::FillFromBuffer(FStringView Contents)
{
	std::vector<Syntax::FIniLine> Lines;
	Syntax::Parse(std::u16string_view(Contents.GetData(), (size_t)Contents.Len()), Lines);
	FConfigSection* Current = nullptr;
	for (const Syntax::FIniLine& Line : Lines)
	{
		if (Line.bIsSection)
		{
			Current = FindOrAddSection(FromStd(Line.Section));
			continue;
		}
		if (!Current)
		{
			continue;
		}
		const FName Key(*FromStd(Line.Key));
		const FConfigValue Value(FromStd(Line.Value));
		switch (Line.Command)
		{
		case u'+':
			Current->AddUnique(Key, Value);
			break;
		case u'.':
			Current->Add(Key, Value);
			break;
		case u'-':
			Current->Remove(Key, Value);
			break;
		case u'!':
			Current->Remove(Key);
			break;
		default:
			if (FConfigValue* Existing = Current->Find(Key))
			{
				*Existing = Value;
			}
			else
			{
				Current->Add(Key, Value);
			}
			break;
		}
	}
}

void FConfigFile::Read(const FString& Filename)
{
	Empty();
	FString Text;
	if (FFileHelper::LoadFileToString(Text, *Filename))
	{
		FillFromBuffer(FStringView(*Text, Text.Len()));
	}
	Dirty = false;
}

bool FConfigFile::Combine(const FString& Filename)
{
	FString Text;
	if (!FFileHelper::LoadFileToString(Text, *Filename))
	{
		return false;
	}
	FillFromBuffer(FStringView(*Text, Text.Len()));
	return true;
}

bool FConfigFile::CombineFromBuffer(const FString& Buffer, const FString& FileHint)
{
	FillFromBuffer(FStringView(*Buffer, Buffer.Len()));
	return true;
}

void FConfigFile::ProcessInputFileContents(FStringView Contents, const FString& FileHint)
{
	FillFromBuffer(Contents);
}

FString FConfigFile::ToText() const
{
	std::u16string Text;
	for (const TUniquePtr<SectionPairType>& Entry : Sections)
	{
		if (SourceConfigFile)
		{
			const std::vector<std::u16string> Lines = DiffLines(Entry->Value, SourceConfigFile->Find(Entry->Key));
			if (!Lines.empty())
			{
				AppendSection(Text, Entry->Key, Lines);
			}
		}
		else
		{
			AppendSection(Text, Entry->Key, StandaloneLines(Entry->Value));
		}
	}
	if (SourceConfigFile)
	{
		// Sections of the default layer that are gone: clear each of their keys.
		for (const TUniquePtr<SectionPairType>& BaseEntry : SourceConfigFile->Sections)
		{
			if (!Contains(BaseEntry->Key))
			{
				const std::vector<std::u16string> Lines = DiffLines(FConfigSection(), &BaseEntry->Value);
				if (!Lines.empty())
				{
					AppendSection(Text, BaseEntry->Key, Lines);
				}
			}
		}
	}
	return FromStd(Text);
}

bool FConfigFile::Write(const FString& Filename, bool bDoRemoteWrite, const FString& PrefixText)
{
	const FString Body = ToText();
	if (SourceConfigFile && Body.IsEmpty() && !FPaths::FileExists(Filename))
	{
		// Nothing differs from the defaults: no saved file needed.
		Dirty = false;
		return true;
	}
	const FString Text = PrefixText + Body;
	if (!FFileHelper::SaveStringToFile(FStringView(*Text, Text.Len()), *Filename, FFileHelper::EEncodingOptions::ForceUTF8WithoutBOM))
	{
		UE_LOG(LogConfig, Log, TEXT("Could not write config file %s"), *Filename);
		return false;
	}
	Dirty = false;
	return true;
}

bool FConfigFile::UpdateSections(const TCHAR* DiskFilename, const TCHAR* IniRootName, const TCHAR* OverridePlatform)
{
	FString Original;
	FFileHelper::LoadFileToString(Original, DiskFilename);
	std::vector<std::pair<std::u16string, std::vector<std::u16string>>> Replacements;
	for (const TUniquePtr<SectionPairType>& Entry : Sections)
	{
		Replacements.emplace_back(std::u16string(ToStd(Entry->Key)), StandaloneLines(Entry->Value));
	}
	const std::u16string Text = Syntax::ReplaceSections(ToStd(Original), Replacements);
	if (!FFileHelper::SaveStringToFile(FStringView(Text.data(), (int32)Text.size()), DiskFilename, FFileHelper::EEncodingOptions::ForceUTF8WithoutBOM))
	{
		UE_LOG(LogConfig, Log, TEXT("Could not write config file %s"), DiskFilename);
		return false;
	}
	return true;
}

bool FConfigFile::GetString(const TCHAR* Section, const TCHAR* Key, FString& Value) const
{
	const FConfigSection* Found = Find(FString(Section));
	const FConfigValue* ConfigValue = Found ? Found->Find(FName(Key)) : nullptr;
	if (!ConfigValue)
	{
		return false;
	}
	Value = ConfigValue->GetValue();
	return true;
}

namespace
{
	// Reads one value as text and converts it; a missing key leaves Value untouched.
	template <typename T, typename FConvert>
	bool GetConverted(const FConfigFile& File, const TCHAR* Section, const TCHAR* Key, T& Value, FConvert Convert)
	{
		FString Text;
		if (!File.GetString(Section, Key, Text))
		{
			return false;
		}
		Value = Convert(*Text);
		return true;
	}
}

bool FConfigFile::GetBool(const TCHAR* Section, const TCHAR* Key, bool& Value) const
{
	return GetConverted(*this, Section, Key, Value, [](const TCHAR* Text) { return FCString::ToBool(Text); });
}

bool FConfigFile::GetInt(const TCHAR* Section, const TCHAR* Key, int32& Value) const
{
	return GetConverted(*this, Section, Key, Value, [](const TCHAR* Text) { return FCString::Atoi(Text); });
}

bool FConfigFile::GetInt64(const TCHAR* Section, const TCHAR* Key, int64& Value) const
{
	return GetConverted(*this, Section, Key, Value, [](const TCHAR* Text) { return FCString::Atoi64(Text); });
}

bool FConfigFile::GetFloat(const TCHAR* Section, const TCHAR* Key, float& Value) const
{
	return GetConverted(*this, Section, Key, Value, [](const TCHAR* Text) { return FCString::Atof(Text); });
}

bool FConfigFile::GetDouble(const TCHAR* Section, const TCHAR* Key, double& Value) const
{
	return GetConverted(*this, Section, Key, Value, [](const TCHAR* Text) { return FCString::Atod(Text); });
}

int32 FConfigFile::GetArray(const TCHAR* Section, const TCHAR* Key, TArray<FString>& Value) const
{
	Value.Empty();
	const FConfigSection* Found = Find(FString(Section));
	if (!Found)
	{
		return 0;
	}
	TArray<FConfigValue> Values;
	Found->MultiFind(FName(Key), Values, true);
	for (const FConfigValue& ConfigValue : Values)
	{
		Value.Add(ConfigValue.GetValue());
	}
	return Value.Num();
}

void FConfigFile::SetString(const TCHAR* Section, const TCHAR* Key, const TCHAR* Value)
{
	FConfigSection* Found = FindOrAddSection(FString(Section));
	const FName KeyName(Key);
	const FString NewValue(Value ? Value : TEXT(""));
	FConfigValue* ConfigValue = Found->Find(KeyName);
	if (!ConfigValue)
	{
		Found->Add(KeyName, FConfigValue(NewValue));
		Dirty = true;
	}
	else if (!ConfigValue->GetSavedValue().Equals(NewValue, ESearchCase::CaseSensitive))
	{
		*ConfigValue = FConfigValue(NewValue);
		Dirty = true;
	}
}

void FConfigFile::SetBool(const TCHAR* Section, const TCHAR* Key, bool Value)
{
	SetString(Section, Key, Value ? TEXT("True") : TEXT("False"));
}

void FConfigFile::SetInt(const TCHAR* Section, const TCHAR* Key, int32 Value)
{
	SetString(Section, Key, *FString::Printf(TEXT("%d"), Value));
}

void FConfigFile::SetInt64(const TCHAR* Section, const TCHAR* Key, int64 Value)
{
	SetString(Section, Key, *FString::Printf(TEXT("%lld"), (long long)Value));
}

void FConfigFile::SetFloat(const TCHAR* Section, const TCHAR* Key, float Value)
{
	SetString(Section, Key, *FString::Printf(TEXT("%f"), (double)Value));
}

void FConfigFile::SetDouble(const TCHAR* Section, const TCHAR* Key, double Value)
{
	SetString(Section, Key, *FString::Printf(TEXT("%f"), Value));
}

void FConfigFile::SetArray(const TCHAR* Section, const TCHAR* Key, const TArray<FString>& Value)
{
	FConfigSection* Found = FindOrAddSection(FString(Section));
	const FName KeyName(Key);
	TArray<FConfigValue> Existing;
	Found->MultiFind(KeyName, Existing, true);
	TArray<FConfigValue> Wanted;
	for (const FString& Item : Value)
	{
		Wanted.Add(FConfigValue(Item));
	}
	if (SameValues(Existing, Wanted))
	{
		return;
	}
	Found->Remove(KeyName);
	for (const FConfigValue& Item : Wanted)
	{
		Found->Add(KeyName, Item);
	}
	Dirty = true;
}

bool FConfigFile::RemoveKeyFromSection(const TCHAR* Section, FName Key)
{
	FConfigSection* Found = Find(FString(Section));
	if (Found && Found->Remove(Key) > 0)
	{
		Dirty = true;
		return true;
	}
	return false;
}

// FConfigCacheIni

namespace
{
	struct FBranchAlias
	{
		const TCHAR* BaseName;
		FString* Filename;
	};

	FBranchAlias GBranches[] = {
		{ TEXT("Engine"), &GEngineIni },
		{ TEXT("Game"), &GGameIni },
		{ TEXT("Editor"), &GEditorIni },
		{ TEXT("EditorPerProjectUserSettings"), &GEditorPerProjectIni },
	};

	/** A known branch name ("Game") to its file name, else the name itself. */
	FString ResolveFilename(const FString& Filename)
	{
		if (!Filename.Contains(TEXT("/")) && !Filename.Contains(TEXT("\\")))
		{
			for (const FBranchAlias& Branch : GBranches)
			{
				if (Filename == Branch.BaseName && !Branch.Filename->IsEmpty())
				{
					return *Branch.Filename;
				}
			}
			return Filename;
		}
		return FConfigCacheIni::NormalizeConfigIniPath(Filename);
	}
}

FConfigCacheIni::FConfigCacheIni(EConfigCacheType InType)
	: Type(InType)
{
}

FConfigCacheIni::~FConfigCacheIni() = default;

FString FConfigCacheIni::NormalizeConfigIniPath(const FString& NonNormalizedPath)
{
	return FPaths::ConvertRelativePathToFull(NonNormalizedPath);
}

FConfigCacheIni::FEntry* FConfigCacheIni::FindEntryLocked(const FString& Key)
{
	for (FEntry& Entry : Entries)
	{
		if (Entry.Filename == Key)
		{
			return &Entry;
		}
	}
	return nullptr;
}

FConfigFile* FConfigCacheIni::FindLocked(const FString& Filename, bool bCreate)
{
	if (Filename.IsEmpty())
	{
		return nullptr;
	}
	const FString Key = ResolveFilename(Filename);
	if (FEntry* Entry = FindEntryLocked(Key))
	{
		return Entry->File.Get();
	}
	const bool bOnDisk = FPaths::FileExists(Key);
	if (!bOnDisk && !bCreate)
	{
		return nullptr;
	}
	TUniquePtr<FConfigFile> File = MakeUnique<FConfigFile>();
	if (bOnDisk)
	{
		File->Read(Key);
	}
	File->Name = FName(*FPaths::GetBaseFilename(Key));
	FConfigFile* Result = File.Get();
	Entries.push_back(FEntry{ Key, MoveTemp(File) });
	return Result;
}

FConfigFile* FConfigCacheIni::Find(const FString& Filename)
{
	std::lock_guard<std::recursive_mutex> Lock(Mutex);
	return FindLocked(Filename, false);
}

FConfigFile* FConfigCacheIni::FindConfigFile(const FString& Filename)
{
	return Find(Filename);
}

FConfigFile& FConfigCacheIni::Add(const FString& Filename, const FConfigFile& File)
{
	std::lock_guard<std::recursive_mutex> Lock(Mutex);
	const FString Key = ResolveFilename(Filename);
	if (FEntry* Entry = FindEntryLocked(Key))
	{
		*Entry->File = File;
		return *Entry->File;
	}
	Entries.push_back(FEntry{ Key, MakeUnique<FConfigFile>(File) });
	return *Entries.back().File;
}

int32 FConfigCacheIni::Remove(const FString& Filename)
{
	std::lock_guard<std::recursive_mutex> Lock(Mutex);
	const FString Key = ResolveFilename(Filename);
	int32 Removed = 0;
	for (auto It = Entries.begin(); It != Entries.end();)
	{
		if (It->Filename == Key)
		{
			It = Entries.erase(It);
			++Removed;
		}
		else
		{
			++It;
		}
	}
	return Removed;
}

TArray<FString> FConfigCacheIni::GetFilenames()
{
	std::lock_guard<std::recursive_mutex> Lock(Mutex);
	TArray<FString> Names;
	for (const FEntry& Entry : Entries)
	{
		Names.Add(Entry.Filename);
	}
	return Names;
}

void FConfigCacheIni::Flush(bool bRemoveFromCache, const FString& Filename)
{
	std::lock_guard<std::recursive_mutex> Lock(Mutex);
	const FString Key = Filename.IsEmpty() ? FString() : ResolveFilename(Filename);
	for (FEntry& Entry : Entries)
	{
		if (!Key.IsEmpty() && !(Entry.Filename == Key))
		{
			continue;
		}
		if (Type == EConfigCacheType::DiskBacked && Entry.File->Dirty && !Entry.File->NoSave)
		{
			Entry.File->Write(Entry.Filename);
		}
	}
	if (bRemoveFromCache)
	{
		if (Key.IsEmpty())
		{
			Entries.clear();
		}
		else
		{
			Remove(Key);
		}
	}
}

void FConfigCacheIni::LoadFile(const FString& InFilename, const FConfigFile* Fallback, const TCHAR* PlatformString)
{
	std::lock_guard<std::recursive_mutex> Lock(Mutex);
	const FString Key = ResolveFilename(InFilename);
	FConfigFile File;
	if (FPaths::FileExists(Key))
	{
		File.Read(Key);
	}
	else if (Fallback)
	{
		File = *Fallback;
	}
	File.Name = FName(*FPaths::GetBaseFilename(Key));
	Add(Key, File);
}

void FConfigCacheIni::SetFile(const FString& InFilename, const FConfigFile* NewConfigFile)
{
	if (NewConfigFile)
	{
		Add(InFilename, *NewConfigFile);
	}
}

void FConfigCacheIni::UnloadFile(const FString& Filename)
{
	Remove(Filename);
}

bool FConfigCacheIni::GetString(const TCHAR* Section, const TCHAR* Key, FString& Value, const FString& Filename)
{
	std::lock_guard<std::recursive_mutex> Lock(Mutex);
	FConfigFile* File = FindLocked(Filename, false);
	return File && File->GetString(Section, Key, Value);
}

FString FConfigCacheIni::GetStr(const TCHAR* Section, const TCHAR* Key, const FString& Filename)
{
	FString Value;
	GetString(Section, Key, Value, Filename);
	return Value;
}

bool FConfigCacheIni::GetBool(const TCHAR* Section, const TCHAR* Key, bool& Value, const FString& Filename)
{
	std::lock_guard<std::recursive_mutex> Lock(Mutex);
	FConfigFile* File = FindLocked(Filename, false);
	return File && File->GetBool(Section, Key, Value);
}

bool FConfigCacheIni::GetInt(const TCHAR* Section, const TCHAR* Key, int32& Value, const FString& Filename)
{
	std::lock_guard<std::recursive_mutex> Lock(Mutex);
	FConfigFile* File = FindLocked(Filename, false);
	return File && File->GetInt(Section, Key, Value);
}

bool FConfigCacheIni::GetInt64(const TCHAR* Section, const TCHAR* Key, int64& Value, const FString& Filename)
{
	std::lock_guard<std::recursive_mutex> Lock(Mutex);
	FConfigFile* File = FindLocked(Filename, false);
	return File && File->GetInt64(Section, Key, Value);
}

bool FConfigCacheIni::GetFloat(const TCHAR* Section, const TCHAR* Key, float& Value, const FString& Filename)
{
	std::lock_guard<std::recursive_mutex> Lock(Mutex);
	FConfigFile* File = FindLocked(Filename, false);
	return File && File->GetFloat(Section, Key, Value);
}

bool FConfigCacheIni::GetDouble(const TCHAR* Section, const TCHAR* Key, double& Value, const FString& Filename)
{
	std::lock_guard<std::recursive_mutex> Lock(Mutex);
	FConfigFile* File = FindLocked(Filename, false);
	return File && File->GetDouble(Section, Key, Value);
}

int32 FConfigCacheIni::GetArray(const TCHAR* Section, const TCHAR* Key, TArray<FString>& OutArray, const FString& Filename)
{
	std::lock_guard<std::recursive_mutex> Lock(Mutex);
	FConfigFile* File = FindLocked(Filename, false);
	if (!File)
	{
		OutArray.Empty();
		return 0;
	}
	return File->GetArray(Section, Key, OutArray);
}

bool FConfigCacheIni::GetSection(const TCHAR* Section, TArray<FString>& Result, const FString& Filename)
{
	std::lock_guard<std::recursive_mutex> Lock(Mutex);
	Result.Reset();
	FConfigFile* File = FindLocked(Filename, false);
	const FConfigSection* Found = File ? File->Find(FString(Section)) : nullptr;
	if (!Found)
	{
		return false;
	}
	for (const FConfigSection::ElementType& Pair : *Found)
	{
		Result.Add(Pair.Key.ToString() + TEXT("=") + Pair.Value.GetValue());
	}
	return true;
}

bool FConfigCacheIni::GetSectionNames(const FString& Filename, TArray<FString>& OutSectionNames)
{
	std::lock_guard<std::recursive_mutex> Lock(Mutex);
	FConfigFile* File = FindLocked(Filename, false);
	if (!File)
	{
		return false;
	}
	OutSectionNames.Reset();
	File->GetKeys(OutSectionNames);
	return true;
}

bool FConfigCacheIni::DoesSectionExist(const TCHAR* Section, const FString& Filename)
{
	std::lock_guard<std::recursive_mutex> Lock(Mutex);
	FConfigFile* File = FindLocked(Filename, false);
	return File && File->Contains(FString(Section));
}

FConfigSection* FConfigCacheIni::GetSectionPrivate(const TCHAR* Section, const bool Force, const bool Const, const FString& Filename)
{
	std::lock_guard<std::recursive_mutex> Lock(Mutex);
	FConfigFile* File = FindLocked(Filename, Force);
	if (!File)
	{
		return nullptr;
	}
	FConfigSection* Found = File->Find(FString(Section));
	if (!Found && Force)
	{
		Found = File->FindOrAddSection(FString(Section));
	}
	if (Found && (Force || !Const))
	{
		File->Dirty = true;
	}
	return Found;
}

void FConfigCacheIni::SetString(const TCHAR* Section, const TCHAR* Key, const TCHAR* Value, const FString& Filename)
{
	std::lock_guard<std::recursive_mutex> Lock(Mutex);
	if (FConfigFile* File = FindLocked(Filename, true))
	{
		File->SetString(Section, Key, Value);
	}
}

void FConfigCacheIni::SetBool(const TCHAR* Section, const TCHAR* Key, bool Value, const FString& Filename)
{
	std::lock_guard<std::recursive_mutex> Lock(Mutex);
	if (FConfigFile* File = FindLocked(Filename, true))
	{
		File->SetBool(Section, Key, Value);
	}
}

void FConfigCacheIni::SetInt(const TCHAR* Section, const TCHAR* Key, int32 Value, const FString& Filename)
{
	std::lock_guard<std::recursive_mutex> Lock(Mutex);
	if (FConfigFile* File = FindLocked(Filename, true))
	{
		File->SetInt(Section, Key, Value);
	}
}

void FConfigCacheIni::SetInt64(const TCHAR* Section, const TCHAR* Key, int64 Value, const FString& Filename)
{
	std::lock_guard<std::recursive_mutex> Lock(Mutex);
	if (FConfigFile* File = FindLocked(Filename, true))
	{
		File->SetInt64(Section, Key, Value);
	}
}

void FConfigCacheIni::SetFloat(const TCHAR* Section, const TCHAR* Key, float Value, const FString& Filename)
{
	std::lock_guard<std::recursive_mutex> Lock(Mutex);
	if (FConfigFile* File = FindLocked(Filename, true))
	{
		File->SetFloat(Section, Key, Value);
	}
}

void FConfigCacheIni::SetDouble(const TCHAR* Section, const TCHAR* Key, double Value, const FString& Filename)
{
	std::lock_guard<std::recursive_mutex> Lock(Mutex);
	if (FConfigFile* File = FindLocked(Filename, true))
	{
		File->SetDouble(Section, Key, Value);
	}
}

void FConfigCacheIni::SetArray(const TCHAR* Section, const TCHAR* Key, const TArray<FString>& Value, const FString& Filename)
{
	std::lock_guard<std::recursive_mutex> Lock(Mutex);
	if (FConfigFile* File = FindLocked(Filename, true))
	{
		File->SetArray(Section, Key, Value);
	}
}

bool FConfigCacheIni::RemoveKey(const TCHAR* Section, const TCHAR* Key, const FString& Filename)
{
	std::lock_guard<std::recursive_mutex> Lock(Mutex);
	FConfigFile* File = FindLocked(Filename, false);
	return File && File->RemoveKeyFromSection(Section, FName(Key));
}

void FConfigCacheIni::EmptySection(const TCHAR* Section, const FString& Filename)
{
	std::lock_guard<std::recursive_mutex> Lock(Mutex);
	FConfigFile* File = FindLocked(Filename, false);
	if (!File || !File->Contains(FString(Section)))
	{
		return;
	}
	File->Remove(FString(Section));
	if (Type != EConfigCacheType::DiskBacked)
	{
		return;
	}
	if (File->Num() > 0)
	{
		File->Dirty = true;
		Flush(false, Filename);
	}
	else
	{
		IFileManager::Get().Delete(*ResolveFilename(Filename));
	}
}

bool FConfigCacheIni::LoadGlobalIniFile(FString& OutFinalIniFilename, const TCHAR* BaseIniName, const TCHAR* Platform, bool bForceReload,
	bool bRequireDefaultIni, bool bAllowGeneratedIniWhenCooked, bool bAllowCookedIniFiles, const TCHAR* GeneratedConfigDir, FConfigCacheIni* ConfigSystem)
{
	const FString Base(BaseIniName);
	const FString PlatformName = FString(Platform ? Platform : TEXT("Linux")) + (GIsEditor ? TEXT("Editor") : TEXT(""));
	const FString SavedDir = GeneratedConfigDir ? FString(GeneratedConfigDir) : FPaths::GeneratedConfigDir();
	OutFinalIniFilename = NormalizeConfigIniPath(FPaths::Combine(SavedDir, PlatformName, Base + TEXT(".ini")));
	if (!ConfigSystem)
	{
		return false;
	}
	std::lock_guard<std::recursive_mutex> Lock(ConfigSystem->Mutex);
	if (!bForceReload && ConfigSystem->FindEntryLocked(OutFinalIniFilename))
	{
		return true;
	}
	const FString DefaultIni = FPaths::Combine(FPaths::ProjectConfigDir(), FString(TEXT("Default")) + Base + TEXT(".ini"));
	if (bRequireDefaultIni && !FPaths::FileExists(DefaultIni))
	{
		return false;
	}
	// The default layer: the engine's Base<Name>.ini (if the host has one), then the project's Default<Name>.ini.
	FConfigFile* Defaults = new FConfigFile();
	const FString EngineBaseIni = FPaths::Combine(FPaths::EngineConfigDir(), FString(TEXT("Base")) + Base + TEXT(".ini"));
	if (FPaths::FileExists(EngineBaseIni))
	{
		Defaults->Combine(EngineBaseIni);
	}
	if (FPaths::FileExists(DefaultIni))
	{
		Defaults->Combine(DefaultIni);
	}
	FConfigFile Branch(*Defaults);
	if (FPaths::FileExists(OutFinalIniFilename))
	{
		Branch.Combine(OutFinalIniFilename);
	}
	Branch.SourceConfigFile = Defaults;
	Branch.Name = FName(*Base);
	Branch.Dirty = false;
	FEntry* Entry = ConfigSystem->FindEntryLocked(OutFinalIniFilename);
	if (Entry)
	{
		*Entry->File = MoveTemp(Branch);
	}
	else
	{
		ConfigSystem->Entries.push_back(FEntry{ OutFinalIniFilename, MakeUnique<FConfigFile>(MoveTemp(Branch)) });
	}
	return true;
}

void FConfigCacheIni::InitializeConfigSystem()
{
	if (!GConfig)
	{
		// Never destroyed: settings objects may still read it during static destruction.
		GConfig = new FConfigCacheIni(EConfigCacheType::DiskBacked);
	}
	LoadGlobalIniFile(GEngineIni, TEXT("Engine"), nullptr, true);
	LoadGlobalIniFile(GGameIni, TEXT("Game"), nullptr, true);
	LoadGlobalIniFile(GEditorIni, TEXT("Editor"), nullptr, true);
	LoadGlobalIniFile(GEditorPerProjectIni, TEXT("EditorPerProjectUserSettings"), nullptr, true);
}
