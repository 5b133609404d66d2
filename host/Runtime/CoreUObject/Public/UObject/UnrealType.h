// Properties: the reflected members of structs and classes. Each property knows where its value
// lives in a container (Offset), how large it is, its flags and metadata, and how to construct,
// copy, compare, destroy, export and import values in the engine's text format:
//   bool True/False; integers 40; float and double 40.000000; enums by name (Hair);
//   names and strings raw, or quoted with \" \\ \n \r \t \' escapes inside structs and arrays;
//   structs (X=0.000000,Y=-1.000000,Z=0.000000); arrays (1.000000,2.000000);
//   objects /Script/Engine.Class'/Game/Path.Asset' or None.
// Importing bad text fails (nullptr) and leaves the value unchanged.
#pragma once

#include "CoreMinimal.h"
#include "UObject/Class.h"
#include "UObject/Field.h"
#include "UObject/ObjectPtr.h"
#include "UObject/SoftObjectPtr.h"
#include "UObject/WeakObjectPtr.h"

#include <limits>
#include <new>
#include <type_traits>

class FOutputDevice;

/** How text export and import behave. */
enum EPropertyPortFlags
{
	PPF_None = 0x00000000,
	PPF_Localized = 0x00000001,
	/** Inside a struct or an array: names and strings are quoted. */
	PPF_Delimited = 0x00000002,
	PPF_CheckReferences = 0x00000004,
	PPF_ExportsNotFullyQualified = 0x00000008,
	PPF_AttemptNonQualifiedSearch = 0x00000010,
	PPF_RestrictImportTypes = 0x00000020,
	PPF_ParsingDefaultProperties = 0x00000040,
	PPF_IncludeTransient = 0x00000100,
	PPF_PropertyWindow = 0x00000400,
	PPF_NoInternalArcheType = 0x00000800,
	PPF_DebugDump = 0x00001000,
	PPF_DuplicateForPIE = 0x00002000,
	PPF_SeparateDefine = 0x00004000,
	PPF_SeparateDeclare = 0x00008000,
	PPF_Copy = 0x00010000,
	PPF_Duplicate = 0x00020000,
	PPF_SimpleObjectText = 0x00040000,
	PPF_ParsingDefaultsOnly = 0x00080000,
	PPF_ExternalEditor = 0x00400000,
	PPF_SerializedAsImportText = 0x01000000,
	PPF_ForceTaggedSerialization = 0x02000000,
	PPF_BlueprintDebugView = 0x08000000,
	PPF_ConsoleVariable = 0x10000000,
	/** Host: floats and doubles with every digit ("%.9g", "%.17g"), so text reads back to the same bits (package files). */
	PPF_HostExactFloats = 0x40000000,
};

namespace EPropertyChangeType
{
	typedef uint32 Type;
	const Type Unspecified = 1 << 0;
	const Type ArrayAdd = 1 << 1;
	const Type ArrayRemove = 1 << 2;
	const Type ArrayClear = 1 << 3;
	const Type ValueSet = 1 << 4;
	const Type Duplicate = 1 << 5;
	const Type Interactive = 1 << 6;
	const Type Redirected = 1 << 7;
	const Type ArrayMove = 1 << 8;
	const Type ToggleEditable = 1 << 9;
}

/** What PostEditChangeProperty receives. */
struct COREUOBJECT_API FPropertyChangedEvent
{
	FPropertyChangedEvent(FProperty* InProperty, EPropertyChangeType::Type InChangeType = EPropertyChangeType::Unspecified,
		TArrayView<const UObject* const> InTopLevelObjects = TArrayView<const UObject* const>());

	void SetActiveMemberProperty(FProperty* InActiveMemberProperty)
	{
		MemberProperty = InActiveMemberProperty;
	}
	FName GetPropertyName() const;
	FName GetMemberPropertyName() const;
	int32 GetNumObjectsBeingEdited() const
	{
		return TopLevelObjects.Num();
	}
	const UObject* GetObjectBeingEdited(int32 Index) const
	{
		return TopLevelObjects.IsValidIndex(Index) ? TopLevelObjects[Index] : nullptr;
	}

	/** The property that changed (possibly inside a struct). */
	FProperty* Property = nullptr;
	/** The top-level member that holds it. */
	FProperty* MemberProperty = nullptr;
	EPropertyChangeType::Type ChangeType;
	int32 ObjectIteratorIndex = INDEX_NONE;

private:
	TArrayView<const UObject* const> TopLevelObjects;
};

// ---------------------------------------------------------------------------------------------

class COREUOBJECT_API FProperty : public FField
{
	DECLARE_FIELD(FProperty, FField)

public:
	/** An engine-style property made at run time; its offset is set when its struct is linked. */
	FProperty(FFieldClass* InClass, FFieldVariant InOwner, const FName& InName, EObjectFlags InObjectFlags);
	/** A property from generated data. */
	FProperty(FFieldClass* InClass, FFieldVariant InOwner, const UECodeGen_Private::FPropertyParams& Params);
	virtual ~FProperty();

	int32 ArrayDim = 1;
	/** Bytes of one value. */
	int32 ElementSize = 0;
	EPropertyFlags PropertyFlags = CPF_None;
	uint16 RepIndex = 0;
	/** The next property of the owning struct's PropertyLink. */
	FProperty* PropertyLinkNext = nullptr;

	int32 GetOffset_ForInternal() const
	{
		return Offset_Internal;
	}
	int32 GetOffset_ForDebug() const
	{
		return Offset_Internal;
	}
	int32 GetOffset_ForUFunction() const
	{
		return Offset_Internal;
	}
	void SetOffset_Internal(int32 NewOffset)
	{
		Offset_Internal = NewOffset;
	}
	int32 GetSize() const
	{
		return ArrayDim * ElementSize;
	}
	int32 GetElementSize() const
	{
		return ElementSize;
	}
	virtual int32 GetMinAlignment() const
	{
		return 1;
	}

