#include "CodeWriter.h"

#include <algorithm>
#include <set>
#include <sstream>

namespace
{
	using namespace CodeWriter;

	// Metadata sorted by key, as the engine's generated code lists it.
	std::vector<std::pair<std::string, std::string>> Sorted(const FMetaData& Meta)
	{
		std::vector<std::pair<std::string, std::string>> Pairs = Meta.Pairs;
		std::stable_sort(Pairs.begin(), Pairs.end(), [](const auto& A, const auto& B)
		{
			return A.first < B.first;
		});
		return Pairs;
	}

	// Writes "static constexpr FMetaDataPairParam <Name>[] = {...};" and returns the two
	// initialiser fields that point at it (or the empty list).
	std::string WriteMetaArray(std::ostringstream& Out, const std::string& Indent, const std::string& Name, const FMetaData& Meta)
	{
		if (Meta.Pairs.empty())
		{
			return ".MetaDataArray = nullptr, .NumMetaData = 0";
		}
		Out << Indent << "static constexpr UECodeGen_Private::FMetaDataPairParam " << Name << "[] = {\n";
		for (const auto& [Key, Value] : Sorted(Meta))
		{
			Out << Indent << "\t{ " << CppString(Key) << ", " << CppString(Value) << " },\n";
		}
		Out << Indent << "};\n";
		return ".MetaDataArray = " + Name + ", .NumMetaData = UE_ARRAY_COUNT(" + Name + ")";
	}

	const char* GenFlagName(EPropertyKind Kind)
	{
		switch (Kind)
		{
		case EPropertyKind::Bool: return "Bool";
		case EPropertyKind::Int8: return "Int8";
		case EPropertyKind::Byte: return "Byte";
		case EPropertyKind::Int16: return "Int16";
		case EPropertyKind::UInt16: return "UInt16";
		case EPropertyKind::Int: return "Int";
		case EPropertyKind::UInt32: return "UInt32";
		case EPropertyKind::Int64: return "Int64";
		case EPropertyKind::UInt64: return "UInt64";
		case EPropertyKind::Float: return "Float";
		case EPropertyKind::Double: return "Double";
		case EPropertyKind::Name: return "Name";
		case EPropertyKind::Str: return "Str";
		case EPropertyKind::Text: return "Text";
		case EPropertyKind::Enum: return "Enum";
		case EPropertyKind::Struct: return "Struct";
		case EPropertyKind::Array: return "Array";
		case EPropertyKind::Object: return "Object";
		case EPropertyKind::Class: return "Class";
		case EPropertyKind::SoftObject: return "SoftObject";
		case EPropertyKind::SoftClass: return "SoftClass";
		case EPropertyKind::WeakObject: return "WeakObject";
		}
		return "Int";
	}

	std::string FlagsExpression(const std::vector<std::string>& Flags)
	{
		if (Flags.empty())
		{
			return "CPF_None";
		}
		std::string Expression;
		for (const std::string& Flag : Flags)
		{
			Expression += Expression.empty() ? Flag : " | " + Flag;
		}
		return Expression;
	}

	const char* AccessFlag(EAccess Access)
	{
		return Access == EAccess::Public ? "CPF_NativeAccessSpecifierPublic"
			: (Access == EAccess::Protected ? "CPF_NativeAccessSpecifierProtected" : "CPF_NativeAccessSpecifierPrivate");
	}

	// The type-specific fields of a property's construction data.
	std::string TypeFields(const FPropertyType& Type)
	{
		std::string Fields;
		switch (Type.Kind)
		{
		case EPropertyKind::Byte:
			if (!Type.EnumName.empty())
			{
				Fields += ", .EnumFunc = &StaticEnum<" + Type.EnumName + ">";
			}
			break;
		case EPropertyKind::Enum:
			Fields += ", .bSignedUnderlying = std::is_signed_v<std::underlying_type_t<" + Type.EnumName + ">>";
			Fields += ", .EnumFunc = &StaticEnum<" + Type.EnumName + ">";
			break;
		case EPropertyKind::Struct:
			Fields += ", .ScriptStructFunc = &TBaseStructure<" + Type.StructName + ">::Get";
			break;
		// Classes are named through their NoRegister getters, so a forward declaration of the
		// class is enough (as for a TObjectPtr member of a class declared elsewhere).
		case EPropertyKind::Object:
		case EPropertyKind::SoftObject:
		case EPropertyKind::WeakObject:
			Fields += ", .ClassFunc = &Z_Construct_UClass_" + Type.ClassName + "_NoRegister";
			break;
		case EPropertyKind::Class:
		case EPropertyKind::SoftClass:
			Fields += ", .ClassFunc = &Z_Construct_UClass_UClass_NoRegister, .MetaClassFunc = &Z_Construct_UClass_" + Type.ClassName + "_NoRegister";
			break;
		default:
			break;
		}
		return Fields;
	}

