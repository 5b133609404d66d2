// FProperty, the number properties, bool, byte and enum properties.
#include "UObject/UnrealType.h"

#include "CoreUObjectLog.h"
#include "FieldClassIds.h"
#include "PropertyTextHelpers.h"

#include <vector>

using namespace UE::CoreUObject::Private;

namespace
{
	constexpr EPropertyFlags PlainValueFlags = CPF_ZeroConstructor | CPF_IsPlainOldData | CPF_NoDestructor | CPF_HasGetValueTypeHash;

	FName NameFromUtf8(const char* Utf8)
	{
		return FName(reinterpret_cast<const UTF8CHAR*>(Utf8));
	}

	// Aligned scratch memory holding a property's values while text is imported into it.
	class FScratchValue
	{
	public:
		FScratchValue(const FProperty* InProperty, int32 Size, int32 Alignment)
			: Property(InProperty)
			, Buffer(size_t(Size) + size_t(Alignment) + 16)
		{
			const UPTRINT Align = UPTRINT(Alignment > 16 ? Alignment : 16);
			Data = reinterpret_cast<void*>((reinterpret_cast<UPTRINT>(Buffer.data()) + Align - 1) & ~(Align - 1));
			Property->InitializeValue(Data);
		}
		~FScratchValue()
		{
			Property->DestroyValue(Data);
		}
		FScratchValue(const FScratchValue&) = delete;
		FScratchValue& operator=(const FScratchValue&) = delete;

		void* Data = nullptr;

	private:
		const FProperty* Property;
		std::vector<uint8> Buffer;
	};
}

// ---- FPropertyChangedEvent ----------------------------------------------------------------------

FPropertyChangedEvent::FPropertyChangedEvent(FProperty* InProperty, EPropertyChangeType::Type InChangeType,
	TArrayView<const UObject* const> InTopLevelObjects)
	: Property(InProperty)
	, MemberProperty(InProperty)
	, ChangeType(InChangeType)
	, TopLevelObjects(InTopLevelObjects)
{
}

FName FPropertyChangedEvent::GetPropertyName() const
{
	return Property ? Property->GetFName() : NAME_None;
}

FName FPropertyChangedEvent::GetMemberPropertyName() const
{
	return MemberProperty ? MemberProperty->GetFName() : NAME_None;
}

// ---- FProperty ----------------------------------------------------------------------------------

FFieldClass* FProperty::StaticClass()
{
	static FFieldClass Class(TEXT("FProperty"), FieldClassId::Property, FField::StaticClass());
	return &Class;
}

FProperty::FProperty(FFieldClass* InClass, FFieldVariant InOwner, const FName& InName, EObjectFlags InObjectFlags)
	: FField(InClass, InOwner, InName, InObjectFlags)
{
}

FProperty::FProperty(FFieldClass* InClass, FFieldVariant InOwner, const UECodeGen_Private::FPropertyParams& Params)
	: FField(InClass, InOwner, NameFromUtf8(Params.NameUTF8), RF_Public | RF_MarkAsNative)
	, ElementSize(Params.ElementSize)
	, PropertyFlags(Params.PropertyFlags)
	, Offset_Internal(Params.Offset)
{
	for (int32 Index = 0; Index < Params.NumMetaData; ++Index)
	{
		const UECodeGen_Private::FMetaDataPairParam& Pair = Params.MetaDataArray[Index];
		SetMetaData(NameFromUtf8(Pair.NameUTF8), FString(reinterpret_cast<const UTF8CHAR*>(Pair.ValueUTF8)));
	}
}

FProperty::~FProperty() = default;

bool FProperty::ShouldPort(uint32 PortFlags) const
{
	if (GetSize() <= 0)
	{
		return false;
	}
	const bool bIncludeTransient = (PortFlags & (PPF_ParsingDefaultProperties | PPF_IncludeTransient)) != 0;
	if (HasAnyPropertyFlags(CPF_Deprecated) && !(PortFlags & PPF_ParsingDefaultProperties))
	{
		return false;
	}
	if (HasAnyPropertyFlags(CPF_Transient) && !bIncludeTransient)
	{
		return false;
	}
	if ((PortFlags & PPF_Copy) && HasAnyPropertyFlags(CPF_DuplicateTransient | CPF_TextExportTransient) && !bIncludeTransient)
	{
		return false;
	}
	if (!(PortFlags & PPF_DuplicateForPIE) && HasAnyPropertyFlags(CPF_NonPIEDuplicateTransient))
	{
		return false;
	}
	if ((PortFlags & PPF_PropertyWindow) && !HasAnyPropertyFlags(CPF_Edit))
	{
		return false;
	}
	return true;
}