	EPropertyFlags GetPropertyFlags() const
	{
		return PropertyFlags;
	}
	bool HasAnyPropertyFlags(uint64 FlagsToCheck) const
	{
		return (uint64(PropertyFlags) & FlagsToCheck) != 0;
	}
	bool HasAllPropertyFlags(uint64 FlagsToCheck) const
	{
		return (uint64(PropertyFlags) & FlagsToCheck) == FlagsToCheck;
	}
	void SetPropertyFlags(EPropertyFlags NewFlags)
	{
		PropertyFlags |= NewFlags;
	}
	void ClearPropertyFlags(EPropertyFlags FlagsToClear)
	{
		PropertyFlags &= ~FlagsToClear;
	}
	bool IsEditorOnlyProperty() const
	{
		return HasAnyPropertyFlags(CPF_EditorOnly);
	}
	/** Whether text export and copy include this property under the given port flags. */
	bool ShouldPort(uint32 PortFlags = 0) const;

	template <typename ValueType>
	ValueType* ContainerPtrToValuePtr(void* ContainerPtr, int32 ArrayIndex = 0) const
	{
		return reinterpret_cast<ValueType*>(static_cast<uint8*>(ContainerPtr) + Offset_Internal + ElementSize * ArrayIndex);
	}
	template <typename ValueType>
	const ValueType* ContainerPtrToValuePtr(const void* ContainerPtr, int32 ArrayIndex = 0) const
	{
		return reinterpret_cast<const ValueType*>(static_cast<const uint8*>(ContainerPtr) + Offset_Internal + ElementSize * ArrayIndex);
	}
	/** As ContainerPtrToValuePtr, for a defaults container that may be null. */
	template <typename ValueType>
	const ValueType* ContainerPtrToValuePtrForDefaults(const UStruct* ContainerClass, const void* ContainerPtr, int32 ArrayIndex = 0) const
	{
		return ContainerPtr ? ContainerPtrToValuePtr<ValueType>(ContainerPtr, ArrayIndex) : nullptr;
	}

	/** "float", "FVector", "TArray" (ExtendedTypeText: "<float>"), "TEnumAsByte" ... */
	virtual FString GetCPPType(FString* ExtendedTypeText = nullptr, uint32 CPPExportFlags = 0) const = 0;
	/** Same kind of property with the same value type. */
	virtual bool SameType(const FProperty* Other) const;

	// ---- Values. "Direct" pointers point at the value; "InContainer" at the struct holding it.

	/** Equal values; B null compares with the type's default value. */
	virtual bool Identical(const void* A, const void* B, uint32 PortFlags = 0) const = 0;
	bool Identical_InContainer(const void* A, const void* B, int32 ArrayIndex = 0, uint32 PortFlags = 0) const;

	void InitializeValue(void* Dest) const
	{
		InitializeValueInternal(Dest);
	}
	void InitializeValue_InContainer(void* Dest) const
	{
		InitializeValueInternal(ContainerPtrToValuePtr<void>(Dest));
	}
	void DestroyValue(void* Dest) const
	{
		DestroyValueInternal(Dest);
	}
	void DestroyValue_InContainer(void* Dest) const
	{
		DestroyValueInternal(ContainerPtrToValuePtr<void>(Dest));
	}
	void ClearValue(void* Data) const
	{
		ClearValueInternal(Data);
	}
	void ClearValue_InContainer(void* Data, int32 ArrayIndex = 0) const
	{
		ClearValueInternal(ContainerPtrToValuePtr<void>(Data, ArrayIndex));
	}
	void CopySingleValue(void* Dest, void const* Src) const
	{
		if (Dest != Src)
		{
			CopyValuesInternal(Dest, Src, 1);
		}
	}
	void CopyCompleteValue(void* Dest, void const* Src) const
	{
		if (Dest != Src)
		{
			CopyValuesInternal(Dest, Src, ArrayDim);
		}
	}
	void CopyCompleteValue_InContainer(void* Dest, void const* Src) const
	{
		CopyCompleteValue(ContainerPtrToValuePtr<void>(Dest), ContainerPtrToValuePtr<void>(Src));
	}
	void CopySingleValue_InContainer(void* Dest, void const* Src, int32 ArrayIndex = 0) const
	{
		CopySingleValue(ContainerPtrToValuePtr<void>(Dest, ArrayIndex), ContainerPtrToValuePtr<void>(Src, ArrayIndex));
	}

	// ---- Text

	/** Appends one value's text; with DefaultValue given, a struct leaves out fields equal to it. */
	void ExportTextItem_Direct(FString& ValueStr, const void* PropertyValue, const void* DefaultValue, UObject* Parent, int32 PortFlags,
		UObject* ExportRootScope = nullptr) const;
	void ExportTextItem_InContainer(FString& ValueStr, const void* Container, const void* DefaultContainer, UObject* Parent, int32 PortFlags,
		UObject* ExportRootScope = nullptr) const;
	/** Appends the value's text unless Delta is given and holds an identical value (then false). */
	bool ExportText_Direct(FString& ValueStr, const void* Data, const void* Delta, UObject* Parent, int32 PortFlags,
		UObject* ExportRootScope = nullptr) const;
	bool ExportText_InContainer(int32 Index, FString& ValueStr, const void* Data, const void* Delta, UObject* Parent, int32 PortFlags,
		UObject* ExportRootScope = nullptr) const;

	/** Parses one value; returns the text after it, or nullptr (the value is then unchanged). */
	const TCHAR* ImportText_Direct(const TCHAR* Buffer, void* PropertyPtr, UObject* OwnerObject, int32 PortFlags,
		FOutputDevice* ErrorText = nullptr) const;
	const TCHAR* ImportText_InContainer(const TCHAR* Buffer, void* Container, UObject* OwnerObject, int32 PortFlags,
		FOutputDevice* ErrorText = nullptr) const;

