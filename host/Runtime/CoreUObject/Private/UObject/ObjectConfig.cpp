// Config properties: loading them from the configuration, saving them to the saved user layer
// and writing them into the project's default config file.
#include "UObject/Object.h"

#include "CoreUObjectLog.h"

#include "CoreGlobals.h"
#include "HAL/FileManager.h"
#include "Misc/ConfigCacheIni.h"
#include "Misc/Paths.h"
#include "UObject/Class.h"
#include "UObject/UnrealType.h"

#include <vector>

namespace
{
	// Properties declared GlobalConfig live in the section of the class that declares them.
	FString SectionFor(const UObject* Object, const FProperty* Property, const FString& ObjectSection)
	{
		if (Property->HasAnyPropertyFlags(CPF_GlobalConfig))
		{
			if (const UClass* Owner = Property->GetOwnerClass())
			{
				return Owner->GetPathName();
			}
		}
		return ObjectSection;
	}

	// The text of each config value of a property: one for a plain property, one per element
	// for an array (written as repeated keys).
	TArray<FString> ExportConfigValues(const UObject* Object, const FProperty* Property)
	{
		TArray<FString> Values;
		if (const FArrayProperty* Array = CastField<FArrayProperty>(Property))
		{
			FScriptArrayHelper Helper(Array, Array->ContainerPtrToValuePtr<void>(Object));
			for (int32 Index = 0; Index < Helper.Num(); ++Index)
			{
				FString Value;
				Array->Inner->ExportTextItem_Direct(Value, Helper.GetRawPtr(Index), nullptr, const_cast<UObject*>(Object), PPF_None);
				Values.Add(Value);
			}
			return Values;
		}
		FString Value;
		Property->ExportTextItem_InContainer(Value, Object, nullptr, const_cast<UObject*>(Object), PPF_None);
		Values.Add(Value);
		return Values;
	}

	void ImportConfigArray(UObject* Object, const FArrayProperty* Array, const TArray<FString>& Values, const FString& Section)
	{
		// Into a copy first: one bad element leaves the whole array as it was.
		FString Text = TEXT("(");
		for (int32 Index = 0; Index < Values.Num(); ++Index)
		{
			if (Index > 0)
			{
				Text += TEXT(",");
			}
			// Elements come unquoted from the file; inside the list names and strings need quotes.
			if (Array->Inner->IsA<FStrProperty>() || Array->Inner->IsA<FNameProperty>())
			{
				FString Quoted = TEXT("\"");
				for (int32 Char = 0; Char < Values[Index].Len(); ++Char)
				{
					const TCHAR C = Values[Index][Char];
					if (C == TEXT('"') || C == TEXT('\\'))
					{
						Quoted.AppendChar(TEXT('\\'));
					}
					Quoted.AppendChar(C);
				}
				Text += Quoted + TEXT("\"");
			}
			else
			{
				Text += Values[Index];
			}
		}
		Text += TEXT(")");
		if (!Array->ImportText_InContainer(*Text, Object, Object, PPF_None))
		{
			UE_LOG(LogObj, Warning, TEXT("[%s] %s: the config values are not valid; the property keeps its value"), *Section, *Array->GetName());
		}
	}

	// Whether an inherited property equals the parent class default, so the file need not hold it.
	bool MatchesParentDefault(const UObject* Object, const FProperty* Property)
	{
		const UClass* Class = Object->GetClass();
		if (Class->HasAnyClassFlags(CLASS_PerObjectConfig | CLASS_ConfigDoNotCheckDefaults) || Property->GetOwnerClass() == Class)
		{
			return false;
		}
		const UClass* Super = Class->GetSuperClass();
		const UObject* SuperDefault = Super ? Super->GetDefaultObject() : nullptr;
		return SuperDefault && Property->Identical_InContainer(Object, SuperDefault);
	}

	void WriteProperty(FConfigSection& Section, const UObject* Object, const FProperty* Property)
	{
		const FName Key = Property->GetFName();
		Section.Remove(Key);
		for (const FString& Value : ExportConfigValues(Object, Property))
		{
			Section.Add(Key, FConfigValue(Value));
		}
	}
}