bool FProperty::SameType(const FProperty* Other) const
{
	return Other && GetClass() == Other->GetClass();
}

bool FProperty::Identical_InContainer(const void* A, const void* B, int32 ArrayIndex, uint32 PortFlags) const
{
	return Identical(ContainerPtrToValuePtr<void>(A, ArrayIndex), B ? ContainerPtrToValuePtr<void>(B, ArrayIndex) : nullptr, PortFlags);
}

void FProperty::ExportTextItem_Direct(FString& ValueStr, const void* PropertyValue, const void* DefaultValue, UObject* Parent, int32 PortFlags,
	UObject* ExportRootScope) const
{
	ExportText_Internal(ValueStr, PropertyValue, DefaultValue, Parent, PortFlags, ExportRootScope);
}

void FProperty::ExportTextItem_InContainer(FString& ValueStr, const void* Container, const void* DefaultContainer, UObject* Parent,
	int32 PortFlags, UObject* ExportRootScope) const
{
	ExportText_Internal(ValueStr, ContainerPtrToValuePtr<void>(Container), DefaultContainer ? ContainerPtrToValuePtr<void>(DefaultContainer) : nullptr,
		Parent, PortFlags, ExportRootScope);
}

bool FProperty::ExportText_Direct(FString& ValueStr, const void* Data, const void* Delta, UObject* Parent, int32 PortFlags,
	UObject* ExportRootScope) const
{
	if (Data == Delta || !Identical(Data, Delta, PortFlags))
	{
		ExportText_Internal(ValueStr, Data, Delta, Parent, PortFlags, ExportRootScope);
		return true;
	}
	return false;
}

bool FProperty::ExportText_InContainer(int32 Index, FString& ValueStr, const void* Data, const void* Delta, UObject* Parent, int32 PortFlags,
	UObject* ExportRootScope) const
{
	return ExportText_Direct(ValueStr, ContainerPtrToValuePtr<void>(Data, Index), Delta ? ContainerPtrToValuePtr<void>(Delta, Index) : nullptr,
		Parent, PortFlags, ExportRootScope);
}

const TCHAR* FProperty::ImportText_Direct(const TCHAR* Buffer, void* PropertyPtr, UObject* OwnerObject, int32 PortFlags,
	FOutputDevice* ErrorText) const
{
	if (!Buffer || !PropertyPtr)
	{
		return nullptr;
	}
	// Parsed into a copy, so a failure half way leaves the value as it was.
	FScratchValue Scratch(this, GetSize() > 0 ? GetSize() : 1, GetMinAlignment());
	CopySingleValue(Scratch.Data, PropertyPtr);
	const TCHAR* Result = ImportText_Internal(Buffer, Scratch.Data, OwnerObject, PortFlags, ErrorText);
	if (Result)
	{
		CopySingleValue(PropertyPtr, Scratch.Data);
	}
	return Result;
}

const TCHAR* FProperty::ImportText_InContainer(const TCHAR* Buffer, void* Container, UObject* OwnerObject, int32 PortFlags,
	FOutputDevice* ErrorText) const
{
	return ImportText_Direct(Buffer, ContainerPtrToValuePtr<void>(Container), OwnerObject, PortFlags, ErrorText);
}

void FProperty::InitializeValueInternal(void* Dest) const
{
	std::memset(Dest, 0, size_t(GetSize()));
}

void FProperty::DestroyValueInternal(void* Dest) const
{
}

void FProperty::CopyValuesInternal(void* Dest, void const* Src, int32 Count) const
{
	std::memcpy(Dest, Src, size_t(Count) * size_t(ElementSize));
}

void FProperty::ClearValueInternal(void* Data) const
{
	DestroyValueInternal(Data);
	InitializeValueInternal(Data);
}

// ---- Numbers --------------------------------------------------------------------------------------

FFieldClass* FNumericProperty::StaticClass()
{
	static FFieldClass Class(TEXT("FNumericProperty"), FieldClassId::NumericProperty, FProperty::StaticClass());
	return &Class;
}

void FNumericProperty::SetNumericPropertyValueFromString(void* Data, const TCHAR* Value) const
{
	ImportText_Direct(Value, Data, nullptr, PPF_None);
}

