// JSON text to DOM through nlohmann-json's SAX parser.
//
// The parser runs with long double floats so that a literal beyond the double range (1e400) is
// still accepted by its overflow check; each float is then re-read from its source text with
// strtod, giving exactly the double the engine's reader gives (infinity for 1e400).

#include "Serialization/JsonSerializer.h"

#include "Containers/StringConv.h"

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <string>

namespace
{
	using FHostJson = nlohmann::basic_json<std::map, std::vector, std::string, bool, std::int64_t, std::uint64_t, long double>;

	FString Utf8ToFString(const std::string& Text)
	{
		const FUTF8ToTCHAR Converted(Text.data(), (int32)Text.size());
		return FString(Converted.Length(), Converted.Get());
	}

	class FDomBuilder
	{
	public:
		using number_integer_t = FHostJson::number_integer_t;
		using number_unsigned_t = FHostJson::number_unsigned_t;
		using number_float_t = FHostJson::number_float_t;
		using string_t = FHostJson::string_t;
		using binary_t = FHostJson::binary_t;

		explicit FDomBuilder(bool bInNumbersAsStrings) : bNumbersAsStrings(bInNumbersAsStrings) {}

		bool null()
		{
			return Add(MakeShared<FJsonValueNull>());
		}
		bool boolean(bool bValue)
		{
			return Add(MakeShared<FJsonValueBoolean>(bValue));
		}
		bool number_integer(number_integer_t Value)
		{
			if (bNumbersAsStrings)
			{
				return Add(MakeShared<FJsonValueNumberString>(Utf8ToFString(std::to_string(Value))));
			}
			return Add(MakeShared<FJsonValueNumber>((double)Value));
		}
		bool number_unsigned(number_unsigned_t Value)
		{
			if (bNumbersAsStrings)
			{
				return Add(MakeShared<FJsonValueNumberString>(Utf8ToFString(std::to_string(Value))));
			}
			return Add(MakeShared<FJsonValueNumber>((double)Value));
		}
		bool number_float(number_float_t, const string_t& Text)
		{
			if (bNumbersAsStrings)
			{
				return Add(MakeShared<FJsonValueNumberString>(Utf8ToFString(Text)));
			}
			return Add(MakeShared<FJsonValueNumber>(std::strtod(Text.c_str(), nullptr)));
		}
		bool string(string_t& Value)
		{
			return Add(MakeShared<FJsonValueString>(Utf8ToFString(Value)));
		}
		bool binary(binary_t&)
		{
			return Fail("binary values are not JSON");
		}
		bool start_object(std::size_t)
		{
			if (!Enter())
			{
				return false;
			}
			FFrame& Frame = Stack.AddDefaulted_GetRef();
			Frame.bIsObject = true;
			Frame.Object = MakeShared<FJsonObject>();
			return true;
		}
		bool key(string_t& Value)
		{
			Stack.Last().Key = Utf8ToFString(Value);
			return true;
		}
		bool end_object()
		{
			FFrame Frame = Stack.Pop(false);
			return Add(MakeShared<FJsonValueObject>(MoveTemp(Frame.Object)));
		}
		bool start_array(std::size_t)
		{
			if (!Enter())
			{
				return false;
			}
			Stack.AddDefaulted();
			return true;
		}
		bool end_array()
		{
			FFrame Frame = Stack.Pop(false);
			return Add(MakeShared<FJsonValueArray>(MoveTemp(Frame.Array)));
		}
		bool parse_error(std::size_t Position, const std::string& LastToken, const nlohmann::detail::exception& Exception)
		{
			ErrorPosition = Position;
			Error = Utf8ToFString(Exception.what());
			return false;
		}

		TSharedPtr<FJsonValue> Root;
		FString Error;
		std::size_t ErrorPosition = 0;

	private:
		struct FFrame
		{
			bool bIsObject = false;
			TSharedPtr<FJsonObject> Object;
			TArray<TSharedPtr<FJsonValue>> Array;
			FString Key;
		};

		bool Enter()
		{
			if (Stack.Num() >= FJsonSerializer::MaxDepth)
			{
				return Fail("nesting deeper than the reader's limit");
			}
			return true;
		}

		bool Fail(const char* Message)
		{
			Error = FString(Message);
			return false;
		}

		bool Add(TSharedPtr<FJsonValue> Value)
		{
			if (Stack.IsEmpty())
			{
				Root = MoveTemp(Value);
				return true;
			}
			FFrame& Top = Stack.Last();
			if (Top.bIsObject)
			{
				// TMap::Add replaces an existing field (any case) in place: the later duplicate wins.
				Top.Object->Values.Add(MoveTemp(Top.Key), MoveTemp(Value));
				Top.Key.Reset();
			}
			else
			{
				Top.Array.Add(MoveTemp(Value));
			}
			return true;
		}

		bool bNumbersAsStrings;
		TArray<FFrame> Stack;
	};

	/** 1-based line and column (in characters) of a byte offset into UTF-8 text. */
	void LineAndColumn(const std::string& Text, std::size_t ByteOffset, uint32& OutLine, uint32& OutColumn)
	{
		OutLine = 1;
		OutColumn = 1;
		const std::size_t End = ByteOffset < Text.size() ? ByteOffset : Text.size();
		for (std::size_t I = 0; I < End; ++I)
		{
			const unsigned char C = (unsigned char)Text[I];
			if (C == '\n')
			{
				++OutLine;
				OutColumn = 1;
			}
			else if ((C & 0xC0) != 0x80)
			{
				++OutColumn;
			}
		}
	}

	const TCHAR* KindName(EJson Kind)
	{
		switch (Kind)
		{
		case EJson::Object:
			return TEXT("an object");
		case EJson::Array:
			return TEXT("an array");
		case EJson::String:
			return TEXT("a string");
		case EJson::Number:
			return TEXT("a number");
		case EJson::Boolean:
			return TEXT("a boolean");
		case EJson::Null:
			return TEXT("null");
		default:
			return TEXT("nothing");
		}
	}
}

bool FJsonSerializer::ParseText(TJsonReader<TCHAR>& Reader, TSharedPtr<FJsonValue>& Out, EFlags InOptions, EJson RequiredRoot)
{
	const FTCHARToUTF8 Utf8(*Reader.GetContent(), Reader.GetContent().Len());
	const std::string Text(Utf8.Get(), (size_t)Utf8.Length());

	FDomBuilder Builder(InOptions & EFlags::StoreNumbersAsStrings);
	bool bParsed = false;
	try
	{
		bParsed = FHostJson::sax_parse(Text, &Builder, nlohmann::detail::input_format_t::json, true, false);
	}
	catch (const std::exception& Exception)
	{
		Builder.Error = FString(Exception.what());
		bParsed = false;
	}

	if (!bParsed || !Builder.Root.IsValid())
	{
		uint32 Line = 0;
		uint32 Column = 0;
		LineAndColumn(Text, Builder.ErrorPosition, Line, Column);
		const FString Reason = Builder.Error.IsEmpty() ? FString(TEXT("invalid JSON")) : Builder.Error;
		Reader.SetError(FString::Printf(TEXT("%s (line %u, character %u)"), *Reason, Line, Column), Line, Column);
		return false;
	}
	if (RequiredRoot != EJson::None && Builder.Root->Type != RequiredRoot)
	{
		Reader.SetError(FString::Printf(TEXT("The root is %s, expected %s"), KindName(Builder.Root->Type), KindName(RequiredRoot)), 1, 1);
		return false;
	}
	Reader.SetError(FString(), 0, 0);
	Out = MoveTemp(Builder.Root);
	return true;
}