FString UObject::GetConfigSectionName() const
{
	FString Section = GetClass()->HasAnyClassFlags(CLASS_PerObjectConfig) ? GetName() + TEXT(" ") + GetClass()->GetName() : GetClass()->GetPathName();
	const_cast<UObject*>(this)->OverrideConfigSection(Section);
	return Section;
}

FString UObject::GetDefaultConfigFilename() const
{
	return FPaths::ProjectConfigDir() + TEXT("Default") + GetClass()->ClassConfigName.ToString() + TEXT(".ini");
}

void UObject::LoadConfig(UClass* ConfigClass, const TCHAR* InFilename, uint32 PropagationFlags, FProperty* PropertyToLoad)
{
	UClass* Class = ConfigClass ? ConfigClass : GetClass();
	if (!GConfig || !Class->HasAnyClassFlags(CLASS_Config))
	{
		return;
	}
	const FString Filename = InFilename ? FString(InFilename) : Class->GetConfigName();
	if (Filename.IsEmpty())
	{
		return;
	}
	// With ReadParentSections the parents' sections are read first, so the class's own wins.
	std::vector<const UClass*> SectionClasses;
	if (PropagationFlags & UE::LCPF_ReadParentSections)
	{
		for (const UClass* Current = Class; Current && Current->HasAnyClassFlags(CLASS_Config); Current = Current->GetSuperClass())
		{
			SectionClasses.insert(SectionClasses.begin(), Current);
		}
	}
	else
	{
		SectionClasses.push_back(Class);
	}
	for (const UClass* SectionClass : SectionClasses)
	{
		const FString ObjectSection = SectionClass == GetClass() ? GetConfigSectionName() : SectionClass->GetPathName();
		for (FProperty* Property = Class->PropertyLink; Property; Property = Property->PropertyLinkNext)
		{
			if (!Property->HasAnyPropertyFlags(CPF_Config) || (PropertyToLoad && Property != PropertyToLoad))
			{
				continue;
			}
			if (Property->HasAnyPropertyFlags(CPF_GlobalConfig) && Property->GetOwnerClass() != SectionClass && SectionClasses.size() > 1)
			{
				continue;
			}
			const FString Section = SectionFor(this, Property, ObjectSection);
			const FString Key = Property->GetName();
			if (const FArrayProperty* Array = CastField<FArrayProperty>(Property))
			{
				TArray<FString> Values;
				if (GConfig->GetArray(*Section, *Key, Values, Filename) > 0)
				{
					ImportConfigArray(this, Array, Values, Section);
				}
				continue;
			}
			FString Value;
			if (GConfig->GetString(*Section, *Key, Value, Filename))
			{
				if (!Property->ImportText_InContainer(*Value, this, this, PPF_None))
				{
					UE_LOG(LogObj, Warning, TEXT("[%s] %s=%s is not a valid value; the property keeps its value"), *Section, *Key, *Value);
				}
			}
		}
	}
}

void UObject::ReloadConfig(UClass* ConfigClass, const TCHAR* Filename, uint32 PropagationFlags, FProperty* PropertyToLoad)
{
	LoadConfig(ConfigClass, Filename, PropagationFlags | UE::LCPF_ReloadingConfigData, PropertyToLoad);
}

void UObject::SaveConfig(uint64 RequiredPropertyFlags, const TCHAR* InFilename, FConfigCacheIni* Config, bool bAllowCopyToDefaultObject)
{
	FConfigCacheIni* ConfigSystem = Config ? Config : GConfig;
	if (!ConfigSystem || !GetClass()->HasAnyClassFlags(CLASS_Config))
	{
		return;
	}
	const FString Filename = InFilename ? FString(InFilename) : GetClass()->GetConfigName();
	if (Filename.IsEmpty())
	{
		return;
	}
	const FString ObjectSection = GetConfigSectionName();
	UObject* DefaultObject = GetClass()->GetDefaultObject(false);
	for (FProperty* Property = GetClass()->PropertyLink; Property; Property = Property->PropertyLinkNext)
	{
		if (!Property->HasAnyPropertyFlags(RequiredPropertyFlags))
		{
			continue;
		}
		const FString Section = SectionFor(this, Property, ObjectSection);
		FConfigSection* ConfigSection = ConfigSystem->GetSectionPrivate(*Section, true, false, Filename);
		if (!ConfigSection)
		{
			continue;
		}
		if (MatchesParentDefault(this, Property))
		{
			ConfigSection->Remove(Property->GetFName());
			continue;
		}
		WriteProperty(*ConfigSection, this, Property);
		if (bAllowCopyToDefaultObject && DefaultObject && DefaultObject != this && !GetClass()->HasAnyClassFlags(CLASS_PerObjectConfig))
		{
			Property->CopyCompleteValue_InContainer(DefaultObject, this);
		}
	}
	ConfigSystem->Flush(false, Filename);
}

