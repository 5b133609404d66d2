// Packages as files: one JSON document per package, holding every object of the package (its
// name, outer, class and flags) with its reflected properties, each in the property text format
// (floats with all their digits). References are object paths, so other packages load on demand.
//
// Not written: transient objects, objects marked as garbage, and type objects (classes, structs,
// functions, enums): whoever owns a type in a package (a Blueprint its generated class) makes it
// again in PostLoad. Objects inside such a type (component templates) and the class default
// objects of such classes are written, and read back after the owners' PostLoad made the type.
#include "UObject/Package.h"
#include "UObject/ObjectSaveContext.h"
#include "HostOnly/HostPackageFile.h"
#include "HostOnly/HostObjectReferences.h"
#include "Misc/FileHelper.h"
#include "Misc/OutputDevice.h"
#include "Misc/PackageName.h"
#include "Misc/Paths.h"
#include "HAL/FileManager.h"
#include "HostOnly/HostUtf.h"
#include "UObject/Class.h"
#include "UObject/SavePackage.h"
#include "UObject/StrongObjectPtr.h"
#include "UObject/UnrealType.h"
#include "UObject/UObjectGlobals.h"

#include "CoreUObjectLog.h"
#include "ObjectRegistry.h"
#include "PackageLoading.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <mutex>
#include <set>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <unordered_map>
#include <unordered_set>
#include <vector>

using namespace UE::CoreUObject::Private;
using FJson = nlohmann::ordered_json;

namespace
{
	constexpr const char* GFormatName = "UnrealHostTextPackage";
	constexpr int GFormatVersion = 1;

	/** The flags a package file keeps for each object. */
	constexpr EObjectFlags GSavedFlags = RF_Public | RF_Standalone | RF_Transactional | RF_ArchetypeObject | RF_DefaultSubObject | RF_ClassDefaultObject;

	std::mutex GSavedHandlersLock;
	std::vector<UE::CoreUObject::Host::FPackageFileHandler>& GetSavedHandlers()
	{
		static std::vector<UE::CoreUObject::Host::FPackageFileHandler> Handlers;
		return Handlers;
	}

	std::string ToUtf8(const FString& Text)
	{
		return UE::Host::TCharToUtf8(*Text, Text.Len());
	}

	FString FromUtf8(const std::string& Text)
	{
		return FString(UE::Host::Utf8ToTChar(Text).c_str());
	}

	bool IsTypeObject(const UObject* Object)
	{
		return dynamic_cast<const UField*>(Object) != nullptr;
	}

	bool IsInTransientOrGarbage(const UObject* Object)
	{
		for (const UObject* Current = Object; Current && !dynamic_cast<const UPackage*>(Current); Current = Current->GetOuter())
		{
			if (Current->HasAnyFlags(RF_Transient) || !IsValid(Current))
			{
				return true;
			}
		}
		return false;
	}

	int32 Depth(const UObject* Object, const UPackage* Package)
	{
		int32 Result = 0;
		for (const UObject* Current = Object; Current && Current != Package; Current = Current->GetOuter())
		{
			++Result;
		}
		return Result;
	}

