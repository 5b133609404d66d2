// The type objects of reflection: UField (with metadata), UStruct (a property list with a
// parent), UScriptStruct (a USTRUCT, with its C++ operations), UClass (a UCLASS, with its class
// default object and native functions), UFunction and UEnum.
#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "UObject/Stack.h"

#include <atomic>
#include <new>
#include <type_traits>

class FField;
class FProperty;
class FOutputDevice;

// ---------------------------------------------------------------------------------------------

/** A reflected member of a package or of a struct: metadata lives here. */
class COREUOBJECT_API UField : public UObject
{
	DECLARE_CLASS(UField, UObject, CLASS_Abstract | CLASS_Native, CASTCLASS_None, TEXT("/Script/CoreUObject"), COREUOBJECT_API)
	DEFINE_DEFAULT_OBJECT_INITIALIZER_CONSTRUCTOR_CALL(UField)

public:
	UField(const FObjectInitializer& ObjectInitializer);
	UField(FVTableHelper& Helper);
	virtual ~UField();

	/** The next field in its struct's list (functions of a class). */
	UField* Next = nullptr;

	UClass* GetOwnerClass() const;
	UStruct* GetOwnerStruct() const;

	// Metadata (editor data in the engine; always present in the host).
	const FString& GetMetaData(const TCHAR* Key) const;
	const FString& GetMetaData(const FName& Key) const;
	const FString* FindMetaData(const TCHAR* Key) const;
	const FString* FindMetaData(const FName& Key) const;
	bool HasMetaData(const TCHAR* Key) const;
	bool HasMetaData(const FName& Key) const;
	/** True when the key is present and its value is empty or "true" (ignoring case). */
	bool GetBoolMetaData(const TCHAR* Key) const;
	bool GetBoolMetaData(const FName& Key) const;
	int32 GetIntMetaData(const TCHAR* Key) const;
	float GetFloatMetaData(const TCHAR* Key) const;
	void SetMetaData(const TCHAR* Key, const TCHAR* InValue);
	void SetMetaData(const FName& Key, const TCHAR* InValue);
	void RemoveMetaData(const TCHAR* Key);
	const TMap<FName, FString>& GetMetaDataMap() const
	{
		return MetaData;
	}

	/** The "DisplayName" metadata, else the name written for display ("bEnabled" gives "Enabled"). */
	FText GetDisplayNameText() const;
	/** The "ToolTip" metadata (the first paragraph with bShortTooltip), else the display name. */
	FText GetToolTipText(bool bShortTooltip = false) const;

private:
	TMap<FName, FString> MetaData;
};

// ---------------------------------------------------------------------------------------------

namespace EFieldIteratorFlags
{
	enum SuperClassFlags
	{
		ExcludeSuper = 0,
		IncludeSuper
	};
	enum DeprecatedPropertyFlags
	{
		ExcludeDeprecated = 0,
		IncludeDeprecated
	};
	enum InterfaceClassFlags
	{
		ExcludeInterfaces = 0,
		IncludeInterfaces
	};
}

/** A list of properties (its own after its parent's), with a size and an alignment. */
class COREUOBJECT_API UStruct : public UField
{
	DECLARE_CLASS(UStruct, UField, CLASS_Native, CASTCLASS_None, TEXT("/Script/CoreUObject"), COREUOBJECT_API)
	DEFINE_DEFAULT_OBJECT_INITIALIZER_CONSTRUCTOR_CALL(UStruct)

public:
	UStruct(const FObjectInitializer& ObjectInitializer);
	UStruct(FVTableHelper& Helper);
	virtual ~UStruct();

	UStruct* GetSuperStruct() const
	{
		return SuperStruct;
	}
	UStruct* GetInheritanceSuper() const
	{
		return SuperStruct;
	}
	void SetSuperStruct(UStruct* NewSuperStruct);
	bool IsChildOf(const UStruct* SomeBase) const;
	template <class T>
	bool IsChildOf() const
	{
		return IsChildOf(T::StaticClass());
	}

