#include "CodeWriter.h"

#include <cctype>
#include <map>
#include <sstream>

namespace CodeWriter
{
	std::string CppString(const std::string& Utf8)
	{
		std::string Out = "\"";
		for (unsigned char C : Utf8)
		{
			switch (C)
			{
			case '"': Out += "\\\""; break;
			case '\\': Out += "\\\\"; break;
			case '\n': Out += "\\n"; break;
			case '\r': Out += "\\r"; break;
			case '\t': Out += "\\t"; break;
			case '?': Out += "\\?"; break; // never a trigraph
			default:
				if (C < 0x20 || C == 0x7F)
				{
					// Three octal digits, so a following digit cannot extend the escape.
					char Buffer[8];
					std::snprintf(Buffer, sizeof(Buffer), "\\%03o", C);
					Out += Buffer;
				}
				else
				{
					Out += static_cast<char>(C);
				}
			}
		}
		Out += '"';
		return Out;
	}

	std::string PackageSymbol(const std::string& PackageName)
	{
		std::string Symbol = "Z_Construct_UPackage_";
		for (char C : PackageName)
		{
			Symbol += std::isalnum(static_cast<unsigned char>(C)) ? C : '_';
		}
		return Symbol;
	}

	std::string BodyMacroPrefix(const FHeaderModel& Header, int Line)
	{
		return Header.FileId + "_" + std::to_string(Line);
	}

	std::string EnumConstructName(const FModuleInfo& Module, const std::string& EnumCppName)
	{
		return "Z_Construct_UEnum_" + Module.Name + "_" + EnumCppName;
	}

	std::string EnumConstructName(const FModuleInfo& Module, const FEnumDecl& Enum)
	{
		return EnumConstructName(Module, Enum.CppName);
	}
}

namespace
{
	using namespace CodeWriter;

	const char* AccessKeyword(EAccess Access)
	{
		return Access == EAccess::Public ? "public" : (Access == EAccess::Protected ? "protected" : "private");
	}

	std::string Upper(const std::string& Text)
	{
		std::string Out;
		for (char C : Text)
		{
			Out += static_cast<char>(std::toupper(static_cast<unsigned char>(C)));
		}
		return Out;
	}

	// Lines of a multi-line #define, each ending in a continuation.
	void WriteMacro(std::ostringstream& Out, const std::string& Name, const std::vector<std::string>& Lines)
	{
		Out << "#define " << Name;
		for (const std::string& Line : Lines)
		{
			Out << " \\\n\t" << Line;
		}
		Out << "\n\n";
	}

	void WriteStructBody(std::ostringstream& Out, const FModuleInfo& Module, const FHeaderModel& Header, const FStructDecl& Struct)
	{
		const std::string Prefix = BodyMacroPrefix(Header, Struct.GeneratedBodyLine);
		std::vector<std::string> Lines;
		Lines.push_back("public:");
		Lines.push_back("friend struct Z_Construct_UScriptStruct_" + Struct.CppName + "_Statics;");
		Lines.push_back((Struct.ApiMacro.empty() ? std::string() : Struct.ApiMacro + " ") + "static class UScriptStruct* StaticStruct();");
		if (!Struct.SuperCppName.empty())
		{
			Lines.push_back("typedef " + Struct.SuperCppName + " Super;");
		}
		Lines.push_back(std::string(AccessKeyword(Struct.AccessAtBody)) + ":");
		WriteMacro(Out, Prefix + "_GENERATED_BODY", Lines);
		Out << "template<> " << Module.ApiMacro << " UScriptStruct* StaticStruct<struct " << Struct.CppName << ">();\n";
		Out << Module.ApiMacro << " UScriptStruct* Z_Construct_UScriptStruct_" << Struct.CppName << "();\n\n";
	}