	struct FPropertyWriter
	{
		std::ostringstream& Out;
		std::string Indent;

		// Writes NewProp_<Name> (and its inner property) and returns the member name.
		std::string Write(const std::string& Owner, const std::string& Name, const FPropertyType& Type,
			std::vector<std::string> Flags, const FMetaData& Meta)
		{
			std::string InnerField;
			if (Type.Kind == EPropertyKind::Array)
			{
				const FPropertyType& Inner = Type.Inner[0];
				const std::string InnerName = "NewProp_" + Name + "_Inner";
				Out << Indent << "static constexpr UECodeGen_Private::FPropertyParams " << InnerName << " = { .NameUTF8 = "
					<< CppString(Name) << ", .Type = UECodeGen_Private::EPropertyGenFlags::" << GenFlagName(Inner.Kind)
					<< ", .PropertyFlags = CPF_None, .Offset = 0, .ElementSize = sizeof(" << Inner.CppType << ")"
					<< TypeFields(Inner) << " };\n";
				InnerField = ", .Inner = &" + InnerName + ", .ArrayOps = &UECodeGen_Private::TScriptArrayOps<" + Type.CppType + ">::Ops";
			}
			const std::string MetaFields = WriteMetaArray(Out, Indent, "NewProp_" + Name + "_MetaData", Meta);
			Out << Indent << "static constexpr UECodeGen_Private::FPropertyParams NewProp_" << Name << " = { .NameUTF8 = "
				<< CppString(Name) << ", .Type = UECodeGen_Private::EPropertyGenFlags::" << GenFlagName(Type.Kind)
				<< ", .PropertyFlags = " << FlagsExpression(Flags) << ", .Offset = STRUCT_OFFSET(" << Owner << ", " << Name
				<< "), .ElementSize = sizeof(" << Type.CppType << ")" << TypeFields(Type) << InnerField << ", " << MetaFields << " };\n";
			return "NewProp_" + Name;
		}
	};

	void OpenGuard(std::ostringstream& Out, const std::string& Guard)
	{
		if (!Guard.empty())
		{
			Out << "#if " << Guard << "\n";
		}
	}

	void CloseGuard(std::ostringstream& Out, const std::string& Guard)
	{
		if (!Guard.empty())
		{
			Out << "#endif // " << Guard << "\n";
		}
	}

	std::string PropertyListFields(std::ostringstream& Out, const std::string& Indent,
		const std::vector<std::pair<std::string, std::string>>& Members /* name, guard */)
	{
		// A trailing null keeps the array valid when every entry is compiled out.
		Out << Indent << "static constexpr const UECodeGen_Private::FPropertyParams* PropPointers[] = {\n";
		for (const auto& [Member, Guard] : Members)
		{
			OpenGuard(Out, Guard);
			Out << Indent << "\t&" << Member << ",\n";
			CloseGuard(Out, Guard);
		}
		Out << Indent << "\tnullptr,\n";
		Out << Indent << "};\n";
		return ".PropertyArray = PropPointers, .NumProperties = UE_ARRAY_COUNT(PropPointers) - 1";
	}

	std::vector<std::string> PropertyFlags(const FPropertyDecl& Property)
	{
		std::vector<std::string> Flags = Property.Flags;
		if (Property.Guard.find("WITH_EDITORONLY_DATA") != std::string::npos)
		{
			Flags.push_back("CPF_EditorOnly");
		}
		if (Property.Access == EAccess::Protected)
		{
			Flags.push_back("CPF_Protected");
		}
		if (Property.Type.bObjectPtr)
		{
			Flags.push_back("CPF_TObjectPtrWrapper");
		}
		Flags.push_back(AccessFlag(Property.Access));
		return Flags;
	}

	FMetaData WithPath(const FMetaData& Meta, const FHeaderModel& Header)
	{
		FMetaData Result = Meta;
		Result.Set("ModuleRelativePath", Header.ModuleRelativePath);
		return Result;
	}

