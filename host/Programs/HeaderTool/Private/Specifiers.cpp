#include "Specifiers.h"

#include <algorithm>
#include <cctype>

bool EqualsIgnoreCase(const std::string& A, const std::string& B)
{
	return A.size() == B.size() && std::equal(A.begin(), A.end(), B.begin(), [](char X, char Y)
	{
		return std::tolower(static_cast<unsigned char>(X)) == std::tolower(static_cast<unsigned char>(Y));
	});
}

namespace
{
	[[noreturn]] void Fail(const FSpecifier& Specifier, const std::string& Message)
	{
		throw FHeaderError{Specifier.Line, Message};
	}

	void AddFlags(std::vector<std::string>& Flags, std::initializer_list<const char*> Names)
	{
		for (const char* Name : Names)
		{
			if (std::find(Flags.begin(), Flags.end(), Name) == Flags.end())
			{
				Flags.emplace_back(Name);
			}
		}
	}

	const std::string& SingleValue(const FSpecifier& Specifier)
	{
		if (!Specifier.bHasValue || Specifier.bIsList)
		{
			Fail(Specifier, "specifier '" + Specifier.Key + "' needs a value");
		}
		return Specifier.Value;
	}

	// A value written as a list or a single word, joined by spaces ("ClassGroup=(A, B)").
	std::string ListValue(const FSpecifier& Specifier)
	{
		if (!Specifier.bHasValue)
		{
			Fail(Specifier, "specifier '" + Specifier.Key + "' needs a value");
		}
		if (!Specifier.bIsList)
		{
			return Specifier.Value;
		}
		std::string Joined;
		for (const FSpecifier& Item : Specifier.List)
		{
			if (!Joined.empty())
			{
				Joined += ' ';
			}
			Joined += Item.bHasValue ? Item.Key + "=" + Item.Value : Item.Key;
		}
		return Joined;
	}

	// meta=(Key=Value, Key="Value", Flag): a flag without a value is stored as "".
	void ApplyMeta(const FSpecifier& Specifier, FMetaData& Meta)
	{
		if (!Specifier.bIsList)
		{
			Fail(Specifier, "meta needs a parenthesised list: meta=(Key=Value, ...)");
		}
		for (const FSpecifier& Item : Specifier.List)
		{
			if (Item.bIsList)
			{
				Meta.Set(Item.Key, ListValue(Item));
			}
			else
			{
				Meta.Set(Item.Key, Item.bHasValue ? Item.Value : std::string());
			}
		}
	}

	bool Is(const FSpecifier& Specifier, const char* Name)
	{
		return EqualsIgnoreCase(Specifier.Key, Name);
	}
}

void ApplyClassSpecifiers(const std::vector<FSpecifier>& Specifiers, FStructDecl& Class)
{
	for (const FSpecifier& S : Specifiers)
	{
		if (Is(S, "meta")) { ApplyMeta(S, Class.Meta); }
		else if (Is(S, "config")) { Class.ConfigName = SingleValue(S); AddFlags(Class.Flags, {"CLASS_Config"}); }
		else if (Is(S, "defaultconfig")) { AddFlags(Class.Flags, {"CLASS_DefaultConfig"}); }
		else if (Is(S, "globaluserconfig")) { AddFlags(Class.Flags, {"CLASS_GlobalUserConfig"}); }
		else if (Is(S, "projectuserconfig")) { AddFlags(Class.Flags, {"CLASS_ProjectUserConfig"}); }
		else if (Is(S, "perobjectconfig")) { AddFlags(Class.Flags, {"CLASS_PerObjectConfig"}); }
		else if (Is(S, "configdonotcheckdefaults")) { AddFlags(Class.Flags, {"CLASS_ConfigDoNotCheckDefaults"}); }
		else if (Is(S, "Abstract")) { AddFlags(Class.Flags, {"CLASS_Abstract"}); }
		else if (Is(S, "Transient")) { AddFlags(Class.Flags, {"CLASS_Transient"}); }
		else if (Is(S, "NonTransient")) { /* clears an inherited Transient; nothing to add */ }
		else if (Is(S, "MinimalAPI")) { AddFlags(Class.Flags, {"CLASS_MinimalAPI"}); }
		else if (Is(S, "Const")) { AddFlags(Class.Flags, {"CLASS_Const"}); }
		else if (Is(S, "Deprecated")) { AddFlags(Class.Flags, {"CLASS_Deprecated"}); }
		else if (Is(S, "EditInlineNew")) { AddFlags(Class.Flags, {"CLASS_EditInlineNew"}); }
		else if (Is(S, "NotEditInlineNew")) { }
		else if (Is(S, "NotPlaceable")) { AddFlags(Class.Flags, {"CLASS_NotPlaceable"}); }
		else if (Is(S, "Placeable")) { }
		else if (Is(S, "DefaultToInstanced")) { AddFlags(Class.Flags, {"CLASS_DefaultToInstanced"}); }
		else if (Is(S, "HideDropdown")) { AddFlags(Class.Flags, {"CLASS_HideDropDown"}); }
		else if (Is(S, "CollapseCategories")) { AddFlags(Class.Flags, {"CLASS_CollapseCategories"}); }
		else if (Is(S, "DontCollapseCategories")) { }
		else if (Is(S, "Optional")) { AddFlags(Class.Flags, {"CLASS_Optional"}); }
		else if (Is(S, "Blueprintable")) { Class.Meta.Set("IsBlueprintBase", "true"); Class.Meta.Set("BlueprintType", "true"); }
		else if (Is(S, "NotBlueprintable")) { Class.Meta.Set("IsBlueprintBase", "false"); }
		else if (Is(S, "BlueprintType")) { Class.Meta.Set("BlueprintType", "true"); }
		else if (Is(S, "NotBlueprintType")) { Class.Meta.Set("BlueprintType", "false"); }
		else if (Is(S, "ClassGroup")) { Class.Meta.Set("ClassGroupNames", ListValue(S)); }
		else if (Is(S, "HideCategories")) { Class.Meta.Set("HideCategories", ListValue(S)); }
		else if (Is(S, "ShowCategories")) { }
		else if (Is(S, "AutoExpandCategories")) { Class.Meta.Set("AutoExpandCategories", ListValue(S)); }
		else if (Is(S, "AutoCollapseCategories")) { Class.Meta.Set("AutoCollapseCategories", ListValue(S)); }
		else if (Is(S, "HideFunctions")) { Class.Meta.Set("HideFunctions", ListValue(S)); }
		else if (Is(S, "Within")) { Class.Meta.Set("Within", SingleValue(S)); }
		else if (Is(S, "DisplayName")) { Class.Meta.Set("DisplayName", SingleValue(S)); }
		else if (Is(S, "ShowFunctions") || Is(S, "Experimental") || Is(S, "EarlyAccessPreview")) { }
		else { Fail(S, "unknown class specifier '" + S.Key + "'"); }
	}
}