	/**
	 * The objects a save writes, outer objects before inner ones, in a stable order: with
	 * TopLevelFlags, the top-level objects that have one of them (and class default objects), what
	 * is inside those, and whatever in the package they reference (so nothing they need is lost);
	 * without, every object of the package.
	 */
	TArray<UObject*> GatherObjectsToSave(UPackage* Package, EObjectFlags TopLevelFlags)
	{
		TArray<UObject*> All;
		GetObjectsWithOuter(Package, All, true);
		std::unordered_set<const UObject*> Eligible;
		for (UObject* Object : All)
		{
			if (!IsTypeObject(Object) && !IsInTransientOrGarbage(Object))
			{
				Eligible.insert(Object);
			}
		}
		TArray<UObject*> Result;
		std::unordered_set<const UObject*> Included;
		auto IncludeTree = [&](UObject* Root)
		{
			if (!Eligible.count(Root) || !Included.insert(Root).second)
			{
				return;
			}
			Result.Add(Root);
			TArray<UObject*> Inner;
			GetObjectsWithOuter(Root, Inner, true);
			for (UObject* Object : Inner)
			{
				if (Eligible.count(Object) && Included.insert(Object).second)
				{
					Result.Add(Object);
				}
			}
		};
		for (UObject* Object : All)
		{
			const bool bTopLevel = Object->GetOuter() == Package;
			if (TopLevelFlags == RF_NoFlags || Object->HasAnyFlags(RF_ClassDefaultObject) || (bTopLevel && Object->HasAnyFlags(TopLevelFlags))
				|| (!bTopLevel && IsTypeObject(Object->GetOuter())))
			{
				IncludeTree(Object);
			}
		}
		for (int32 Index = 0; Index < Result.Num(); ++Index)
		{
			UE::CoreUObject::Host::VisitObjectReferences(Result[Index], [&](UObject* Referenced) -> UObject*
				{
					if (Eligible.count(Referenced) && !Included.count(Referenced))
					{
						// The referenced object with everything around it up to the package (or a type).
						UObject* Root = Referenced;
						while (Root->GetOuter() != Package && Eligible.count(Root->GetOuter()))
						{
							Root = Root->GetOuter();
						}
						IncludeTree(Root);
					}
					return Referenced;
				}, false);
		}
		std::stable_sort(Result.begin(), Result.end(), [Package](const UObject* A, const UObject* B)
			{
				const int32 DepthA = Depth(A, Package);
				const int32 DepthB = Depth(B, Package);
				if (DepthA != DepthB)
				{
					return DepthA < DepthB;
				}
				return A->GetPathName(Package) < B->GetPathName(Package);
			});
		return Result;
	}

	FJson ExportProperties(UObject* Object)
	{
		FJson Properties = FJson::object();
		for (TFieldIterator<FProperty> It(Object->GetClass()); It; ++It)
		{
			FProperty* Property = *It;
			if (Property->HasAnyPropertyFlags(CPF_Transient))
			{
				continue;
			}
			FString Text;
			// Every value is written, also those equal to the type's default: the class's default may differ.
			Property->ExportTextItem_InContainer(Text, Object, nullptr, Object, PPF_HostExactFloats);
			Properties[ToUtf8(Property->GetName())] = ToUtf8(Text);
		}
		return Properties;
	}

	/** The folder a file goes to (or the nearest one that exists) and the file itself allow writing. */
	bool IsWritableLocation(const FString& Filename, FString& OutReason)
	{
		const std::string File = ToUtf8(Filename);
		struct stat Info = {};
		if (stat(File.c_str(), &Info) == 0)
		{
			if ((Info.st_mode & 0222) == 0 || (geteuid() != 0 && access(File.c_str(), W_OK) != 0))
			{
				OutReason = TEXT("the file is read-only");
				return false;
			}
		}
		std::string Dir = File;
		while (true)
		{
			const size_t Slash = Dir.find_last_of('/');
			if (Slash == std::string::npos)
			{
				return true;
			}
			Dir = Slash == 0 ? std::string("/") : Dir.substr(0, Slash);
			if (stat(Dir.c_str(), &Info) == 0)
			{
				if (!S_ISDIR(Info.st_mode) || (Info.st_mode & 0222) == 0 || (geteuid() != 0 && access(Dir.c_str(), W_OK) != 0))
				{
					OutReason = FString::Printf(TEXT("the folder %s is read-only"), *FromUtf8(Dir));
					return false;
				}
				return true;
			}
			if (Dir == "/")
			{
				return true;
			}
		}
	}