	/** Size and alignment of the C++ type, in bytes. */
	int32 GetPropertiesSize() const
	{
		return PropertiesSize;
	}
	int32 GetStructureSize() const
	{
		return PropertiesSize;
	}
	int32 GetMinAlignment() const
	{
		return MinAlignment;
	}

	/** This struct's own properties, in declaration order. */
	FField* ChildProperties = nullptr;
	/** Every property, this struct's and its parents', in declaration order, parents' first. */
	FProperty* PropertyLink = nullptr;
	/** This struct's own functions. */
	UField* Children = nullptr;

	/** A property of this struct or its parents, by name (ignoring case). */
	FProperty* FindPropertyByName(FName InName) const;

	/** Appends a property to this struct's own list (the struct owns it). */
	void AddCppProperty(FProperty* Property);
	/** Rebuilds PropertyLink after properties or the parent changed. */
	virtual void StaticLink(bool bRelinkExistingProperties = false);

	// Host: layout.
	void SetStructureLayout(int32 InSize, int32 InAlignment)
	{
		PropertiesSize = InSize;
		MinAlignment = InAlignment;
	}

private:
	UStruct* SuperStruct = nullptr;
	int32 PropertiesSize = 0;
	int32 MinAlignment = 1;
};

// ---------------------------------------------------------------------------------------------

/**
 * Traits of a USTRUCT's C++ type: specialise TStructOpsTypeTraits<T> (deriving from
 * TStructOpsTypeTraitsBase2<T>) to give it native text export/import or identity comparison.
 */
template <class CPPSTRUCT>
struct TStructOpsTypeTraitsBase2
{
	enum
	{
		WithZeroConstructor = false,
		WithNoInitConstructor = false,
		WithNoDestructor = false,
		WithCopy = true,
		WithIdenticalViaEquality = false,
		WithIdentical = false,
		WithExportTextItem = false,
		WithImportTextItem = false,
		WithSerializer = false,
		WithPostSerialize = false,
		WithNetSerializer = false,
		WithAddStructReferencedObjects = false,
		WithGetTypeHash = false,
	};
};

template <class CPPSTRUCT>
struct TStructOpsTypeTraits : public TStructOpsTypeTraitsBase2<CPPSTRUCT>
{
};

/** A USTRUCT: construct, copy, destroy, compare, export and import values of it. */
class COREUOBJECT_API UScriptStruct : public UStruct
{
	DECLARE_CLASS(UScriptStruct, UStruct, CLASS_Native, CASTCLASS_None, TEXT("/Script/CoreUObject"), COREUOBJECT_API)
	DEFINE_DEFAULT_OBJECT_INITIALIZER_CONSTRUCTOR_CALL(UScriptStruct)

public:
	/** The C++ operations of a struct type. */
	struct COREUOBJECT_API ICppStructOps
	{
		ICppStructOps(int32 InSize, int32 InAlignment)
			: Size(InSize)
			, Alignment(InAlignment)
		{
		}
		virtual ~ICppStructOps() = default;

		virtual bool HasNoopConstructor() = 0;
		virtual bool HasZeroConstructor() = 0;
		virtual void Construct(void* Dest) = 0;
		virtual bool HasDestructor() = 0;
		virtual void Destruct(void* Dest) = 0;
		virtual bool HasCopy() = 0;
		/** Copies ArrayDim values with the type's copy assignment. */
		virtual bool Copy(void* Dest, void const* Src, int32 ArrayDim) = 0;
		virtual bool HasIdentical() = 0;
		virtual bool Identical(const void* A, const void* B, uint32 PortFlags, bool& bOutResult) = 0;
		virtual bool HasExportTextItem() = 0;
		virtual bool ExportTextItem(FString& ValueStr, const void* PropertyValue, const void* DefaultValue, UObject* Parent, int32 PortFlags,
			UObject* ExportRootScope) = 0;
		virtual bool HasImportTextItem() = 0;
		virtual bool ImportTextItem(const TCHAR*& Buffer, void* Data, int32 PortFlags, UObject* OwnerObject, FOutputDevice* ErrorText) = 0;

