// Making, finding and loading objects: NewObject, GetDefault, FindObject, LoadObject, packages,
// unique names, and the FObjectInitializer every object constructor receives.
#pragma once

#include "CoreMinimal.h"
#include "UObject/ObjectMacros.h"

#include <cstring>
#include <new>
#include <type_traits>

class FOutputDevice;
class UPackageMap;
class FLinkerInstancingContext;
class FObjectInstancingGraph;
class FArchive;

/** Flags of the load functions. */
enum ELoadFlags : uint32
{
	LOAD_None = 0x00000000,
	LOAD_Async = 0x00000001,
	LOAD_NoWarn = 0x00000002,
	LOAD_EditorOnly = 0x00000004,
	LOAD_Verify = 0x00000010,
	LOAD_NoVerify = 0x00000080,
	LOAD_IsVerifying = 0x00000100,
	LOAD_SkipLoadImportedPackages = 0x00000200,
	LOAD_DisableDependencyPreloading = 0x00001000,
	LOAD_Quiet = 0x00002000,
	LOAD_FindIfFail = 0x00004000,
	LOAD_MemoryReader = 0x00008000,
	LOAD_NoRedirects = 0x00010000,
};

enum class EUniqueObjectNameOptions : uint8
{
	None = 0,
	GloballyUnique = 1 << 0,
};

/**
 * What an object constructor receives: the object being made, its class, outer, name, flags
 * and archetype. After the constructor the object's properties are initialised from the
 * archetype (its class default object unless another template was given).
 */
class COREUOBJECT_API FObjectInitializer
{
public:
	/** An initializer for no object; constructing an object needs the one NewObject made. */
	FObjectInitializer();
	FObjectInitializer(UObject* InObj, UClass* InClass, UObject* InOuter, FName InName, EObjectFlags InFlags, UObject* InObjectArchetype,
		bool bInCopyTransientsFromClassDefaults);
	~FObjectInitializer();

	FObjectInitializer(const FObjectInitializer&) = delete;
	FObjectInitializer& operator=(const FObjectInitializer&) = delete;

	UObject* GetObj() const
	{
		return Obj;
	}
	UClass* GetClass() const
	{
		return Class;
	}
	UObject* GetArchetype() const
	{
		return ObjectArchetype;
	}

	/** The initializer of the object under construction on this thread (the innermost one). */
	static FObjectInitializer& Get();

	template <class TReturnType>
	TReturnType* CreateDefaultSubobject(UObject* Outer, FName SubobjectName, bool bTransient = false) const
	{
		return static_cast<TReturnType*>(CreateDefaultSubobject(Outer, SubobjectName, TReturnType::StaticClass(), TReturnType::StaticClass(), true, bTransient));
	}
	UObject* CreateDefaultSubobject(UObject* Outer, FName SubobjectFName, const UClass* ReturnType, const UClass* ClassToCreateByDefault,
		bool bIsRequired = true, bool bIsTransient = false) const;

	// Host: what the object's own constructor reads.
	UObject* GetOuter() const
	{
		return Outer;
	}
	FName GetName() const
	{
		return Name;
	}
	EObjectFlags GetFlags() const
	{
		return Flags;
	}
	bool ShouldCopyTransientsFromClassDefaults() const
	{
		return bCopyTransientsFromClassDefaults;
	}
	/** The object's slot in the object registry. */
	int32 GetInternalIndex() const
	{
		return InternalIndex;
	}
	void SetInternalIndex(int32 InInternalIndex)
	{
		InternalIndex = InInternalIndex;
	}

private:
	UObject* Obj = nullptr;
	UClass* Class = nullptr;
	UObject* Outer = nullptr;
	FName Name;
	EObjectFlags Flags = RF_NoFlags;
	UObject* ObjectArchetype = nullptr;
	bool bCopyTransientsFromClassDefaults = false;
	bool bPushed = false;
	int32 InternalIndex = INDEX_NONE;
};