	void ReportSaveError(const FSavePackageArgs& SaveArgs, const FString& Message)
	{
		if (SaveArgs.Error)
		{
			SaveArgs.Error->Log(FName(TEXT("LogSavePackage")), ELogVerbosity::Error, Message);
		}
		UE_LOG(LogObj, Error, TEXT("%s"), *Message);
	}

	void NotifySaved(UPackage* Package, const FString& Filename)
	{
		std::vector<UE::CoreUObject::Host::FPackageFileHandler> Handlers;
		{
			std::lock_guard Lock(GSavedHandlersLock);
			Handlers = GetSavedHandlers();
		}
		for (UE::CoreUObject::Host::FPackageFileHandler Handler : Handlers)
		{
			Handler(Package, Filename);
		}
	}

	bool ReadPackageJson(const FString& Filename, FJson& OutDocument, FString& OutError)
	{
		TArray<uint8> Bytes;
		if (!FFileHelper::LoadFileToArray(Bytes, *Filename))
		{
			OutError = TEXT("cannot be read");
			return false;
		}
		OutDocument = FJson::parse(Bytes.GetData(), Bytes.GetData() + Bytes.Num(), nullptr, false);
		if (OutDocument.is_discarded())
		{
			OutError = TEXT("is not valid JSON");
			return false;
		}
		if (!OutDocument.is_object())
		{
			OutError = TEXT("is not a package file");
			return false;
		}
		const auto Format = OutDocument.find("Format");
		if (Format == OutDocument.end() || !Format->is_string() || Format->get<std::string>() != GFormatName)
		{
			OutError = TEXT("is not a package file");
			return false;
		}
		const auto Version = OutDocument.find("Version");
		if (Version == OutDocument.end() || !Version->is_number_integer() || Version->get<int>() > GFormatVersion)
		{
			OutError = TEXT("has a format version this build cannot read");
			return false;
		}
		const auto Objects = OutDocument.find("Objects");
		if (Objects == OutDocument.end() || !Objects->is_array())
		{
			OutError = TEXT("has no object list");
			return false;
		}
		return true;
	}

	std::string GetString(const FJson& Object, const char* Key)
	{
		const auto Found = Object.find(Key);
		return (Found != Object.end() && Found->is_string()) ? Found->get<std::string>() : std::string();
	}

	/** How an entry is named in messages: its saved path, else its name. */
	FString DescribeEntry(const FJson& Entry);

	int64 GetInt(const FJson& Object, const char* Key, int64 Default)
	{
		const auto Found = Object.find(Key);
		return (Found != Object.end() && Found->is_number_integer()) ? Found->get<int64>() : Default;
	}
}

namespace
{
	FString DescribeEntry(const FJson& Entry)
	{
		const std::string Path = GetString(Entry, "Path");
		return FromUtf8(Path.empty() ? GetString(Entry, "Name") : Path);
	}
}

bool UPackage::SavePackage(UPackage* InOuter, UObject* InAsset, const TCHAR* Filename, const FSavePackageArgs& SaveArgs)
{
	return Save(InOuter, InAsset, Filename, SaveArgs).IsSuccessful();
}