		int32 GetSize() const
		{
			return Size;
		}
		int32 GetAlignment() const
		{
			return Alignment;
		}

	private:
		int32 Size;
		int32 Alignment;
	};

	template <class CPPSTRUCT>
	struct TCppStructOps final : public ICppStructOps
	{
		using TTraits = TStructOpsTypeTraits<CPPSTRUCT>;

		TCppStructOps()
			: ICppStructOps(sizeof(CPPSTRUCT), alignof(CPPSTRUCT))
		{
		}

		bool HasNoopConstructor() override
		{
			return false;
		}
		bool HasZeroConstructor() override
		{
			return TTraits::WithZeroConstructor;
		}
		void Construct(void* Dest) override
		{
			if constexpr (TTraits::WithNoInitConstructor)
			{
				new (Dest) CPPSTRUCT(ForceInit);
			}
			else
			{
				new (Dest) CPPSTRUCT();
			}
		}
		bool HasDestructor() override
		{
			return !TTraits::WithNoDestructor && !std::is_trivially_destructible_v<CPPSTRUCT>;
		}
		void Destruct(void* Dest) override
		{
			static_cast<CPPSTRUCT*>(Dest)->~CPPSTRUCT();
		}
		bool HasCopy() override
		{
			return TTraits::WithCopy;
		}
		bool Copy(void* Dest, void const* Src, int32 ArrayDim) override
		{
			if constexpr (TTraits::WithCopy && std::is_copy_assignable_v<CPPSTRUCT>)
			{
				CPPSTRUCT* TypedDest = static_cast<CPPSTRUCT*>(Dest);
				const CPPSTRUCT* TypedSrc = static_cast<const CPPSTRUCT*>(Src);
				for (int32 Index = 0; Index < ArrayDim; ++Index)
				{
					TypedDest[Index] = TypedSrc[Index];
				}
				return true;
			}
			else
			{
				return false;
			}
		}
		bool HasIdentical() override
		{
			return TTraits::WithIdentical || TTraits::WithIdenticalViaEquality;
		}
		bool Identical(const void* A, const void* B, uint32 PortFlags, bool& bOutResult) override
		{
			if constexpr (TTraits::WithIdentical)
			{
				bOutResult = static_cast<const CPPSTRUCT*>(A)->Identical(static_cast<const CPPSTRUCT*>(B), PortFlags);
				return true;
			}
			else if constexpr (TTraits::WithIdenticalViaEquality)
			{
				bOutResult = *static_cast<const CPPSTRUCT*>(A) == *static_cast<const CPPSTRUCT*>(B);
				return true;
			}
			else
			{
				return false;
			}
		}
		bool HasExportTextItem() override
		{
			return TTraits::WithExportTextItem;
		}
		bool ExportTextItem(FString& ValueStr, const void* PropertyValue, const void* DefaultValue, UObject* Parent, int32 PortFlags,
			UObject* ExportRootScope) override
		{
			if constexpr (TTraits::WithExportTextItem)
			{
				const CPPSTRUCT* Value = static_cast<const CPPSTRUCT*>(PropertyValue);
				if (DefaultValue)
				{
					return Value->ExportTextItem(ValueStr, *static_cast<const CPPSTRUCT*>(DefaultValue), Parent, PortFlags, ExportRootScope);
				}
				const CPPSTRUCT Default{};
				return Value->ExportTextItem(ValueStr, Default, Parent, PortFlags, ExportRootScope);
			}
			else
			{
				return false;
			}
		}
		bool HasImportTextItem() override
		{
			return TTraits::WithImportTextItem;
		}
		bool ImportTextItem(const TCHAR*& Buffer, void* Data, int32 PortFlags, UObject* OwnerObject, FOutputDevice* ErrorText) override
		{
			if constexpr (TTraits::WithImportTextItem)
			{
				return static_cast<CPPSTRUCT*>(Data)->ImportTextItem(Buffer, PortFlags, OwnerObject, ErrorText);
			}
			else
			{
				return false;
			}
		}
	};

