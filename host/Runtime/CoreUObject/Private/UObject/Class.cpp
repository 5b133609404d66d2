#include "UObject/Class.h"

#include "CoreUObjectLog.h"
#include "DisplayNames.h"
#include "ObjectRegistry.h"
#include "PropertyTextHelpers.h"

#include "CoreGlobals.h"
#include "Misc/ConfigCacheIni.h"
#include "UObject/Package.h"
#include "UObject/UnrealType.h"

#include <vector>

using namespace UE::CoreUObject::Private;

namespace
{
	const FString& EmptyString()
	{
		static const FString Empty;
		return Empty;
	}

	bool IsTrueText(const FString& Value)
	{
		return Value.IsEmpty() || Value.Equals(TEXT("true"), ESearchCase::IgnoreCase);
	}

	// Memory for one value of a struct, aligned as the struct needs.
	struct FScratchStruct
	{
		explicit FScratchStruct(const UScriptStruct* InStruct)
			: Struct(InStruct)
			, Buffer(size_t(InStruct->GetStructureSize()) + size_t(InStruct->GetMinAlignment()) + 16)
		{
			const UPTRINT Align = UPTRINT(InStruct->GetMinAlignment() > 16 ? InStruct->GetMinAlignment() : 16);
			Data = reinterpret_cast<uint8*>((reinterpret_cast<UPTRINT>(Buffer.data()) + Align - 1) & ~(Align - 1));
			Struct->InitializeStruct(Data);
		}
		~FScratchStruct()
		{
			Struct->DestroyStruct(Data);
		}
		FScratchStruct(const FScratchStruct&) = delete;
		FScratchStruct& operator=(const FScratchStruct&) = delete;

		const UScriptStruct* Struct;
		std::vector<uint8> Buffer;
		uint8* Data = nullptr;
	};
}

// ---- UField -------------------------------------------------------------------------------------

UField::UField(const FObjectInitializer& ObjectInitializer)
	: UObject(ObjectInitializer)
{
}

UField::UField(FVTableHelper& Helper)
	: UObject(Helper)
{
}

UField::~UField() = default;

UClass* UField::GetOwnerClass() const
{
	for (const UObject* Current = this; Current; Current = Current->GetOuter())
	{
		if (const UClass* AsClass = dynamic_cast<const UClass*>(Current))
		{
			return const_cast<UClass*>(AsClass);
		}
	}
	return nullptr;
}

UStruct* UField::GetOwnerStruct() const
{
	for (const UObject* Current = this; Current; Current = Current->GetOuter())
	{
		if (const UStruct* AsStruct = dynamic_cast<const UStruct*>(Current))
		{
			return const_cast<UStruct*>(AsStruct);
		}
	}
	return nullptr;
}

const FString& UField::GetMetaData(const TCHAR* Key) const
{
	return GetMetaData(FName(Key));
}

const FString& UField::GetMetaData(const FName& Key) const
{
	const FString* Found = MetaData.Find(Key);
	return Found ? *Found : EmptyString();
}

const FString* UField::FindMetaData(const TCHAR* Key) const
{
	return MetaData.Find(FName(Key));
}

const FString* UField::FindMetaData(const FName& Key) const
{
	return MetaData.Find(Key);
}

bool UField::HasMetaData(const TCHAR* Key) const
{
	return MetaData.Contains(FName(Key));
}

bool UField::HasMetaData(const FName& Key) const
{
	return MetaData.Contains(Key);
}

bool UField::GetBoolMetaData(const TCHAR* Key) const
{
	return GetBoolMetaData(FName(Key));
}

bool UField::GetBoolMetaData(const FName& Key) const
{
	const FString* Found = MetaData.Find(Key);
	return Found && IsTrueText(*Found);
}

int32 UField::GetIntMetaData(const TCHAR* Key) const
{
	return FCString::Atoi(*GetMetaData(Key));
}

float UField::GetFloatMetaData(const TCHAR* Key) const
{
	return FCString::Atof(*GetMetaData(Key));
}

void UField::SetMetaData(const TCHAR* Key, const TCHAR* InValue)
{
	MetaData.Add(FName(Key), FString(InValue));
}

void UField::SetMetaData(const FName& Key, const TCHAR* InValue)
{
	MetaData.Add(Key, FString(InValue));
}

void UField::RemoveMetaData(const TCHAR* Key)
{
	MetaData.Remove(FName(Key));
}

FText UField::GetDisplayNameText() const
{
	if (const FString* DisplayName = FindMetaData(TEXT("DisplayName")))
	{
		return FText::FromString(*DisplayName);
	}
	return FText::FromString(NameToDisplayString(GetName(), false));
}

