// Name, string and text properties.
#include "UObject/UnrealType.h"

#include "CoreUObjectLog.h"
#include "FieldClassIds.h"
#include "PropertyTextHelpers.h"

using namespace UE::CoreUObject::Private;

namespace
{
	// A value that is the whole rest of the text (outside structs and arrays), or one token
	// inside them.
	const TCHAR* ReadStringValue(const TCHAR* Buffer, int32 PortFlags, FString& Out)
	{
		if (PortFlags & PPF_Delimited)
		{
			return TextParse::ReadToken(TextParse::SkipWhitespace(Buffer), Out);
		}
		Out = Buffer;
		return Buffer + Out.Len();
	}

	// The quoted arguments of NSLOCTEXT("Ns", "Key", "Source") and its kin, after the '('.
	const TCHAR* ReadQuotedArguments(const TCHAR* Buffer, int32 Count, TArray<FString>& OutArguments)
	{
		const TCHAR* Cursor = Buffer;
		for (int32 Index = 0; Index < Count; ++Index)
		{
			Cursor = TextParse::SkipWhitespace(Cursor);
			FString Argument;
			// TEXT("...") is accepted around each argument, as in C++ source.
			const bool bWrapped = TextParse::StartsWithWord(Cursor, TEXT("TEXT"));
			if (bWrapped)
			{
				Cursor = TextParse::SkipWhitespace(Cursor + 4);
				if (*Cursor != TEXT('('))
				{
					return nullptr;
				}
				Cursor = TextParse::SkipWhitespace(Cursor + 1);
			}
			Cursor = TextParse::ReadQuotedString(Cursor, Argument);
			if (!Cursor)
			{
				return nullptr;
			}
			if (bWrapped)
			{
				Cursor = TextParse::SkipWhitespace(Cursor);
				if (*Cursor != TEXT(')'))
				{
					return nullptr;
				}
				++Cursor;
			}
			OutArguments.Add(Argument);
			Cursor = TextParse::SkipWhitespace(Cursor);
			if (Index + 1 < Count)
			{
				if (*Cursor != TEXT(','))
				{
					return nullptr;
				}
				++Cursor;
			}
		}
		if (*Cursor != TEXT(')'))
		{
			return nullptr;
		}
		return Cursor + 1;
	}
}

// ---- Name ---------------------------------------------------------------------------------------

FFieldClass* FNameProperty::StaticClass()
{
	static FFieldClass Class(TEXT("FNameProperty"), FieldClassId::NameProperty, FProperty::StaticClass());
	return &Class;
}

FNameProperty::FNameProperty(FFieldVariant InOwner, const FName& InName, EObjectFlags InObjectFlags)
	: TProperty<FName, FProperty>(FNameProperty::StaticClass(), InOwner, InName, InObjectFlags)
{
	ElementSize = sizeof(FName);
	PropertyFlags |= CPF_ZeroConstructor | CPF_IsPlainOldData | CPF_NoDestructor | CPF_HasGetValueTypeHash;
}

FNameProperty::FNameProperty(FFieldVariant InOwner, const UECodeGen_Private::FPropertyParams& Params)
	: TProperty<FName, FProperty>(FNameProperty::StaticClass(), InOwner, Params)
{
	PropertyFlags |= CPF_ZeroConstructor | CPF_IsPlainOldData | CPF_NoDestructor | CPF_HasGetValueTypeHash;
}

bool FNameProperty::Identical(const void* A, const void* B, uint32 PortFlags) const
{
	const FName Other = B ? GetPropertyValue(B) : FName();
	return GetPropertyValue(A) == Other;
}

void FNameProperty::ExportText_Internal(FString& ValueStr, const void* PropertyValue, const void* DefaultValue, UObject* Parent,
	int32 PortFlags, UObject* ExportRootScope) const
{
	const FString Text = GetPropertyValue(PropertyValue).ToString();
	if (PortFlags & PPF_Delimited)
	{
		TextParse::AppendQuotedString(ValueStr, Text);
	}
	else
	{
		ValueStr += Text;
	}
}