void ApplyStructSpecifiers(const std::vector<FSpecifier>& Specifiers, FStructDecl& Struct)
{
	for (const FSpecifier& S : Specifiers)
	{
		if (Is(S, "meta")) { ApplyMeta(S, Struct.Meta); }
		else if (Is(S, "BlueprintType")) { Struct.Meta.Set("BlueprintType", "true"); }
		else if (Is(S, "BlueprintInternalUseOnly"))
		{
			// Usable as a pin type by the engine's own graphs only; still a Blueprint type.
			Struct.Meta.Set("BlueprintInternalUseOnly", "true");
			Struct.Meta.Set("BlueprintType", "true");
		}
		else if (Is(S, "Atomic")) { AddFlags(Struct.Flags, {"STRUCT_Atomic"}); }
		else if (Is(S, "Immutable")) { AddFlags(Struct.Flags, {"STRUCT_Atomic", "STRUCT_Immutable"}); }
		else if (Is(S, "NoExport")) { AddFlags(Struct.Flags, {"STRUCT_NoExport"}); }
		else { Fail(S, "unknown struct specifier '" + S.Key + "'"); }
	}
}

void ApplyEnumSpecifiers(const std::vector<FSpecifier>& Specifiers, FEnumDecl& Enum)
{
	for (const FSpecifier& S : Specifiers)
	{
		if (Is(S, "meta")) { ApplyMeta(S, Enum.Meta); }
		else if (Is(S, "BlueprintType")) { Enum.Meta.Set("BlueprintType", "true"); }
		else if (Is(S, "Flags")) { Enum.bFlags = true; }
		else { Fail(S, "unknown enum specifier '" + S.Key + "'"); }
	}
}

void ApplyEnumeratorSpecifiers(const std::vector<FSpecifier>& Specifiers, FEnumeratorDecl& Enumerator)
{
	// UMETA takes metadata directly: UMETA(DisplayName="...", ToolTip="...", Hidden).
	for (const FSpecifier& S : Specifiers)
	{
		Enumerator.Meta.Set(S.Key, S.bIsList ? ListValue(S) : (S.bHasValue ? S.Value : std::string()));
	}
}

