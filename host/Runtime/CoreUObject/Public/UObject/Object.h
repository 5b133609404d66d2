// UObject: the base of every reflected class. An object has a class, a name unique within its
// outer, an outer (the package for top-level objects) and flags. Objects live in the object
// registry until they are destroyed: the host does not collect garbage, objects marked as
// garbage are destroyed by CollectGarbage, everything left is destroyed at exit.
#pragma once

#include "CoreMinimal.h"
#include "UObject/ObjectMacros.h"
#include "UObject/UObjectGlobals.h"
#include "UObject/ObjectPtr.h"
#include "UObject/WeakObjectPtrTemplates.h"
#include "UObject/ScriptMacros.h"

class FConfigCacheIni;
class FProperty;
class UWorld;
class FObjectPreSaveContext;
struct FPropertyChangedEvent;

namespace UE::CoreUObject::Private
{
	struct FObjectInternals;
}

class COREUOBJECT_API UObject
{
	// UObject is registered by hand (it is the root of the class tree), not by HeaderTool.
	DECLARE_CLASS(UObject, UObject, CLASS_Abstract | CLASS_Native | CLASS_MatchedSerializers, CASTCLASS_None, TEXT("/Script/CoreUObject"), COREUOBJECT_API)
	DEFINE_DEFAULT_OBJECT_INITIALIZER_CONSTRUCTOR_CALL(UObject)

public:
	/** Takes class, name, outer and flags from the FObjectInitializer of the object being constructed. */
	UObject();
	UObject(const FObjectInitializer& ObjectInitializer);
	UObject(FVTableHelper& Helper);
	virtual ~UObject();

	UObject(const UObject&) = delete;

	// ---- Identity

	UClass* GetClass() const
	{
		return ClassPrivate;
	}
	FName GetFName() const
	{
		return NamePrivate;
	}
	FString GetName() const
	{
		return NamePrivate.ToString();
	}
	UObject* GetOuter() const
	{
		return OuterPrivate;
	}
	/** The top-level package this object is in (itself for a package). */
	UPackage* GetPackage() const;
	UPackage* GetOutermost() const;
	UObject* GetOutermostObject() const;

	/**
	 * "/Script/QuivaraPhysics.QuivaraWindSettings", "/Game/Folder/Asset.Asset": the outer's path,
	 * then "." (or ":" for an object inside a top-level object), then the name.
	 */
	FString GetPathName(const UObject* StopOuter = nullptr) const;
	/** The class name, a space, the path name: "Class /Script/QuivaraPhysics.QuivaraWindSettings". */
	FString GetFullName(const UObject* StopOuter = nullptr) const;

	EObjectFlags GetFlags() const
	{
		return ObjectFlags;
	}
	void SetFlags(EObjectFlags NewFlags)
	{
		ObjectFlags |= NewFlags;
	}
	void ClearFlags(EObjectFlags FlagsToClear)
	{
		ObjectFlags &= ~FlagsToClear;
	}
	bool HasAnyFlags(EObjectFlags FlagsToCheck) const
	{
		return (ObjectFlags & FlagsToCheck) != 0;
	}
	bool HasAllFlags(EObjectFlags FlagsToCheck) const
	{
		return (ObjectFlags & FlagsToCheck) == FlagsToCheck;
	}
	/** A class default object or an archetype (or inside one). */
	bool IsTemplate(EObjectFlags TemplateTypes = RF_ArchetypeObject | RF_ClassDefaultObject) const;

	bool IsA(const UClass* SomeBase) const;
	template <class T>
	bool IsA() const
	{
		return IsA(T::StaticClass());
	}
	bool IsIn(const UObject* SomeOuter) const;
	template <class T>
	T* GetTypedOuter() const
	{
		return static_cast<T*>(GetTypedOuter(T::StaticClass()));
	}
	UObject* GetTypedOuter(UClass* Target) const;

	/** The object this one was initialised from: its class default object (for a CDO, the parent's). */
	UObject* GetArchetype() const;

	/** Renames and/or moves the object to another outer; false when the name is taken. */
	bool Rename(const TCHAR* NewName = nullptr, UObject* NewOuter = nullptr, ERenameFlags Flags = REN_None);

	/** Marks the package holding this object as changed. */
	bool MarkPackageDirty() const;
	/**
	 * Hands the object to the open transaction (GUndo) when it is transactional (RF_Transactional)
	 * and not a class default object; the transaction records its reflected state the first time.
	 * With bAlwaysMarkDirty the package is marked dirty. True when the object was recorded.
	 */
	virtual bool Modify(bool bAlwaysMarkDirty = true);

	/** A top-level, non-transient object in a package other than the transient one. */
	virtual bool IsAsset() const;
	virtual bool IsEditorOnly() const
	{
		return false;
	}
	virtual UWorld* GetWorld() const;

	// ---- Life cycle