FSavePackageResultStruct UPackage::Save(UPackage* InOuter, UObject* InAsset, const TCHAR* Filename, const FSavePackageArgs& SaveArgs)
{
	if (!InOuter || !Filename || !*Filename)
	{
		ReportSaveError(SaveArgs, TEXT("Cannot save a package: no package or no file name given"));
		return FSavePackageResultStruct(ESavePackageResult::Error);
	}
	if (InOuter == GetTransientPackage() || InOuter->HasAnyPackageFlags(PKG_CompiledIn))
	{
		ReportSaveError(SaveArgs, FString::Printf(TEXT("Cannot save package %s: it is not a content package"), *InOuter->GetName()));
		return FSavePackageResultStruct(ESavePackageResult::Error);
	}
	const FString File = FPaths::ConvertRelativePathToFull(FString(Filename));
	FString Reason;
	if (!IsWritableLocation(File, Reason))
	{
		ReportSaveError(SaveArgs, FString::Printf(TEXT("Cannot save package %s to %s: %s"), *InOuter->GetName(), *File, *Reason));
		return FSavePackageResultStruct(ESavePackageResult::Error);
	}

	FJson Document = FJson::object();
	Document["Format"] = GFormatName;
	Document["Version"] = GFormatVersion;
	Document["Package"] = ToUtf8(InOuter->GetName());
	Document["PackageFlags"] = uint32(InOuter->GetPackageFlags() & (PKG_ContainsMap | PKG_ContainsMapData | PKG_EditorOnly));
	FJson Objects = FJson::array();
	const TArray<UObject*> ToSave = GatherObjectsToSave(InOuter, SaveArgs.TopLevelFlags);
	for (UObject* Object : ToSave)
	{
		Object->PreSave(FObjectPreSaveContext(InOuter, *File));
	}
	std::unordered_map<const UObject*, int32> IndexOf;
	for (UObject* Object : ToSave)
	{
		const UObject* Outer = Object->GetOuter();
		int32 OuterIndex = -1;
		FString OuterPath;
		if (Outer != InOuter)
		{
			const auto Found = IndexOf.find(Outer);
			if (Found != IndexOf.end())
			{
				OuterIndex = Found->second;
			}
			else if (IsTypeObject(Outer))
			{
				// Inside a type its owner makes again on load (a component template in a generated class): found by path then.
				OuterPath = Outer->GetPathName();
			}
			else
			{
				continue;
			}
		}
		FJson Entry = FJson::object();
		Entry["Name"] = ToUtf8(Object->GetName());
		Entry["Path"] = ToUtf8(Object->GetPathName());
		Entry["Outer"] = OuterIndex;
		if (!OuterPath.IsEmpty())
		{
			Entry["OuterPath"] = ToUtf8(OuterPath);
		}
		Entry["Class"] = ToUtf8(Object->GetClass()->GetPathName());
		Entry["Flags"] = uint32(Object->GetFlags() & GSavedFlags);
		Entry["Properties"] = ExportProperties(Object);
		IndexOf[Object] = int32(Objects.size());
		Objects.push_back(MoveTemp(Entry));
	}
	Document["Objects"] = MoveTemp(Objects);

	const std::string Text = Document.dump(1, '\t') + "\n";
	TArray<uint8> Bytes;
	Bytes.Append(reinterpret_cast<const uint8*>(Text.data()), int32(Text.size()));
	if (!FFileHelper::SaveArrayToFile(Bytes, *File))
	{
		ReportSaveError(SaveArgs, FString::Printf(TEXT("Cannot save package %s: %s could not be written"), *InOuter->GetName(), *File));
		return FSavePackageResultStruct(ESavePackageResult::Error);
	}
	if (!(SaveArgs.SaveFlags & SAVE_KeepDirty))
	{
		InOuter->SetDirtyFlag(false);
	}
	InOuter->ClearPackageFlags(PKG_NewlyCreated);
	InOuter->SetLoadedPath(File);
	NotifySaved(InOuter, File);
	FSavePackageResultStruct Result(ESavePackageResult::Success);
	Result.TotalFileSize = int64(Text.size());
	return Result;
}

namespace UE::CoreUObject::Private
{
	namespace
	{
		std::recursive_mutex GLoadingLock;
		std::set<std::string>& GetLoadingPackages()
		{
			static std::set<std::string> Loading;
			return Loading;
		}

		std::string LoadingKey(const FString& PackageName)
		{
			return ToUtf8(PackageName.ToLower());
		}

		struct FLoadedEntry
		{
			const FJson* Json = nullptr;
			UObject* Object = nullptr;
			bool bDeferred = false;
			bool bSkipped = false;
		};

		struct FFailedImport
		{
			UObject* Object;
			FProperty* Property;
			FString Text;
		};