	// ---- enums ------------------------------------------------------------------------------

	void WriteEnum(std::ostringstream& Out, const FModuleInfo& Module, const FHeaderModel& Header, const FEnumDecl& Enum)
	{
		const std::string Construct = EnumConstructName(Module, Enum);
		const std::string Statics = Construct + "_Statics";
		Out << "// ---- " << Enum.CppName << "\n";
		Out << "struct " << Statics << "\n{\n";
		Out << "\tstatic constexpr UECodeGen_Private::FEnumeratorParam Enumerators[] = {\n";
		FMetaData Meta = WithPath(Enum.Meta, Header);
		for (const FEnumeratorDecl& Enumerator : Enum.Enumerators)
		{
			const std::string Qualified = Enum.Form == EEnumForm::Regular ? Enumerator.Name : Enum.CppName + "::" + Enumerator.Name;
			Out << "\t\t{ " << CppString(Qualified) << ", (int64)" << Qualified << " },\n";
			Meta.Set(Enumerator.Name + ".Name", Qualified);
			for (const auto& [Key, Value] : Enumerator.Meta.Pairs)
			{
				Meta.Set(Enumerator.Name + "." + Key, Value);
			}
		}
		Out << "\t};\n";
		const std::string MetaFields = WriteMetaArray(Out, "\t", "Enum_MetaDataParams", Meta);
		const char* Form = Enum.Form == EEnumForm::Regular ? "Regular" : (Enum.Form == EEnumForm::Namespaced ? "Namespaced" : "EnumClass");
		Out << "\tstatic constexpr UECodeGen_Private::FEnumParams EnumParams = { .PackageFunc = &"
			<< PackageSymbol(Module.PackageName) << ", .NameUTF8 = " << CppString(Enum.CppName) << ", .CppTypeUTF8 = "
			<< CppString(Enum.CppType) << ", .Enumerators = Enumerators, .NumEnumerators = UE_ARRAY_COUNT(Enumerators), .EnumFlags = "
			<< (Enum.bFlags ? "EEnumFlags::Flags" : "EEnumFlags::None") << ", .CppForm = (int32)UEnum::ECppForm::" << Form << ", "
			<< MetaFields << " };\n";
		Out << "};\n";
		Out << "UEnum* " << Construct << "()\n{\n";
		Out << "\tstatic UEnum* Singleton = nullptr;\n";
		Out << "\treturn UECodeGen_Private::ConstructUEnum(Singleton, " << Statics << "::EnumParams);\n";
		Out << "}\n";
		Out << "template<> " << Module.ApiMacro << " UEnum* StaticEnum<" << Enum.CppType << ">()\n{\n";
		Out << "\treturn " << Construct << "();\n}\n\n";
	}

	// ---- structs ----------------------------------------------------------------------------

	void WriteStruct(std::ostringstream& Out, const FModuleInfo& Module, const FHeaderModel& Header, const FStructDecl& Struct)
	{
		const std::string Construct = "Z_Construct_UScriptStruct_" + Struct.CppName;
		const std::string Statics = Construct + "_Statics";
		Out << "// ---- " << Struct.CppName << "\n";
		Out << "struct " << Statics << "\n{\n";
		const std::string MetaFields = WriteMetaArray(Out, "\t", "Struct_MetaDataParams", WithPath(Struct.Meta, Header));
		Out << "\tstatic void* NewStructOps()\n\t{\n\t\treturn (UScriptStruct::ICppStructOps*)new UScriptStruct::TCppStructOps<"
			<< Struct.CppName << ">();\n\t}\n";
		FPropertyWriter Writer{Out, "\t"};
		std::vector<std::pair<std::string, std::string>> Members;
		for (const FPropertyDecl& Property : Struct.Properties)
		{
			OpenGuard(Out, Property.Guard);
			Members.emplace_back(Writer.Write(Struct.CppName, Property.Name, Property.Type, PropertyFlags(Property), WithPath(Property.Meta, Header)), Property.Guard);
			CloseGuard(Out, Property.Guard);
		}
		const std::string PropFields = PropertyListFields(Out, "\t", Members);
		std::string StructFlags = "STRUCT_Native";
		for (const std::string& Flag : Struct.Flags)
		{
			StructFlags += " | " + Flag;
		}
		Out << "\tstatic constexpr UECodeGen_Private::FStructParams StructParams = { .PackageFunc = &" << PackageSymbol(Module.PackageName)
			<< ", .SuperFunc = " << (Struct.SuperCppName.empty() ? std::string("nullptr") : "&" + Struct.SuperCppName + "::StaticStruct")
			<< ", .StructOpsFunc = &NewStructOps, .NameUTF8 = " << CppString(Struct.Name) << ", .CppNameUTF8 = " << CppString(Struct.CppName)
			<< ", .SizeOf = sizeof(" << Struct.CppName << "), .AlignOf = alignof(" << Struct.CppName << "), .StructFlags = EStructFlags("
			<< StructFlags << "), " << PropFields << ", " << MetaFields << " };\n";
		Out << "};\n";
		Out << "UScriptStruct* " << Construct << "()\n{\n";
		Out << "\tstatic UScriptStruct* Singleton = nullptr;\n";
		Out << "\treturn UECodeGen_Private::ConstructUScriptStruct(Singleton, " << Statics << "::StructParams);\n}\n";
		Out << "UScriptStruct* " << Struct.CppName << "::StaticStruct()\n{\n\treturn " << Construct << "();\n}\n";
		Out << "template<> " << Module.ApiMacro << " UScriptStruct* StaticStruct<" << Struct.CppName << ">()\n{\n\treturn "
			<< Struct.CppName << "::StaticStruct();\n}\n\n";
	}

