#include "TypeParser.h"

#include <cctype>

namespace
{
	[[noreturn]] void Fail(int Line, const std::string& Message)
	{
		throw FHeaderError{Line, Message};
	}

	bool IsQualifierKeyword(const std::string& Text)
	{
		return Text == "class" || Text == "struct" || Text == "enum" || Text == "typename" || Text == "mutable"
			|| Text == "volatile";
	}

	class FTypeReader
	{
	public:
		FTypeReader(const std::vector<FToken>& InTokens, size_t InBegin, size_t InEnd)
			: Tokens(InTokens), Pos(InBegin), End(InEnd)
		{
		}

		FTypeRef Read()
		{
			FTypeRef Type = ReadOne();
			if (Pos != End)
			{
				Fail(Tokens[Pos].Line, "unexpected '" + Tokens[Pos].Text + "' in type");
			}
			return Type;
		}

	private:
		int LineHere() const
		{
			return Tokens[Pos < End ? Pos : (End > 0 ? End - 1 : 0)].Line;
		}

		bool AtText(const char* Text) const
		{
			return Pos < End && Tokens[Pos].Is(Text);
		}

		FTypeRef ReadOne()
		{
			FTypeRef Type;
			while (Pos < End && Tokens[Pos].IsIdentifier() && (Tokens[Pos].Text == "const" || IsQualifierKeyword(Tokens[Pos].Text)))
			{
				if (Tokens[Pos].Text == "const")
				{
					Type.bConst = true;
				}
				++Pos;
			}
			if (AtText("::"))
			{
				++Pos;
			}
			if (Pos >= End || !Tokens[Pos].IsIdentifier())
			{
				Fail(LineHere(), "expected a type name");
			}
			Type.Name = Tokens[Pos++].Text;
			// Multi-word built-in types are not reflected types: reject them clearly.
			if (Type.Name == "unsigned" || Type.Name == "signed" || Type.Name == "long" || Type.Name == "short")
			{
				Fail(LineHere(), "'" + Type.Name + "' types are not reflected; use the engine's sized integer types (int32, uint8, ...)");
			}
			while (AtText("::") && Pos + 1 < End && Tokens[Pos + 1].IsIdentifier())
			{
				Type.Name += "::" + Tokens[Pos + 1].Text;
				Pos += 2;
			}
			if (AtText("<"))
			{
				++Pos;
				while (true)
				{
					if (Pos >= End)
					{
						Fail(LineHere(), "unterminated template argument list");
					}
					if (Tokens[Pos].Kind == ETokenKind::Number)
					{
						Fail(Tokens[Pos].Line, "numeric template arguments are not reflected");
					}
					Type.Args.push_back(ReadOne());
					if (AtText(","))
					{
						++Pos;
						continue;
					}
					if (AtText(">"))
					{
						++Pos;
						break;
					}
					Fail(LineHere(), "expected ',' or '>' in template argument list");
				}
			}
			while (Pos < End)
			{
				const FToken& Token = Tokens[Pos];
				if (Token.Is("*"))
				{
					++Type.PointerDepth;
				}
				else if (Token.Is("&"))
				{
					if (Type.bReference)
					{
						Type.bReference = false;
						Type.bRValueReference = true;
					}
					else
					{
						Type.bReference = true;
					}
				}
				else if (Token.Is("const"))
				{
					Type.bConst = true;
				}
				else
				{
					break;
				}
				++Pos;
			}
			return Type;
		}

		const std::vector<FToken>& Tokens;
		size_t Pos;
		size_t End;
	};

	bool StartsWithPrefixedName(const std::string& Name, char Prefix)
	{
		return Name.size() >= 2 && Name[0] == Prefix && std::isupper(static_cast<unsigned char>(Name[1]));
	}

	// Engine object class names: UObject-derived (U) and actors (A).
	bool IsObjectClassName(const std::string& Name)
	{
		return StartsWithPrefixedName(Name, 'U') || StartsWithPrefixedName(Name, 'A');
	}

	std::string OneTemplateArgument(const FTypeRef& Type, int Line)
	{
		if (Type.Args.size() != 1 || Type.Args[0].PointerDepth != 0 || !Type.Args[0].Args.empty())
		{
			Fail(Line, Type.Name + " needs exactly one class argument");
		}
		return Type.Args[0].Name;
	}
}

std::string FTypeRef::ToCpp() const
{
	std::string Text = Name;
	if (!Args.empty())
	{
		Text += '<';
		for (size_t i = 0; i < Args.size(); ++i)
		{
			if (i > 0)
			{
				Text += ", ";
			}
			if (Args[i].bConst)
			{
				Text += "const ";
			}
			Text += Args[i].ToCpp();
		}
		Text += '>';
	}
	Text.append(static_cast<size_t>(PointerDepth), '*');
	return Text;
}