	/** After construction and property initialisation (and, for a class default object, config). */
	virtual void PostInitProperties();
	/**
	 * After the object and every object of its package were read from disk (the package's inner
	 * objects first, then the outer ones), and after a copy made by StaticDuplicateObject: where a
	 * class rebuilds data it does not save.
	 */
	virtual void PostLoad();
	/**
	 * Called on every object of a package just before the package is written: a class that keeps
	 * data outside its reflected properties puts it in a saved form here (PostLoad reads it back).
	 */
	virtual void PreSave(FObjectPreSaveContext SaveContext);
	/** Runs PostLoad once for an object read from disk (RF_NeedPostLoad set), and clears the flag. */
	void ConditionalPostLoad();
	virtual void PostDuplicate(bool bDuplicateForPIE);
	virtual void BeginDestroy();
	virtual void FinishDestroy();

	/**
	 * Editor notifications around a property edit. Declared in every build (the engine declares
	 * them WITH_EDITOR only) so every module sees the same virtual table.
	 */
	virtual void PreEditChange(FProperty* PropertyAboutToChange);
	virtual void PostEditChangeProperty(FPropertyChangedEvent& PropertyChangedEvent);
	virtual void PostEditChange();
	virtual bool CanEditChange(const FProperty* InProperty) const;
	/** After an undo or redo put back the object's recorded state; calls PostEditChange. */
	virtual void PostEditUndo();

	/** The root set: rooted objects (and objects held by a TStrongObjectPtr) survive CollectGarbage. */
	void AddToRoot();
	void RemoveFromRoot();
	bool IsRooted() const
	{
		return bRooted;
	}

	/** Marks the object to be destroyed by the next CollectGarbage. */
	void MarkAsGarbage();
	void ClearGarbage();
	bool IsValidLowLevel() const;
	bool IsValidLowLevelFast(bool bRecursive = true) const;

	// ---- Reflected functions

	/** Calls a reflected function; Parms is its parameter block (null for a function without one). */
	virtual void ProcessEvent(UFunction* Function, void* Parms);
	UFunction* FindFunction(FName InName) const;
	UFunction* FindFunctionChecked(FName InName) const;

	// ---- Configuration

	/**
	 * Writes the Config properties to the configuration (GConfig, the class's file unless
	 * Filename is given) and flushes that file. Inherited properties whose value equals the
	 * parent class default are left out.
	 */
	void SaveConfig(uint64 RequiredPropertyFlags = CPF_Config, const TCHAR* Filename = nullptr, FConfigCacheIni* Config = nullptr,
		bool bAllowCopyToDefaultObject = true);

	/**
	 * Writes the Config properties into the project's default config file
	 * (Config/Default<ConfigName>.ini, or SpecificFileLocation), section
	 * "[/Script/<Module>.<Class>]", keeping the file's other sections and keys. On failure returns
	 * false and, with bWarnIfFail, logs a warning.
	 */
	bool TryUpdateDefaultConfigFile(const FString& SpecificFileLocation = FString(), bool bWarnIfFail = true);
	void UpdateDefaultConfigFile(const FString& SpecificFileLocation = FString());

	/** Reads the Config properties from the configuration. */
	void LoadConfig(UClass* ConfigClass = nullptr, const TCHAR* Filename = nullptr, uint32 PropagationFlags = UE::LCPF_None,
		FProperty* PropertyToLoad = nullptr);
	void ReloadConfig(UClass* ConfigClass = nullptr, const TCHAR* Filename = nullptr, uint32 PropagationFlags = UE::LCPF_None,
		FProperty* PropertyToLoad = nullptr);

	/** "<Project>/Config/Default<ConfigName>.ini". */
	FString GetDefaultConfigFilename() const;
	/** The config section of this object: its class path ("/Script/QuivaraPhysics.QuivaraWindSettings"). */
	FString GetConfigSectionName() const;
	virtual void OverrideConfigSection(FString& SectionName)
	{
	}

	// ---- Subobjects

	template <class TReturnType>
	TReturnType* CreateDefaultSubobject(FName SubobjectName, bool bTransient = false)
	{
		return static_cast<TReturnType*>(CreateDefaultSubobject(SubobjectName, TReturnType::StaticClass(), TReturnType::StaticClass(), true, bTransient));
	}
	UObject* CreateDefaultSubobject(FName SubobjectFName, UClass* ReturnType, UClass* ClassToCreateByDefault, bool bIsRequired, bool bIsTransient);

private:
	friend struct UE::CoreUObject::Private::FObjectInternals;

	EObjectFlags ObjectFlags = RF_NoFlags;
	int32 InternalIndex = INDEX_NONE;
	UClass* ClassPrivate = nullptr;
	FName NamePrivate;
	UObject* OuterPrivate = nullptr;
	bool bGarbage = false;
	bool bRooted = false;
};

/** The object exists and is not marked as garbage. */
COREUOBJECT_API bool IsValid(const UObject* Test);

template <>
inline UClass* StaticClass<UObject>()
{
	return UObject::StaticClass();
}

/** The class getter generated code refers to, for classes it may see only declared. */
COREUOBJECT_API UClass* Z_Construct_UClass_UObject_NoRegister();