	void WriteClassBody(std::ostringstream& Out, const FModuleInfo& Module, const FHeaderModel& Header, const FStructDecl& Class)
	{
		const std::string Prefix = BodyMacroPrefix(Header, Class.GeneratedBodyLine);
		const std::string Api = Class.ApiMacro.empty() ? "NO_API" : Class.ApiMacro;

		// Native function thunks, grouped by the preprocessor condition around each function.
		std::map<std::string, std::vector<std::string>> ThunksByGuard;
		for (const FFunctionDecl& Function : Class.Functions)
		{
			ThunksByGuard[Function.Guard].push_back("DECLARE_FUNCTION(exec" + Function.Name + ");");
		}
		std::vector<std::string> RpcMacros;
		for (const auto& [Guard, Thunks] : ThunksByGuard)
		{
			if (Guard.empty())
			{
				const std::string Name = Prefix + "_RPC_WRAPPERS_NO_PURE_DECLS";
				WriteMacro(Out, Name, Thunks);
				RpcMacros.push_back(Name);
			}
			else
			{
				const std::string Name = Prefix + "_RPC_WRAPPERS_GUARDED_" + std::to_string(RpcMacros.size());
				Out << "#if " << Guard << "\n";
				WriteMacro(Out, Name, Thunks);
				Out << "#else\n#define " << Name << "\n#endif\n\n";
				RpcMacros.push_back(Name);
			}
		}

		std::vector<std::string> InClass;
		InClass.push_back("private:");
		InClass.push_back("static void StaticRegisterNatives" + Class.CppName + "();");
		InClass.push_back("friend struct Z_Construct_UClass_" + Class.CppName + "_Statics;");
		InClass.push_back("public:");
		std::string Flags = "0";
		for (const std::string& Flag : Class.Flags)
		{
			Flags += " | " + Flag;
		}
		InClass.push_back("DECLARE_CLASS(" + Class.CppName + ", " + Class.SuperCppName + ", COMPILED_IN_FLAGS(" + Flags
			+ "), CASTCLASS_None, TEXT(" + CppString(Module.PackageName) + "), " + Api + ")");
		if (!Class.ConfigName.empty())
		{
			InClass.push_back("static const TCHAR* StaticConfigName() { return TEXT(" + CppString(Class.ConfigName) + "); }");
		}
		WriteMacro(Out, Prefix + "_INCLASS_NO_PURE_DECLS", InClass);

		std::vector<std::string> Constructors;
		if (Class.bLegacyBody)
		{
			Constructors.push_back(Api + " " + Class.CppName + "(const FObjectInitializer& ObjectInitializer);");
		}
		else if (!Class.bHasObjectInitializerConstructor && !Class.bHasDefaultConstructor)
		{
			// No constructor written: the standard one, which NewObject reaches through the
			// FObjectInitializer of the object being constructed.
			Constructors.push_back(Class.CppName + "(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get()) : Super(ObjectInitializer) {}");
		}
		Constructors.push_back("private:");
		Constructors.push_back(Class.CppName + "(" + Class.CppName + "&&) = delete;");
		Constructors.push_back(Class.CppName + "(const " + Class.CppName + "&) = delete;");
		Constructors.push_back("public:");
		if (!Class.bHasVTableHelperConstructor)
		{
			Constructors.push_back("DECLARE_VTABLE_PTR_HELPER_CTOR(" + Api + ", " + Class.CppName + ");");
		}
		if (Class.bHasObjectInitializerConstructor || Class.bLegacyBody || !Class.bHasDefaultConstructor)
		{
			Constructors.push_back("DEFINE_DEFAULT_OBJECT_INITIALIZER_CONSTRUCTOR_CALL(" + Class.CppName + ")");
		}
		else
		{
			Constructors.push_back("DEFINE_DEFAULT_CONSTRUCTOR_CALL(" + Class.CppName + ")");
		}
		if (!Class.bHasDestructor)
		{
			Constructors.push_back(Api + " virtual ~" + Class.CppName + "();");
		}
		WriteMacro(Out, Prefix + "_ENHANCED_CONSTRUCTORS", Constructors);

		std::vector<std::string> Body;
		Body.push_back("PRAGMA_DISABLE_DEPRECATION_WARNINGS");
		Body.push_back("public:");
		for (const std::string& Rpc : RpcMacros)
		{
			Body.push_back(Rpc);
		}
		Body.push_back(Prefix + "_INCLASS_NO_PURE_DECLS");
		Body.push_back(Prefix + "_ENHANCED_CONSTRUCTORS");
		Body.push_back(Class.bLegacyBody ? "public:" : std::string(AccessKeyword(Class.AccessAtBody)) + ":");
		Body.push_back("PRAGMA_ENABLE_DEPRECATION_WARNINGS");
		WriteMacro(Out, Prefix + (Class.bLegacyBody ? "_GENERATED_BODY_LEGACY" : "_GENERATED_BODY"), Body);

		Out << "template<> " << Module.ApiMacro << " UClass* StaticClass<class " << Class.CppName << ">();\n";
		Out << Module.ApiMacro << " UClass* Z_Construct_UClass_" << Class.CppName << "();\n";
		Out << Module.ApiMacro << " UClass* Z_Construct_UClass_" << Class.CppName << "_NoRegister();\n\n";
	}

