// Writes the generated code for a module's reflected headers.
#pragma once

#include "ReflectionModel.h"

#include <string>

struct FModuleInfo
{
	std::string Name;        // "QuivaraPhysics"
	std::string PackageName; // "/Script/QuivaraPhysics"
	std::string ApiMacro;    // "QUIVARAPHYSICS_API"
};

// <Stem>.generated.h: the line-keyed body macros and the type getters' declarations.
std::string WriteGeneratedHeader(const FModuleInfo& Module, const FHeaderModel& Header);

// <Stem>.gen.cpp: the type objects' construction data and their static registration.
std::string WriteGeneratedSource(const FModuleInfo& Module, const FHeaderModel& Header);

// <Module>.init.gen.cpp: the module's script package.
std::string WriteModuleInit(const FModuleInfo& Module);

// Shared helpers of the two writers.
namespace CodeWriter
{
	std::string CppString(const std::string& Utf8);     // a C++ string literal, quotes included
	std::string PackageSymbol(const std::string& PackageName); // "Z_Construct_UPackage__Script_QuivaraPhysics"
	std::string BodyMacroPrefix(const FHeaderModel& Header, int Line); // "<FileId>_<Line>"
	std::string EnumConstructName(const FModuleInfo& Module, const FEnumDecl& Enum);
	std::string EnumConstructName(const FModuleInfo& Module, const std::string& EnumCppName);
}
