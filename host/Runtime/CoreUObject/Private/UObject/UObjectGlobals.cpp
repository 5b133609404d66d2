#include "UObject/UObjectGlobals.h"

#include "CoreUObjectLog.h"
#include "ObjectConstruction.h"
#include "ObjectRegistry.h"
#include "PackageLoading.h"
#include "StrongReferences.h"

#include "UObject/Class.h"
#include "UObject/Package.h"
#include "UObject/UnrealType.h"

#include <vector>

DEFINE_LOG_CATEGORY(LogUObjectGlobals);
DEFINE_LOG_CATEGORY(LogClass);
DEFINE_LOG_CATEGORY(LogProperty);
DEFINE_LOG_CATEGORY(LogObj);

using namespace UE::CoreUObject::Private;

namespace
{
	// The initializers of the objects under construction on this thread, innermost last.
	std::vector<FObjectInitializer*>& InitializerStack()
	{
		thread_local std::vector<FObjectInitializer*> Stack;
		return Stack;
	}

	UE::CoreUObject::Host::FLoadPackageHandler GLoadPackageHandler = &UE::CoreUObject::Private::LoadPackageFromDisk;

	// "Class'/Game/A.A'" and "'/Game/A.A'" name the object between the quotes.
	FString StripClassPrefix(const FString& Text)
	{
		FString Path = Text.TrimStartAndEnd();
		int32 Quote = INDEX_NONE;
		if (Path.FindChar(TEXT('\''), Quote))
		{
			int32 LastQuote = INDEX_NONE;
			Path.FindLastChar(TEXT('\''), LastQuote);
			if (LastQuote > Quote)
			{
				return Path.Mid(Quote + 1, LastQuote - Quote - 1);
			}
		}
		if (Path.Len() >= 2 && Path[0] == TEXT('"') && Path[Path.Len() - 1] == TEXT('"'))
		{
			return Path.Mid(1, Path.Len() - 2);
		}
		return Path;
	}

	// Splits "A.B:C" into its names; false for an empty part.
	bool SplitObjectNames(const FString& Path, TArray<FString>& OutNames)
	{
		OutNames.Reset();
		FString Current;
		for (int32 Index = 0; Index < Path.Len(); ++Index)
		{
			const TCHAR Char = Path[Index];
			if (Char == TEXT('.') || Char == TEXT(':'))
			{
				if (Current.IsEmpty())
				{
					return false;
				}
				OutNames.Add(Current);
				Current.Empty();
			}
			else
			{
				Current.AppendChar(Char);
			}
		}
		if (Current.IsEmpty())
		{
			return false;
		}
		OutNames.Add(Current);
		return true;
	}

	bool MatchesClass(const UObject* Object, const UClass* Class, bool bExactClass)
	{
		if (!Class)
		{
			return true;
		}
		return bExactClass ? Object->GetClass() == Class : Object->IsA(Class);
	}
}

namespace UE::CoreUObject::Private
{
	FObjectInitializer* FindInitializerFor(const UObject* Object)
	{
		std::vector<FObjectInitializer*>& Stack = InitializerStack();
		for (auto It = Stack.rbegin(); It != Stack.rend(); ++It)
		{
			if ((*It)->GetObj() == Object)
			{
				return *It;
			}
		}
		return nullptr;
	}

	UPackage* FindPackageByName(FName PackageName)
	{
		UObject* Found = FObjectRegistry::Get().FindByName(nullptr, PackageName);
		return dynamic_cast<UPackage*>(Found);
	}

	UObject* ResolveObjectPath(const FString& InPath, UObject* InOuter)
	{
		const FString Path = StripClassPrefix(InPath);
		if (Path.IsEmpty() || Path.Equals(TEXT("None"), ESearchCase::IgnoreCase))
		{
			return nullptr;
		}
		UObject* Current = InOuter;
		FString Rest = Path;
		if (!Current)
		{
			// A full path: "/Package/Name.Object[.Inner|:Inner]".
			int32 Dot = INDEX_NONE;
			const bool bHasDot = Path.FindChar(TEXT('.'), Dot);
			const FString PackageName = bHasDot ? Path.Left(Dot) : Path;
			if (PackageName.IsEmpty())
			{
				return nullptr;
			}
			Current = FindPackageByName(FName(*PackageName));
			if (!Current || !bHasDot)
			{
				return Current;
			}
			Rest = Path.Mid(Dot + 1);
		}
		TArray<FString> Names;
		if (!SplitObjectNames(Rest, Names))
		{
			return nullptr;
		}
		for (const FString& Name : Names)
		{
			Current = FObjectRegistry::Get().FindByName(Current, FName(*Name));
			if (!Current)
			{
				return nullptr;
			}
		}
		return Current;
	}