	// ---- classes ----------------------------------------------------------------------------

	std::string ParmsStructName(const FStructDecl& Class, const FFunctionDecl& Function)
	{
		return Class.Name + "_event" + Function.Name + "_Parms";
	}

	std::string ParmValueType(const FFunctionParam& Param)
	{
		return Param.Type.CppType;
	}

	void WriteFunction(std::ostringstream& Out, const FModuleInfo& Module, const FHeaderModel& Header, const FStructDecl& Class,
		const FFunctionDecl& Function)
	{
		const std::string Construct = "Z_Construct_UFunction_" + Class.CppName + "_" + Function.Name;
		const std::string Statics = Construct + "_Statics";
		const std::string Parms = ParmsStructName(Class, Function);
		const bool bHasParms = !Function.Params.empty();
		OpenGuard(Out, Function.Guard);
		Out << "// ---- " << Class.CppName << "::" << Function.Name << "\n";
		if (bHasParms)
		{
			// The parameter block ProcessEvent passes: every parameter by value, the return value last.
			Out << "struct " << Parms << "\n{\n";
			for (const FFunctionParam& Param : Function.Params)
			{
				Out << "\t" << ParmValueType(Param) << " " << Param.Name << ";\n";
			}
			Out << "};\n";
		}

		// The thunk: unpacks the block, calls the function, stores the result.
		Out << "DEFINE_FUNCTION(" << Class.CppName << "::exec" << Function.Name << ")\n{\n";
		if (bHasParms)
		{
			Out << "\t" << Parms << "& Parms = *reinterpret_cast<" << Parms << "*>(Stack.Locals);\n";
			Out << "\t(void)Parms;\n";
		}
		Out << "\tP_FINISH;\n\tP_NATIVE_BEGIN;\n\t";
		const FFunctionParam* Return = Function.ReturnValue();
		if (Return)
		{
			Out << "*(" << ParmValueType(*Return) << "*)Z_Param__Result = ";
		}
		Out << (Function.bStatic ? "ThisClass::" : "P_THIS->") << Function.Name << "(";
		bool bFirst = true;
		for (const FFunctionParam& Param : Function.Params)
		{
			if (Param.bReturn)
			{
				continue;
			}
			Out << (bFirst ? "" : ", ") << "Parms." << Param.Name;
			bFirst = false;
		}
		Out << ");\n\tP_NATIVE_END;\n}\n";

		Out << "struct " << Statics << "\n{\n";
		FPropertyWriter Writer{Out, "\t"};
		std::vector<std::pair<std::string, std::string>> Members;
		for (const FFunctionParam& Param : Function.Params)
		{
			std::vector<std::string> Flags = {"CPF_Parm"};
			if (Param.bReturn)
			{
				Flags.push_back("CPF_OutParm");
				Flags.push_back("CPF_ReturnParm");
			}
			else if (Param.bReference && !Param.bConst)
			{
				Flags.push_back("CPF_OutParm");
				Flags.push_back("CPF_ReferenceParm");
			}
			else if (Param.bConst)
			{
				Flags.push_back("CPF_ConstParm");
			}
			Members.emplace_back(Writer.Write(Parms, Param.Name, Param.Type, Flags, FMetaData()), std::string());
		}
		const std::string PropFields = bHasParms ? PropertyListFields(Out, "\t", Members) : ".PropertyArray = nullptr, .NumProperties = 0";
		const std::string MetaFields = WriteMetaArray(Out, "\t", "Function_MetaDataParams", WithPath(Function.Meta, Header));
		std::string Flags;
		for (const std::string& Flag : Function.Flags)
		{
			Flags += Flags.empty() ? Flag : " | " + Flag;
		}
		Out << "\tstatic constexpr UECodeGen_Private::FFunctionParams FuncParams = { .OuterFunc = &Z_Construct_UClass_" << Class.CppName
			<< ", .NameUTF8 = " << CppString(Function.Name) << ", " << PropFields << ", .ParmsSize = "
			<< (bHasParms ? "sizeof(" + Parms + ")" : std::string("0")) << ", .FunctionFlags = EFunctionFlags(" << Flags << "), "
			<< MetaFields << " };\n";
		Out << "};\n";
		Out << "UFunction* " << Construct << "()\n{\n";
		Out << "\tstatic UFunction* Singleton = nullptr;\n";
		Out << "\treturn UECodeGen_Private::ConstructUFunction(Singleton, " << Statics << "::FuncParams);\n}\n";
		CloseGuard(Out, Function.Guard);
		Out << "\n";
	}