	UScriptStruct(const FObjectInitializer& ObjectInitializer);
	UScriptStruct(FVTableHelper& Helper);
	virtual ~UScriptStruct();

	EStructFlags StructFlags = STRUCT_NoFlags;

	ICppStructOps* GetCppStructOps() const
	{
		return CppStructOps;
	}
	/** Takes ownership of the operations. */
	void SetCppStructOps(ICppStructOps* InCppStructOps);

	/** Constructs ArrayDim values at Dest (the C++ default constructor). */
	void InitializeStruct(void* Dest, int32 ArrayDim = 1) const;
	void DestroyStruct(void* Dest, int32 ArrayDim = 1) const;
	/** Copies with the type's copy assignment (property by property for a type without one). */
	void CopyScriptStruct(void* Dest, void const* Src, int32 ArrayDim = 1) const;
	/** Destroys and re-constructs the values. */
	void ClearScriptStruct(void* Dest, int32 ArrayDim = 1) const;
	/** Native comparison when the type has one, else property by property. */
	bool CompareScriptStruct(const void* A, const void* B, uint32 PortFlags) const;

	/** "(Name=Value,...)"; with Defaults, fields equal to the defaults are left out. */
	void ExportText(FString& ValueStr, const void* Value, const void* Defaults, UObject* OwnerObject, int32 PortFlags, UObject* ExportRootScope,
		bool bAllowNativeOverride = true) const;
	/** Parses what ExportText writes. Returns the text after the value, or nullptr (Value unchanged). */
	const TCHAR* ImportText(const TCHAR* Buffer, void* Value, UObject* OwnerObject, int32 PortFlags, FOutputDevice* ErrorText,
		const FString& StructName, bool bAllowNativeOverride = true) const;

	/** "FVector", "FQVCapsule". */
	FString GetStructCPPName(uint32 CPPExportFlags = 0) const;
	void SetStructCPPName(const FString& InCppName)
	{
		CppName = InCppName;
	}

private:
	ICppStructOps* CppStructOps = nullptr;
	FString CppName;
};

/** The script struct of a C++ type: T::StaticStruct() for a USTRUCT; specialised for the core types. */
template <class T>
struct TBaseStructure
{
	static UScriptStruct* Get()
	{
		return T::StaticStruct();
	}
};

template <>
struct TBaseStructure<FVector>
{
	COREUOBJECT_API static UScriptStruct* Get();
};
template <>
struct TBaseStructure<FVector2D>
{
	COREUOBJECT_API static UScriptStruct* Get();
};
template <>
struct TBaseStructure<FVector4>
{
	COREUOBJECT_API static UScriptStruct* Get();
};
template <>
struct TBaseStructure<FRotator>
{
	COREUOBJECT_API static UScriptStruct* Get();
};
template <>
struct TBaseStructure<FQuat>
{
	COREUOBJECT_API static UScriptStruct* Get();
};
template <>
struct TBaseStructure<FVector3f>
{
	COREUOBJECT_API static UScriptStruct* Get();
};
template <>
struct TBaseStructure<FQuat4f>
{
	COREUOBJECT_API static UScriptStruct* Get();
};
template <>
struct TBaseStructure<FTransform>
{
	COREUOBJECT_API static UScriptStruct* Get();
};
template <>
struct TBaseStructure<FLinearColor>
{
	COREUOBJECT_API static UScriptStruct* Get();
};
template <>
struct TBaseStructure<FColor>
{
	COREUOBJECT_API static UScriptStruct* Get();
};
template <>
struct TBaseStructure<FIntPoint>
{
	COREUOBJECT_API static UScriptStruct* Get();
};
struct FGuid;
template <>
struct TBaseStructure<FGuid>
{
	COREUOBJECT_API static UScriptStruct* Get();
};

// ---------------------------------------------------------------------------------------------

namespace EIncludeSuperFlag
{
	enum Type
	{
		ExcludeSuper,
		IncludeSuper
	};
}