		/** Imports the saved properties of one object; failures that may resolve later are kept. */
		void ImportProperties(UObject* Object, const FJson& Entry, TArray<FFailedImport>* OutRetry)
		{
			const auto Properties = Entry.find("Properties");
			if (Properties == Entry.end() || !Properties->is_object())
			{
				return;
			}
			for (auto It = Properties->begin(); It != Properties->end(); ++It)
			{
				const FString Name = FromUtf8(It.key());
				FProperty* Property = FindFProperty<FProperty>(Object->GetClass(), FName(*Name));
				if (!Property || !It.value().is_string())
				{
					UE_LOG(LogObj, Warning, TEXT("%s: saved property %s is not a property of %s; skipped"), *Object->GetPathName(), *Name,
						*Object->GetClass()->GetName());
					continue;
				}
				const FString Text = FromUtf8(It.value().get<std::string>());
				if (!Property->ImportText_InContainer(*Text, Object, Object, PPF_None))
				{
					if (OutRetry)
					{
						OutRetry->Add({ Object, Property, Text });
					}
					else
					{
						UE_LOG(LogObj, Warning, TEXT("%s: saved value of %s does not read back; the property keeps its default"),
							*Object->GetPathName(), *Name);
					}
				}
			}
		}

		/** Finds the saved object's class; null (deferred) when it is a class of this package not yet made. */
		UClass* ResolveClass(const FString& ClassPath, const FString& PackageName, bool& bOutInThisPackage)
		{
			bOutInThisPackage = ClassPath.StartsWith(PackageName + TEXT("."), ESearchCase::IgnoreCase);
			if (UClass* Class = dynamic_cast<UClass*>(StaticFindObject(UClass::StaticClass(), nullptr, *ClassPath)))
			{
				return Class;
			}
			if (bOutInThisPackage)
			{
				return nullptr;
			}
			return dynamic_cast<UClass*>(StaticLoadObject(UClass::StaticClass(), nullptr, *ClassPath, nullptr, LOAD_NoWarn | LOAD_Quiet));
		}

		/** Makes (or finds, for default subobjects and class default objects) the object of one entry. */
		UObject* CreateEntry(const FJson& Entry, UObject* Outer, UClass* Class)
		{
			const FName Name(*FromUtf8(GetString(Entry, "Name")));
			const EObjectFlags Flags = EObjectFlags(uint32(GetInt(Entry, "Flags", 0)) & GSavedFlags);
			if (Flags & RF_ClassDefaultObject)
			{
				return Class->GetDefaultObject();
			}
			if (UObject* Existing = StaticFindObjectFast(nullptr, Outer, Name))
			{
				if (Existing->GetClass() == Class)
				{
					Existing->SetFlags(Flags);
					return Existing;
				}
				UE_LOG(LogObj, Warning, TEXT("%s: an object of class %s is in the way of the saved %s; not read"), *Existing->GetPathName(),
					*Existing->GetClass()->GetName(), *Class->GetName());
				return nullptr;
			}
			if (Class->IsChildOf(UField::StaticClass()) || Class->IsChildOf(UPackage::StaticClass()))
			{
				UE_LOG(LogObj, Warning, TEXT("%s.%s: a %s is not read from a package file"), *Outer->GetPathName(), *Name.ToString(), *Class->GetName());
				return nullptr;
			}
			if (Class->HasAnyClassFlags(CLASS_Abstract))
			{
				UE_LOG(LogObj, Warning, TEXT("%s.%s: class %s is abstract; not read"), *Outer->GetPathName(), *Name.ToString(), *Class->GetName());
				return nullptr;
			}
			return NewObject<UObject>(Outer, Class, Name, Flags);
		}
	}

	bool IsPackageBeingLoaded(const FString& PackageName)
	{
		std::lock_guard Lock(GLoadingLock);
		return GetLoadingPackages().count(LoadingKey(PackageName)) > 0;
	}