struct COREUOBJECT_API FStaticConstructObjectParameters
{
	const UClass* Class = nullptr;
	UObject* Outer = nullptr;
	FName Name;
	EObjectFlags SetFlags = RF_NoFlags;
	bool bCopyTransientsFromClassDefaults = false;
	bool bAssumeTemplateIsArchetype = false;
	UObject* Template = nullptr;
	FObjectInstancingGraph* InstanceGraph = nullptr;
	UPackage* ExternalPackage = nullptr;

	explicit FStaticConstructObjectParameters(const UClass* InClass);
};

/**
 * Makes an object: a unique name when none is given; an object of the same class and name in
 * the same outer is replaced in place (its pointer stays valid), one of another class is an
 * error (nullptr). Abstract classes cannot be instantiated.
 */
COREUOBJECT_API UObject* StaticConstructObject_Internal(const FStaticConstructObjectParameters& Params);

COREUOBJECT_API UPackage* GetTransientPackage();

template <class T>
T* NewObject(UObject* Outer, const UClass* Class, FName Name = NAME_None, EObjectFlags Flags = RF_NoFlags, UObject* Template = nullptr,
	bool bCopyTransientsFromClassDefaults = false, FObjectInstancingGraph* InInstanceGraph = nullptr, UPackage* ExternalPackage = nullptr)
{
	FStaticConstructObjectParameters Params(Class);
	Params.Outer = Outer;
	Params.Name = Name;
	Params.SetFlags = Flags;
	Params.Template = Template;
	Params.bCopyTransientsFromClassDefaults = bCopyTransientsFromClassDefaults;
	Params.InstanceGraph = InInstanceGraph;
	Params.ExternalPackage = ExternalPackage;
	return static_cast<T*>(StaticConstructObject_Internal(Params));
}

template <class T>
T* NewObject(UObject* Outer = (UObject*)GetTransientPackage())
{
	return NewObject<T>(Outer, T::StaticClass());
}

template <class T>
T* NewObject(UObject* Outer, FName Name, EObjectFlags Flags = RF_NoFlags, UObject* Template = nullptr, bool bCopyTransientsFromClassDefaults = false,
	FObjectInstancingGraph* InInstanceGraph = nullptr)
{
	return NewObject<T>(Outer, T::StaticClass(), Name, Flags, Template, bCopyTransientsFromClassDefaults, InInstanceGraph);
}

/** The class default object of T (created, and filled from config, on first use). */
template <class T>
const T* GetDefault()
{
	return static_cast<const T*>(T::StaticClass()->GetDefaultObject());
}

template <class T>
T* GetMutableDefault()
{
	return static_cast<T*>(T::StaticClass()->GetDefaultObject());
}

template <class T, class ClassType>
const T* GetDefault(ClassType* Class)
{
	return static_cast<const T*>(Class->GetDefaultObject());
}

template <class T, class ClassType>
T* GetMutableDefault(ClassType* Class)
{
	return static_cast<T*>(Class->GetDefaultObject());
}

/**
 * Finds a registered object. With an outer, Name is its name (or a dotted path below it);
 * without one, Name is a full object path: "/Script/QuivaraPhysics.QuivaraWindSettings".
 */
COREUOBJECT_API UObject* StaticFindObject(UClass* Class, UObject* InOuter, const TCHAR* Name, bool ExactClass = false);
COREUOBJECT_API UObject* StaticFindObjectFast(UClass* Class, UObject* InOuter, FName InName, bool ExactClass = false,
	EObjectFlags ExclusiveFlags = RF_NoFlags);

template <class T>
T* FindObject(UObject* Outer, const TCHAR* Name, bool ExactClass = false)
{
	return static_cast<T*>(StaticFindObject(T::StaticClass(), Outer, Name, ExactClass));
}

template <class T>
T* FindObjectChecked(UObject* Outer, const TCHAR* Name, bool ExactClass = false)
{
	T* Result = FindObject<T>(Outer, Name, ExactClass);
	check(Result);
	return Result;
}