FText UField::GetToolTipText(bool bShortTooltip) const
{
	if (const FString* ToolTip = FindMetaData(TEXT("ToolTip")))
	{
		if (!ToolTip->IsEmpty())
		{
			return FText::FromString(bShortTooltip ? ShortToolTip(*ToolTip) : *ToolTip);
		}
	}
	return GetDisplayNameText();
}

// ---- UStruct ------------------------------------------------------------------------------------

UStruct::UStruct(const FObjectInitializer& ObjectInitializer)
	: UField(ObjectInitializer)
{
}

UStruct::UStruct(FVTableHelper& Helper)
	: UField(Helper)
{
}

UStruct::~UStruct()
{
	for (FField* Field = ChildProperties; Field;)
	{
		FField* Next = Field->Next;
		delete Field;
		Field = Next;
	}
	ChildProperties = nullptr;
	PropertyLink = nullptr;
}

void UStruct::SetSuperStruct(UStruct* NewSuperStruct)
{
	SuperStruct = NewSuperStruct;
}

bool UStruct::IsChildOf(const UStruct* SomeBase) const
{
	if (!SomeBase)
	{
		return false;
	}
	for (const UStruct* Current = this; Current; Current = Current->GetSuperStruct())
	{
		if (Current == SomeBase)
		{
			return true;
		}
	}
	return false;
}

FProperty* UStruct::FindPropertyByName(FName InName) const
{
	for (TFieldIterator<FProperty> It(this); It; ++It)
	{
		if (It->GetFName() == InName)
		{
			return *It;
		}
	}
	return nullptr;
}

void UStruct::AddCppProperty(FProperty* Property)
{
	Property->Next = nullptr;
	FField** Tail = &ChildProperties;
	while (*Tail)
	{
		Tail = &(*Tail)->Next;
	}
	*Tail = Property;
}

void UStruct::StaticLink(bool bRelinkExistingProperties)
{
	// This struct's own properties, then the parent's chain (shared with the parent).
	FProperty* Last = nullptr;
	PropertyLink = nullptr;
	for (FField* Field = ChildProperties; Field; Field = Field->Next)
	{
		FProperty* Property = CastField<FProperty>(Field);
		if (!Property)
		{
			continue;
		}
		if (Last)
		{
			Last->PropertyLinkNext = Property;
		}
		else
		{
			PropertyLink = Property;
		}
		Last = Property;
	}
	FProperty* ParentLink = SuperStruct ? SuperStruct->PropertyLink : nullptr;
	if (Last)
	{
		Last->PropertyLinkNext = ParentLink;
	}
	else
	{
		PropertyLink = ParentLink;
	}
}

// ---- UScriptStruct ------------------------------------------------------------------------------

UScriptStruct::UScriptStruct(const FObjectInitializer& ObjectInitializer)
	: UStruct(ObjectInitializer)
{
}

UScriptStruct::UScriptStruct(FVTableHelper& Helper)
	: UStruct(Helper)
{
}

UScriptStruct::~UScriptStruct()
{
	delete CppStructOps;
}

void UScriptStruct::SetCppStructOps(ICppStructOps* InCppStructOps)
{
	delete CppStructOps;
	CppStructOps = InCppStructOps;
}

void UScriptStruct::InitializeStruct(void* Dest, int32 ArrayDim) const
{
	uint8* Bytes = static_cast<uint8*>(Dest);
	const int32 Stride = GetStructureSize();
	for (int32 Index = 0; Index < ArrayDim; ++Index)
	{
		uint8* Element = Bytes + Index * Stride;
		if (CppStructOps)
		{
			CppStructOps->Construct(Element);
		}
		else
		{
			std::memset(Element, 0, size_t(Stride));
			for (FProperty* Property = PropertyLink; Property; Property = Property->PropertyLinkNext)
			{
				Property->InitializeValue_InContainer(Element);
			}
		}
	}
}

void UScriptStruct::DestroyStruct(void* Dest, int32 ArrayDim) const
{
	uint8* Bytes = static_cast<uint8*>(Dest);
	const int32 Stride = GetStructureSize();
	for (int32 Index = 0; Index < ArrayDim; ++Index)
	{
		uint8* Element = Bytes + Index * Stride;
		if (CppStructOps)
		{
			if (CppStructOps->HasDestructor())
			{
				CppStructOps->Destruct(Element);
			}
		}
		else
		{
			for (FProperty* Property = PropertyLink; Property; Property = Property->PropertyLinkNext)
			{
				Property->DestroyValue_InContainer(Element);
			}
		}
	}
}