	void WriteEnumDeclarations(std::ostringstream& Out, const FModuleInfo& Module, const FEnumDecl& Enum)
	{
		Out << "#define FOREACH_ENUM_" << Upper(Enum.CppName) << "(op)";
		for (const FEnumeratorDecl& Enumerator : Enum.Enumerators)
		{
			const std::string Qualified = Enum.Form == EEnumForm::Regular ? Enumerator.Name : Enum.CppName + "::" + Enumerator.Name;
			Out << " \\\n\top(" << Qualified << ")";
		}
		Out << "\n\n";
		// Only an enum with a fixed underlying type can be named before its declaration; the
		// getters of the others are declared by their definitions in the .gen.cpp.
		if (!Enum.UnderlyingType.empty())
		{
			switch (Enum.Form)
			{
			case EEnumForm::EnumClass:
				Out << "enum class " << Enum.CppName << " : " << Enum.UnderlyingType << ";\n";
				break;
			case EEnumForm::Regular:
				Out << "enum " << Enum.CppName << " : " << Enum.UnderlyingType << ";\n";
				break;
			case EEnumForm::Namespaced:
				Out << "namespace " << Enum.CppName << " { enum Type : " << Enum.UnderlyingType << "; }\n";
				break;
			}
			Out << "template<> " << Module.ApiMacro << " UEnum* StaticEnum<" << Enum.CppType << ">();\n";
		}
		Out << Module.ApiMacro << " UEnum* " << EnumConstructName(Module, Enum) << "();\n\n";
	}
}

std::string WriteGeneratedHeader(const FModuleInfo& Module, const FHeaderModel& Header)
{
	std::ostringstream Out;
	Out << "// Reflection declarations for " << Header.RelativePath << ", written by HeaderTool. Do not edit.\n\n";
	Out << "#include \"UObject/ObjectMacros.h\"\n";
	Out << "#include \"UObject/ScriptMacros.h\"\n\n";
	const std::string Guard = Upper(Module.Name) + "_" + Header.Stem + "_generated_h";
	Out << "#ifdef " << Guard << "\n";
	Out << "#error \"" << Header.Stem << ".generated.h already included, missing '#pragma once' in " << Header.Stem << ".h\"\n";
	Out << "#endif\n";
	Out << "#define " << Guard << "\n\n";
	Out << "#undef CURRENT_FILE_ID\n";
	Out << "#define CURRENT_FILE_ID " << Header.FileId << "\n\n";
	for (const FStructDecl& Struct : Header.Structs)
	{
		Out << "// " << Struct.CppName << "\n";
		if (Struct.bIsClass)
		{
			WriteClassBody(Out, Module, Header, Struct);
		}
		else
		{
			WriteStructBody(Out, Module, Header, Struct);
		}
	}
	for (const FEnumDecl& Enum : Header.Enums)
	{
		Out << "// " << Enum.CppName << "\n";
		WriteEnumDeclarations(Out, Module, Enum);
	}
	return Out.str();
}