template <class T>
T* FindObjectFast(UObject* Outer, FName Name, bool ExactClass = false)
{
	return static_cast<T*>(StaticFindObjectFast(T::StaticClass(), Outer, Name, ExactClass));
}

/**
 * Finds an object, or loads its package when it is not in memory. Paths may be written as
 * "/Game/Folder/Asset.Asset", "/Game/Folder/Asset" (the asset named as its package) or
 * "Class'/Game/Folder/Asset.Asset'". Packages on disk load through the handler the editor host
 * installs (SetLoadPackageHandler); without one only registered objects are found.
 */
COREUOBJECT_API UObject* StaticLoadObject(UClass* Class, UObject* InOuter, const TCHAR* Name, const TCHAR* Filename = nullptr,
	uint32 LoadFlags = LOAD_None, UPackageMap* Sandbox = nullptr, bool bAllowObjectReconciliation = true,
	const FLinkerInstancingContext* InstancingContext = nullptr);
COREUOBJECT_API UClass* StaticLoadClass(UClass* BaseClass, UObject* InOuter, const TCHAR* Name, const TCHAR* Filename = nullptr,
	uint32 LoadFlags = LOAD_None, UPackageMap* Sandbox = nullptr);

template <class T>
T* LoadObject(UObject* Outer, const TCHAR* Name, const TCHAR* Filename = nullptr, uint32 LoadFlags = LOAD_None, UPackageMap* Sandbox = nullptr,
	const FLinkerInstancingContext* InstancingContext = nullptr)
{
	return static_cast<T*>(StaticLoadObject(T::StaticClass(), Outer, Name, Filename, LoadFlags, Sandbox, true, InstancingContext));
}

template <class T>
UClass* LoadClass(UObject* Outer, const TCHAR* Name, const TCHAR* Filename = nullptr, uint32 LoadFlags = LOAD_None, UPackageMap* Sandbox = nullptr)
{
	return StaticLoadClass(T::StaticClass(), Outer, Name, Filename, LoadFlags, Sandbox);
}

namespace EDuplicateMode
{
	enum Type
	{
		Normal,
		World,
		PIE
	};
}

/**
 * Copies SourceObject and every object inside it into DestOuter (named DestName, unique when
 * None). Reflected properties are copied; references to objects inside the source are redirected
 * to their copies, other references are kept. PostDuplicate runs on every copy, inner first.
 */
COREUOBJECT_API UObject* StaticDuplicateObject(UObject const* SourceObject, UObject* DestOuter, const FName DestName = NAME_None,
	EObjectFlags FlagMask = RF_AllFlags, UClass* DestClass = nullptr, EDuplicateMode::Type DuplicateMode = EDuplicateMode::Normal);

template <class T>
T* DuplicateObject(T const* SourceObject, UObject* Outer, const FName Name = NAME_None)
{
	return SourceObject ? static_cast<T*>(StaticDuplicateObject(SourceObject, Outer, Name)) : nullptr;
}

/** Finds or creates the package "/Game/Folder/Asset". */
COREUOBJECT_API UPackage* CreatePackage(const TCHAR* PackageName);
COREUOBJECT_API UPackage* FindPackage(UObject* InOuter, const TCHAR* PackageName);
COREUOBJECT_API UPackage* LoadPackage(UPackage* InOuter, const TCHAR* InLongPackageName, uint32 LoadFlags, FArchive* InReaderOverride = nullptr,
	const FLinkerInstancingContext* InstancingContext = nullptr);

/** "<BaseName>_<N>" with the lowest N free in Outer (BaseName defaults to the class name). */
COREUOBJECT_API FName MakeUniqueObjectName(UObject* Outer, const UClass* Class, FName BaseName = NAME_None,
	EUniqueObjectNameOptions Options = EUniqueObjectNameOptions::None);