	void WriteClass(std::ostringstream& Out, const FModuleInfo& Module, const FHeaderModel& Header, const FStructDecl& Class)
	{
		const std::string Construct = "Z_Construct_UClass_" + Class.CppName;
		const std::string Statics = Construct + "_Statics";
		Out << "// ---- " << Class.CppName << "\n";
		Out << "UClass* " << Construct << "();\n";

		// Native functions: name to thunk, registered with the class when it is built.
		Out << "void " << Class.CppName << "::StaticRegisterNatives" << Class.CppName << "()\n{\n";
		if (!Class.Functions.empty())
		{
			Out << "\tUClass* Class = " << Class.CppName << "::StaticClass();\n";
			Out << "\tstatic const FNameNativePtrPair Funcs[] = {\n";
			for (const FFunctionDecl& Function : Class.Functions)
			{
				OpenGuard(Out, Function.Guard);
				Out << "\t\t{ " << CppString(Function.Name) << ", &" << Class.CppName << "::exec" << Function.Name << " },\n";
				CloseGuard(Out, Function.Guard);
			}
			Out << "\t\t{ nullptr, nullptr },\n";
			Out << "\t};\n";
			Out << "\tFNativeFunctionRegistrar::RegisterFunctions(Class, Funcs, UE_ARRAY_COUNT(Funcs) - 1);\n";
		}
		Out << "}\n\n";
		for (const FFunctionDecl& Function : Class.Functions)
		{
			WriteFunction(Out, Module, Header, Class, Function);
		}

		Out << "struct " << Statics << "\n{\n";
		FMetaData ClassMeta = WithPath(Class.Meta, Header);
		ClassMeta.Set("IncludePath", Header.IncludePath);
		const std::string MetaFields = WriteMetaArray(Out, "\t", "Class_MetaDataParams", ClassMeta);
		FPropertyWriter Writer{Out, "\t"};
		std::vector<std::pair<std::string, std::string>> Members;
		for (const FPropertyDecl& Property : Class.Properties)
		{
			OpenGuard(Out, Property.Guard);
			Members.emplace_back(Writer.Write(Class.CppName, Property.Name, Property.Type, PropertyFlags(Property), WithPath(Property.Meta, Header)), Property.Guard);
			CloseGuard(Out, Property.Guard);
		}
		const std::string PropFields = PropertyListFields(Out, "\t", Members);
		Out << "\tstatic constexpr UECodeGen_Private::FClassFunctionLinkInfo FuncInfo[] = {\n";
		for (const FFunctionDecl& Function : Class.Functions)
		{
			OpenGuard(Out, Function.Guard);
			Out << "\t\t{ &Z_Construct_UFunction_" << Class.CppName << "_" << Function.Name << ", " << CppString(Function.Name) << " },\n";
			CloseGuard(Out, Function.Guard);
		}
		Out << "\t\t{ nullptr, nullptr },\n";
		Out << "\t};\n";
		std::string Flags = "CLASS_Native";
		for (const std::string& Flag : Class.Flags)
		{
			Flags += " | " + Flag;
		}
		if (!Class.ApiMacro.empty())
		{
			Flags += " | CLASS_RequiredAPI";
		}
		Flags += " | CLASS_MatchedSerializers";
		Out << "\tstatic constexpr UECodeGen_Private::FClassParams ClassParams = { .PackageFunc = &" << PackageSymbol(Module.PackageName)
			<< ", .SuperFunc = &" << Class.SuperCppName << "::StaticClass, .NameUTF8 = " << CppString(Class.Name)
			<< ", .CppNameUTF8 = " << CppString(Class.CppName)
			<< ", .ConfigNameUTF8 = " << (Class.ConfigName.empty() ? std::string("nullptr") : CppString(Class.ConfigName))
			<< ", .ClassFlags = EClassFlags(" << Flags << "), .PropertiesSize = sizeof(" << Class.CppName << "), .MinAlignment = alignof("
			<< Class.CppName << "), .ClassConstructor = &" << Class.CppName << "::__DefaultConstructor, .RegisterNativesFunc = &"
			<< Class.CppName << "::StaticRegisterNatives" << Class.CppName
			<< ", .Functions = FuncInfo, .NumFunctions = UE_ARRAY_COUNT(FuncInfo) - 1, " << PropFields << ", " << MetaFields << " };\n";
		Out << "};\n";
		Out << "UClass* " << Construct << "()\n{\n";
		Out << "\tstatic UClass* Singleton = nullptr;\n";
		Out << "\treturn UECodeGen_Private::ConstructUClass(Singleton, " << Statics << "::ClassParams);\n}\n";
		Out << "UClass* " << Construct << "_NoRegister()\n{\n\treturn " << Class.CppName << "::StaticClass();\n}\n";
		Out << "UClass* " << Class.CppName << "::GetPrivateStaticClass()\n{\n\treturn " << Construct << "();\n}\n";
		Out << "template<> " << Module.ApiMacro << " UClass* StaticClass<" << Class.CppName << ">()\n{\n\treturn "
			<< Class.CppName << "::StaticClass();\n}\n";
		if (!Class.bHasVTableHelperConstructor)
		{
			Out << "DEFINE_VTABLE_PTR_HELPER_CTOR(" << Class.CppName << ");\n";
		}
		if (!Class.bHasDestructor)
		{
			Out << Class.CppName << "::~" << Class.CppName << "() {}\n";
		}
		Out << "\n";
	}