	void CopyPropertiesFromArchetype(UObject* Object, const UObject* Archetype, bool bCopyTransients)
	{
		const EPropertyFlags TransientFlags = CPF_Transient | CPF_DuplicateTransient | CPF_NonPIEDuplicateTransient;
		for (FProperty* Property = Archetype->GetClass()->PropertyLink; Property; Property = Property->PropertyLinkNext)
		{
			if (!bCopyTransients && Property->HasAnyPropertyFlags(TransientFlags))
			{
				continue;
			}
			Property->CopyCompleteValue_InContainer(Object, Archetype);
		}
		// References to the archetype's own subobjects become references to this object's
		// subobjects of the same name (its constructor made them).
		for (FProperty* Property = Object->GetClass()->PropertyLink; Property; Property = Property->PropertyLinkNext)
		{
			FObjectPropertyBase* ObjectProperty = CastField<FObjectPropertyBase>(Property);
			if (!ObjectProperty || !ObjectProperty->IsA<FObjectProperty>())
			{
				continue;
			}
			for (int32 Index = 0; Index < Property->ArrayDim; ++Index)
			{
				UObject* Value = ObjectProperty->GetObjectPropertyValue_InContainer(Object, Index);
				if (Value && Value->GetOuter() == Archetype)
				{
					UObject* Own = FObjectRegistry::Get().FindByName(Object, Value->GetFName());
					if (Own)
					{
						ObjectProperty->SetObjectPropertyValue_InContainer(Object, Own, Index);
					}
				}
			}
		}
	}
}

// ---- FObjectInitializer ------------------------------------------------------------------------

FObjectInitializer::FObjectInitializer() = default;

FObjectInitializer::FObjectInitializer(UObject* InObj, UClass* InClass, UObject* InOuter, FName InName, EObjectFlags InFlags,
	UObject* InObjectArchetype, bool bInCopyTransientsFromClassDefaults)
	: Obj(InObj)
	, Class(InClass)
	, Outer(InOuter)
	, Name(InName)
	, Flags(InFlags)
	, ObjectArchetype(InObjectArchetype)
	, bCopyTransientsFromClassDefaults(bInCopyTransientsFromClassDefaults)
	, bPushed(true)
{
	InitializerStack().push_back(this);
}

FObjectInitializer::~FObjectInitializer()
{
	if (bPushed)
	{
		std::vector<FObjectInitializer*>& Stack = InitializerStack();
		if (!Stack.empty() && Stack.back() == this)
		{
			Stack.pop_back();
		}
	}
}

FObjectInitializer& FObjectInitializer::Get()
{
	std::vector<FObjectInitializer*>& Stack = InitializerStack();
	checkf(!Stack.empty(), TEXT("FObjectInitializer::Get() outside of an object constructor: objects are made with NewObject"));
	return *Stack.back();
}

UObject* FObjectInitializer::CreateDefaultSubobject(UObject* InOuter, FName SubobjectFName, const UClass* ReturnType,
	const UClass* ClassToCreateByDefault, bool bIsRequired, bool bIsTransient) const
{
	if (!InOuter || SubobjectFName.IsNone())
	{
		UE_LOG(LogUObjectGlobals, Error, TEXT("CreateDefaultSubobject needs an outer and a name"));
		return nullptr;
	}
	const UClass* ClassToCreate = ClassToCreateByDefault ? ClassToCreateByDefault : ReturnType;
	EObjectFlags SubobjectFlags = RF_DefaultSubObject | RF_Public;
	if (InOuter->HasAnyFlags(RF_ClassDefaultObject | RF_ArchetypeObject))
	{
		SubobjectFlags |= RF_ArchetypeObject;
	}
	if (bIsTransient || InOuter->HasAnyFlags(RF_Transient))
	{
		SubobjectFlags |= RF_Transient;
	}
	// The archetype of an instance's subobject is the same-named subobject of the outer's archetype.
	UObject* Template = nullptr;
	if (ObjectArchetype)
	{
		UObject* ArchetypeSubobject = FObjectRegistry::Get().FindByName(ObjectArchetype, SubobjectFName);
		if (ArchetypeSubobject && ArchetypeSubobject->IsA(ClassToCreate))
		{
			Template = ArchetypeSubobject;
		}
	}
	FStaticConstructObjectParameters Params(ClassToCreate);
	Params.Outer = InOuter;
	Params.Name = SubobjectFName;
	Params.SetFlags = SubobjectFlags;
	Params.Template = Template;
	return StaticConstructObject_Internal(Params);
}

