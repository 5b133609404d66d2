// Object, class, soft and weak reference properties.
#include "UObject/UnrealType.h"

#include "CoreUObjectLog.h"
#include "FieldClassIds.h"
#include "ObjectConstruction.h"
#include "PackageLoading.h"
#include "PropertyTextHelpers.h"

using namespace UE::CoreUObject::Private;

namespace
{
	constexpr EPropertyFlags PointerValueFlags = CPF_ZeroConstructor | CPF_IsPlainOldData | CPF_NoDestructor | CPF_HasGetValueTypeHash;

	// One reference value: None, Class'Path', 'Path', "Path" or Path.
	const TCHAR* ReadReferenceText(const TCHAR* Buffer, FString& Out)
	{
		const TCHAR* Cursor = TextParse::SkipWhitespace(Buffer);
		if (*Cursor == TEXT('"'))
		{
			return TextParse::ReadQuotedString(Cursor, Out);
		}
		Out.Empty();
		bool bInQuote = false;
		while (*Cursor)
		{
			const TCHAR C = *Cursor;
			if (C == TEXT('\''))
			{
				bInQuote = !bInQuote;
			}
			else if (!bInQuote && (C == TEXT(',') || C == TEXT(')') || C == TEXT(' ') || C == TEXT('\t') || C == TEXT('\r') || C == TEXT('\n')))
			{
				break;
			}
			Out.AppendChar(C);
			++Cursor;
		}
		return bInQuote ? nullptr : Cursor;
	}

	FString ClassCppName(const UClass* Class)
	{
		return Class ? FString(Class->GetPrefixCPP()) + Class->GetName() : FString(TEXT("UObject"));
	}
}

// ---- Base -----------------------------------------------------------------------------------------

FFieldClass* FObjectPropertyBase::StaticClass()
{
	static FFieldClass Class(TEXT("FObjectPropertyBase"), FieldClassId::ObjectPropertyBase, FProperty::StaticClass());
	return &Class;
}

FObjectPropertyBase::FObjectPropertyBase(FFieldClass* InClass, FFieldVariant InOwner, const FName& InName, EObjectFlags InObjectFlags,
	UClass* InPropertyClass)
	: FProperty(InClass, InOwner, InName, InObjectFlags)
	, PropertyClass(InPropertyClass)
{
}

FObjectPropertyBase::FObjectPropertyBase(FFieldClass* InClass, FFieldVariant InOwner, const UECodeGen_Private::FPropertyParams& Params)
	: FProperty(InClass, InOwner, Params)
	, ClassFunc(Params.ClassFunc)
{
}

void FObjectPropertyBase::ResolveTypeReferences()
{
	if (ClassFunc && !PropertyClass)
	{
		PropertyClass = ClassFunc();
	}
}

bool FObjectPropertyBase::SameType(const FProperty* Other) const
{
	const FObjectPropertyBase* OtherObject = CastField<FObjectPropertyBase>(Other);
	return FProperty::SameType(Other) && OtherObject && OtherObject->PropertyClass == PropertyClass;
}

FString FObjectPropertyBase::GetExportPath(const UObject* Object, const UObject* Parent, const UObject* ExportRootScope, const uint32 PortFlags)
{
	if (!Object)
	{
		return TEXT("None");
	}
	return Object->GetClass()->GetPathName() + TEXT("'") + Object->GetPathName() + TEXT("'");
}

bool FObjectPropertyBase::AllowObject(const UObject* Object) const
{
	return !PropertyClass || Object->IsA(PropertyClass);
}