/** Objects whose outer is Outer (and, with bIncludeNestedObjects, the objects inside those). */
COREUOBJECT_API void GetObjectsWithOuter(const UObject* Outer, TArray<UObject*>& Results, bool bIncludeNestedObjects = true,
	EObjectFlags ExclusionFlags = RF_NoFlags);
COREUOBJECT_API void GetObjectsOfClass(const UClass* ClassToLookFor, TArray<UObject*>& Results, bool bIncludeDerivedClasses = true,
	EObjectFlags ExcludeFlags = RF_ClassDefaultObject);

/** Destroys the objects marked as garbage (and everything inside them). KeepFlags protects objects. */
COREUOBJECT_API void CollectGarbage(EObjectFlags KeepFlags, bool bPerformFullPurge = true);

/** Builds the reflected types registered by libraries loaded since the last call. */
COREUOBJECT_API void ProcessNewlyLoadedUObjects(FName Package = NAME_None, bool bCanProcessNewlyLoadedObjects = true);

namespace UE::CoreUObject::Host
{
	/**
	 * Loads a package from disk; returns null when there is none. The default reads the package
	 * files under the mount points (see Misc/PackageName.h); tests may install another.
	 */
	using FLoadPackageHandler = UPackage* (*)(const FString& LongPackageName, uint32 LoadFlags);
	COREUOBJECT_API void SetLoadPackageHandler(FLoadPackageHandler Handler);

	/** Destroys an object and everything inside it now, as a delete of an asset does. */
	COREUOBJECT_API void DestroyObject(UObject* Object);

	/**
	 * Called after a package was written to disk (Filename absolute) or its file deleted, so the
	 * asset registry can follow. Several may be installed; they run in the order added.
	 */
	using FPackageFileHandler = void (*)(UPackage* Package, const FString& Filename);
	COREUOBJECT_API void AddPackageSavedHandler(FPackageFileHandler Handler);
	COREUOBJECT_API void RemovePackageSavedHandler(FPackageFileHandler Handler);
	/** Runs the handlers for a package whose file was written or removed outside UPackage::Save. */
	COREUOBJECT_API void NotifyPackageFileChanged(UPackage* Package, const FString& Filename);
}

// ---- What generated code hands to the object system. HeaderTool writes these as constant
// data; UECodeGen_Private::Construct* build the type objects from them on first use.

class UStruct;

namespace UECodeGen_Private
{
	enum class EPropertyGenFlags : uint8
	{
		Byte,
		Int8,
		Int16,
		Int,
		Int64,
		UInt16,
		UInt32,
		UInt64,
		Float,
		Double,
		Bool,
		Name,
		Str,
		Text,
		Enum,
		Struct,
		Array,
		Object,
		Class,
		SoftObject,
		SoftClass,
		WeakObject,
	};

	struct FMetaDataPairParam
	{
		const char* NameUTF8;
		const char* ValueUTF8;
	};

	/** The operations on one TArray type, so array properties need not know its layout. */
	struct FScriptArrayOps
	{
		int32 (*Num)(const void* Array);
		void* (*GetData)(void* Array);
		/** New elements are value-initialised. */
		void (*Resize)(void* Array, int32 NewNum);
		void (*Insert)(void* Array, int32 Index, int32 Count);
		void (*Remove)(void* Array, int32 Index, int32 Count);
		/** An empty array in raw memory. */
		void (*Construct)(void* Array);
		void (*Destruct)(void* Array);
		void (*Copy)(void* Dest, const void* Src);
	};

	template <typename ArrayType>
	struct TScriptArrayOps;

	template <typename ElementType, typename AllocatorType>
	struct TScriptArrayOps<TArray<ElementType, AllocatorType>>
	{
		using ArrayType = TArray<ElementType, AllocatorType>;

		static void ZeroTrivial(ArrayType& Array, int32 Index, int32 Count)
		{
			if constexpr (std::is_trivially_default_constructible_v<ElementType>)
			{
				if (Count > 0)
				{
					std::memset(static_cast<void*>(Array.GetData() + Index), 0, sizeof(ElementType) * Count);
				}
			}
		}