	void WriteRegistration(std::ostringstream& Out, const FModuleInfo& Module, const FHeaderModel& Header)
	{
		const std::string Statics = "Z_CompiledInDeferFile_" + Header.FileId + "_Statics";
		Out << "// ---- static registration: the types are known to the object system once the library is loaded\n";
		Out << "struct " << Statics << "\n{\n";
		Out << "\tstatic constexpr FClassRegisterCompiledInInfo ClassInfo[] = {\n";
		for (const FStructDecl& Struct : Header.Structs)
		{
			if (Struct.bIsClass)
			{
				Out << "\t\t{ &Z_Construct_UClass_" << Struct.CppName << ", " << CppString(Struct.Name) << " },\n";
			}
		}
		Out << "\t\t{ nullptr, nullptr },\n\t};\n";
		Out << "\tstatic constexpr FStructRegisterCompiledInInfo ScriptStructInfo[] = {\n";
		for (const FStructDecl& Struct : Header.Structs)
		{
			if (!Struct.bIsClass)
			{
				Out << "\t\t{ &Z_Construct_UScriptStruct_" << Struct.CppName << ", " << CppString(Struct.Name) << " },\n";
			}
		}
		Out << "\t\t{ nullptr, nullptr },\n\t};\n";
		Out << "\tstatic constexpr FEnumRegisterCompiledInInfo EnumInfo[] = {\n";
		for (const FEnumDecl& Enum : Header.Enums)
		{
			Out << "\t\t{ &" << EnumConstructName(Module, Enum) << ", " << CppString(Enum.CppName) << " },\n";
		}
		Out << "\t\t{ nullptr, nullptr },\n\t};\n";
		Out << "};\n";
		Out << "static FRegisterCompiledInInfo Z_CompiledInDeferFile_" << Header.FileId << "(TEXT(" << CppString(Module.PackageName) << "), "
			<< Statics << "::ClassInfo, UE_ARRAY_COUNT(" << Statics << "::ClassInfo) - 1, "
			<< Statics << "::ScriptStructInfo, UE_ARRAY_COUNT(" << Statics << "::ScriptStructInfo) - 1, "
			<< Statics << "::EnumInfo, UE_ARRAY_COUNT(" << Statics << "::EnumInfo) - 1);\n";
	}
}