const TCHAR* FNameProperty::ImportText_Internal(const TCHAR* Buffer, void* PropertyValue, UObject* OwnerObject, int32 PortFlags,
	FOutputDevice* ErrorText) const
{
	FString Text;
	const TCHAR* End = ReadStringValue(Buffer, PortFlags, Text);
	if (!End)
	{
		return nullptr;
	}
	if (Text.Len() >= NAME_SIZE)
	{
		UE_LOG(LogProperty, Warning, TEXT("%s: a name of %d characters is longer than names may be"), *GetName(), Text.Len());
		return nullptr;
	}
	SetPropertyValue(PropertyValue, FName(*Text));
	return End;
}

// ---- String -------------------------------------------------------------------------------------

FFieldClass* FStrProperty::StaticClass()
{
	static FFieldClass Class(TEXT("FStrProperty"), FieldClassId::StrProperty, FProperty::StaticClass());
	return &Class;
}

FStrProperty::FStrProperty(FFieldVariant InOwner, const FName& InName, EObjectFlags InObjectFlags)
	: TProperty<FString, FProperty>(FStrProperty::StaticClass(), InOwner, InName, InObjectFlags)
{
	ElementSize = sizeof(FString);
	PropertyFlags |= CPF_ZeroConstructor | CPF_HasGetValueTypeHash;
}

FStrProperty::FStrProperty(FFieldVariant InOwner, const UECodeGen_Private::FPropertyParams& Params)
	: TProperty<FString, FProperty>(FStrProperty::StaticClass(), InOwner, Params)
{
	PropertyFlags |= CPF_ZeroConstructor | CPF_HasGetValueTypeHash;
}

bool FStrProperty::Identical(const void* A, const void* B, uint32 PortFlags) const
{
	static const FString Empty;
	const FString& Other = B ? GetPropertyValue(B) : Empty;
	return GetPropertyValue(A).Equals(Other, ESearchCase::CaseSensitive);
}

void FStrProperty::ExportText_Internal(FString& ValueStr, const void* PropertyValue, const void* DefaultValue, UObject* Parent,
	int32 PortFlags, UObject* ExportRootScope) const
{
	if (PortFlags & PPF_Delimited)
	{
		TextParse::AppendQuotedString(ValueStr, GetPropertyValue(PropertyValue));
	}
	else
	{
		ValueStr += GetPropertyValue(PropertyValue);
	}
}

const TCHAR* FStrProperty::ImportText_Internal(const TCHAR* Buffer, void* PropertyValue, UObject* OwnerObject, int32 PortFlags,
	FOutputDevice* ErrorText) const
{
	FString Text;
	const TCHAR* End = ReadStringValue(Buffer, PortFlags, Text);
	if (!End)
	{
		return nullptr;
	}
	SetPropertyValue(PropertyValue, Text);
	return End;
}

// ---- Text ---------------------------------------------------------------------------------------

FFieldClass* FTextProperty::StaticClass()
{
	static FFieldClass Class(TEXT("FTextProperty"), FieldClassId::TextProperty, FProperty::StaticClass());
	return &Class;
}

FTextProperty::FTextProperty(FFieldVariant InOwner, const FName& InName, EObjectFlags InObjectFlags)
	: TProperty<FText, FProperty>(FTextProperty::StaticClass(), InOwner, InName, InObjectFlags)
{
	ElementSize = sizeof(FText);
}

FTextProperty::FTextProperty(FFieldVariant InOwner, const UECodeGen_Private::FPropertyParams& Params)
	: TProperty<FText, FProperty>(FTextProperty::StaticClass(), InOwner, Params)
{
}