FStaticConstructObjectParameters::FStaticConstructObjectParameters(const UClass* InClass)
	: Class(InClass)
{
}

// ---- Construction --------------------------------------------------------------------------------

UObject* StaticConstructObject_Internal(const FStaticConstructObjectParameters& Params)
{
	std::lock_guard Lock(GetObjectLock());
	UClass* Class = const_cast<UClass*>(Params.Class);
	if (!Class)
	{
		UE_LOG(LogUObjectGlobals, Error, TEXT("NewObject without a class"));
		return nullptr;
	}
	const bool bIsDefaultObject = (Params.SetFlags & RF_ClassDefaultObject) != 0;
	if (Class->HasAnyClassFlags(CLASS_Abstract) && !bIsDefaultObject)
	{
		UE_LOG(LogUObjectGlobals, Error, TEXT("Cannot create an object of the abstract class %s"), *Class->GetName());
		return nullptr;
	}
	if (!Class->ClassConstructor)
	{
		UE_LOG(LogUObjectGlobals, Error, TEXT("Class %s has no constructor"), *Class->GetName());
		return nullptr;
	}

	UObject* Outer = Params.Outer;
	if (!Outer && !Class->IsChildOf(UPackage::StaticClass()))
	{
		UE_LOG(LogUObjectGlobals, Warning, TEXT("Object of class %s made without an outer; it goes to the transient package"), *Class->GetName());
		Outer = GetTransientPackage();
	}

	// The archetype first: making the class default object may make other objects.
	UObject* Archetype = Params.Template;
	if (!Archetype && !bIsDefaultObject)
	{
		Archetype = Class->GetDefaultObject();
	}
	if (Archetype && !Class->IsChildOf(Archetype->GetClass()))
	{
		UE_LOG(LogUObjectGlobals, Error, TEXT("Template %s is not of class %s or a parent of it"), *Archetype->GetName(), *Class->GetName());
		return nullptr;
	}

	FName Name = Params.Name;
	if (Name.IsNone())
	{
		Name = MakeUniqueObjectName(Outer, Class);
	}

	FObjectRegistry& Registry = FObjectRegistry::Get();
	UObject* Existing = Registry.FindByName(Outer, Name);
	void* Memory = nullptr;
	int32 Index = INDEX_NONE;
	if (Existing)
	{
		if (Existing->GetClass() != Class)
		{
			UE_LOG(LogUObjectGlobals, Error, TEXT("Cannot replace %s of class %s with an object of class %s"), *Existing->GetPathName(),
				*Existing->GetClass()->GetName(), *Class->GetName());
			return nullptr;
		}
		// Replaced in place: the memory and the slot stay, so pointers to it stay valid.
		Index = FObjectInternals::GetInternalIndex(Existing);
		Registry.DestructInPlace(Existing);
		Memory = Existing;
		std::memset(Memory, 0, size_t(Class->GetPropertiesSize()));
	}
	else
	{
		Memory = Registry.Allocate(Class->GetPropertiesSize(), Class->GetMinAlignment(), Outer, Name, Index);
	}

	EObjectFlags Flags = Params.SetFlags;
	if (bIsDefaultObject)
	{
		Flags |= RF_Public | RF_ArchetypeObject;
	}
	UObject* Object = static_cast<UObject*>(Memory);
	{
		FObjectInitializer Initializer(Object, Class, Outer, Name, Flags, Archetype, Params.bCopyTransientsFromClassDefaults);
		Initializer.SetInternalIndex(Index);
		if (bIsDefaultObject)
		{
			Class->DefaultObjectUnderConstruction = Object;
		}
		(*Class->ClassConstructor)(Initializer);
	}

	if (Archetype)
	{
		CopyPropertiesFromArchetype(Object, Archetype, Params.bCopyTransientsFromClassDefaults);
		// As the engine initialises subobjects after the whole constructor ran: what the constructor
		// set on its default subobjects after making them gives way to their archetypes' values.
		TArray<UObject*> Subobjects;
		GetObjectsWithOuter(Object, Subobjects, false);
		for (UObject* Subobject : Subobjects)
		{
			if (!Subobject->HasAnyFlags(RF_DefaultSubObject))
			{
				continue;
			}
			UObject* SubArchetype = FObjectRegistry::Get().FindByName(Archetype, Subobject->GetFName());
			if (SubArchetype && SubArchetype != Subobject && Subobject->GetClass()->IsChildOf(SubArchetype->GetClass()))
			{
				CopyPropertiesFromArchetype(Subobject, SubArchetype, Params.bCopyTransientsFromClassDefaults);
			}
		}
	}
	if ((bIsDefaultObject && Class->HasAnyClassFlags(CLASS_Config)) || Class->HasAnyClassFlags(CLASS_PerObjectConfig))
	{
		Object->LoadConfig(nullptr, nullptr, bIsDefaultObject ? UE::LCPF_ReadParentSections : UE::LCPF_None);
	}
	Object->PostInitProperties();
	return Object;
}