bool UObject::TryUpdateDefaultConfigFile(const FString& SpecificFileLocation, bool bWarnIfFail)
{
	if (!GetClass()->HasAnyClassFlags(CLASS_Config))
	{
		if (bWarnIfFail)
		{
			UE_LOG(LogObj, Warning, TEXT("%s has no config: nothing to write to a default config file"), *GetClass()->GetName());
		}
		return false;
	}
	const FString DefaultFile = GetDefaultConfigFilename();
	const FString ConfigFile = SpecificFileLocation.IsEmpty() ? DefaultFile : SpecificFileLocation;
	const FString ObjectSection = GetConfigSectionName();

	// The file's own sections as they are now: other keys of these sections stay.
	FConfigFile Disk;
	Disk.Read(ConfigFile);
	FConfigFile Patch;
	for (FProperty* Property = GetClass()->PropertyLink; Property; Property = Property->PropertyLinkNext)
	{
		if (!Property->HasAnyPropertyFlags(CPF_Config))
		{
			continue;
		}
		const FString Section = SectionFor(this, Property, ObjectSection);
		if (!Patch.Contains(Section))
		{
			const FConfigSection* Existing = Disk.Find(Section);
			Patch.Add(Section, Existing ? *Existing : FConfigSection());
		}
		FConfigSection& PatchSection = *Patch.Find(Section);
		if (MatchesParentDefault(this, Property))
		{
			PatchSection.Remove(Property->GetFName());
			continue;
		}
		WriteProperty(PatchSection, this, Property);
	}

	IFileManager::Get().MakeDirectory(*FPaths::GetPath(ConfigFile), true);
	const bool bWritten = Patch.UpdateSections(*ConfigFile);
	if (!bWritten)
	{
		if (bWarnIfFail)
		{
			UE_LOG(LogObj, Warning, TEXT("Could not write the default config file %s for %s"), *ConfigFile, *GetPathName());
		}
		return false;
	}

	// The configuration in memory follows the file, as if its branch had been read again: the
	// default layer and the combined branch both take the new values, so the saved user layer
	// records no difference for them.
	if (GConfig && ConfigFile == DefaultFile)
	{
		if (FConfigFile* Branch = GConfig->FindConfigFile(GetClass()->GetConfigName()))
		{
			for (FConfigFile* Layer : {Branch, Branch->SourceConfigFile})
			{
				if (!Layer)
				{
					continue;
				}
				for (const FConfigFile::SectionPairType& Entry : Patch)
				{
					FConfigSection* LayerSection = Layer->FindOrAddSection(Entry.Key);
					for (FProperty* Property = GetClass()->PropertyLink; Property; Property = Property->PropertyLinkNext)
					{
						if (Property->HasAnyPropertyFlags(CPF_Config) && SectionFor(this, Property, ObjectSection) == Entry.Key)
						{
							LayerSection->Remove(Property->GetFName());
							TArray<FConfigValue> Values;
							Entry.Value.MultiFind(Property->GetFName(), Values, true);
							for (const FConfigValue& Value : Values)
							{
								LayerSection->Add(Property->GetFName(), Value);
							}
						}
					}
				}
			}
		}
	}
	return true;
}

void UObject::UpdateDefaultConfigFile(const FString& SpecificFileLocation)
{
	TryUpdateDefaultConfigFile(SpecificFileLocation, true);
}