bool FTextProperty::Identical(const void* A, const void* B, uint32 PortFlags) const
{
	const FText& First = GetPropertyValue(A);
	const FText Second = B ? GetPropertyValue(B) : FText();
	if (FTextInspector::GetNamespace(First) != FTextInspector::GetNamespace(Second) || FTextInspector::GetKey(First) != FTextInspector::GetKey(Second))
	{
		return false;
	}
	return First.ToString().Equals(Second.ToString(), ESearchCase::CaseSensitive);
}

void FTextProperty::ExportText_Internal(FString& ValueStr, const void* PropertyValue, const void* DefaultValue, UObject* Parent,
	int32 PortFlags, UObject* ExportRootScope) const
{
	const FText& Text = GetPropertyValue(PropertyValue);
	const TOptional<FString> Namespace = FTextInspector::GetNamespace(Text);
	const TOptional<FString> Key = FTextInspector::GetKey(Text);
	const FString* Source = FTextInspector::GetSourceString(Text);
	const FString& SourceString = Source ? *Source : Text.ToString();
	if (Key.IsSet() && !Key.GetValue().IsEmpty() && !Text.IsCultureInvariant())
	{
		ValueStr += TEXT("NSLOCTEXT(");
		TextParse::AppendQuotedString(ValueStr, Namespace.IsSet() ? Namespace.GetValue() : FString());
		ValueStr += TEXT(", ");
		TextParse::AppendQuotedString(ValueStr, Key.GetValue());
		ValueStr += TEXT(", ");
		TextParse::AppendQuotedString(ValueStr, SourceString);
		ValueStr += TEXT(")");
		return;
	}
	ValueStr += TEXT("INVTEXT(");
	TextParse::AppendQuotedString(ValueStr, Text.ToString());
	ValueStr += TEXT(")");
}

const TCHAR* FTextProperty::ImportText_Internal(const TCHAR* Buffer, void* PropertyValue, UObject* OwnerObject, int32 PortFlags,
	FOutputDevice* ErrorText) const
{
	const TCHAR* Cursor = TextParse::SkipWhitespace(Buffer);
	struct FMacro
	{
		const TCHAR* Name;
		int32 Arguments;
	};
	static const FMacro Macros[] = {{TEXT("NSLOCTEXT"), 3}, {TEXT("LOCTEXT"), 2}, {TEXT("INVTEXT"), 1}};
	for (const FMacro& Macro : Macros)
	{
		if (!TextParse::StartsWithWord(Cursor, Macro.Name))
		{
			continue;
		}
		int32 Length = 0;
		while (Macro.Name[Length])
		{
			++Length;
		}
		const TCHAR* Open = TextParse::SkipWhitespace(Cursor + Length);
		if (*Open != TEXT('('))
		{
			return nullptr;
		}
		TArray<FString> Arguments;
		const TCHAR* End = ReadQuotedArguments(Open + 1, Macro.Arguments, Arguments);
		if (!End)
		{
			UE_LOG(LogProperty, Warning, TEXT("%s: malformed %s text"), *GetName(), Macro.Name);
			return nullptr;
		}
		if (Macro.Arguments == 3)
		{
			SetPropertyValue(PropertyValue, FText::CreateLocalized(MoveTemp(Arguments[2]), MoveTemp(Arguments[0]), MoveTemp(Arguments[1])));
		}
		else if (Macro.Arguments == 2)
		{
			SetPropertyValue(PropertyValue, FText::CreateLocalized(MoveTemp(Arguments[1]), FString(), MoveTemp(Arguments[0])));
		}
		else
		{
			SetPropertyValue(PropertyValue, FText::AsCultureInvariant(Arguments[0]));
		}
		return End;
	}
	FString Text;
	const TCHAR* End = nullptr;
	if (*Cursor == TEXT('"'))
	{
		End = TextParse::ReadQuotedString(Cursor, Text);
	}
	else
	{
		End = ReadStringValue(Buffer, PortFlags, Text);
	}
	if (!End)
	{
		return nullptr;
	}
	SetPropertyValue(PropertyValue, FText::FromString(Text));
	return End;
}