	/** The older names of ImportText_Direct and ExportTextItem_Direct (deprecated in the engine). */
	const TCHAR* ImportText(const TCHAR* Buffer, void* Data, int32 PortFlags, UObject* OwnerObject, FOutputDevice* ErrorText = nullptr) const
	{
		return ImportText_Direct(Buffer, Data, OwnerObject, PortFlags, ErrorText);
	}
	void ExportTextItem(FString& ValueStr, const void* PropertyValue, const void* DefaultValue, UObject* Parent, int32 PortFlags,
		UObject* ExportRootScope = nullptr) const
	{
		ExportTextItem_Direct(ValueStr, PropertyValue, DefaultValue, Parent, PortFlags, ExportRootScope);
	}

	/** Host: resolves the types the property refers to (built after the property). */
	virtual void ResolveTypeReferences()
	{
	}

protected:
	virtual void ExportText_Internal(FString& ValueStr, const void* PropertyValue, const void* DefaultValue, UObject* Parent, int32 PortFlags,
		UObject* ExportRootScope) const = 0;
	/** Writes the parsed value to PropertyValue; may leave it half written on failure (the caller imports into a copy). */
	virtual const TCHAR* ImportText_Internal(const TCHAR* Buffer, void* PropertyValue, UObject* OwnerObject, int32 PortFlags,
		FOutputDevice* ErrorText) const = 0;

	/** The operations cover ArrayDim values (CopyValuesInternal: Count values). */
	virtual void InitializeValueInternal(void* Dest) const;
	virtual void DestroyValueInternal(void* Dest) const;
	virtual void CopyValuesInternal(void* Dest, void const* Src, int32 Count) const;
	virtual void ClearValueInternal(void* Data) const;

	int32 Offset_Internal = 0;
};

/** A property whose values are the C++ type InTCppType, with the typed accessors of the engine. */
template <typename InTCppType, class TInPropertyBaseClass>
class TProperty : public TInPropertyBaseClass
{
public:
	typedef InTCppType TCppType;
	using TInPropertyBaseClass::TInPropertyBaseClass;

	static const TCppType& GetPropertyValue(void const* A)
	{
		return *GetPropertyValuePtr(A);
	}
	static TCppType* GetPropertyValuePtr(void* A)
	{
		return static_cast<TCppType*>(A);
	}
	static const TCppType* GetPropertyValuePtr(void const* A)
	{
		return static_cast<const TCppType*>(A);
	}
	static void SetPropertyValue(void* A, const TCppType& Value)
	{
		*GetPropertyValuePtr(A) = Value;
	}
	static TCppType GetDefaultPropertyValue()
	{
		return TCppType();
	}
	TCppType GetPropertyValue_InContainer(void const* A, int32 ArrayIndex = 0) const
	{
		return GetPropertyValue(this->template ContainerPtrToValuePtr<void>(A, ArrayIndex));
	}
	TCppType* GetPropertyValuePtr_InContainer(void* A, int32 ArrayIndex = 0) const
	{
		return GetPropertyValuePtr(this->template ContainerPtrToValuePtr<void>(A, ArrayIndex));
	}
	const TCppType* GetPropertyValuePtr_InContainer(void const* A, int32 ArrayIndex = 0) const
	{
		return GetPropertyValuePtr(this->template ContainerPtrToValuePtr<void>(A, ArrayIndex));
	}
	void SetPropertyValue_InContainer(void* A, const TCppType& Value, int32 ArrayIndex = 0) const
	{
		SetPropertyValue(this->template ContainerPtrToValuePtr<void>(A, ArrayIndex), Value);
	}
	int32 GetMinAlignment() const override
	{
		return alignof(TCppType);
	}

protected:
	void InitializeValueInternal(void* Dest) const override
	{
		for (int32 Index = 0; Index < this->ArrayDim; ++Index)
		{
			new (static_cast<uint8*>(Dest) + Index * this->ElementSize) TCppType();
		}
	}
	void DestroyValueInternal(void* Dest) const override
	{
		for (int32 Index = 0; Index < this->ArrayDim; ++Index)
		{
			reinterpret_cast<TCppType*>(static_cast<uint8*>(Dest) + Index * this->ElementSize)->~TCppType();
		}
	}
	void CopyValuesInternal(void* Dest, void const* Src, int32 Count) const override
	{
		for (int32 Index = 0; Index < Count; ++Index)
		{
			*reinterpret_cast<TCppType*>(static_cast<uint8*>(Dest) + Index * this->ElementSize) =
				*reinterpret_cast<const TCppType*>(static_cast<const uint8*>(Src) + Index * this->ElementSize);
		}
	}
	void ClearValueInternal(void* Data) const override
	{
		*static_cast<TCppType*>(Data) = TCppType();
	}
};

// ---- Numbers ---------------------------------------------------------------------------------

class COREUOBJECT_API FNumericProperty : public FProperty
{
	DECLARE_FIELD(FNumericProperty, FProperty)

public:
	using FProperty::FProperty;

	virtual bool IsFloatingPoint() const
	{
		return false;
	}
	virtual bool IsInteger() const
	{
		return true;
	}
	virtual bool IsSigned() const
	{
		return true;
	}
	/** The enum of a byte property holding one, else null. */
	virtual UEnum* GetIntPropertyEnum() const
	{
		return nullptr;
	}
	virtual void SetIntPropertyValue(void* Data, uint64 Value) const = 0;
	virtual void SetIntPropertyValue(void* Data, int64 Value) const = 0;
	virtual void SetFloatingPointPropertyValue(void* Data, double Value) const = 0;
	/** Parses a number ("0x" hex allowed for integers). */
	virtual void SetNumericPropertyValueFromString(void* Data, const TCHAR* Value) const;
	virtual int64 GetSignedIntPropertyValue(void const* Data) const = 0;
	virtual uint64 GetUnsignedIntPropertyValue(void const* Data) const = 0;
	virtual double GetFloatingPointPropertyValue(void const* Data) const = 0;
	virtual FString GetNumericPropertyValueToString(void const* Data) const;
};