void UScriptStruct::CopyScriptStruct(void* Dest, void const* Src, int32 ArrayDim) const
{
	if (Dest == Src)
	{
		return;
	}
	if (CppStructOps && CppStructOps->HasCopy() && CppStructOps->Copy(Dest, Src, ArrayDim))
	{
		return;
	}
	const int32 Stride = GetStructureSize();
	for (int32 Index = 0; Index < ArrayDim; ++Index)
	{
		for (FProperty* Property = PropertyLink; Property; Property = Property->PropertyLinkNext)
		{
			Property->CopyCompleteValue_InContainer(static_cast<uint8*>(Dest) + Index * Stride, static_cast<const uint8*>(Src) + Index * Stride);
		}
	}
}

void UScriptStruct::ClearScriptStruct(void* Dest, int32 ArrayDim) const
{
	DestroyStruct(Dest, ArrayDim);
	InitializeStruct(Dest, ArrayDim);
}

bool UScriptStruct::CompareScriptStruct(const void* A, const void* B, uint32 PortFlags) const
{
	if (!B)
	{
		FScratchStruct Default(this);
		return CompareScriptStruct(A, Default.Data, PortFlags);
	}
	if (CppStructOps && CppStructOps->HasIdentical())
	{
		bool bResult = false;
		if (CppStructOps->Identical(A, B, PortFlags, bResult))
		{
			return bResult;
		}
	}
	for (FProperty* Property = PropertyLink; Property; Property = Property->PropertyLinkNext)
	{
		for (int32 Index = 0; Index < Property->ArrayDim; ++Index)
		{
			if (!Property->Identical_InContainer(A, B, Index, PortFlags))
			{
				return false;
			}
		}
	}
	return true;
}

void UScriptStruct::ExportText(FString& ValueStr, const void* Value, const void* Defaults, UObject* OwnerObject, int32 PortFlags,
	UObject* ExportRootScope, bool bAllowNativeOverride) const
{
	if (bAllowNativeOverride && CppStructOps && CppStructOps->HasExportTextItem())
	{
		if (CppStructOps->ExportTextItem(ValueStr, Value, Defaults, OwnerObject, PortFlags, ExportRootScope))
		{
			return;
		}
	}
	ValueStr += TEXT("(");
	int32 Count = 0;
	for (TFieldIterator<FProperty> It(this); It; ++It)
	{
		FProperty* Property = *It;
		if (!Property->ShouldPort(PortFlags))
		{
			continue;
		}
		for (int32 Index = 0; Index < Property->ArrayDim; ++Index)
		{
			if (Defaults && Property->Identical_InContainer(Value, Defaults, Index, PortFlags))
			{
				continue;
			}
			if (Count++ > 0)
			{
				ValueStr += TEXT(",");
			}
			ValueStr += Property->GetName();
			if (Property->ArrayDim > 1)
			{
				ValueStr += FString::Printf(TEXT("[%d]"), Index);
			}
			ValueStr += TEXT("=");
			Property->ExportTextItem_Direct(ValueStr, Property->ContainerPtrToValuePtr<void>(Value, Index),
				Defaults ? Property->ContainerPtrToValuePtr<void>(Defaults, Index) : nullptr, OwnerObject, PortFlags | PPF_Delimited, ExportRootScope);
		}
	}
	ValueStr += TEXT(")");
}

