// Struct and array properties, and the array helper.
#include "UObject/UnrealType.h"

#include "CoreUObjectLog.h"
#include "FieldClassIds.h"
#include "PropertyFactory.h"
#include "PropertyTextHelpers.h"

using namespace UE::CoreUObject::Private;

// ---- Struct -------------------------------------------------------------------------------------

FFieldClass* FStructProperty::StaticClass()
{
	static FFieldClass Class(TEXT("FStructProperty"), FieldClassId::StructProperty, FProperty::StaticClass());
	return &Class;
}

FStructProperty::FStructProperty(FFieldVariant InOwner, const FName& InName, EObjectFlags InObjectFlags, UScriptStruct* InStruct)
	: FProperty(FStructProperty::StaticClass(), InOwner, InName, InObjectFlags)
	, Struct(InStruct)
{
	ElementSize = InStruct ? InStruct->GetStructureSize() : 0;
}

FStructProperty::FStructProperty(FFieldVariant InOwner, const UECodeGen_Private::FPropertyParams& Params)
	: FProperty(FStructProperty::StaticClass(), InOwner, Params)
	, StructFunc(Params.ScriptStructFunc)
{
}

void FStructProperty::ResolveTypeReferences()
{
	if (StructFunc && !Struct)
	{
		Struct = StructFunc();
	}
	if (Struct && Struct->GetCppStructOps())
	{
		UScriptStruct::ICppStructOps* Ops = Struct->GetCppStructOps();
		if (Ops->HasZeroConstructor())
		{
			PropertyFlags |= CPF_ZeroConstructor;
		}
		if (!Ops->HasDestructor())
		{
			PropertyFlags |= CPF_NoDestructor;
		}
	}
}

FString FStructProperty::GetCPPType(FString* ExtendedTypeText, uint32 CPPExportFlags) const
{
	return Struct ? Struct->GetStructCPPName(CPPExportFlags) : FString(TEXT("FUnknownStruct"));
}

bool FStructProperty::SameType(const FProperty* Other) const
{
	const FStructProperty* OtherStruct = CastField<FStructProperty>(Other);
	return OtherStruct && OtherStruct->Struct == Struct;
}

bool FStructProperty::Identical(const void* A, const void* B, uint32 PortFlags) const
{
	return Struct->CompareScriptStruct(A, B, PortFlags);
}

int32 FStructProperty::GetMinAlignment() const
{
	return Struct ? Struct->GetMinAlignment() : int32(alignof(std::max_align_t));
}

void FStructProperty::ExportText_Internal(FString& ValueStr, const void* PropertyValue, const void* DefaultValue, UObject* Parent,
	int32 PortFlags, UObject* ExportRootScope) const
{
	Struct->ExportText(ValueStr, PropertyValue, DefaultValue, Parent, PortFlags, ExportRootScope, true);
}

const TCHAR* FStructProperty::ImportText_Internal(const TCHAR* Buffer, void* PropertyValue, UObject* OwnerObject, int32 PortFlags,
	FOutputDevice* ErrorText) const
{
	return Struct->ImportText(Buffer, PropertyValue, OwnerObject, PortFlags, ErrorText, GetName(), true);
}

void FStructProperty::InitializeValueInternal(void* Dest) const
{
	Struct->InitializeStruct(Dest, ArrayDim);
}

void FStructProperty::DestroyValueInternal(void* Dest) const
{
	Struct->DestroyStruct(Dest, ArrayDim);
}

void FStructProperty::CopyValuesInternal(void* Dest, void const* Src, int32 Count) const
{
	Struct->CopyScriptStruct(Dest, Src, Count);
}

void FStructProperty::ClearValueInternal(void* Data) const
{
	Struct->ClearScriptStruct(Data, 1);
}

// ---- Array --------------------------------------------------------------------------------------

FFieldClass* FArrayProperty::StaticClass()
{
	static FFieldClass Class(TEXT("FArrayProperty"), FieldClassId::ArrayProperty, FProperty::StaticClass());
	return &Class;
}

FArrayProperty::FArrayProperty(FFieldVariant InOwner, const UECodeGen_Private::FPropertyParams& Params)
	: FProperty(FArrayProperty::StaticClass(), InOwner, Params)
	, ArrayOps(Params.ArrayOps)
{
	PropertyFlags |= CPF_ZeroConstructor;
	check(Params.Inner && Params.ArrayOps);
	Inner = NewPropertyFromParams(this, *Params.Inner);
}

FArrayProperty::~FArrayProperty()
{
	delete Inner;
}

void FArrayProperty::ResolveTypeReferences()
{
	Inner->ResolveTypeReferences();
}

FString FArrayProperty::GetCPPType(FString* ExtendedTypeText, uint32 CPPExportFlags) const
{
	if (ExtendedTypeText)
	{
		FString InnerExtended;
		const FString InnerType = Inner->GetCPPType(&InnerExtended, CPPExportFlags);
		*ExtendedTypeText = FString(TEXT("<")) + InnerType + InnerExtended + TEXT(">");
	}
	return TEXT("TArray");
}

bool FArrayProperty::SameType(const FProperty* Other) const
{
	const FArrayProperty* OtherArray = CastField<FArrayProperty>(Other);
	return OtherArray && Inner->SameType(OtherArray->Inner);
}