// ---- Finding and loading -----------------------------------------------------------------------------

UObject* StaticFindObject(UClass* Class, UObject* InOuter, const TCHAR* Name, bool ExactClass)
{
	ProcessNewlyLoadedUObjects();
	if (!Name)
	{
		return nullptr;
	}
	std::lock_guard Lock(GetObjectLock());
	UObject* Found = ResolveObjectPath(FString(Name), InOuter);
	if (!Found || FObjectInternals::IsGarbage(Found) || !MatchesClass(Found, Class, ExactClass))
	{
		return nullptr;
	}
	return Found;
}

UObject* StaticFindObjectFast(UClass* Class, UObject* InOuter, FName InName, bool ExactClass, EObjectFlags ExclusiveFlags)
{
	ProcessNewlyLoadedUObjects();
	UObject* Found = FObjectRegistry::Get().FindByName(InOuter, InName);
	if (!Found || FObjectInternals::IsGarbage(Found) || Found->HasAnyFlags(ExclusiveFlags) || !MatchesClass(Found, Class, ExactClass))
	{
		return nullptr;
	}
	return Found;
}

UObject* StaticLoadObject(UClass* Class, UObject* InOuter, const TCHAR* Name, const TCHAR* Filename, uint32 LoadFlags, UPackageMap* Sandbox,
	bool bAllowObjectReconciliation, const FLinkerInstancingContext* InstancingContext)
{
	if (!Name)
	{
		return nullptr;
	}
	FString Path = StripClassPrefix(FString(Name));
	if (Path.IsEmpty() || Path.Equals(TEXT("None"), ESearchCase::IgnoreCase))
	{
		return nullptr;
	}
	if (UObject* Found = StaticFindObject(Class, InOuter, *Path))
	{
		return Found;
	}
	if (!InOuter)
	{
		// "/Game/Folder/Asset" names the asset "Asset" of that package.
		int32 Dot = INDEX_NONE;
		FString PackageName = Path;
		if (Path.FindChar(TEXT('.'), Dot))
		{
			PackageName = Path.Left(Dot);
		}
		else
		{
			int32 Slash = INDEX_NONE;
			Path.FindLastChar(TEXT('/'), Slash);
			Path = Path + TEXT(".") + Path.Mid(Slash + 1);
			if (UObject* Found = StaticFindObject(Class, nullptr, *Path))
			{
				return Found;
			}
		}
		if (GLoadPackageHandler && GLoadPackageHandler(PackageName, LoadFlags))
		{
			if (UObject* Found = StaticFindObject(Class, nullptr, *Path))
			{
				return Found;
			}
		}
	}
	if (!(LoadFlags & (LOAD_NoWarn | LOAD_Quiet)))
	{
		UE_LOG(LogUObjectGlobals, Warning, TEXT("Failed to find object '%s %s'"), Class ? *Class->GetName() : TEXT("Object"), Name);
	}
	return nullptr;
}

UClass* StaticLoadClass(UClass* BaseClass, UObject* InOuter, const TCHAR* Name, const TCHAR* Filename, uint32 LoadFlags, UPackageMap* Sandbox)
{
	UClass* Class = static_cast<UClass*>(StaticLoadObject(UClass::StaticClass(), InOuter, Name, Filename, LoadFlags, Sandbox));
	if (Class && BaseClass && !Class->IsChildOf(BaseClass))
	{
		UE_LOG(LogUObjectGlobals, Warning, TEXT("Class %s is not a child of %s"), *Class->GetName(), *BaseClass->GetName());
		return nullptr;
	}
	return Class;
}