	UPackage* LoadPackageFromDisk(const FString& LongPackageName, uint32 LoadFlags)
	{
		std::lock_guard Lock(GLoadingLock);
		if (UPackage* Existing = FindPackage(nullptr, *LongPackageName))
		{
			return Existing; // loaded before, made in memory, or being loaded (a reference back)
		}
		FString Filename;
		if (!FPackageName::DoesPackageExist(LongPackageName, &Filename))
		{
			if (!(LoadFlags & (LOAD_NoWarn | LOAD_Quiet)))
			{
				UE_LOG(LogObj, Warning, TEXT("Package %s was not found on disk"), *LongPackageName);
			}
			return nullptr;
		}
		FJson Document;
		FString Error;
		if (!ReadPackageJson(Filename, Document, Error))
		{
			UE_LOG(LogObj, Error, TEXT("Package file %s %s; the package is not loaded"), *Filename, *Error);
			return nullptr;
		}
		const FString SavedName = FromUtf8(GetString(Document, "Package"));
		if (!SavedName.IsEmpty() && !SavedName.Equals(LongPackageName, ESearchCase::IgnoreCase))
		{
			UE_LOG(LogObj, Warning, TEXT("Package file %s was saved as %s; read as %s"), *Filename, *SavedName, *LongPackageName);
		}

		UPackage* Package = CreatePackage(*LongPackageName);
		Package->SetPackageFlags(EPackageFlags(uint32(GetInt(Document, "PackageFlags", 0)) & (PKG_ContainsMap | PKG_ContainsMapData | PKG_EditorOnly)));
		Package->SetLoadedPath(Filename);
		GetLoadingPackages().insert(LoadingKey(LongPackageName));

		const FJson& Objects = Document["Objects"];
		std::vector<FLoadedEntry> Entries(Objects.size());
		TArray<FFailedImport> Retry;

		// Objects whose class and outer exist now: made first, then read, so references between them resolve.
		auto CreatePass = [&](bool bDeferredPass)
		{
			TArray<int32> Created;
			for (size_t Index = 0; Index < Objects.size(); ++Index)
			{
				FLoadedEntry& Loaded = Entries[Index];
				const FJson& Entry = Objects[Index];
				Loaded.Json = &Entry;
				if (Loaded.Object || Loaded.bSkipped || (bDeferredPass != Loaded.bDeferred && bDeferredPass))
				{
					continue;
				}
				if (!Entry.is_object())
				{
					Loaded.bSkipped = true;
					continue;
				}
				const int64 OuterIndex = GetInt(Entry, "Outer", -1);
				const FString OuterPath = FromUtf8(GetString(Entry, "OuterPath"));
				UObject* Outer = Package;
				if (!OuterPath.IsEmpty())
				{
					Outer = StaticFindObject(nullptr, nullptr, *OuterPath);
					if (!Outer)
					{
						if (bDeferredPass)
						{
							UE_LOG(LogObj, Warning, TEXT("%s: its outer %s was not made again; the object is not read"), *DescribeEntry(Entry),
								*OuterPath);
							Loaded.bSkipped = true;
						}
						else
						{
							Loaded.bDeferred = true;
						}
						continue;
					}
				}
				else if (OuterIndex >= 0)
				{
					if (size_t(OuterIndex) >= Index || Entries[size_t(OuterIndex)].bSkipped)
					{
						Loaded.bSkipped = true;
						continue;
					}
					Outer = Entries[size_t(OuterIndex)].Object;
					if (!Outer)
					{
						Loaded.bDeferred = true;
						continue;
					}
				}
				const FString ClassPath = FromUtf8(GetString(Entry, "Class"));
				bool bClassInThisPackage = false;
				UClass* Class = ResolveClass(ClassPath, LongPackageName, bClassInThisPackage);
				if (!Class)
				{
					if (bClassInThisPackage && !bDeferredPass)
					{
						Loaded.bDeferred = true;
					}
					else
					{
						UE_LOG(LogObj, Warning, TEXT("%s: class %s was not found; the object is not read"), *DescribeEntry(Entry), *ClassPath);
						Loaded.bSkipped = true;
					}
					continue;
				}
				Loaded.Object = CreateEntry(Entry, Outer, Class);
				if (!Loaded.Object)
				{
					Loaded.bSkipped = true;
					continue;
				}
				Loaded.Object->SetFlags(RF_WasLoaded | RF_LoadCompleted);
				if (!Loaded.Object->HasAnyFlags(RF_ClassDefaultObject))
				{
					Loaded.Object->SetFlags(RF_NeedPostLoad);
				}
				Created.Add(int32(Index));
			}
			for (int32 Index : Created)
			{
				ImportProperties(Entries[size_t(Index)].Object, *Entries[size_t(Index)].Json, &Retry);
			}
			return Created;
		};
		auto PostLoadPass = [&](const TArray<int32>& Created)
		{
			// Inner objects first: an outer's PostLoad sees its subobjects ready.
			for (int32 Position = Created.Num() - 1; Position >= 0; --Position)
			{
				UObject* Object = Entries[size_t(Created[Position])].Object;
				if (!Object->HasAnyFlags(RF_ClassDefaultObject))
				{
					Object->ConditionalPostLoad();
				}
			}
		};

		const TArray<int32> First = CreatePass(false);
		PostLoadPass(First);
		// Objects of classes the PostLoad above made (a Blueprint's class default object, its instances).
		const TArray<int32> Second = CreatePass(true);
		for (const FFailedImport& Failed : Retry)
		{
			if (!Failed.Property->ImportText_InContainer(*Failed.Text, Failed.Object, Failed.Object, PPF_None))
			{
				UE_LOG(LogObj, Warning, TEXT("%s: saved value of %s does not read back; the property keeps its default"), *Failed.Object->GetPathName(),
					*Failed.Property->GetName());
			}
		}
		PostLoadPass(Second);

		GetLoadingPackages().erase(LoadingKey(LongPackageName));
		Package->SetDirtyFlag(false);
		Package->ClearPackageFlags(PKG_NewlyCreated);
		return Package;
	}
}