const TCHAR* FObjectPropertyBase::ImportObjectPath(const TCHAR* Buffer, UObject*& OutObject, int32 PortFlags, FOutputDevice* ErrorText) const
{
	FString Text;
	const TCHAR* End = ReadReferenceText(Buffer, Text);
	if (!End)
	{
		return nullptr;
	}
	if (Text.IsEmpty() || Text.Equals(TEXT("None"), ESearchCase::IgnoreCase))
	{
		OutObject = nullptr;
		return End;
	}
	UObject* Found = ResolveObjectPath(Text, nullptr);
	if (!Found)
	{
		Found = StaticLoadObject(PropertyClass, nullptr, *Text, nullptr, LOAD_NoWarn);
	}
	if (!Found)
	{
		// A reference back into a package being read is tried again once the package's own
		// PostLoad has made what it refers to (a Blueprint's class): not worth a warning yet.
		int32 Dot = INDEX_NONE;
		const FString PackageName = Text.FindChar(TEXT('.'), Dot) ? Text.Left(Dot) : Text;
		if (IsPackageBeingLoaded(PackageName))
		{
			UE_LOG(LogProperty, Verbose, TEXT("%s: no object '%s' yet"), *GetName(), *Text);
		}
		else
		{
			UE_LOG(LogProperty, Warning, TEXT("%s: no object '%s'"), *GetName(), *Text);
		}
		return nullptr;
	}
	if (!AllowObject(Found))
	{
		UE_LOG(LogProperty, Warning, TEXT("%s: '%s' is not of class %s"), *GetName(), *Text, *ClassCppName(PropertyClass));
		return nullptr;
	}
	OutObject = Found;
	return End;
}

// ---- Object ---------------------------------------------------------------------------------------

FFieldClass* FObjectProperty::StaticClass()
{
	static FFieldClass Class(TEXT("FObjectProperty"), FieldClassId::ObjectProperty, FObjectPropertyBase::StaticClass());
	return &Class;
}

FObjectProperty::FObjectProperty(FFieldVariant InOwner, const FName& InName, EObjectFlags InObjectFlags, UClass* InPropertyClass)
	: TProperty<UObject*, FObjectPropertyBase>(FObjectProperty::StaticClass(), InOwner, InName, InObjectFlags, InPropertyClass)
{
	ElementSize = sizeof(UObject*);
	PropertyFlags |= PointerValueFlags;
}

FObjectProperty::FObjectProperty(FFieldVariant InOwner, const UECodeGen_Private::FPropertyParams& Params)
	: FObjectProperty(FObjectProperty::StaticClass(), InOwner, Params)
{
}

FObjectProperty::FObjectProperty(FFieldClass* InClass, FFieldVariant InOwner, const UECodeGen_Private::FPropertyParams& Params)
	: TProperty<UObject*, FObjectPropertyBase>(InClass, InOwner, Params)
{
	PropertyFlags |= PointerValueFlags;
}

FString FObjectProperty::GetCPPType(FString* ExtendedTypeText, uint32 CPPExportFlags) const
{
	if (HasAnyPropertyFlags(CPF_TObjectPtr))
	{
		return FString(TEXT("TObjectPtr<")) + ClassCppName(PropertyClass) + TEXT(">");
	}
	return ClassCppName(PropertyClass) + TEXT("*");
}

bool FObjectProperty::Identical(const void* A, const void* B, uint32 PortFlags) const
{
	const UObject* Other = B ? GetObjectPropertyValue(B) : nullptr;
	return GetObjectPropertyValue(A) == Other;
}

void FObjectProperty::ExportText_Internal(FString& ValueStr, const void* PropertyValue, const void* DefaultValue, UObject* Parent,
	int32 PortFlags, UObject* ExportRootScope) const
{
	ValueStr += GetExportPath(GetObjectPropertyValue(PropertyValue), Parent, ExportRootScope, PortFlags);
}

const TCHAR* FObjectProperty::ImportText_Internal(const TCHAR* Buffer, void* PropertyValue, UObject* OwnerObject, int32 PortFlags,
	FOutputDevice* ErrorText) const
{
	UObject* Object = nullptr;
	const TCHAR* End = ImportObjectPath(Buffer, Object, PortFlags, ErrorText);
	if (End)
	{
		SetObjectPropertyValue(PropertyValue, Object);
	}
	return End;
}

// ---- Class ----------------------------------------------------------------------------------------

FFieldClass* FClassProperty::StaticClass()
{
	static FFieldClass Class(TEXT("FClassProperty"), FieldClassId::ClassProperty, FObjectProperty::StaticClass());
	return &Class;
}