FTypeRef ParseTypeRef(const std::vector<FToken>& Tokens, size_t Begin, size_t End)
{
	if (Begin >= End)
	{
		Fail(Begin < Tokens.size() ? Tokens[Begin].Line : 0, "missing type");
	}
	return FTypeReader(Tokens, Begin, End).Read();
}

FPropertyType ClassifyPropertyType(const FTypeRef& Type, const FKnownTypes& Known, int Line)
{
	FPropertyType Result;
	Result.CppType = Type.ToCpp();
	const std::string& N = Type.Name;

	if (Type.PointerDepth > 0)
	{
		if (Type.PointerDepth > 1 || !Type.Args.empty())
		{
			Fail(Line, "pointer type '" + Result.CppType + "' is not reflected");
		}
		if (N == "UClass")
		{
			Result.Kind = EPropertyKind::Class;
			Result.ClassName = "UObject";
			return Result;
		}
		if (!IsObjectClassName(N))
		{
			Fail(Line, "pointer type '" + Result.CppType + "' is not reflected: only UObject-derived classes (U..., A...) can be pointed to");
		}
		Result.Kind = EPropertyKind::Object;
		Result.ClassName = N;
		return Result;
	}

	struct FBuiltin
	{
		const char* Name;
		EPropertyKind Kind;
	};
	static const FBuiltin Builtins[] = {
		{"bool", EPropertyKind::Bool},
		{"int8", EPropertyKind::Int8},
		{"uint8", EPropertyKind::Byte},
		{"int16", EPropertyKind::Int16},
		{"uint16", EPropertyKind::UInt16},
		{"int32", EPropertyKind::Int},
		{"uint32", EPropertyKind::UInt32},
		{"int64", EPropertyKind::Int64},
		{"uint64", EPropertyKind::UInt64},
		{"float", EPropertyKind::Float},
		{"double", EPropertyKind::Double},
		{"FName", EPropertyKind::Name},
		{"FString", EPropertyKind::Str},
		{"FText", EPropertyKind::Text},
	};
	for (const FBuiltin& Builtin : Builtins)
	{
		if (N == Builtin.Name && Type.Args.empty())
		{
			Result.Kind = Builtin.Kind;
			return Result;
		}
	}
	if (N == "int")
	{
		Fail(Line, "'int' is not reflected; use int32");
	}
	if (N == "TArray")
	{
		if (Type.Args.size() != 1)
		{
			Fail(Line, "TArray with an allocator is not reflected");
		}
		const FTypeRef& InnerRef = Type.Args[0];
		if (InnerRef.Name == "TArray" || InnerRef.Name == "TMap" || InnerRef.Name == "TSet")
		{
			Fail(Line, "nested containers are not reflected");
		}
		Result.Kind = EPropertyKind::Array;
		Result.Inner.push_back(ClassifyPropertyType(InnerRef, Known, Line));
		return Result;
	}
	if (N == "TMap" || N == "TSet")
	{
		Fail(Line, N + " properties are not supported by this generator");
	}
	if (N == "TEnumAsByte")
	{
		Result.Kind = EPropertyKind::Byte;
		if (Type.Args.size() != 1)
		{
			Fail(Line, "TEnumAsByte needs one enum argument");
		}
		Result.EnumName = Type.Args[0].Name;
		return Result;
	}
	if (N == "TObjectPtr")
	{
		Result.Kind = OneTemplateArgument(Type, Line) == "UClass" ? EPropertyKind::Class : EPropertyKind::Object;
		Result.ClassName = Result.Kind == EPropertyKind::Class ? "UObject" : Type.Args[0].Name;
		Result.bObjectPtr = true;
		return Result;
	}
	if (N == "TSubclassOf")
	{
		Result.Kind = EPropertyKind::Class;
		Result.ClassName = OneTemplateArgument(Type, Line);
		return Result;
	}
	if (N == "TSoftObjectPtr")
	{
		Result.Kind = EPropertyKind::SoftObject;
		Result.ClassName = OneTemplateArgument(Type, Line);
		return Result;
	}
	if (N == "TSoftClassPtr")
	{
		Result.Kind = EPropertyKind::SoftClass;
		Result.ClassName = OneTemplateArgument(Type, Line);
		return Result;
	}
	if (N == "TWeakObjectPtr")
	{
		Result.Kind = EPropertyKind::WeakObject;
		Result.ClassName = OneTemplateArgument(Type, Line);
		return Result;
	}
	if (!Type.Args.empty())
	{
		Fail(Line, "template type '" + Result.CppType + "' is not reflected");
	}
	if (Known.Enums.count(N) || StartsWithPrefixedName(N, 'E'))
	{
		Result.Kind = EPropertyKind::Enum;
		Result.EnumName = N;
		return Result;
	}
	if (Known.Structs.count(N) || StartsWithPrefixedName(N, 'F'))
	{
		Result.Kind = EPropertyKind::Struct;
		Result.StructName = N;
		return Result;
	}
	Fail(Line, "type '" + Result.CppType + "' is not reflected");
}