namespace UE::CoreUObject::PropertyText
{
	COREUOBJECT_API void AppendSigned(FString& Out, int64 Value);
	COREUOBJECT_API void AppendUnsigned(FString& Out, uint64 Value);
	/** Six decimals, as printf's %f: "40.000000". */
	COREUOBJECT_API void AppendFloat(FString& Out, double Value);
	/** The shortest text that reads back to the same float (bSingle) or double. */
	COREUOBJECT_API void AppendFloatExact(FString& Out, double Value, bool bSingle);
	/** Each returns the text after the number, or nullptr when there is none or it is out of range. */
	COREUOBJECT_API const TCHAR* ParseSigned(const TCHAR* Buffer, int64 Min, int64 Max, int64& Out);
	COREUOBJECT_API const TCHAR* ParseUnsigned(const TCHAR* Buffer, uint64 Max, uint64& Out);
	COREUOBJECT_API const TCHAR* ParseFloat(const TCHAR* Buffer, double& Out);
}

/** The number properties: text "40" for integers, "40.000000" for float and double. */
template <typename InTCppType>
class TProperty_Numeric : public TProperty<InTCppType, FNumericProperty>
{
public:
	typedef TProperty<InTCppType, FNumericProperty> Super;
	typedef InTCppType TCppType;
	using Super::Super;

	bool IsFloatingPoint() const override
	{
		return std::is_floating_point_v<TCppType>;
	}
	bool IsInteger() const override
	{
		return std::is_integral_v<TCppType>;
	}
	bool IsSigned() const override
	{
		return std::is_signed_v<TCppType>;
	}
	void SetIntPropertyValue(void* Data, uint64 Value) const override
	{
		*static_cast<TCppType*>(Data) = (TCppType)Value;
	}
	void SetIntPropertyValue(void* Data, int64 Value) const override
	{
		*static_cast<TCppType*>(Data) = (TCppType)Value;
	}
	void SetFloatingPointPropertyValue(void* Data, double Value) const override
	{
		*static_cast<TCppType*>(Data) = (TCppType)Value;
	}
	int64 GetSignedIntPropertyValue(void const* Data) const override
	{
		return (int64)*static_cast<const TCppType*>(Data);
	}
	uint64 GetUnsignedIntPropertyValue(void const* Data) const override
	{
		return (uint64)*static_cast<const TCppType*>(Data);
	}
	double GetFloatingPointPropertyValue(void const* Data) const override
	{
		return (double)*static_cast<const TCppType*>(Data);
	}
	bool Identical(const void* A, const void* B, uint32 PortFlags = 0) const override
	{
		const TCppType Other = B ? *static_cast<const TCppType*>(B) : TCppType();
		return *static_cast<const TCppType*>(A) == Other;
	}

protected:
	void ExportText_Internal(FString& ValueStr, const void* PropertyValue, const void* DefaultValue, UObject* Parent, int32 PortFlags,
		UObject* ExportRootScope) const override
	{
		const TCppType Value = *static_cast<const TCppType*>(PropertyValue);
		if constexpr (std::is_floating_point_v<TCppType>)
		{
			if (PortFlags & PPF_HostExactFloats)
			{
				UE::CoreUObject::PropertyText::AppendFloatExact(ValueStr, (double)Value, std::is_same_v<TCppType, float>);
			}
			else
			{
				UE::CoreUObject::PropertyText::AppendFloat(ValueStr, (double)Value);
			}
		}
		else if constexpr (std::is_signed_v<TCppType>)
		{
			UE::CoreUObject::PropertyText::AppendSigned(ValueStr, (int64)Value);
		}
		else
		{
			UE::CoreUObject::PropertyText::AppendUnsigned(ValueStr, (uint64)Value);
		}
	}
	const TCHAR* ImportText_Internal(const TCHAR* Buffer, void* PropertyValue, UObject* OwnerObject, int32 PortFlags,
		FOutputDevice* ErrorText) const override
	{
		const TCHAR* End = nullptr;
		if constexpr (std::is_floating_point_v<TCppType>)
		{
			double Value = 0.0;
			End = UE::CoreUObject::PropertyText::ParseFloat(Buffer, Value);
			if (End)
			{
				*static_cast<TCppType*>(PropertyValue) = (TCppType)Value;
			}
		}
		else if constexpr (std::is_signed_v<TCppType>)
		{
			int64 Value = 0;
			End = UE::CoreUObject::PropertyText::ParseSigned(Buffer, (int64)std::numeric_limits<TCppType>::min(), (int64)std::numeric_limits<TCppType>::max(), Value);
			if (End)
			{
				*static_cast<TCppType*>(PropertyValue) = (TCppType)Value;
			}
		}
		else
		{
			uint64 Value = 0;
			End = UE::CoreUObject::PropertyText::ParseUnsigned(Buffer, (uint64)std::numeric_limits<TCppType>::max(), Value);
			if (End)
			{
				*static_cast<TCppType*>(PropertyValue) = (TCppType)Value;
			}
		}
		return End;
	}
};

#define QV_DECLARE_NUMERIC_PROPERTY(TClass, TCpp, TCppName) \
	class COREUOBJECT_API TClass : public TProperty_Numeric<TCpp> \
	{ \
		DECLARE_FIELD(TClass, TProperty_Numeric<TCpp>) \
	public: \
		TClass(FFieldVariant InOwner, const FName& InName, EObjectFlags InObjectFlags); \
		TClass(FFieldVariant InOwner, const UECodeGen_Private::FPropertyParams& Params); \
		FString GetCPPType(FString* ExtendedTypeText = nullptr, uint32 CPPExportFlags = 0) const override \
		{ \
			return TEXT(TCppName); \
		} \
	};

QV_DECLARE_NUMERIC_PROPERTY(FInt8Property, int8, "int8")
QV_DECLARE_NUMERIC_PROPERTY(FInt16Property, int16, "int16")
QV_DECLARE_NUMERIC_PROPERTY(FIntProperty, int32, "int32")
QV_DECLARE_NUMERIC_PROPERTY(FInt64Property, int64, "int64")
QV_DECLARE_NUMERIC_PROPERTY(FUInt16Property, uint16, "uint16")
QV_DECLARE_NUMERIC_PROPERTY(FUInt32Property, uint32, "uint32")
QV_DECLARE_NUMERIC_PROPERTY(FUInt64Property, uint64, "uint64")
QV_DECLARE_NUMERIC_PROPERTY(FFloatProperty, float, "float")
QV_DECLARE_NUMERIC_PROPERTY(FDoubleProperty, double, "double")