FClassProperty::FClassProperty(FFieldVariant InOwner, const UECodeGen_Private::FPropertyParams& Params)
	: FObjectProperty(FClassProperty::StaticClass(), InOwner, Params)
	, MetaClassFunc(Params.MetaClassFunc)
{
}

void FClassProperty::ResolveTypeReferences()
{
	FObjectProperty::ResolveTypeReferences();
	if (MetaClassFunc && !MetaClass)
	{
		MetaClass = MetaClassFunc();
	}
}

FString FClassProperty::GetCPPType(FString* ExtendedTypeText, uint32 CPPExportFlags) const
{
	if (HasAnyPropertyFlags(CPF_UObjectWrapper) || (MetaClass && MetaClass != UObject::StaticClass()))
	{
		return FString(TEXT("TSubclassOf<")) + ClassCppName(MetaClass) + TEXT(">");
	}
	return TEXT("UClass*");
}

bool FClassProperty::SameType(const FProperty* Other) const
{
	const FClassProperty* OtherClass = CastField<FClassProperty>(Other);
	return FObjectProperty::SameType(Other) && OtherClass && OtherClass->MetaClass == MetaClass;
}

bool FClassProperty::AllowObject(const UObject* Object) const
{
	const UClass* AsClass = dynamic_cast<const UClass*>(Object);
	return AsClass && (!MetaClass || AsClass->IsChildOf(MetaClass));
}

// ---- Soft object ----------------------------------------------------------------------------------

FFieldClass* FSoftObjectProperty::StaticClass()
{
	static FFieldClass Class(TEXT("FSoftObjectProperty"), FieldClassId::SoftObjectProperty, FObjectPropertyBase::StaticClass());
	return &Class;
}

FSoftObjectProperty::FSoftObjectProperty(FFieldVariant InOwner, const UECodeGen_Private::FPropertyParams& Params)
	: FSoftObjectProperty(FSoftObjectProperty::StaticClass(), InOwner, Params)
{
}

FSoftObjectProperty::FSoftObjectProperty(FFieldClass* InClass, FFieldVariant InOwner, const UECodeGen_Private::FPropertyParams& Params)
	: TProperty<FSoftObjectPtr, FObjectPropertyBase>(InClass, InOwner, Params)
{
}

UObject* FSoftObjectProperty::GetObjectPropertyValue(const void* PropertyValueAddress) const
{
	return GetPropertyValue(PropertyValueAddress).Get();
}

void FSoftObjectProperty::SetObjectPropertyValue(void* PropertyValueAddress, UObject* Value) const
{
	*GetPropertyValuePtr(PropertyValueAddress) = Value;
}

FString FSoftObjectProperty::GetCPPType(FString* ExtendedTypeText, uint32 CPPExportFlags) const
{
	return FString(TEXT("TSoftObjectPtr<")) + ClassCppName(PropertyClass) + TEXT(">");
}

bool FSoftObjectProperty::Identical(const void* A, const void* B, uint32 PortFlags) const
{
	const FSoftObjectPtr Other = B ? GetPropertyValue(B) : FSoftObjectPtr();
	return GetPropertyValue(A).ToSoftObjectPath() == Other.ToSoftObjectPath();
}

void FSoftObjectProperty::ExportText_Internal(FString& ValueStr, const void* PropertyValue, const void* DefaultValue, UObject* Parent,
	int32 PortFlags, UObject* ExportRootScope) const
{
	const FSoftObjectPath& Path = GetPropertyValue(PropertyValue).ToSoftObjectPath();
	if (Path.IsNull())
	{
		ValueStr += TEXT("None");
	}
	else if (PortFlags & PPF_Delimited)
	{
		TextParse::AppendQuotedString(ValueStr, Path.ToString());
	}
	else
	{
		ValueStr += Path.ToString();
	}
}