bool FArrayProperty::Identical(const void* A, const void* B, uint32 PortFlags) const
{
	FScriptArrayHelper First(this, A);
	if (!B)
	{
		return First.Num() == 0;
	}
	FScriptArrayHelper Second(this, B);
	if (First.Num() != Second.Num())
	{
		return false;
	}
	for (int32 Index = 0; Index < First.Num(); ++Index)
	{
		if (!Inner->Identical(First.GetRawPtr(Index), Second.GetRawPtr(Index), PortFlags))
		{
			return false;
		}
	}
	return true;
}

void FArrayProperty::ExportText_Internal(FString& ValueStr, const void* PropertyValue, const void* DefaultValue, UObject* Parent,
	int32 PortFlags, UObject* ExportRootScope) const
{
	FScriptArrayHelper Array(this, PropertyValue);
	ValueStr += TEXT("(");
	for (int32 Index = 0; Index < Array.Num(); ++Index)
	{
		if (Index > 0)
		{
			ValueStr += TEXT(",");
		}
		Inner->ExportTextItem_Direct(ValueStr, Array.GetRawPtr(Index), nullptr, Parent, PortFlags | PPF_Delimited, ExportRootScope);
	}
	ValueStr += TEXT(")");
}

const TCHAR* FArrayProperty::ImportText_Internal(const TCHAR* Buffer, void* PropertyValue, UObject* OwnerObject, int32 PortFlags,
	FOutputDevice* ErrorText) const
{
	const TCHAR* Cursor = TextParse::SkipWhitespace(Buffer);
	if (*Cursor != TEXT('('))
	{
		return nullptr;
	}
	Cursor = TextParse::SkipWhitespace(Cursor + 1);
	FScriptArrayHelper Array(this, PropertyValue);
	Array.EmptyValues();
	if (*Cursor == TEXT(')'))
	{
		return Cursor + 1;
	}
	while (true)
	{
		const int32 Index = Array.AddValue();
		Cursor = Inner->ImportText_Direct(Cursor, Array.GetRawPtr(Index), OwnerObject, PortFlags | PPF_Delimited, ErrorText);
		if (!Cursor)
		{
			return nullptr;
		}
		Cursor = TextParse::SkipWhitespace(Cursor);
		if (*Cursor == TEXT(','))
		{
			Cursor = TextParse::SkipWhitespace(Cursor + 1);
			continue;
		}
		if (*Cursor == TEXT(')'))
		{
			return Cursor + 1;
		}
		return nullptr;
	}
}

void FArrayProperty::InitializeValueInternal(void* Dest) const
{
	for (int32 Index = 0; Index < ArrayDim; ++Index)
	{
		ArrayOps->Construct(static_cast<uint8*>(Dest) + Index * ElementSize);
	}
}

void FArrayProperty::DestroyValueInternal(void* Dest) const
{
	for (int32 Index = 0; Index < ArrayDim; ++Index)
	{
		ArrayOps->Destruct(static_cast<uint8*>(Dest) + Index * ElementSize);
	}
}

void FArrayProperty::CopyValuesInternal(void* Dest, void const* Src, int32 Count) const
{
	for (int32 Index = 0; Index < Count; ++Index)
	{
		ArrayOps->Copy(static_cast<uint8*>(Dest) + Index * ElementSize, static_cast<const uint8*>(Src) + Index * ElementSize);
	}
}

void FArrayProperty::ClearValueInternal(void* Data) const
{
	ArrayOps->Resize(Data, 0);
}

// ---- FScriptArrayHelper -------------------------------------------------------------------------

FScriptArrayHelper::FScriptArrayHelper(const FArrayProperty* InProperty, const void* InArray)
	: ArrayProperty(InProperty)
	, Array(const_cast<void*>(InArray))
	, ElementSize(InProperty->Inner->ElementSize)
{
}

int32 FScriptArrayHelper::Num() const
{
	return ArrayProperty->GetArrayOps().Num(Array);
}

uint8* FScriptArrayHelper::GetRawPtr(int32 Index)
{
	uint8* Data = static_cast<uint8*>(ArrayProperty->GetArrayOps().GetData(Array));
	return Data ? Data + Index * ElementSize : nullptr;
}

void FScriptArrayHelper::Resize(int32 NewNum)
{
	ArrayProperty->GetArrayOps().Resize(Array, NewNum < 0 ? 0 : NewNum);
}

int32 FScriptArrayHelper::AddValue()
{
	return AddValues(1);
}

int32 FScriptArrayHelper::AddValues(int32 Count)
{
	const int32 OldNum = Num();
	Resize(OldNum + Count);
	return OldNum;
}

void FScriptArrayHelper::InsertValues(int32 Index, int32 Count)
{
	check(Index >= 0 && Index <= Num());
	ArrayProperty->GetArrayOps().Insert(Array, Index, Count);
}

void FScriptArrayHelper::RemoveValues(int32 Index, int32 Count)
{
	check(Index >= 0 && Count >= 0 && Index + Count <= Num());
	ArrayProperty->GetArrayOps().Remove(Array, Index, Count);
}

void FScriptArrayHelper::EmptyValues(int32 Slack)
{
	Resize(0);
}

void FScriptArrayHelper::EmptyAndAddValues(int32 Count)
{
	Resize(0);
	Resize(Count);
}
