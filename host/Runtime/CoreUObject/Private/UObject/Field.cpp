#include "UObject/Field.h"

#include "DisplayNames.h"
#include "FieldClassIds.h"

#include "UObject/Class.h"
#include "UObject/UnrealType.h"

using namespace UE::CoreUObject::Private;

namespace
{
	const FString& EmptyString()
	{
		static const FString Empty;
		return Empty;
	}
}

FFieldClass::FFieldClass(const TCHAR* InCPPName, uint64 InId, FFieldClass* InSuperClass)
	: Name(InCPPName && InCPPName[0] == TEXT('F') ? InCPPName + 1 : InCPPName)
	, Id(InId)
	, CastFlags(InId | (InSuperClass ? InSuperClass->GetCastFlags() : 0))
	, SuperClass(InSuperClass)
{
}

FFieldClass* FField::StaticClass()
{
	static FFieldClass Class(TEXT("FField"), FieldClassId::Field, nullptr);
	return &Class;
}

FField::FField(FFieldClass* InClass, FFieldVariant InOwner, const FName& InName, EObjectFlags InObjectFlags)
	: ClassPrivate(InClass)
	, Owner(InOwner)
	, NamePrivate(InName)
	, FlagsPrivate(InObjectFlags)
{
}

FField::~FField() = default;

UStruct* FField::GetOwnerStruct() const
{
	for (FFieldVariant Current = Owner; Current.IsValid();)
	{
		if (Current.IsUObject())
		{
			return dynamic_cast<UStruct*>(Current.ToUObject());
		}
		Current = Current.ToField()->GetOwnerVariant();
	}
	return nullptr;
}

UClass* FField::GetOwnerClass() const
{
	return dynamic_cast<UClass*>(GetOwnerStruct());
}

UObject* FField::GetOwnerUObject() const
{
	return GetOwnerStruct();
}

FString FField::GetPathName() const
{
	FString Result;
	if (Owner.IsUObject())
	{
		Result = Owner.ToUObject()->GetPathName() + TEXT(":");
	}
	else if (Owner.ToField())
	{
		Result = Owner.ToField()->GetPathName() + TEXT(".");
	}
	return Result + GetName();
}

FString FField::GetFullName() const
{
	return ClassPrivate->GetName() + TEXT(" ") + GetPathName();
}

const FString& FField::GetMetaData(const TCHAR* Key) const
{
	return GetMetaData(FName(Key));
}

const FString& FField::GetMetaData(const FName& Key) const
{
	const FString* Found = MetaData.Find(Key);
	return Found ? *Found : EmptyString();
}

const FString* FField::FindMetaData(const TCHAR* Key) const
{
	return MetaData.Find(FName(Key));
}

const FString* FField::FindMetaData(const FName& Key) const
{
	return MetaData.Find(Key);
}

bool FField::HasMetaData(const TCHAR* Key) const
{
	return MetaData.Contains(FName(Key));
}

bool FField::HasMetaData(const FName& Key) const
{
	return MetaData.Contains(Key);
}

bool FField::GetBoolMetaData(const TCHAR* Key) const
{
	return GetBoolMetaData(FName(Key));
}

bool FField::GetBoolMetaData(const FName& Key) const
{
	const FString* Found = MetaData.Find(Key);
	return Found && (Found->IsEmpty() || Found->Equals(TEXT("true"), ESearchCase::IgnoreCase));
}

int32 FField::GetIntMetaData(const TCHAR* Key) const
{
	return FCString::Atoi(*GetMetaData(Key));
}

int32 FField::GetIntMetaData(const FName& Key) const
{
	return FCString::Atoi(*GetMetaData(Key));
}

float FField::GetFloatMetaData(const TCHAR* Key) const
{
	return FCString::Atof(*GetMetaData(Key));
}

float FField::GetFloatMetaData(const FName& Key) const
{
	return FCString::Atof(*GetMetaData(Key));
}

void FField::SetMetaData(const TCHAR* Key, const TCHAR* InValue)
{
	MetaData.Add(FName(Key), FString(InValue));
}

void FField::SetMetaData(const FName& Key, const TCHAR* InValue)
{
	MetaData.Add(Key, FString(InValue));
}

void FField::SetMetaData(const FName& Key, FString&& InValue)
{
	MetaData.Add(Key, MoveTemp(InValue));
}

void FField::RemoveMetaData(const TCHAR* Key)
{
	MetaData.Remove(FName(Key));
}

void FField::RemoveMetaData(const FName& Key)
{
	MetaData.Remove(Key);
}

FText FField::GetDisplayNameText() const
{
	if (const FString* DisplayName = FindMetaData(TEXT("DisplayName")))
	{
		return FText::FromString(*DisplayName);
	}
	return FText::FromString(NameToDisplayString(GetName(), IsA(FBoolProperty::StaticClass())));
}

FText FField::GetToolTipText(bool bShortTooltip) const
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