FString FNumericProperty::GetNumericPropertyValueToString(void const* Data) const
{
	FString Result;
	ExportTextItem_Direct(Result, Data, nullptr, nullptr, PPF_None);
	return Result;
}

#define QV_DEFINE_NUMERIC_PROPERTY(TClass, TCpp, TId, TName) \
	FFieldClass* TClass::StaticClass() \
	{ \
		static FFieldClass Class(TEXT(TName), FieldClassId::TId, FNumericProperty::StaticClass()); \
		return &Class; \
	} \
	TClass::TClass(FFieldVariant InOwner, const FName& InName, EObjectFlags InObjectFlags) \
		: TProperty_Numeric<TCpp>(TClass::StaticClass(), InOwner, InName, InObjectFlags) \
	{ \
		ElementSize = sizeof(TCpp); \
		PropertyFlags |= PlainValueFlags; \
	} \
	TClass::TClass(FFieldVariant InOwner, const UECodeGen_Private::FPropertyParams& Params) \
		: TProperty_Numeric<TCpp>(TClass::StaticClass(), InOwner, Params) \
	{ \
		PropertyFlags |= PlainValueFlags; \
	}

QV_DEFINE_NUMERIC_PROPERTY(FInt8Property, int8, Int8Property, "FInt8Property")
QV_DEFINE_NUMERIC_PROPERTY(FInt16Property, int16, Int16Property, "FInt16Property")
QV_DEFINE_NUMERIC_PROPERTY(FIntProperty, int32, IntProperty, "FIntProperty")
QV_DEFINE_NUMERIC_PROPERTY(FInt64Property, int64, Int64Property, "FInt64Property")
QV_DEFINE_NUMERIC_PROPERTY(FUInt16Property, uint16, UInt16Property, "FUInt16Property")
QV_DEFINE_NUMERIC_PROPERTY(FUInt32Property, uint32, UInt32Property, "FUInt32Property")
QV_DEFINE_NUMERIC_PROPERTY(FUInt64Property, uint64, UInt64Property, "FUInt64Property")
QV_DEFINE_NUMERIC_PROPERTY(FFloatProperty, float, FloatProperty, "FFloatProperty")
QV_DEFINE_NUMERIC_PROPERTY(FDoubleProperty, double, DoubleProperty, "FDoubleProperty")

// ---- Byte (and TEnumAsByte) -----------------------------------------------------------------------

FFieldClass* FByteProperty::StaticClass()
{
	static FFieldClass Class(TEXT("FByteProperty"), FieldClassId::ByteProperty, FNumericProperty::StaticClass());
	return &Class;
}

FByteProperty::FByteProperty(FFieldVariant InOwner, const FName& InName, EObjectFlags InObjectFlags)
	: TProperty_Numeric<uint8>(FByteProperty::StaticClass(), InOwner, InName, InObjectFlags)
{
	ElementSize = sizeof(uint8);
	PropertyFlags |= PlainValueFlags;
}

FByteProperty::FByteProperty(FFieldVariant InOwner, const UECodeGen_Private::FPropertyParams& Params)
	: TProperty_Numeric<uint8>(FByteProperty::StaticClass(), InOwner, Params)
	, EnumFunc(Params.EnumFunc)
{
	PropertyFlags |= PlainValueFlags;
}

void FByteProperty::ResolveTypeReferences()
{
	if (EnumFunc && !Enum)
	{
		Enum = EnumFunc();
	}
}

FString FByteProperty::GetCPPType(FString* ExtendedTypeText, uint32 CPPExportFlags) const
{
	if (Enum)
	{
		if (Enum->GetCppForm() == UEnum::ECppForm::EnumClass)
		{
			return Enum->CppType;
		}
		return FString(TEXT("TEnumAsByte<")) + Enum->CppType + TEXT(">");
	}
	return TEXT("uint8");
}

void FByteProperty::ExportText_Internal(FString& ValueStr, const void* PropertyValue, const void* DefaultValue, UObject* Parent,
	int32 PortFlags, UObject* ExportRootScope) const
{
	const uint8 Value = *static_cast<const uint8*>(PropertyValue);
	if (Enum && Enum->IsValidEnumValue(Value))
	{
		ValueStr += Enum->GetNameStringByValue(Value);
		return;
	}
	UE::CoreUObject::PropertyText::AppendUnsigned(ValueStr, Value);
}