struct FNativeFunctionLookup
{
	FName Name;
	FNativeFuncPtr Pointer;
};

/** A UCLASS: its flags, configuration name, native functions and class default object. */
class COREUOBJECT_API UClass : public UStruct
{
	DECLARE_CLASS(UClass, UStruct, CLASS_Native, CASTCLASS_None, TEXT("/Script/CoreUObject"), COREUOBJECT_API)
	DEFINE_DEFAULT_OBJECT_INITIALIZER_CONSTRUCTOR_CALL(UClass)

public:
	typedef void (*ClassConstructorType)(const FObjectInitializer&);

	UClass(const FObjectInitializer& ObjectInitializer);
	UClass(FVTableHelper& Helper);
	virtual ~UClass();

	/** Constructs an instance in the memory of the initializer's object. */
	ClassConstructorType ClassConstructor = nullptr;
	EClassFlags ClassFlags = CLASS_None;
	EClassCastFlags ClassCastFlags = CASTCLASS_None;
	UClass* ClassWithin = nullptr;
	/** The config branch of the class: "Engine" unless the class (or a parent) says otherwise. */
	FName ClassConfigName;
	TArray<FNativeFunctionLookup> NativeFunctionLookupTable;

	UClass* GetSuperClass() const
	{
		return static_cast<UClass*>(GetSuperStruct());
	}
	bool HasAnyClassFlags(EClassFlags FlagsToCheck) const
	{
		return (ClassFlags & FlagsToCheck) != 0;
	}
	bool HasAllClassFlags(EClassFlags FlagsToCheck) const
	{
		return (ClassFlags & FlagsToCheck) == FlagsToCheck;
	}

	/**
	 * The class default object: made on first use (after the parent's), with the class's
	 * constructor, then filled from configuration for a Config class.
	 */
	UObject* GetDefaultObject(bool bCreateIfNeeded = true) const;
	template <class T>
	T* GetDefaultObject() const
	{
		return static_cast<T*>(GetDefaultObject());
	}
	/** "Default__QuivaraWindSettings". */
	FName GetDefaultObjectName() const;
	/** The file name that keys the class's config branch in GConfig (GGameIni for "Game"). */
	FString GetConfigName() const;
	/** "U" or "A" (actors). */
	const TCHAR* GetPrefixCPP() const;

	UFunction* FindFunctionByName(FName InName, EIncludeSuperFlag::Type IncludeSuper = EIncludeSuperFlag::IncludeSuper) const;
	void AddNativeFunction(const ANSICHAR* InName, FNativeFuncPtr InPointer);
	void AddNativeFunction(const WIDECHAR* InName, FNativeFuncPtr InPointer);
	void AddFunctionToFunctionMap(UFunction* Function, FName FuncName);

	// Host: the object system's bookkeeping of the default object.
	UObject* CreateDefaultObject();
	void SetDefaultObject(UObject* InDefaultObject)
	{
		ClassDefaultObject.store(InDefaultObject, std::memory_order_release);
	}
	UObject* GetDefaultObjectIfCreated() const
	{
		return ClassDefaultObject.load(std::memory_order_acquire);
	}
	/** The default object while its constructor runs (the same thread may ask for it). */
	UObject* DefaultObjectUnderConstruction = nullptr;

private:
	std::atomic<UObject*> ClassDefaultObject{nullptr};
	TMap<FName, UFunction*> FuncMap;
};

/** Registers a class's native function thunks by name; the class's UFunctions pick them up. */
struct FNameNativePtrPair
{
	const char* NameUTF8;
	FNativeFuncPtr Pointer;
};

struct COREUOBJECT_API FNativeFunctionRegistrar
{
	FNativeFunctionRegistrar(UClass* Class, const ANSICHAR* InName, FNativeFuncPtr InPointer)
	{
		RegisterFunction(Class, InName, InPointer);
	}
	static void RegisterFunction(UClass* Class, const ANSICHAR* InName, FNativeFuncPtr InPointer);
	static void RegisterFunctions(UClass* Class, const FNameNativePtrPair* InArray, int32 NumFunctions);
};