const TCHAR* UScriptStruct::ImportText(const TCHAR* Buffer, void* Value, UObject* OwnerObject, int32 PortFlags, FOutputDevice* ErrorText,
	const FString& StructName, bool bAllowNativeOverride) const
{
	if (!Buffer)
	{
		return nullptr;
	}
	FScratchStruct Scratch(this);
	CopyScriptStruct(Scratch.Data, Value);
	if (bAllowNativeOverride && CppStructOps && CppStructOps->HasImportTextItem())
	{
		const TCHAR* Cursor = Buffer;
		if (CppStructOps->ImportTextItem(Cursor, Scratch.Data, PortFlags, OwnerObject, ErrorText))
		{
			CopyScriptStruct(Value, Scratch.Data);
			return Cursor;
		}
		CopyScriptStruct(Scratch.Data, Value);
	}

	const TCHAR* Cursor = TextParse::SkipWhitespace(Buffer);
	if (*Cursor != TEXT('('))
	{
		return nullptr;
	}
	++Cursor;
	while (true)
	{
		Cursor = TextParse::SkipWhitespace(Cursor);
		if (*Cursor == TEXT(')'))
		{
			++Cursor;
			break;
		}
		FString FieldName;
		Cursor = TextParse::ReadIdentifier(Cursor, FieldName);
		if (FieldName.IsEmpty())
		{
			return nullptr;
		}
		int32 ElementIndex = 0;
		Cursor = TextParse::SkipWhitespace(Cursor);
		if (*Cursor == TEXT('['))
		{
			++Cursor;
			int64 Parsed = 0;
			Cursor = UE::CoreUObject::PropertyText::ParseSigned(Cursor, 0, 1 << 20, Parsed);
			if (!Cursor || *Cursor != TEXT(']'))
			{
				return nullptr;
			}
			++Cursor;
			ElementIndex = int32(Parsed);
			Cursor = TextParse::SkipWhitespace(Cursor);
		}
		if (*Cursor != TEXT('='))
		{
			return nullptr;
		}
		Cursor = TextParse::SkipWhitespace(Cursor + 1);
		FProperty* Property = FindPropertyByName(FName(*FieldName));
		if (!Property || ElementIndex >= Property->ArrayDim)
		{
			// A field this version does not have: its value is skipped, the others still load.
			UE_LOG(LogProperty, Warning, TEXT("%s: no property %s in struct %s; its value is ignored"), *StructName, *FieldName, *GetName());
			Cursor = TextParse::SkipValue(Cursor);
			if (!Cursor)
			{
				return nullptr;
			}
		}
		else
		{
			Cursor = Property->ImportText_Direct(Cursor, Property->ContainerPtrToValuePtr<void>(Scratch.Data, ElementIndex), OwnerObject,
				PortFlags | PPF_Delimited, ErrorText);
			if (!Cursor)
			{
				return nullptr;
			}
		}
		Cursor = TextParse::SkipWhitespace(Cursor);
		if (*Cursor == TEXT(','))
		{
			++Cursor;
			continue;
		}
		if (*Cursor == TEXT(')'))
		{
			++Cursor;
			break;
		}
		return nullptr;
	}
	CopyScriptStruct(Value, Scratch.Data);
	return Cursor;
}

FString UScriptStruct::GetStructCPPName(uint32 CPPExportFlags) const
{
	return CppName.IsEmpty() ? FString(TEXT("F")) + GetName() : CppName;
}

// ---- UClass -------------------------------------------------------------------------------------

UClass::UClass(const FObjectInitializer& ObjectInitializer)
	: UStruct(ObjectInitializer)
{
}

UClass::UClass(FVTableHelper& Helper)
	: UStruct(Helper)
{
}

UClass::~UClass() = default;

UObject* UClass::GetDefaultObject(bool bCreateIfNeeded) const
{
	if (UObject* Existing = ClassDefaultObject.load(std::memory_order_acquire))
	{
		return Existing;
	}
	if (!bCreateIfNeeded)
	{
		std::lock_guard Lock(GetObjectLock());
		return DefaultObjectUnderConstruction;
	}
	return const_cast<UClass*>(this)->CreateDefaultObject();
}

UObject* UClass::CreateDefaultObject()
{
	std::lock_guard Lock(GetObjectLock());
	if (UObject* Existing = ClassDefaultObject.load(std::memory_order_acquire))
	{
		return Existing;
	}
	if (DefaultObjectUnderConstruction)
	{
		return DefaultObjectUnderConstruction;
	}
	if (FObjectRegistry::Get().IsShutDown())
	{
		return nullptr;
	}
	if (UClass* Parent = GetSuperClass())
	{
		Parent->GetDefaultObject();
	}
	FStaticConstructObjectParameters Params(this);
	Params.Outer = GetOuter();
	Params.Name = GetDefaultObjectName();
	Params.SetFlags = RF_Public | RF_ClassDefaultObject | RF_ArchetypeObject;
	UObject* DefaultObject = StaticConstructObject_Internal(Params);
	DefaultObjectUnderConstruction = nullptr;
	SetDefaultObject(DefaultObject);
	return DefaultObject;
}

FName UClass::GetDefaultObjectName() const
{
	return FName(*(FString(TEXT("Default__")) + GetName()));
}

FString UClass::GetConfigName() const
{
	if (ClassConfigName.IsNone())
	{
		UE_LOG(LogClass, Error, TEXT("Class %s has no config name"), *GetName());
		return FString();
	}
	const FString Name = ClassConfigName.ToString();
	if (Name.Equals(TEXT("Engine"), ESearchCase::IgnoreCase))
	{
		return GEngineIni;
	}
	if (Name.Equals(TEXT("Game"), ESearchCase::IgnoreCase))
	{
		return GGameIni;
	}
	if (Name.Equals(TEXT("Editor"), ESearchCase::IgnoreCase))
	{
		return GEditorIni;
	}
	if (Name.Equals(TEXT("EditorPerProjectUserSettings"), ESearchCase::IgnoreCase))
	{
		return GEditorPerProjectIni;
	}
	FString Filename;
	if (GConfig)
	{
		FConfigCacheIni::LoadGlobalIniFile(Filename, *Name);
	}
	return Filename;
}