		static constexpr FScriptArrayOps Ops = {
			[](const void* Array) -> int32 { return (int32)static_cast<const ArrayType*>(Array)->Num(); },
			[](void* Array) -> void* { return static_cast<ArrayType*>(Array)->GetData(); },
			[](void* Array, int32 NewNum)
			{
				ArrayType& Typed = *static_cast<ArrayType*>(Array);
				const int32 OldNum = (int32)Typed.Num();
				if (NewNum > OldNum)
				{
					Typed.AddUninitialized(NewNum - OldNum);
					ZeroTrivial(Typed, OldNum, NewNum - OldNum);
				}
				else if (NewNum < OldNum)
				{
					Typed.RemoveAt(NewNum, OldNum - NewNum);
				}
			},
			[](void* Array, int32 Index, int32 Count)
			{
				ArrayType& Typed = *static_cast<ArrayType*>(Array);
				Typed.InsertUninitialized(Index, Count);
				ZeroTrivial(Typed, Index, Count);
			},
			[](void* Array, int32 Index, int32 Count) { static_cast<ArrayType*>(Array)->RemoveAt(Index, Count); },
			[](void* Array) { new (Array) ArrayType(); },
			[](void* Array) { static_cast<ArrayType*>(Array)->~ArrayType(); },
			[](void* Dest, const void* Src) { *static_cast<ArrayType*>(Dest) = *static_cast<const ArrayType*>(Src); },
		};
	};

	struct FPropertyParams
	{
		const char* NameUTF8 = nullptr;
		EPropertyGenFlags Type = EPropertyGenFlags::Int;
		EPropertyFlags PropertyFlags = CPF_None;
		int32 Offset = 0;
		/** sizeof the C++ member (for an array's inner property, of one element). */
		int32 ElementSize = 0;
		/** Enum: whether its underlying type is signed. */
		bool bSignedUnderlying = false;
		UEnum* (*EnumFunc)() = nullptr;
		UScriptStruct* (*ScriptStructFunc)() = nullptr;
		/** Object properties: the class pointed to; class properties: UClass. */
		UClass* (*ClassFunc)() = nullptr;
		/** Class properties: the base class the value must be a child of. */
		UClass* (*MetaClassFunc)() = nullptr;
		/** Array: the element property. */
		const FPropertyParams* Inner = nullptr;
		const FScriptArrayOps* ArrayOps = nullptr;
		const FMetaDataPairParam* MetaDataArray = nullptr;
		int32 NumMetaData = 0;
	};

	struct FEnumeratorParam
	{
		const char* NameUTF8;
		int64 Value;
	};

	struct FPackageParams
	{
		const char* NameUTF8 = nullptr;
		EPackageFlags PackageFlags = PKG_None;
	};

	struct FStructParams
	{
		UPackage* (*PackageFunc)() = nullptr;
		UScriptStruct* (*SuperFunc)() = nullptr;
		void* (*StructOpsFunc)() = nullptr;
		const char* NameUTF8 = nullptr;
		const char* CppNameUTF8 = nullptr;
		int32 SizeOf = 0;
		int32 AlignOf = 0;
		EStructFlags StructFlags = STRUCT_NoFlags;
		const FPropertyParams* const* PropertyArray = nullptr;
		int32 NumProperties = 0;
		const FMetaDataPairParam* MetaDataArray = nullptr;
		int32 NumMetaData = 0;
	};

	struct FFunctionParams
	{
		UClass* (*OuterFunc)() = nullptr;
		const char* NameUTF8 = nullptr;
		const FPropertyParams* const* PropertyArray = nullptr;
		int32 NumProperties = 0;
		int32 ParmsSize = 0;
		EFunctionFlags FunctionFlags = FUNC_None;
		const FMetaDataPairParam* MetaDataArray = nullptr;
		int32 NumMetaData = 0;
	};

	struct FClassFunctionLinkInfo
	{
		UFunction* (*CreateFuncPtr)();
		const char* FuncNameUTF8;
	};