/** uint8, or TEnumAsByte<E> when Enum is set (then its text is the enumerator's name). */
class COREUOBJECT_API FByteProperty : public TProperty_Numeric<uint8>
{
	DECLARE_FIELD(FByteProperty, TProperty_Numeric<uint8>)

public:
	FByteProperty(FFieldVariant InOwner, const FName& InName, EObjectFlags InObjectFlags);
	FByteProperty(FFieldVariant InOwner, const UECodeGen_Private::FPropertyParams& Params);

	UEnum* Enum = nullptr;

	UEnum* GetIntPropertyEnum() const override
	{
		return Enum;
	}
	FString GetCPPType(FString* ExtendedTypeText = nullptr, uint32 CPPExportFlags = 0) const override;
	void ResolveTypeReferences() override;

protected:
	void ExportText_Internal(FString& ValueStr, const void* PropertyValue, const void* DefaultValue, UObject* Parent, int32 PortFlags,
		UObject* ExportRootScope) const override;
	const TCHAR* ImportText_Internal(const TCHAR* Buffer, void* PropertyValue, UObject* OwnerObject, int32 PortFlags,
		FOutputDevice* ErrorText) const override;

private:
	UEnum* (*EnumFunc)() = nullptr;
};

/** A C++ bool (a full byte; bit-field bools are not reflected by the host). Text "True"/"False". */
class COREUOBJECT_API FBoolProperty : public FProperty
{
	DECLARE_FIELD(FBoolProperty, FProperty)

public:
	FBoolProperty(FFieldVariant InOwner, const FName& InName, EObjectFlags InObjectFlags);
	FBoolProperty(FFieldVariant InOwner, const UECodeGen_Private::FPropertyParams& Params);

	bool GetPropertyValue(void const* A) const
	{
		return *static_cast<const bool*>(A);
	}
	void SetPropertyValue(void* A, bool Value) const
	{
		*static_cast<bool*>(A) = Value;
	}
	bool GetPropertyValue_InContainer(void const* A, int32 ArrayIndex = 0) const
	{
		return GetPropertyValue(ContainerPtrToValuePtr<void>(A, ArrayIndex));
	}
	void SetPropertyValue_InContainer(void* A, bool Value, int32 ArrayIndex = 0) const
	{
		SetPropertyValue(ContainerPtrToValuePtr<void>(A, ArrayIndex), Value);
	}
	bool IsNativeBool() const
	{
		return true;
	}
	uint8 GetFieldMask() const
	{
		return 0xFF;
	}
	uint8 GetByteMask() const
	{
		return 0xFF;
	}

	FString GetCPPType(FString* ExtendedTypeText = nullptr, uint32 CPPExportFlags = 0) const override
	{
		return TEXT("bool");
	}
	bool Identical(const void* A, const void* B, uint32 PortFlags = 0) const override;

protected:
	void ExportText_Internal(FString& ValueStr, const void* PropertyValue, const void* DefaultValue, UObject* Parent, int32 PortFlags,
		UObject* ExportRootScope) const override;
	const TCHAR* ImportText_Internal(const TCHAR* Buffer, void* PropertyValue, UObject* OwnerObject, int32 PortFlags,
		FOutputDevice* ErrorText) const override;
};

/** An enum stored with its own underlying type ("enum class E : uint8"). */
class COREUOBJECT_API FEnumProperty : public FProperty
{
	DECLARE_FIELD(FEnumProperty, FProperty)

public:
	FEnumProperty(FFieldVariant InOwner, const FName& InName, EObjectFlags InObjectFlags, UEnum* InEnum = nullptr);
	FEnumProperty(FFieldVariant InOwner, const UECodeGen_Private::FPropertyParams& Params);
	virtual ~FEnumProperty();

	FNumericProperty* GetUnderlyingProperty() const
	{
		return UnderlyingProp;
	}
	UEnum* GetEnum() const
	{
		return Enum;
	}
	void SetEnum(UEnum* InEnum)
	{
		Enum = InEnum;
	}

	FString GetCPPType(FString* ExtendedTypeText = nullptr, uint32 CPPExportFlags = 0) const override;
	bool Identical(const void* A, const void* B, uint32 PortFlags = 0) const override;
	int32 GetMinAlignment() const override
	{
		return ElementSize;
	}
	void ResolveTypeReferences() override;

protected:
	void ExportText_Internal(FString& ValueStr, const void* PropertyValue, const void* DefaultValue, UObject* Parent, int32 PortFlags,
		UObject* ExportRootScope) const override;
	const TCHAR* ImportText_Internal(const TCHAR* Buffer, void* PropertyValue, UObject* OwnerObject, int32 PortFlags,
		FOutputDevice* ErrorText) const override;

private:
	void MakeUnderlyingProperty(bool bSigned);

	FNumericProperty* UnderlyingProp = nullptr;
	UEnum* Enum = nullptr;
	UEnum* (*EnumFunc)() = nullptr;
};

// ---- Names and strings -----------------------------------------------------------------------

class COREUOBJECT_API FNameProperty : public TProperty<FName, FProperty>
{
	DECLARE_FIELD(FNameProperty, TProperty<FName, FProperty>)

public:
	FNameProperty(FFieldVariant InOwner, const FName& InName, EObjectFlags InObjectFlags);
	FNameProperty(FFieldVariant InOwner, const UECodeGen_Private::FPropertyParams& Params);

	FString GetCPPType(FString* ExtendedTypeText = nullptr, uint32 CPPExportFlags = 0) const override
	{
		return TEXT("FName");
	}
	/** Names compare as names do: ignoring case. */
	bool Identical(const void* A, const void* B, uint32 PortFlags = 0) const override;

protected:
	void ExportText_Internal(FString& ValueStr, const void* PropertyValue, const void* DefaultValue, UObject* Parent, int32 PortFlags,
		UObject* ExportRootScope) const override;
	const TCHAR* ImportText_Internal(const TCHAR* Buffer, void* PropertyValue, UObject* OwnerObject, int32 PortFlags,
		FOutputDevice* ErrorText) const override;
};