const TCHAR* UClass::GetPrefixCPP() const
{
	for (const UStruct* Current = this; Current; Current = Current->GetSuperStruct())
	{
		if (Current->GetFName() == FName(TEXT("Actor")) && Current->GetOuter() && Current->GetOuter()->GetFName() == FName(TEXT("/Script/Engine")))
		{
			return TEXT("A");
		}
	}
	return TEXT("U");
}

UFunction* UClass::FindFunctionByName(FName InName, EIncludeSuperFlag::Type IncludeSuper) const
{
	for (const UClass* Current = this; Current; Current = Current->GetSuperClass())
	{
		if (UFunction* const* Found = Current->FuncMap.Find(InName))
		{
			return *Found;
		}
		if (IncludeSuper == EIncludeSuperFlag::ExcludeSuper)
		{
			break;
		}
	}
	return nullptr;
}

void UClass::AddNativeFunction(const ANSICHAR* InName, FNativeFuncPtr InPointer)
{
	const FName Name(InName);
	for (FNativeFunctionLookup& Entry : NativeFunctionLookupTable)
	{
		if (Entry.Name == Name)
		{
			Entry.Pointer = InPointer;
			return;
		}
	}
	NativeFunctionLookupTable.Add(FNativeFunctionLookup{Name, InPointer});
	if (UFunction* const* Existing = FuncMap.Find(Name))
	{
		(*Existing)->SetNativeFunc(InPointer);
	}
}

void UClass::AddNativeFunction(const WIDECHAR* InName, FNativeFuncPtr InPointer)
{
	AddNativeFunction(TCHAR_TO_UTF8(*FString(InName)), InPointer);
}

void UClass::AddFunctionToFunctionMap(UFunction* Function, FName FuncName)
{
	FuncMap.Add(FuncName, Function);
	for (const FNativeFunctionLookup& Entry : NativeFunctionLookupTable)
	{
		if (Entry.Name == FuncName)
		{
			Function->SetNativeFunc(Entry.Pointer);
		}
	}
}

void FNativeFunctionRegistrar::RegisterFunction(UClass* Class, const ANSICHAR* InName, FNativeFuncPtr InPointer)
{
	Class->AddNativeFunction(InName, InPointer);
}

void FNativeFunctionRegistrar::RegisterFunctions(UClass* Class, const FNameNativePtrPair* InArray, int32 NumFunctions)
{
	for (int32 Index = 0; Index < NumFunctions; ++Index)
	{
		Class->AddNativeFunction(InArray[Index].NameUTF8, InArray[Index].Pointer);
	}
}

// ---- UFunction ----------------------------------------------------------------------------------

UFunction::UFunction(const FObjectInitializer& ObjectInitializer)
	: UStruct(ObjectInitializer)
{
}

UFunction::UFunction(FVTableHelper& Helper)
	: UStruct(Helper)
{
}

UFunction::~UFunction() = default;

void UFunction::Invoke(UObject* Obj, FFrame& Stack, RESULT_DECL)
{
	checkf(Func, TEXT("function %s has no native implementation"), *GetName());
	(*Func)(Obj, Stack, RESULT_PARAM);
}

FProperty* UFunction::GetReturnProperty() const
{
	for (TFieldIterator<FProperty> It(this, EFieldIteratorFlags::ExcludeSuper); It; ++It)
	{
		if (It->HasAnyPropertyFlags(CPF_ReturnParm))
		{
			return *It;
		}
	}
	return nullptr;
}

UClass* UFunction::GetOuterUClass() const
{
	return dynamic_cast<UClass*>(GetOuter());
}

void UFunction::InitializeDerivedMembers()
{
	NumParms = 0;
	ReturnValueOffset = 0xFFFF;
	for (TFieldIterator<FProperty> It(this, EFieldIteratorFlags::ExcludeSuper); It; ++It)
	{
		if (It->HasAnyPropertyFlags(CPF_Parm))
		{
			++NumParms;
		}
		if (It->HasAnyPropertyFlags(CPF_ReturnParm))
		{
			ReturnValueOffset = uint16(It->GetOffset_ForUFunction());
		}
	}
}