namespace UE::CoreUObject::Host
{
	void AddPackageSavedHandler(FPackageFileHandler Handler)
	{
		std::lock_guard Lock(GSavedHandlersLock);
		GetSavedHandlers().push_back(Handler);
	}

	void RemovePackageSavedHandler(FPackageFileHandler Handler)
	{
		std::lock_guard Lock(GSavedHandlersLock);
		std::vector<FPackageFileHandler>& Handlers = GetSavedHandlers();
		Handlers.erase(std::remove(Handlers.begin(), Handlers.end(), Handler), Handlers.end());
	}

	void NotifyPackageFileChanged(UPackage* Package, const FString& Filename)
	{
		NotifySaved(Package, Filename);
	}

	bool ReadPackageAssetSummary(const FString& Filename, TArray<FPackageAssetSummary>& OutAssets)
	{
		FJson Document;
		FString Error;
		if (!ReadPackageJson(Filename, Document, Error))
		{
			return false;
		}
		for (const FJson& Entry : Document["Objects"])
		{
			if (!Entry.is_object() || GetInt(Entry, "Outer", -1) != -1)
			{
				continue;
			}
			const uint32 Flags = uint32(GetInt(Entry, "Flags", 0));
			if (Flags & RF_ClassDefaultObject)
			{
				continue;
			}
			FPackageAssetSummary Summary;
			Summary.AssetName = FName(*FromUtf8(GetString(Entry, "Name")));
			Summary.ClassPath = FTopLevelAssetPath(FromUtf8(GetString(Entry, "Class")));
			if (!Summary.AssetName.IsNone())
			{
				OutAssets.Add(Summary);
			}
		}
		return true;
	}
}
