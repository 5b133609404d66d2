// C++ types of reflected declarations: parsed from tokens, then mapped to property kinds.
#pragma once

#include "HeaderLexer.h"
#include "ReflectionModel.h"

#include <set>
#include <string>
#include <vector>

struct FTypeRef
{
	std::string Name;             // qualified name as written: "TArray", "UE::Math::TVector", "EFoo::Type"
	std::vector<FTypeRef> Args;   // template arguments
	int PointerDepth = 0;
	bool bConst = false;          // a leading or trailing const of the outer type
	bool bReference = false;
	bool bRValueReference = false;

	// The type as C++ text without the outer const and reference: "TArray<FQVCapsule>", "UObject*".
	std::string ToCpp() const;
};

// Types the parser has seen declared (in any header of the module), so names without the usual
// E/F prefix are still recognised.
struct FKnownTypes
{
	std::set<std::string> Enums;   // C++ types: "EQVGroup", "EFoo::Type"
	std::set<std::string> Structs; // "FQVCapsule"
};

// Parses Tokens[Begin, End) as one type; throws FHeaderError when they are not one.
FTypeRef ParseTypeRef(const std::vector<FToken>& Tokens, size_t Begin, size_t End);

// What a UPROPERTY (or a UFUNCTION parameter) of this type is; throws FHeaderError for a type
// the reflection system cannot hold.
FPropertyType ClassifyPropertyType(const FTypeRef& Type, const FKnownTypes& Known, int Line);