// ---------------------------------------------------------------------------------------------

/** A reflected function: its parameters are its properties, laid out as its parameter block. */
class COREUOBJECT_API UFunction : public UStruct
{
	DECLARE_CLASS(UFunction, UStruct, CLASS_Native, CASTCLASS_None, TEXT("/Script/CoreUObject"), COREUOBJECT_API)
	DEFINE_DEFAULT_OBJECT_INITIALIZER_CONSTRUCTOR_CALL(UFunction)

public:
	UFunction(const FObjectInitializer& ObjectInitializer);
	UFunction(FVTableHelper& Helper);
	virtual ~UFunction();

	EFunctionFlags FunctionFlags = FUNC_None;
	uint8 NumParms = 0;
	uint16 ParmsSize = 0;
	/** Offset of the return value in the parameter block; MAX_uint16 when there is none. */
	uint16 ReturnValueOffset = 0xFFFF;

	FNativeFuncPtr GetNativeFunc() const
	{
		return Func;
	}
	void SetNativeFunc(FNativeFuncPtr InFunc)
	{
		Func = InFunc;
	}
	/** Runs the thunk. */
	void Invoke(UObject* Obj, FFrame& Stack, RESULT_DECL);

	bool HasAnyFunctionFlags(EFunctionFlags FlagsToCheck) const
	{
		return (FunctionFlags & FlagsToCheck) != 0;
	}
	bool HasAllFunctionFlags(EFunctionFlags FlagsToCheck) const
	{
		return (FunctionFlags & FlagsToCheck) == FlagsToCheck;
	}
	FProperty* GetReturnProperty() const;
	UClass* GetOuterUClass() const;

	/** Counts the parameters and finds the return value, after the properties were added. */
	void InitializeDerivedMembers();

private:
	FNativeFuncPtr Func = nullptr;
};

// ---------------------------------------------------------------------------------------------

enum class EGetByNameFlags
{
	None = 0,
	ErrorIfNotFound = 0x01,
	CaseSensitive = 0x02,
	CheckAuthoredName = 0x04,
};
QV_DECLARE_FLAG_OPERATORS(EGetByNameFlags, int)

/**
 * A UENUM. Names are stored qualified as the C++ form needs ("EQVGroup::Hair" for an enum
 * class, "ECC_Visibility" for a plain enum); an entry "<Enum>_MAX" with the largest value plus
 * one ends the list, as the engine adds it, and is counted by NumEnums.
 */
class COREUOBJECT_API UEnum : public UField
{
	DECLARE_CLASS(UEnum, UField, CLASS_Native, CASTCLASS_None, TEXT("/Script/CoreUObject"), COREUOBJECT_API)
	DEFINE_DEFAULT_OBJECT_INITIALIZER_CONSTRUCTOR_CALL(UEnum)

public:
	enum class ECppForm
	{
		Regular,
		Namespaced,
		EnumClass
	};

	UEnum(const FObjectInitializer& ObjectInitializer);
	UEnum(FVTableHelper& Helper);
	virtual ~UEnum();

	/** "EQVGroup". */
	FString CppType;

	int32 NumEnums() const
	{
		return Names.Num();
	}
	/** The stored name: "EQVGroup::Hair". */
	FName GetNameByIndex(int32 Index) const;
	/** The name without the enum prefix: "Hair". */
	FString GetNameStringByIndex(int32 Index) const;
	FName GetNameByValue(int64 InValue) const;
	FString GetNameStringByValue(int64 InValue) const;
	virtual FString GetAuthoredNameStringByIndex(int32 InIndex) const;
	FString GetAuthoredNameStringByValue(int64 InValue) const;
	int64 GetValueByIndex(int32 Index) const;
	/** Accepts the qualified or the short name; INDEX_NONE when there is none. */
	int64 GetValueByName(FName InName, EGetByNameFlags Flags = EGetByNameFlags::None) const;
	int64 GetValueByNameString(const FString& SearchString, EGetByNameFlags Flags = EGetByNameFlags::None) const;
	int32 GetIndexByName(FName InName, EGetByNameFlags Flags = EGetByNameFlags::None) const;
	int32 GetIndexByNameString(const FString& SearchString, EGetByNameFlags Flags = EGetByNameFlags::None) const;
	int32 GetIndexByValue(int64 InValue) const;
	bool IsValidEnumValue(int64 InValue) const;
	bool IsValidEnumName(FName InName) const;
	int64 GetMaxEnumValue() const;
	bool ContainsExistingMax() const;