class COREUOBJECT_API FStrProperty : public TProperty<FString, FProperty>
{
	DECLARE_FIELD(FStrProperty, TProperty<FString, FProperty>)

public:
	FStrProperty(FFieldVariant InOwner, const FName& InName, EObjectFlags InObjectFlags);
	FStrProperty(FFieldVariant InOwner, const UECodeGen_Private::FPropertyParams& Params);

	FString GetCPPType(FString* ExtendedTypeText = nullptr, uint32 CPPExportFlags = 0) const override
	{
		return TEXT("FString");
	}
	/** Strings compare with case: a change of case is a change of value. */
	bool Identical(const void* A, const void* B, uint32 PortFlags = 0) const override;

protected:
	void ExportText_Internal(FString& ValueStr, const void* PropertyValue, const void* DefaultValue, UObject* Parent, int32 PortFlags,
		UObject* ExportRootScope) const override;
	const TCHAR* ImportText_Internal(const TCHAR* Buffer, void* PropertyValue, UObject* OwnerObject, int32 PortFlags,
		FOutputDevice* ErrorText) const override;
};

/** Text: NSLOCTEXT("Namespace", "Key", "Source") for localised text, INVTEXT("...") for invariant text. */
class COREUOBJECT_API FTextProperty : public TProperty<FText, FProperty>
{
	DECLARE_FIELD(FTextProperty, TProperty<FText, FProperty>)

public:
	FTextProperty(FFieldVariant InOwner, const FName& InName, EObjectFlags InObjectFlags);
	FTextProperty(FFieldVariant InOwner, const UECodeGen_Private::FPropertyParams& Params);

	FString GetCPPType(FString* ExtendedTypeText = nullptr, uint32 CPPExportFlags = 0) const override
	{
		return TEXT("FText");
	}
	bool Identical(const void* A, const void* B, uint32 PortFlags = 0) const override;

protected:
	void ExportText_Internal(FString& ValueStr, const void* PropertyValue, const void* DefaultValue, UObject* Parent, int32 PortFlags,
		UObject* ExportRootScope) const override;
	const TCHAR* ImportText_Internal(const TCHAR* Buffer, void* PropertyValue, UObject* OwnerObject, int32 PortFlags,
		FOutputDevice* ErrorText) const override;
};

// ---- Structs and arrays ----------------------------------------------------------------------

class COREUOBJECT_API FStructProperty : public FProperty
{
	DECLARE_FIELD(FStructProperty, FProperty)

public:
	FStructProperty(FFieldVariant InOwner, const FName& InName, EObjectFlags InObjectFlags, UScriptStruct* InStruct = nullptr);
	FStructProperty(FFieldVariant InOwner, const UECodeGen_Private::FPropertyParams& Params);

	UScriptStruct* Struct = nullptr;

	FString GetCPPType(FString* ExtendedTypeText = nullptr, uint32 CPPExportFlags = 0) const override;
	bool SameType(const FProperty* Other) const override;
	bool Identical(const void* A, const void* B, uint32 PortFlags = 0) const override;
	int32 GetMinAlignment() const override;
	void ResolveTypeReferences() override;

protected:
	void ExportText_Internal(FString& ValueStr, const void* PropertyValue, const void* DefaultValue, UObject* Parent, int32 PortFlags,
		UObject* ExportRootScope) const override;
	const TCHAR* ImportText_Internal(const TCHAR* Buffer, void* PropertyValue, UObject* OwnerObject, int32 PortFlags,
		FOutputDevice* ErrorText) const override;
	void InitializeValueInternal(void* Dest) const override;
	void DestroyValueInternal(void* Dest) const override;
	void CopyValuesInternal(void* Dest, void const* Src, int32 Count) const override;
	void ClearValueInternal(void* Data) const override;

private:
	UScriptStruct* (*StructFunc)() = nullptr;
};

/** TArray<Inner>. Its values are reached through FScriptArrayHelper. */
class COREUOBJECT_API FArrayProperty : public FProperty
{
	DECLARE_FIELD(FArrayProperty, FProperty)

public:
	FArrayProperty(FFieldVariant InOwner, const UECodeGen_Private::FPropertyParams& Params);
	virtual ~FArrayProperty();

	FProperty* Inner = nullptr;

	const UECodeGen_Private::FScriptArrayOps& GetArrayOps() const
	{
		return *ArrayOps;
	}

	FString GetCPPType(FString* ExtendedTypeText = nullptr, uint32 CPPExportFlags = 0) const override;
	bool SameType(const FProperty* Other) const override;
	bool Identical(const void* A, const void* B, uint32 PortFlags = 0) const override;
	int32 GetMinAlignment() const override
	{
		return alignof(void*);
	}
	void ResolveTypeReferences() override;

protected:
	void ExportText_Internal(FString& ValueStr, const void* PropertyValue, const void* DefaultValue, UObject* Parent, int32 PortFlags,
		UObject* ExportRootScope) const override;
	const TCHAR* ImportText_Internal(const TCHAR* Buffer, void* PropertyValue, UObject* OwnerObject, int32 PortFlags,
		FOutputDevice* ErrorText) const override;
	void InitializeValueInternal(void* Dest) const override;
	void DestroyValueInternal(void* Dest) const override;
	void CopyValuesInternal(void* Dest, void const* Src, int32 Count) const override;
	void ClearValueInternal(void* Data) const override;

private:
	const UECodeGen_Private::FScriptArrayOps* ArrayOps = nullptr;
};

/** Reads and changes the elements of an array property's value. */
class COREUOBJECT_API FScriptArrayHelper
{
public:
	FScriptArrayHelper(const FArrayProperty* InProperty, const void* InArray);

