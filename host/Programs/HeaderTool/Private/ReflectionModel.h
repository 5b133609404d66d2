// What the parser reads from one header and the code writers turn into generated code.
#pragma once

#include <string>
#include <utility>
#include <vector>

// Ordered key/value metadata; a later Set of the same key replaces the value in place.
struct FMetaData
{
	std::vector<std::pair<std::string, std::string>> Pairs;

	void Set(const std::string& Key, const std::string& Value);
	bool Has(const std::string& Key) const;
	const std::string* Find(const std::string& Key) const;
};

enum class EAccess
{
	Public,
	Protected,
	Private
};

enum class EPropertyKind
{
	Bool,
	Int8,
	Byte,     // uint8, or TEnumAsByte<E> when EnumName is set
	Int16,
	UInt16,
	Int,
	UInt32,
	Int64,
	UInt64,
	Float,
	Double,
	Name,
	Str,
	Text,
	Enum,     // an enum stored with its own underlying type
	Struct,
	Array,
	Object,   // UObject* or TObjectPtr<T>
	Class,    // UClass* or TSubclassOf<T>
	SoftObject,
	SoftClass,
	WeakObject
};

struct FPropertyType
{
	EPropertyKind Kind = EPropertyKind::Int;
	std::string CppType;   // the C++ type as written, normalised ("TArray<FQVCapsule>")
	std::string EnumName;  // Enum and Byte: the enum's C++ name ("EQVGroup", "EFoo::Type")
	std::string StructName; // Struct: "FVector"
	std::string ClassName; // Object/Soft/Weak: the object class; Class/SoftClass: the meta class
	bool bObjectPtr = false; // TObjectPtr<T> rather than a raw pointer
	std::vector<FPropertyType> Inner; // Array: one element type
};

struct FPropertyDecl
{
	std::string Name;
	FPropertyType Type;
	std::vector<std::string> Flags; // CPF_* names
	FMetaData Meta;
	std::string Guard;   // preprocessor condition around the declaration, "" when none
	EAccess Access = EAccess::Public;
	int Line = 0;
};

struct FFunctionParam
{
	std::string Name;
	FPropertyType Type;
	bool bConst = false;
	bool bReference = false;
	bool bReturn = false;
	std::string DefaultValue; // C++ text of the default argument, "" when none
};

struct FFunctionDecl
{
	std::string Name;
	std::vector<FFunctionParam> Params; // the return value last, when there is one
	std::vector<std::string> Flags;      // FUNC_* names
	FMetaData Meta;
	std::string Guard;
	EAccess Access = EAccess::Public;
	bool bStatic = false;
	bool bConst = false;
	int Line = 0;

	const FFunctionParam* ReturnValue() const
	{
		return !Params.empty() && Params.back().bReturn ? &Params.back() : nullptr;
	}
};

// A UCLASS or a USTRUCT.
struct FStructDecl
{
	bool bIsClass = false;
	std::string CppName;      // "UQuivaraWindSettings", "FQVCapsule"
	std::string Name;         // without the prefix: "QuivaraWindSettings", "QVCapsule"
	std::string SuperCppName; // "" when there is no reflected base
	std::string ApiMacro;     // "QUIVARAPHYSICS_API" or ""
	FMetaData Meta;
	std::vector<std::string> Flags; // CLASS_* or STRUCT_* names
	std::string ConfigName;   // classes: from config=..., "" to inherit
	std::vector<FPropertyDecl> Properties;
	std::vector<FFunctionDecl> Functions;
	int Line = 0;
	int GeneratedBodyLine = 0;
	bool bLegacyBody = false;       // GENERATED_UCLASS_BODY
	EAccess AccessAtBody = EAccess::Public;
	bool bHasObjectInitializerConstructor = false;
	bool bHasDefaultConstructor = false;
	bool bHasVTableHelperConstructor = false;
	bool bHasDestructor = false;
};

enum class EEnumForm
{
	Regular,    // enum E { A };          names "A"
	Namespaced, // namespace E { enum Type { A }; }  names "E::A"
	EnumClass   // enum class E : uint8 { A };       names "E::A"
};

struct FEnumeratorDecl
{
	std::string Name; // as written: "Hair"
	FMetaData Meta;   // keys without the "Name." prefix: DisplayName, ToolTip, Hidden
};

struct FEnumDecl
{
	std::string CppName;  // "EQVGroup"
	std::string CppType;  // "EQVGroup", or "EFoo::Type" for a namespaced enum
	EEnumForm Form = EEnumForm::EnumClass;
	std::string UnderlyingType; // "" when not written
	std::vector<FEnumeratorDecl> Enumerators;
	FMetaData Meta;
	bool bFlags = false;
	int Line = 0;
};

struct FHeaderModel
{
	std::string SourcePath;          // as given on the command line
	std::string RelativePath;        // to the source root, with '/'
	std::string ModuleRelativePath;  // "Public/QuivaraWindSettings.h"
	std::string IncludePath;         // "QuivaraWindSettings.h"
	std::string Stem;                // "QuivaraWindSettings"
	std::string FileId;              // "FID_Source_QuivaraPhysics_Public_QuivaraWindSettings_h"
	std::vector<FEnumDecl> Enums;
	std::vector<FStructDecl> Structs; // classes and structs in declaration order
};

// A failure in a header, reported as "<file>(<line>): error: <message>".
struct FHeaderError
{
	int Line = 0;
	std::string Message;
};
