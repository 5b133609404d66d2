#include "UObject/Class.h"

#include "DisplayNames.h"

using namespace UE::CoreUObject::Private;

UEnum::UEnum(const FObjectInitializer& ObjectInitializer)
	: UField(ObjectInitializer)
{
}

UEnum::UEnum(FVTableHelper& Helper)
	: UField(Helper)
{
}

UEnum::~UEnum() = default;

FName UEnum::GetNameByIndex(int32 Index) const
{
	return Names.IsValidIndex(Index) ? Names[Index].Key : NAME_None;
}

FString UEnum::GetNameStringByIndex(int32 Index) const
{
	if (!Names.IsValidIndex(Index))
	{
		return FString();
	}
	FString Name = Names[Index].Key.ToString();
	if (CppForm != ECppForm::Regular)
	{
		const int32 Separator = Name.Find(TEXT("::"));
		if (Separator != INDEX_NONE)
		{
			Name = Name.Mid(Separator + 2);
		}
	}
	return Name;
}

FName UEnum::GetNameByValue(int64 InValue) const
{
	return GetNameByIndex(GetIndexByValue(InValue));
}

FString UEnum::GetNameStringByValue(int64 InValue) const
{
	return GetNameStringByIndex(GetIndexByValue(InValue));
}

FString UEnum::GetAuthoredNameStringByIndex(int32 InIndex) const
{
	return GetNameStringByIndex(InIndex);
}

FString UEnum::GetAuthoredNameStringByValue(int64 InValue) const
{
	return GetNameStringByValue(InValue);
}

int64 UEnum::GetValueByIndex(int32 Index) const
{
	return Names.IsValidIndex(Index) ? Names[Index].Value : int64(INDEX_NONE);
}

int32 UEnum::GetIndexByName(FName InName, EGetByNameFlags Flags) const
{
	const bool bCaseSensitive = (Flags & EGetByNameFlags::CaseSensitive) != EGetByNameFlags::None;
	auto Find = [this, bCaseSensitive](FName Name) -> int32
	{
		for (int32 Index = 0; Index < Names.Num(); ++Index)
		{
			if (bCaseSensitive ? Names[Index].Key.IsEqual(Name, ENameCase::CaseSensitive) : Names[Index].Key == Name)
			{
				return Index;
			}
		}
		return INDEX_NONE;
	};
	int32 Found = Find(InName);
	if (Found == INDEX_NONE && !InName.IsNone())
	{
		// The short name of a qualified form ("Hair"), or the qualified name of a plain enum.
		const FString Text = InName.ToString();
		const int32 Separator = Text.Find(TEXT("::"));
		if (Separator == INDEX_NONE && CppForm != ECppForm::Regular)
		{
			Found = Find(FName(*GenerateFullEnumName(*Text)));
		}
		else if (Separator != INDEX_NONE && CppForm == ECppForm::Regular)
		{
			Found = Find(FName(*Text.Mid(Separator + 2)));
		}
	}
	return Found;
}

int32 UEnum::GetIndexByNameString(const FString& SearchString, EGetByNameFlags Flags) const
{
	if (SearchString.IsEmpty())
	{
		return INDEX_NONE;
	}
	return GetIndexByName(FName(*SearchString), Flags);
}

int64 UEnum::GetValueByName(FName InName, EGetByNameFlags Flags) const
{
	const int32 Index = GetIndexByName(InName, Flags);
	return Index == INDEX_NONE ? int64(INDEX_NONE) : Names[Index].Value;
}

int64 UEnum::GetValueByNameString(const FString& SearchString, EGetByNameFlags Flags) const
{
	const int32 Index = GetIndexByNameString(SearchString, Flags);
	return Index == INDEX_NONE ? int64(INDEX_NONE) : Names[Index].Value;
}

int32 UEnum::GetIndexByValue(int64 InValue) const
{
	for (int32 Index = 0; Index < Names.Num(); ++Index)
	{
		if (Names[Index].Value == InValue)
		{
			return Index;
		}
	}
	return INDEX_NONE;
}

bool UEnum::IsValidEnumValue(int64 InValue) const
{
	return GetIndexByValue(InValue) != INDEX_NONE;
}

bool UEnum::IsValidEnumName(FName InName) const
{
	return GetIndexByName(InName) != INDEX_NONE;
}

int64 UEnum::GetMaxEnumValue() const
{
	int64 Max = 0;
	for (int32 Index = 0; Index < Names.Num(); ++Index)
	{
		if (Index == 0 || Names[Index].Value > Max)
		{
			Max = Names[Index].Value;
		}
	}
	return Max;
}