const TCHAR* FByteProperty::ImportText_Internal(const TCHAR* Buffer, void* PropertyValue, UObject* OwnerObject, int32 PortFlags,
	FOutputDevice* ErrorText) const
{
	if (Enum)
	{
		const TCHAR* Cursor = TextParse::SkipWhitespace(Buffer);
		uint64 Number = 0;
		if (const TCHAR* AfterNumber = UE::CoreUObject::PropertyText::ParseUnsigned(Cursor, 255, Number))
		{
			*static_cast<uint8*>(PropertyValue) = uint8(Number);
			return AfterNumber;
		}
		FString Token;
		while (*Cursor && (FChar::IsAlnum(*Cursor) || *Cursor == TEXT('_') || *Cursor == TEXT(':')))
		{
			Token.AppendChar(*Cursor++);
		}
		const int64 Value = Enum->GetValueByNameString(Token);
		if (Token.IsEmpty() || Value == INDEX_NONE || Value < 0 || Value > 255)
		{
			UE_LOG(LogProperty, Warning, TEXT("%s: '%s' is not a name of enum %s"), *GetName(), *Token, *Enum->GetName());
			return nullptr;
		}
		*static_cast<uint8*>(PropertyValue) = uint8(Value);
		return Cursor;
	}
	return TProperty_Numeric<uint8>::ImportText_Internal(Buffer, PropertyValue, OwnerObject, PortFlags, ErrorText);
}

// ---- Bool -----------------------------------------------------------------------------------------

FFieldClass* FBoolProperty::StaticClass()
{
	static FFieldClass Class(TEXT("FBoolProperty"), FieldClassId::BoolProperty, FProperty::StaticClass());
	return &Class;
}

FBoolProperty::FBoolProperty(FFieldVariant InOwner, const FName& InName, EObjectFlags InObjectFlags)
	: FProperty(FBoolProperty::StaticClass(), InOwner, InName, InObjectFlags)
{
	ElementSize = sizeof(bool);
	PropertyFlags |= PlainValueFlags;
}

FBoolProperty::FBoolProperty(FFieldVariant InOwner, const UECodeGen_Private::FPropertyParams& Params)
	: FProperty(FBoolProperty::StaticClass(), InOwner, Params)
{
	PropertyFlags |= PlainValueFlags;
}

bool FBoolProperty::Identical(const void* A, const void* B, uint32 PortFlags) const
{
	const bool Other = B ? GetPropertyValue(B) : false;
	return GetPropertyValue(A) == Other;
}

void FBoolProperty::ExportText_Internal(FString& ValueStr, const void* PropertyValue, const void* DefaultValue, UObject* Parent,
	int32 PortFlags, UObject* ExportRootScope) const
{
	ValueStr += GetPropertyValue(PropertyValue) ? TEXT("True") : TEXT("False");
}

const TCHAR* FBoolProperty::ImportText_Internal(const TCHAR* Buffer, void* PropertyValue, UObject* OwnerObject, int32 PortFlags,
	FOutputDevice* ErrorText) const
{
	const TCHAR* Cursor = TextParse::SkipWhitespace(Buffer);
	FString Token;
	Cursor = TextParse::ReadIdentifier(Cursor, Token);
	if (Token == TEXT("1") || Token.Equals(TEXT("True"), ESearchCase::IgnoreCase) || Token.Equals(TEXT("Yes"), ESearchCase::IgnoreCase))
	{
		SetPropertyValue(PropertyValue, true);
		return Cursor;
	}
	if (Token == TEXT("0") || Token.Equals(TEXT("False"), ESearchCase::IgnoreCase) || Token.Equals(TEXT("No"), ESearchCase::IgnoreCase))
	{
		SetPropertyValue(PropertyValue, false);
		return Cursor;
	}
	UE_LOG(LogProperty, Warning, TEXT("%s: '%s' is not a bool (True or False)"), *GetName(), *Token);
	return nullptr;
}

// ---- Enum -----------------------------------------------------------------------------------------

FFieldClass* FEnumProperty::StaticClass()
{
	static FFieldClass Class(TEXT("FEnumProperty"), FieldClassId::EnumProperty, FProperty::StaticClass());
	return &Class;
}

FEnumProperty::FEnumProperty(FFieldVariant InOwner, const FName& InName, EObjectFlags InObjectFlags, UEnum* InEnum)
	: FProperty(FEnumProperty::StaticClass(), InOwner, InName, InObjectFlags)
	, Enum(InEnum)
{
	ElementSize = sizeof(uint8);
	PropertyFlags |= PlainValueFlags;
	MakeUnderlyingProperty(false);
}