	/** The "DisplayName" metadata of the entry, else its short name written for display. */
	virtual FText GetDisplayNameTextByIndex(int32 InIndex) const;
	FText GetDisplayNameTextByValue(int64 InValue) const;
	FText GetToolTipTextByIndex(int32 NameIndex) const;

	/** The enum's metadata, or the entry's ("<ShortName>.<Key>") when NameIndex is given. */
	FString GetMetaData(const TCHAR* Key, int32 NameIndex = INDEX_NONE, bool bAllowRemap = true) const;
	bool HasMetaData(const TCHAR* Key, int32 NameIndex = INDEX_NONE) const;
	void SetMetaData(const TCHAR* Key, const TCHAR* InValue, int32 NameIndex = INDEX_NONE);
	void RemoveMetaData(const TCHAR* Key, int32 NameIndex = INDEX_NONE);

	ECppForm GetCppForm() const
	{
		return CppForm;
	}
	bool HasAnyEnumFlags(EEnumFlags InFlags) const
	{
		return (EnumFlags & InFlags) != EEnumFlags::None;
	}
	/** "EQVGroup::Hair" from "Hair" for a qualified form; the name itself for a plain enum. */
	FString GenerateFullEnumName(const TCHAR* InEnumName) const;
	/** The common prefix of the names of a plain enum ("ECC" for ECC_WorldStatic ...). */
	FString GenerateEnumPrefix() const;

	/** The display name of a value of a reflected enum type. */
	template <typename EnumType>
	static FText GetDisplayValueAsText(const EnumType EnumeratorValue)
	{
		return StaticEnum<EnumType>()->GetDisplayNameTextByValue(int64(EnumeratorValue));
	}
	/** The stored (qualified) name of a value: "EQVGroup::Hair". */
	template <typename EnumType>
	static FString GetValueAsString(const EnumType EnumeratorValue)
	{
		return StaticEnum<EnumType>()->GetNameByValue(int64(EnumeratorValue)).ToString();
	}
	template <typename EnumType>
	static FName GetValueAsName(const EnumType EnumeratorValue)
	{
		return StaticEnum<EnumType>()->GetNameByValue(int64(EnumeratorValue));
	}

	/** Sets the entries; adds "<Enum>_MAX" unless present and bAddMaxKeyIfMissing is false. */
	bool SetEnums(TArray<TPair<FName, int64>>& InNames, ECppForm InCppForm, EEnumFlags InFlags = EEnumFlags::None, bool bAddMaxKeyIfMissing = true);

private:
	TArray<TPair<FName, int64>> Names;
	ECppForm CppForm = ECppForm::Regular;
	EEnumFlags EnumFlags = EEnumFlags::None;
};

// The class getters generated code refers to (see Z_Construct_UClass_UObject_NoRegister).
COREUOBJECT_API UClass* Z_Construct_UClass_UField_NoRegister();
COREUOBJECT_API UClass* Z_Construct_UClass_UStruct_NoRegister();
COREUOBJECT_API UClass* Z_Construct_UClass_UScriptStruct_NoRegister();
COREUOBJECT_API UClass* Z_Construct_UClass_UClass_NoRegister();
COREUOBJECT_API UClass* Z_Construct_UClass_UFunction_NoRegister();
COREUOBJECT_API UClass* Z_Construct_UClass_UEnum_NoRegister();