void ApplyPropertySpecifiers(const std::vector<FSpecifier>& Specifiers, FPropertyDecl& Property)
{
	auto& F = Property.Flags;
	for (const FSpecifier& S : Specifiers)
	{
		if (Is(S, "meta")) { ApplyMeta(S, Property.Meta); }
		else if (Is(S, "Category")) { Property.Meta.Set("Category", SingleValue(S)); }
		else if (Is(S, "EditAnywhere")) { AddFlags(F, {"CPF_Edit"}); }
		else if (Is(S, "EditInstanceOnly")) { AddFlags(F, {"CPF_Edit", "CPF_DisableEditOnTemplate"}); }
		else if (Is(S, "EditDefaultsOnly")) { AddFlags(F, {"CPF_Edit", "CPF_DisableEditOnInstance"}); }
		else if (Is(S, "VisibleAnywhere")) { AddFlags(F, {"CPF_Edit", "CPF_EditConst"}); }
		else if (Is(S, "VisibleInstanceOnly")) { AddFlags(F, {"CPF_Edit", "CPF_EditConst", "CPF_DisableEditOnTemplate"}); }
		else if (Is(S, "VisibleDefaultsOnly")) { AddFlags(F, {"CPF_Edit", "CPF_EditConst", "CPF_DisableEditOnInstance"}); }
		else if (Is(S, "BlueprintReadWrite")) { AddFlags(F, {"CPF_BlueprintVisible"}); }
		else if (Is(S, "BlueprintReadOnly")) { AddFlags(F, {"CPF_BlueprintVisible", "CPF_BlueprintReadOnly"}); }
		else if (Is(S, "Config")) { AddFlags(F, {"CPF_Config"}); }
		else if (Is(S, "GlobalConfig")) { AddFlags(F, {"CPF_GlobalConfig", "CPF_Config"}); }
		else if (Is(S, "Transient")) { AddFlags(F, {"CPF_Transient"}); }
		else if (Is(S, "DuplicateTransient")) { AddFlags(F, {"CPF_DuplicateTransient"}); }
		else if (Is(S, "NonPIEDuplicateTransient")) { AddFlags(F, {"CPF_NonPIEDuplicateTransient"}); }
		else if (Is(S, "TextExportTransient")) { AddFlags(F, {"CPF_TextExportTransient"}); }
		else if (Is(S, "SkipSerialization")) { AddFlags(F, {"CPF_SkipSerialization"}); }
		else if (Is(S, "AdvancedDisplay")) { AddFlags(F, {"CPF_AdvancedDisplay"}); }
		else if (Is(S, "SimpleDisplay")) { AddFlags(F, {"CPF_SimpleDisplay"}); }
		else if (Is(S, "EditFixedSize")) { AddFlags(F, {"CPF_EditFixedSize"}); }
		else if (Is(S, "NoClear")) { AddFlags(F, {"CPF_NoClear"}); }
		else if (Is(S, "Export")) { AddFlags(F, {"CPF_ExportObject"}); }
		else if (Is(S, "Instanced"))
		{
			AddFlags(F, {"CPF_PersistentInstance", "CPF_ExportObject", "CPF_InstancedReference"});
			Property.Meta.Set("EditInline", "true");
		}
		else if (Is(S, "SaveGame")) { AddFlags(F, {"CPF_SaveGame"}); }
		else if (Is(S, "Interp")) { AddFlags(F, {"CPF_Edit", "CPF_BlueprintVisible", "CPF_Interp"}); }
		else if (Is(S, "NonTransactional")) { AddFlags(F, {"CPF_NonTransactional"}); }
		else if (Is(S, "AssetRegistrySearchable")) { AddFlags(F, {"CPF_AssetRegistrySearchable"}); }
		else if (Is(S, "Replicated")) { AddFlags(F, {"CPF_Net"}); }
		else if (Is(S, "NotReplicated")) { AddFlags(F, {"CPF_RepSkip"}); }
		else if (Is(S, "BlueprintGetter")) { Property.Meta.Set("BlueprintGetter", SingleValue(S)); AddFlags(F, {"CPF_BlueprintVisible"}); }
		else if (Is(S, "BlueprintSetter")) { Property.Meta.Set("BlueprintSetter", SingleValue(S)); AddFlags(F, {"CPF_BlueprintVisible"}); }
		else if (Is(S, "Setter") || Is(S, "Getter")) { }
		else { Fail(S, "unknown property specifier '" + S.Key + "'"); }
	}
}

void ApplyFunctionSpecifiers(const std::vector<FSpecifier>& Specifiers, FFunctionDecl& Function)
{
	auto& F = Function.Flags;
	for (const FSpecifier& S : Specifiers)
	{
		if (Is(S, "meta")) { ApplyMeta(S, Function.Meta); }
		else if (Is(S, "Category")) { Function.Meta.Set("Category", SingleValue(S)); }
		else if (Is(S, "CallInEditor")) { Function.Meta.Set("CallInEditor", "true"); }
		else if (Is(S, "BlueprintCallable")) { AddFlags(F, {"FUNC_BlueprintCallable"}); }
		else if (Is(S, "BlueprintPure"))
		{
			if (S.bHasValue && EqualsIgnoreCase(S.Value, "false"))
			{
				AddFlags(F, {"FUNC_BlueprintCallable"});
			}
			else
			{
				AddFlags(F, {"FUNC_BlueprintCallable", "FUNC_BlueprintPure"});
			}
		}
		else if (Is(S, "Exec")) { AddFlags(F, {"FUNC_Exec"}); }
		else if (Is(S, "BlueprintAuthorityOnly")) { AddFlags(F, {"FUNC_BlueprintAuthorityOnly"}); }
		else if (Is(S, "BlueprintCosmetic")) { AddFlags(F, {"FUNC_BlueprintCosmetic"}); }
		else if (Is(S, "BlueprintImplementableEvent") || Is(S, "BlueprintNativeEvent") || Is(S, "Server")
			|| Is(S, "Client") || Is(S, "NetMulticast") || Is(S, "Reliable") || Is(S, "Unreliable"))
		{
			Fail(S, "function specifier '" + S.Key + "' (events and remote calls) is not supported by this generator");
		}
		else { Fail(S, "unknown function specifier '" + S.Key + "'"); }
	}
}