	struct FClassParams
	{
		UPackage* (*PackageFunc)() = nullptr;
		UClass* (*SuperFunc)() = nullptr;
		const char* NameUTF8 = nullptr;
		const char* CppNameUTF8 = nullptr;
		/** null to inherit the parent's. */
		const char* ConfigNameUTF8 = nullptr;
		EClassFlags ClassFlags = CLASS_None;
		int32 PropertiesSize = 0;
		int32 MinAlignment = 0;
		void (*ClassConstructor)(const FObjectInitializer&) = nullptr;
		void (*RegisterNativesFunc)() = nullptr;
		const FClassFunctionLinkInfo* Functions = nullptr;
		int32 NumFunctions = 0;
		const FPropertyParams* const* PropertyArray = nullptr;
		int32 NumProperties = 0;
		const FMetaDataPairParam* MetaDataArray = nullptr;
		int32 NumMetaData = 0;
	};

	struct FEnumParams
	{
		UPackage* (*PackageFunc)() = nullptr;
		const char* NameUTF8 = nullptr;
		const char* CppTypeUTF8 = nullptr;
		const FEnumeratorParam* Enumerators = nullptr;
		int32 NumEnumerators = 0;
		EEnumFlags EnumFlags = EEnumFlags::None;
		int32 CppForm = 0; // UEnum::ECppForm
		const FMetaDataPairParam* MetaDataArray = nullptr;
		int32 NumMetaData = 0;
	};

	// Each builds its type once (Singleton is the generated function's static) and returns it.
	// A type under construction on this thread is returned as it is, so types may refer to
	// each other; other threads wait until it is complete.
	COREUOBJECT_API UPackage* ConstructUPackage(UPackage*& Singleton, const FPackageParams& Params);
	COREUOBJECT_API UEnum* ConstructUEnum(UEnum*& Singleton, const FEnumParams& Params);
	COREUOBJECT_API UScriptStruct* ConstructUScriptStruct(UScriptStruct*& Singleton, const FStructParams& Params);
	COREUOBJECT_API UClass* ConstructUClass(UClass*& Singleton, const FClassParams& Params);
	COREUOBJECT_API UFunction* ConstructUFunction(UFunction*& Singleton, const FFunctionParams& Params);

	/** Builds the properties of a struct from generated data (also used for hand-registered types). */
	COREUOBJECT_API void ConstructFProperties(UStruct* Owner, const FPropertyParams* const* PropertyArray, int32 NumProperties);
}

/**
 * Static registration: every generated .gen.cpp holds one of these. Its constructor (run when
 * the library loads) records the file's types; they are built by the next
 * ProcessNewlyLoadedUObjects (every lookup runs it) or when first asked for. Its destructor (run
 * when the library unloads) destroys them and every object of their classes.
 */
struct FClassRegisterCompiledInInfo
{
	UClass* (*OuterRegister)();
	const char* NameUTF8;
};

struct FStructRegisterCompiledInInfo
{
	UScriptStruct* (*OuterRegister)();
	const char* NameUTF8;
};

struct FEnumRegisterCompiledInInfo
{
	UEnum* (*OuterRegister)();
	const char* NameUTF8;
};

struct COREUOBJECT_API FRegisterCompiledInInfo
{
	FRegisterCompiledInInfo(const TCHAR* PackageName, const FClassRegisterCompiledInInfo* ClassInfo, int32 NumClassInfo,
		const FStructRegisterCompiledInInfo* StructInfo, int32 NumStructInfo, const FEnumRegisterCompiledInInfo* EnumInfo, int32 NumEnumInfo);
	FRegisterCompiledInInfo(UPackage* (*PackageRegister)(), const TCHAR* PackageName);
	~FRegisterCompiledInInfo();

	FRegisterCompiledInInfo(const FRegisterCompiledInInfo&) = delete;
	FRegisterCompiledInInfo& operator=(const FRegisterCompiledInInfo&) = delete;
};