	int32 Num() const;
	bool IsValidIndex(int32 Index) const
	{
		return Index >= 0 && Index < Num();
	}
	/** The element at Index (the first with no argument). */
	uint8* GetRawPtr(int32 Index = 0);
	/** New elements are value-initialised. */
	void Resize(int32 NewNum);
	int32 AddValue();
	int32 AddValues(int32 Count);
	void InsertValues(int32 Index, int32 Count = 1);
	void RemoveValues(int32 Index, int32 Count = 1);
	void EmptyValues(int32 Slack = 0);
	void EmptyAndAddValues(int32 Count);

private:
	const FArrayProperty* ArrayProperty;
	void* Array;
	int32 ElementSize;
};

// ---- Object references -----------------------------------------------------------------------

class COREUOBJECT_API FObjectPropertyBase : public FProperty
{
	DECLARE_FIELD(FObjectPropertyBase, FProperty)

public:
	FObjectPropertyBase(FFieldClass* InClass, FFieldVariant InOwner, const FName& InName, EObjectFlags InObjectFlags, UClass* InPropertyClass);
	FObjectPropertyBase(FFieldClass* InClass, FFieldVariant InOwner, const UECodeGen_Private::FPropertyParams& Params);

	/** The class every value must be (a child of). */
	UClass* PropertyClass = nullptr;

	virtual UObject* GetObjectPropertyValue(const void* PropertyValueAddress) const = 0;
	virtual void SetObjectPropertyValue(void* PropertyValueAddress, UObject* Value) const = 0;
	UObject* GetObjectPropertyValue_InContainer(const void* ContainerAddress, int32 ArrayIndex = 0) const
	{
		return GetObjectPropertyValue(ContainerPtrToValuePtr<void>(ContainerAddress, ArrayIndex));
	}
	void SetObjectPropertyValue_InContainer(void* ContainerAddress, UObject* Value, int32 ArrayIndex = 0) const
	{
		SetObjectPropertyValue(ContainerPtrToValuePtr<void>(ContainerAddress, ArrayIndex), Value);
	}
	void SetPropertyClass(UClass* NewPropertyClass)
	{
		PropertyClass = NewPropertyClass;
	}

	/** "/Script/Engine.StaticMesh'/Game/Mesh.Mesh'". */
	static FString GetExportPath(const UObject* Object, const UObject* Parent = nullptr, const UObject* ExportRootScope = nullptr,
		const uint32 PortFlags = PPF_None);
	bool SameType(const FProperty* Other) const override;
	int32 GetMinAlignment() const override
	{
		return alignof(void*);
	}
	void ResolveTypeReferences() override;

protected:
	/** Accepts None, Class'Path', 'Path' and Path; the object must exist and be of PropertyClass. */
	const TCHAR* ImportObjectPath(const TCHAR* Buffer, UObject*& OutObject, int32 PortFlags, FOutputDevice* ErrorText) const;
	virtual bool AllowObject(const UObject* Object) const;

	UClass* (*ClassFunc)() = nullptr;
};

/** UObject* or TObjectPtr<T>. */
class COREUOBJECT_API FObjectProperty : public TProperty<UObject*, FObjectPropertyBase>
{
	DECLARE_FIELD(FObjectProperty, FObjectPropertyBase)

public:
	FObjectProperty(FFieldVariant InOwner, const FName& InName, EObjectFlags InObjectFlags, UClass* InPropertyClass = nullptr);
	FObjectProperty(FFieldVariant InOwner, const UECodeGen_Private::FPropertyParams& Params);

	UObject* GetObjectPropertyValue(const void* PropertyValueAddress) const override
	{
		return *static_cast<UObject* const*>(PropertyValueAddress);
	}
	void SetObjectPropertyValue(void* PropertyValueAddress, UObject* Value) const override
	{
		*static_cast<UObject**>(PropertyValueAddress) = Value;
	}
	FString GetCPPType(FString* ExtendedTypeText = nullptr, uint32 CPPExportFlags = 0) const override;
	bool Identical(const void* A, const void* B, uint32 PortFlags = 0) const override;

protected:
	FObjectProperty(FFieldClass* InClass, FFieldVariant InOwner, const UECodeGen_Private::FPropertyParams& Params);
	void ExportText_Internal(FString& ValueStr, const void* PropertyValue, const void* DefaultValue, UObject* Parent, int32 PortFlags,
		UObject* ExportRootScope) const override;
	const TCHAR* ImportText_Internal(const TCHAR* Buffer, void* PropertyValue, UObject* OwnerObject, int32 PortFlags,
		FOutputDevice* ErrorText) const override;
};

/** UClass* or TSubclassOf<T>: a class that is MetaClass or a child of it. */
class COREUOBJECT_API FClassProperty : public FObjectProperty
{
	DECLARE_FIELD(FClassProperty, FObjectProperty)

public:
	FClassProperty(FFieldVariant InOwner, const UECodeGen_Private::FPropertyParams& Params);

	UClass* MetaClass = nullptr;

	void SetMetaClass(UClass* NewMetaClass)
	{
		MetaClass = NewMetaClass;
	}
	FString GetCPPType(FString* ExtendedTypeText = nullptr, uint32 CPPExportFlags = 0) const override;
	bool SameType(const FProperty* Other) const override;
	void ResolveTypeReferences() override;

protected:
	bool AllowObject(const UObject* Object) const override;

private:
	UClass* (*MetaClassFunc)() = nullptr;
};

/** TSoftObjectPtr<T>: a path to an object that need not be loaded. Text: the path, or None. */
class COREUOBJECT_API FSoftObjectProperty : public TProperty<FSoftObjectPtr, FObjectPropertyBase>
{
	DECLARE_FIELD(FSoftObjectProperty, FObjectPropertyBase)

public:
	FSoftObjectProperty(FFieldVariant InOwner, const UECodeGen_Private::FPropertyParams& Params);