const TCHAR* FSoftObjectProperty::ImportText_Internal(const TCHAR* Buffer, void* PropertyValue, UObject* OwnerObject, int32 PortFlags,
	FOutputDevice* ErrorText) const
{
	FString Text;
	const TCHAR* End = ReadReferenceText(Buffer, Text);
	if (!End)
	{
		return nullptr;
	}
	FSoftObjectPath Path;
	if (!Text.IsEmpty() && !Text.Equals(TEXT("None"), ESearchCase::IgnoreCase))
	{
		Path.SetPath(Text);
		if (Path.IsNull())
		{
			UE_LOG(LogProperty, Warning, TEXT("%s: '%s' is not an object path"), *GetName(), *Text);
			return nullptr;
		}
	}
	*GetPropertyValuePtr(PropertyValue) = Path;
	return End;
}

FFieldClass* FSoftClassProperty::StaticClass()
{
	static FFieldClass Class(TEXT("FSoftClassProperty"), FieldClassId::SoftClassProperty, FSoftObjectProperty::StaticClass());
	return &Class;
}

FSoftClassProperty::FSoftClassProperty(FFieldVariant InOwner, const UECodeGen_Private::FPropertyParams& Params)
	: FSoftObjectProperty(FSoftClassProperty::StaticClass(), InOwner, Params)
	, MetaClassFunc(Params.MetaClassFunc)
{
}

void FSoftClassProperty::ResolveTypeReferences()
{
	FSoftObjectProperty::ResolveTypeReferences();
	if (MetaClassFunc && !MetaClass)
	{
		MetaClass = MetaClassFunc();
	}
}

FString FSoftClassProperty::GetCPPType(FString* ExtendedTypeText, uint32 CPPExportFlags) const
{
	return FString(TEXT("TSoftClassPtr<")) + ClassCppName(MetaClass) + TEXT(">");
}

// ---- Weak object ----------------------------------------------------------------------------------

FFieldClass* FWeakObjectProperty::StaticClass()
{
	static FFieldClass Class(TEXT("FWeakObjectProperty"), FieldClassId::WeakObjectProperty, FObjectPropertyBase::StaticClass());
	return &Class;
}

FWeakObjectProperty::FWeakObjectProperty(FFieldVariant InOwner, const UECodeGen_Private::FPropertyParams& Params)
	: TProperty<FWeakObjectPtr, FObjectPropertyBase>(FWeakObjectProperty::StaticClass(), InOwner, Params)
{
	PropertyFlags |= CPF_ZeroConstructor | CPF_IsPlainOldData | CPF_NoDestructor;
}

UObject* FWeakObjectProperty::GetObjectPropertyValue(const void* PropertyValueAddress) const
{
	return GetPropertyValue(PropertyValueAddress).Get();
}

void FWeakObjectProperty::SetObjectPropertyValue(void* PropertyValueAddress, UObject* Value) const
{
	*GetPropertyValuePtr(PropertyValueAddress) = Value;
}

FString FWeakObjectProperty::GetCPPType(FString* ExtendedTypeText, uint32 CPPExportFlags) const
{
	return FString(TEXT("TWeakObjectPtr<")) + ClassCppName(PropertyClass) + TEXT(">");
}

bool FWeakObjectProperty::Identical(const void* A, const void* B, uint32 PortFlags) const
{
	const UObject* Other = B ? GetObjectPropertyValue(B) : nullptr;
	return GetObjectPropertyValue(A) == Other;
}

void FWeakObjectProperty::ExportText_Internal(FString& ValueStr, const void* PropertyValue, const void* DefaultValue, UObject* Parent,
	int32 PortFlags, UObject* ExportRootScope) const
{
	ValueStr += GetExportPath(GetObjectPropertyValue(PropertyValue), Parent, ExportRootScope, PortFlags);
}

const TCHAR* FWeakObjectProperty::ImportText_Internal(const TCHAR* Buffer, void* PropertyValue, UObject* OwnerObject, int32 PortFlags,
	FOutputDevice* ErrorText) const
{
	UObject* Object = nullptr;
	const TCHAR* End = ImportObjectPath(Buffer, Object, PortFlags, ErrorText);
	if (End)
	{
		SetObjectPropertyValue(PropertyValue, Object);
	}
	return End;
}