namespace
{
	void CollectClassReferences(const FPropertyType& Type, std::set<std::string>& Out)
	{
		switch (Type.Kind)
		{
		case EPropertyKind::Object:
		case EPropertyKind::SoftObject:
		case EPropertyKind::WeakObject:
			Out.insert(Type.ClassName);
			break;
		case EPropertyKind::Class:
		case EPropertyKind::SoftClass:
			Out.insert("UClass");
			Out.insert(Type.ClassName);
			break;
		default:
			break;
		}
		for (const FPropertyType& Inner : Type.Inner)
		{
			CollectClassReferences(Inner, Out);
		}
	}

	std::set<std::string> ClassReferences(const FHeaderModel& Header)
	{
		std::set<std::string> Classes;
		for (const FStructDecl& Struct : Header.Structs)
		{
			for (const FPropertyDecl& Property : Struct.Properties)
			{
				CollectClassReferences(Property.Type, Classes);
			}
			for (const FFunctionDecl& Function : Struct.Functions)
			{
				for (const FFunctionParam& Param : Function.Params)
				{
					CollectClassReferences(Param.Type, Classes);
				}
			}
		}
		return Classes;
	}
}

std::string WriteGeneratedSource(const FModuleInfo& Module, const FHeaderModel& Header)
{
	std::ostringstream Out;
	Out << "// Reflection data for " << Header.RelativePath << ", written by HeaderTool. Do not edit.\n\n";
	Out << "#include \"UObject/GeneratedCppIncludes.h\"\n";
	Out << "#include \"" << Header.IncludePath << "\"\n\n";
	Out << "PRAGMA_DISABLE_DEPRECATION_WARNINGS\n";
	// Member offsets of classes with virtual functions: supported by the compilers used, as
	// the engine relies on too.
	Out << "#pragma GCC diagnostic push\n";
	Out << "#pragma GCC diagnostic ignored \"-Winvalid-offsetof\"\n\n";
	Out << "UPackage* " << PackageSymbol(Module.PackageName) << "();\n";
	// Cross-module references: the classes properties point to.
	for (const std::string& Class : ClassReferences(Header))
	{
		Out << "UClass* Z_Construct_UClass_" << Class << "_NoRegister();\n";
	}
	Out << "\n";
	for (const FEnumDecl& Enum : Header.Enums)
	{
		WriteEnum(Out, Module, Header, Enum);
	}
	for (const FStructDecl& Struct : Header.Structs)
	{
		if (Struct.bIsClass)
		{
			WriteClass(Out, Module, Header, Struct);
		}
		else
		{
			WriteStruct(Out, Module, Header, Struct);
		}
	}
	WriteRegistration(Out, Module, Header);
	Out << "\n#pragma GCC diagnostic pop\n";
	Out << "PRAGMA_ENABLE_DEPRECATION_WARNINGS\n";
	return Out.str();
}

std::string WriteModuleInit(const FModuleInfo& Module)
{
	std::ostringstream Out;
	const std::string Symbol = PackageSymbol(Module.PackageName);
	Out << "// The script package of module " << Module.Name << ", written by HeaderTool. Do not edit.\n\n";
	Out << "#include \"UObject/GeneratedCppIncludes.h\"\n\n";
	Out << "UPackage* " << Symbol << "()\n{\n";
	Out << "\tstatic constexpr UECodeGen_Private::FPackageParams PackageParams = { .NameUTF8 = " << CppString(Module.PackageName)
		<< ", .PackageFlags = PKG_CompiledIn };\n";
	Out << "\tstatic UPackage* Singleton = nullptr;\n";
	Out << "\treturn UECodeGen_Private::ConstructUPackage(Singleton, PackageParams);\n}\n";
	Out << "static FRegisterCompiledInInfo Z_CompiledInDeferPackage" << Symbol.substr(std::string("Z_Construct").size()) << "(&" << Symbol
		<< ", TEXT(" << CppString(Module.PackageName) << "));\n";
	return Out.str();
}