	UObject* GetObjectPropertyValue(const void* PropertyValueAddress) const override;
	void SetObjectPropertyValue(void* PropertyValueAddress, UObject* Value) const override;
	FString GetCPPType(FString* ExtendedTypeText = nullptr, uint32 CPPExportFlags = 0) const override;
	bool Identical(const void* A, const void* B, uint32 PortFlags = 0) const override;

protected:
	FSoftObjectProperty(FFieldClass* InClass, FFieldVariant InOwner, const UECodeGen_Private::FPropertyParams& Params);
	void ExportText_Internal(FString& ValueStr, const void* PropertyValue, const void* DefaultValue, UObject* Parent, int32 PortFlags,
		UObject* ExportRootScope) const override;
	const TCHAR* ImportText_Internal(const TCHAR* Buffer, void* PropertyValue, UObject* OwnerObject, int32 PortFlags,
		FOutputDevice* ErrorText) const override;
};

class COREUOBJECT_API FSoftClassProperty : public FSoftObjectProperty
{
	DECLARE_FIELD(FSoftClassProperty, FSoftObjectProperty)

public:
	FSoftClassProperty(FFieldVariant InOwner, const UECodeGen_Private::FPropertyParams& Params);

	UClass* MetaClass = nullptr;

	FString GetCPPType(FString* ExtendedTypeText = nullptr, uint32 CPPExportFlags = 0) const override;
	void ResolveTypeReferences() override;

private:
	UClass* (*MetaClassFunc)() = nullptr;
};

/** TWeakObjectPtr<T>: a reference that reads null once the object is destroyed. */
class COREUOBJECT_API FWeakObjectProperty : public TProperty<FWeakObjectPtr, FObjectPropertyBase>
{
	DECLARE_FIELD(FWeakObjectProperty, FObjectPropertyBase)

public:
	FWeakObjectProperty(FFieldVariant InOwner, const UECodeGen_Private::FPropertyParams& Params);

	UObject* GetObjectPropertyValue(const void* PropertyValueAddress) const override;
	void SetObjectPropertyValue(void* PropertyValueAddress, UObject* Value) const override;
	FString GetCPPType(FString* ExtendedTypeText = nullptr, uint32 CPPExportFlags = 0) const override;
	bool Identical(const void* A, const void* B, uint32 PortFlags = 0) const override;

protected:
	void ExportText_Internal(FString& ValueStr, const void* PropertyValue, const void* DefaultValue, UObject* Parent, int32 PortFlags,
		UObject* ExportRootScope) const override;
	const TCHAR* ImportText_Internal(const TCHAR* Buffer, void* PropertyValue, UObject* OwnerObject, int32 PortFlags,
		FOutputDevice* ErrorText) const override;
};

// ---- Iteration -------------------------------------------------------------------------------

/** The fields of a struct of type T: its own, then (with IncludeSuper) its parents'. */
template <class T>
class TFieldIterator
{
public:
	explicit TFieldIterator(const UStruct* InStruct, EFieldIteratorFlags::SuperClassFlags InSuperClassFlags = EFieldIteratorFlags::IncludeSuper,
		EFieldIteratorFlags::DeprecatedPropertyFlags InDeprecatedFieldFlags = EFieldIteratorFlags::IncludeDeprecated,
		EFieldIteratorFlags::InterfaceClassFlags InInterfaceFieldFlags = EFieldIteratorFlags::ExcludeInterfaces)
		: Struct(InStruct)
		, Field(InStruct ? InStruct->ChildProperties : nullptr)
		, SuperClassFlags(InSuperClassFlags)
		, DeprecatedFieldFlags(InDeprecatedFieldFlags)
	{
		IterateToNext();
	}

	explicit operator bool() const
	{
		return Field != nullptr;
	}
	bool operator!() const
	{
		return Field == nullptr;
	}
	bool operator==(const TFieldIterator& Rhs) const
	{
		return Field == Rhs.Field;
	}
	bool operator!=(const TFieldIterator& Rhs) const
	{
		return Field != Rhs.Field;
	}
	TFieldIterator& operator++()
	{
		Field = Field->Next;
		IterateToNext();
		return *this;
	}
	T* operator*() const
	{
		return static_cast<T*>(Field);
	}
	T* operator->() const
	{
		return static_cast<T*>(Field);
	}
	const UStruct* GetStruct() const
	{
		return Struct;
	}

private:
	void IterateToNext()
	{
		while (Struct)
		{
			for (; Field; Field = Field->Next)
			{
				if (Field->IsA(T::StaticClass()))
				{
					if (DeprecatedFieldFlags == EFieldIteratorFlags::IncludeDeprecated || !IsDeprecated(Field))
					{
						return;
					}
				}
			}
			if (SuperClassFlags == EFieldIteratorFlags::IncludeSuper && Struct->GetSuperStruct())
			{
				Struct = Struct->GetSuperStruct();
				Field = Struct->ChildProperties;
			}
			else
			{
				Struct = nullptr;
			}
		}
	}

	static bool IsDeprecated(const FField* InField)
	{
		const FProperty* Property = CastField<FProperty>(InField);
		return Property && Property->HasAnyPropertyFlags(CPF_Deprecated);
	}

	const UStruct* Struct;
	FField* Field;
	EFieldIteratorFlags::SuperClassFlags SuperClassFlags;
	EFieldIteratorFlags::DeprecatedPropertyFlags DeprecatedFieldFlags;
};

template <typename T>
struct TFieldRange
{
	explicit TFieldRange(const UStruct* InStruct, EFieldIteratorFlags::SuperClassFlags InSuperClassFlags = EFieldIteratorFlags::IncludeSuper)
		: Begin(InStruct, InSuperClassFlags)
	{
	}

	friend TFieldIterator<T> begin(const TFieldRange& Range)
	{
		return Range.Begin;
	}
	friend TFieldIterator<T> end(const TFieldRange& Range)
	{
		return TFieldIterator<T>(nullptr);
	}

	TFieldIterator<T> Begin;
};

/** The property named FieldName of Owner (or of a parent struct) that is a T; null otherwise. */
template <typename T>
T* FindFProperty(const UStruct* Owner, FName FieldName)
{
	if (!Owner || FieldName.IsNone())
	{
		return nullptr;
	}
	for (TFieldIterator<FProperty> It(Owner); It; ++It)
	{
		if (It->GetFName() == FieldName)
		{
			return CastField<T>(*It);
		}
	}
	return nullptr;
}