FEnumProperty::FEnumProperty(FFieldVariant InOwner, const UECodeGen_Private::FPropertyParams& Params)
	: FProperty(FEnumProperty::StaticClass(), InOwner, Params)
	, EnumFunc(Params.EnumFunc)
{
	PropertyFlags |= PlainValueFlags;
	MakeUnderlyingProperty(Params.bSignedUnderlying);
}

FEnumProperty::~FEnumProperty()
{
	delete UnderlyingProp;
}

void FEnumProperty::MakeUnderlyingProperty(bool bSigned)
{
	const FName UnderlyingName(TEXT("UnderlyingType"));
	switch (ElementSize)
	{
	case 1:
		UnderlyingProp = bSigned ? static_cast<FNumericProperty*>(new FInt8Property(this, UnderlyingName, RF_Public))
								 : static_cast<FNumericProperty*>(new FByteProperty(this, UnderlyingName, RF_Public));
		break;
	case 2:
		UnderlyingProp = bSigned ? static_cast<FNumericProperty*>(new FInt16Property(this, UnderlyingName, RF_Public))
								 : static_cast<FNumericProperty*>(new FUInt16Property(this, UnderlyingName, RF_Public));
		break;
	case 8:
		UnderlyingProp = bSigned ? static_cast<FNumericProperty*>(new FInt64Property(this, UnderlyingName, RF_Public))
								 : static_cast<FNumericProperty*>(new FUInt64Property(this, UnderlyingName, RF_Public));
		break;
	default:
		UnderlyingProp = bSigned ? static_cast<FNumericProperty*>(new FIntProperty(this, UnderlyingName, RF_Public))
								 : static_cast<FNumericProperty*>(new FUInt32Property(this, UnderlyingName, RF_Public));
		break;
	}
}

void FEnumProperty::ResolveTypeReferences()
{
	if (EnumFunc && !Enum)
	{
		Enum = EnumFunc();
	}
}

FString FEnumProperty::GetCPPType(FString* ExtendedTypeText, uint32 CPPExportFlags) const
{
	return Enum ? Enum->CppType : FString(TEXT("uint8"));
}

bool FEnumProperty::Identical(const void* A, const void* B, uint32 PortFlags) const
{
	const int64 Other = B ? UnderlyingProp->GetSignedIntPropertyValue(B) : 0;
	return UnderlyingProp->GetSignedIntPropertyValue(A) == Other;
}

void FEnumProperty::ExportText_Internal(FString& ValueStr, const void* PropertyValue, const void* DefaultValue, UObject* Parent,
	int32 PortFlags, UObject* ExportRootScope) const
{
	const int64 Value = UnderlyingProp->GetSignedIntPropertyValue(PropertyValue);
	if (Enum && Enum->IsValidEnumValue(Value))
	{
		ValueStr += Enum->GetNameStringByValue(Value);
		return;
	}
	// A value no enumerator has (a damaged asset) is written as its number, so nothing is lost.
	UE::CoreUObject::PropertyText::AppendSigned(ValueStr, Value);
}

const TCHAR* FEnumProperty::ImportText_Internal(const TCHAR* Buffer, void* PropertyValue, UObject* OwnerObject, int32 PortFlags,
	FOutputDevice* ErrorText) const
{
	const TCHAR* Cursor = TextParse::SkipWhitespace(Buffer);
	int64 Number = 0;
	if (const TCHAR* AfterNumber = UE::CoreUObject::PropertyText::ParseSigned(Cursor, INT64_MIN, INT64_MAX, Number))
	{
		UnderlyingProp->SetIntPropertyValue(PropertyValue, Number);
		return AfterNumber;
	}
	FString Token;
	while (*Cursor && (FChar::IsAlnum(*Cursor) || *Cursor == TEXT('_') || *Cursor == TEXT(':')))
	{
		Token.AppendChar(*Cursor++);
	}
	const int32 Index = Enum && !Token.IsEmpty() ? Enum->GetIndexByNameString(Token) : INDEX_NONE;
	if (Index == INDEX_NONE)
	{
		UE_LOG(LogProperty, Warning, TEXT("%s: '%s' is not a name of enum %s"), *GetName(), *Token, Enum ? *Enum->GetName() : TEXT("(none)"));
		return nullptr;
	}
	UnderlyingProp->SetIntPropertyValue(PropertyValue, Enum->GetValueByIndex(Index));
	return Cursor;
}