UPackage* FindPackage(UObject* InOuter, const TCHAR* PackageName)
{
	if (!PackageName)
	{
		return nullptr;
	}
	ProcessNewlyLoadedUObjects();
	return InOuter ? dynamic_cast<UPackage*>(FObjectRegistry::Get().FindByName(InOuter, FName(PackageName)))
				   : FindPackageByName(FName(PackageName));
}

UPackage* CreatePackage(const TCHAR* PackageName)
{
	if (!PackageName || !*PackageName)
	{
		return nullptr;
	}
	std::lock_guard Lock(GetObjectLock());
	if (UPackage* Existing = FindPackage(nullptr, PackageName))
	{
		return Existing;
	}
	return NewObject<UPackage>(nullptr, UPackage::StaticClass(), FName(PackageName), RF_Public);
}

UPackage* LoadPackage(UPackage* InOuter, const TCHAR* InLongPackageName, uint32 LoadFlags, FArchive* InReaderOverride,
	const FLinkerInstancingContext* InstancingContext)
{
	if (!InLongPackageName)
	{
		return nullptr;
	}
	if (UPackage* Existing = FindPackage(InOuter, InLongPackageName))
	{
		return Existing;
	}
	if (GLoadPackageHandler)
	{
		return GLoadPackageHandler(FString(InLongPackageName), LoadFlags);
	}
	return nullptr;
}

UPackage* GetTransientPackage()
{
	static UPackage* TransientPackage = []()
	{
		UPackage* Package = CreatePackage(TEXT("/Engine/Transient"));
		Package->SetFlags(RF_Transient);
		return Package;
	}();
	return TransientPackage;
}

FName MakeUniqueObjectName(UObject* Outer, const UClass* Class, FName BaseName, EUniqueObjectNameOptions Options)
{
	const FName Base = BaseName.IsNone() ? (Class ? Class->GetFName() : FName(TEXT("Object"))) : FName(BaseName, 0);
	std::lock_guard Lock(GetObjectLock());
	for (int32 Number = 0;; ++Number)
	{
		const FName Candidate(Base, NAME_EXTERNAL_TO_INTERNAL(Number));
		if (!FObjectRegistry::Get().FindByName(Outer, Candidate))
		{
			return Candidate;
		}
	}
}

void GetObjectsWithOuter(const UObject* Outer, TArray<UObject*>& Results, bool bIncludeNestedObjects, EObjectFlags ExclusionFlags)
{
	std::lock_guard Lock(GetObjectLock());
	std::vector<const UObject*> Pending{Outer};
	while (!Pending.empty())
	{
		const UObject* Current = Pending.back();
		Pending.pop_back();
		for (UObject* Inner : FObjectRegistry::Get().GetDirectInners(Current))
		{
			if (!Inner->HasAnyFlags(ExclusionFlags))
			{
				Results.Add(Inner);
			}
			if (bIncludeNestedObjects)
			{
				Pending.push_back(Inner);
			}
		}
	}
}

void GetObjectsOfClass(const UClass* ClassToLookFor, TArray<UObject*>& Results, bool bIncludeDerivedClasses, EObjectFlags ExcludeFlags)
{
	ProcessNewlyLoadedUObjects();
	std::lock_guard Lock(GetObjectLock());
	for (UObject* Object : FObjectRegistry::Get().GetAllObjects())
	{
		if (Object->HasAnyFlags(ExcludeFlags) || FObjectInternals::IsGarbage(Object) || !Object->GetClass())
		{
			continue;
		}
		if (bIncludeDerivedClasses ? Object->IsA(ClassToLookFor) : Object->GetClass() == ClassToLookFor)
		{
			Results.Add(Object);
		}
	}
}

void CollectGarbage(EObjectFlags KeepFlags, bool bPerformFullPurge)
{
	std::lock_guard Lock(GetObjectLock());
	for (UObject* Object : FObjectRegistry::Get().GetAllObjects())
	{
		// Rooted objects and those a TStrongObjectPtr holds are kept even when marked.
		if (FObjectRegistry::Get().IsLive(Object) && FObjectInternals::IsGarbage(Object) && !Object->HasAnyFlags(KeepFlags) && !Object->IsRooted()
			&& !HasStrongReference(Object))
		{
			FObjectRegistry::Get().DestroyObject(Object);
		}
	}
}

namespace UE::CoreUObject::Host
{
	void SetLoadPackageHandler(FLoadPackageHandler Handler)
	{
		GLoadPackageHandler = Handler;
	}

	void DestroyObject(UObject* Object)
	{
		if (Object)
		{
			FObjectRegistry::Get().DestroyObject(Object);
		}
	}
}