bool UEnum::ContainsExistingMax() const
{
	const FName MaxName(*GenerateFullEnumName(*(GenerateEnumPrefix() + TEXT("_MAX"))));
	for (const TPair<FName, int64>& Entry : Names)
	{
		if (Entry.Key == MaxName)
		{
			return true;
		}
	}
	return false;
}

FText UEnum::GetDisplayNameTextByIndex(int32 InIndex) const
{
	if (!Names.IsValidIndex(InIndex))
	{
		return FText::GetEmpty();
	}
	if (HasMetaData(TEXT("DisplayName"), InIndex))
	{
		return FText::FromString(GetMetaData(TEXT("DisplayName"), InIndex));
	}
	return FText::FromString(NameToDisplayString(GetNameStringByIndex(InIndex), false));
}

FText UEnum::GetDisplayNameTextByValue(int64 InValue) const
{
	return GetDisplayNameTextByIndex(GetIndexByValue(InValue));
}

FText UEnum::GetToolTipTextByIndex(int32 NameIndex) const
{
	if (HasMetaData(TEXT("ToolTip"), NameIndex))
	{
		return FText::FromString(GetMetaData(TEXT("ToolTip"), NameIndex));
	}
	return GetDisplayNameTextByIndex(NameIndex);
}

FString UEnum::GetMetaData(const TCHAR* Key, int32 NameIndex, bool bAllowRemap) const
{
	if (NameIndex == INDEX_NONE)
	{
		return UField::GetMetaData(Key);
	}
	if (!Names.IsValidIndex(NameIndex))
	{
		return FString();
	}
	return UField::GetMetaData(*(GetNameStringByIndex(NameIndex) + TEXT(".") + Key));
}

bool UEnum::HasMetaData(const TCHAR* Key, int32 NameIndex) const
{
	if (NameIndex == INDEX_NONE)
	{
		return UField::HasMetaData(Key);
	}
	return Names.IsValidIndex(NameIndex) && UField::HasMetaData(*(GetNameStringByIndex(NameIndex) + TEXT(".") + Key));
}

void UEnum::SetMetaData(const TCHAR* Key, const TCHAR* InValue, int32 NameIndex)
{
	if (NameIndex == INDEX_NONE)
	{
		UField::SetMetaData(Key, InValue);
	}
	else if (Names.IsValidIndex(NameIndex))
	{
		UField::SetMetaData(*(GetNameStringByIndex(NameIndex) + TEXT(".") + Key), InValue);
	}
}

void UEnum::RemoveMetaData(const TCHAR* Key, int32 NameIndex)
{
	if (NameIndex == INDEX_NONE)
	{
		UField::RemoveMetaData(Key);
	}
	else if (Names.IsValidIndex(NameIndex))
	{
		UField::RemoveMetaData(*(GetNameStringByIndex(NameIndex) + TEXT(".") + Key));
	}
}

FString UEnum::GenerateFullEnumName(const TCHAR* InEnumName) const
{
	if (CppForm == ECppForm::Regular)
	{
		return FString(InEnumName);
	}
	return GetName() + TEXT("::") + InEnumName;
}

FString UEnum::GenerateEnumPrefix() const
{
	if (CppForm != ECppForm::Regular || Names.Num() == 0)
	{
		return GetName();
	}
	// The longest prefix all names share, cut back to its last underscore.
	FString Prefix = Names[0].Key.ToString();
	for (int32 Index = 1; Index < Names.Num() && !Prefix.IsEmpty(); ++Index)
	{
		const FString Name = Names[Index].Key.ToString();
		int32 Common = 0;
		while (Common < Prefix.Len() && Common < Name.Len() && Prefix[Common] == Name[Common])
		{
			++Common;
		}
		Prefix = Prefix.Left(Common);
	}
	int32 Underscore = INDEX_NONE;
	if (Prefix.FindLastChar(TEXT('_'), Underscore))
	{
		Prefix = Prefix.Left(Underscore);
	}
	else
	{
		Prefix.Empty();
	}
	return Prefix.IsEmpty() ? GetName() : Prefix;
}

bool UEnum::SetEnums(TArray<TPair<FName, int64>>& InNames, ECppForm InCppForm, EEnumFlags InFlags, bool bAddMaxKeyIfMissing)
{
	Names = InNames;
	CppForm = InCppForm;
	EnumFlags = InFlags;
	if (bAddMaxKeyIfMissing && !ContainsExistingMax())
	{
		const int64 MaxValue = Names.Num() > 0 ? GetMaxEnumValue() + 1 : 0;
		Names.Add(TPair<FName, int64>(FName(*GenerateFullEnumName(*(GenerateEnumPrefix() + TEXT("_MAX")))), MaxValue));
	}
	return true;
}
