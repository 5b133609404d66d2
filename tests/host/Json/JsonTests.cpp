// The Json module: parsing into the DOM, the engine's coercions and writing back.

#include "Dom/JsonObject.h"
#include "Dom/JsonValue.h"
#include "HostOnly/StringConversion.h"
#include "Serialization/JsonReader.h"
#include "Serialization/JsonSerializer.h"
#include "Serialization/JsonWriter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace
{
	std::string Utf8(const FString& S)
	{
		return UE::HostOnly::ToStdString(S);
	}

	TSharedPtr<FJsonObject> ParseObject(const FString& Text, FString* OutError = nullptr)
	{
		TSharedPtr<FJsonObject> Object;
		const TSharedRef<TJsonReader<>> Reader = TJsonReaderFactory<>::Create(Text);
		if (!FJsonSerializer::Deserialize(Reader, Object))
		{
			if (OutError)
			{
				*OutError = Reader->GetErrorMessage();
			}
			return nullptr;
		}
		return Object;
	}

	TSharedPtr<FJsonObject> ParseUtf8Object(const std::string& Bytes)
	{
		return ParseObject(UE::HostOnly::FromStdString(Bytes));
	}
}

TEST(JsonTests, FieldNamesIgnoreCaseAndLaterDuplicatesWin)
{
	const TSharedPtr<FJsonObject> Root = ParseObject(TEXT(R"({"Capsules": [1, 2], "radius_cm": 3, "Radius_CM": 4, "last": true})"));
	ASSERT_TRUE(Root.IsValid());
	EXPECT_TRUE(Root->HasField(TEXT("capsules")));
	const TArray<TSharedPtr<FJsonValue>>* Capsules = nullptr;
	ASSERT_TRUE(Root->TryGetArrayField(TEXT("CAPSULES"), Capsules));
	EXPECT_EQ(Capsules->Num(), 2);

	double Radius = 0.0;
	EXPECT_TRUE(Root->TryGetNumberField(TEXT("radius_cm"), Radius));
	EXPECT_EQ(Radius, 4.0);
	EXPECT_EQ(Root->Values.Num(), 3);

	// Document order is kept; the replaced field stays where the first one was.
	TArray<FString> Keys;
	Root->Values.GenerateKeyArray(Keys);
	ASSERT_EQ(Keys.Num(), 3);
	EXPECT_EQ(Utf8(Keys[0]), "Capsules");
	EXPECT_EQ(Utf8(Keys[1]), "Radius_CM");
	EXPECT_EQ(Utf8(Keys[2]), "last");
}

TEST(JsonTests, TryGetCoercesAsTheEngine)
{
	const TSharedPtr<FJsonObject> Root = ParseObject(TEXT(R"({
		"num": 12.5, "int": 7, "text": "12", "word": "abc", "yes": "yes", "flag": true, "off": false,
		"zero": 0, "neg": -2.5, "big": 3000000000, "dash": "-", "arr": [], "obj": {}, "nul": null,
		"idtext": "9007199254740993", "halftext": "2.5"})"));
	ASSERT_TRUE(Root.IsValid());

	struct FNumberCase
	{
		const TCHAR* Field;
		bool bOk;
		double Expected;
	};
	const FNumberCase Numbers[] = {
		{ TEXT("num"), true, 12.5 },
		{ TEXT("text"), true, 12.0 },
		{ TEXT("word"), false, 0.0 },
		{ TEXT("flag"), true, 1.0 },
		{ TEXT("off"), true, 0.0 },
		{ TEXT("dash"), true, 0.0 },
		{ TEXT("arr"), false, 0.0 },
		{ TEXT("obj"), false, 0.0 },
		{ TEXT("nul"), false, 0.0 },
		{ TEXT("missing"), false, 0.0 },
	};
	for (const FNumberCase& Case : Numbers)
	{
		double Value = -1.0;
		EXPECT_EQ(Root->TryGetNumberField(Case.Field, Value), Case.bOk) << Utf8(Case.Field);
		if (Case.bOk)
		{
			EXPECT_EQ(Value, Case.Expected) << Utf8(Case.Field);
		}
	}

	struct FStringCase
	{
		const TCHAR* Field;
		bool bOk;
		const char* Expected;
	};
	const FStringCase Strings[] = {
		{ TEXT("num"), true, "12.5" },
		{ TEXT("int"), true, "7" },
		{ TEXT("flag"), true, "true" },
		{ TEXT("off"), true, "false" },
		{ TEXT("word"), true, "abc" },
		{ TEXT("arr"), false, "" },
		{ TEXT("nul"), false, "" },
	};
	for (const FStringCase& Case : Strings)
	{
		FString Value;
		EXPECT_EQ(Root->TryGetStringField(Case.Field, Value), Case.bOk) << Utf8(Case.Field);
		if (Case.bOk)
		{
			EXPECT_EQ(Utf8(Value), Case.Expected);
		}
	}

	struct FBoolCase
	{
		const TCHAR* Field;
		bool bOk;
		bool bExpected;
	};
	const FBoolCase Bools[] = {
		{ TEXT("flag"), true, true },
		{ TEXT("num"), true, true },
		{ TEXT("zero"), true, false },
		{ TEXT("yes"), true, true },
		{ TEXT("word"), true, false },
		{ TEXT("text"), true, true },
		{ TEXT("arr"), false, false },
	};
	for (const FBoolCase& Case : Bools)
	{
		bool bValue = !Case.bExpected;
		EXPECT_EQ(Root->TryGetBoolField(Case.Field, bValue), Case.bOk) << Utf8(Case.Field);
		if (Case.bOk)
		{
			EXPECT_EQ(bValue, Case.bExpected) << Utf8(Case.Field);
		}
	}

	// Integer reads round half away from zero and fail out of range.
	int32 Int32Value = 0;
	EXPECT_TRUE(Root->TryGetNumberField(TEXT("num"), Int32Value));
	EXPECT_EQ(Int32Value, 13);
	EXPECT_TRUE(Root->TryGetNumberField(TEXT("neg"), Int32Value));
	EXPECT_EQ(Int32Value, -3);
	EXPECT_FALSE(Root->TryGetNumberField(TEXT("big"), Int32Value));
	uint32 UInt32Value = 0;
	EXPECT_TRUE(Root->TryGetNumberField(TEXT("big"), UInt32Value));
	EXPECT_EQ(UInt32Value, 3000000000u);
	EXPECT_FALSE(Root->TryGetNumberField(TEXT("neg"), UInt32Value));
	// Integer text reads exactly; other numeric text goes through the rounded double.
	int64 Int64Value = 0;
	EXPECT_TRUE(Root->TryGetNumberField(TEXT("idtext"), Int64Value));
	EXPECT_EQ(Int64Value, 9007199254740993LL);
	EXPECT_TRUE(Root->TryGetNumberField(TEXT("halftext"), Int32Value));
	EXPECT_EQ(Int32Value, 3);
	EXPECT_FALSE(Root->TryGetNumberField(TEXT("word"), Int32Value));
	float FloatValue = 0.f;
	EXPECT_TRUE(Root->TryGetNumberField(TEXT("num"), FloatValue));
	EXPECT_EQ(FloatValue, 12.5f);

	// Strict type checks go through Type.
	EXPECT_TRUE(Root->HasTypedField<EJson::String>(TEXT("text")));
	EXPECT_FALSE(Root->HasTypedField<EJson::Number>(TEXT("text")));
	EXPECT_EQ(Root->Values.FindChecked(TEXT("nul"))->Type, EJson::Null);
	const TSharedPtr<FJsonObject>* Object = nullptr;
	EXPECT_TRUE(Root->TryGetObjectField(TEXT("obj"), Object));
	EXPECT_FALSE(Root->TryGetObjectField(TEXT("arr"), Object));

	// Non-Try getters fall back (and log) on missing fields.
	EXPECT_EQ(Root->GetNumberField(TEXT("missing")), 0.0);
	EXPECT_EQ(Utf8(Root->GetStringField(TEXT("missing"))), "");
	EXPECT_TRUE(Root->GetArrayField(TEXT("missing")).IsEmpty());
	EXPECT_EQ(Root->GetIntegerField(TEXT("int")), 7);
}

TEST(JsonTests, BadInputFailsCleanly)
{
	const FString Malformed[] = {
		TEXT(""),
		TEXT("   "),
		TEXT("{"),
		TEXT("{\"a\": }"),
		TEXT("{\"a\": 1,}"),
		TEXT("{\"a\" 1}"),
		TEXT("{'a': 1}"),
		TEXT("{\"a\": 01}"),
		TEXT("{\"a\": 1} trailing"),
		TEXT("{\"a\": tru}"),
		TEXT("{\"a\": \"unterminated}"),
		TEXT("{\"a\": [1, 2}"),
		TEXT("// comment\n{}"),
	};
	for (const FString& Text : Malformed)
	{
		FString Error;
		EXPECT_FALSE(ParseObject(Text, &Error).IsValid()) << Utf8(Text);
		EXPECT_FALSE(Error.IsEmpty()) << Utf8(Text);
	}

	// A root that is not an object fails for the object overload but reads as a value or array.
	FString Error;
	EXPECT_FALSE(ParseObject(TEXT("[1, 2]"), &Error).IsValid());
	EXPECT_TRUE(Error.Contains(TEXT("array")));
	TArray<TSharedPtr<FJsonValue>> Array;
	EXPECT_TRUE(FJsonSerializer::Deserialize(TJsonReaderFactory<>::Create(TEXT("[1, \"x\"]")), Array));
	EXPECT_EQ(Array.Num(), 2);
	TSharedPtr<FJsonValue> Scalar;
	EXPECT_TRUE(FJsonSerializer::Deserialize(TJsonReaderFactory<>::Create(TEXT("42")), Scalar));
	EXPECT_EQ(Scalar->AsNumber(), 42.0);

	// Too deep: rejected, not a stack overflow.
	FString Deep;
	for (int32 I = 0; I < 5000; ++I)
	{
		Deep += TEXT("[");
	}
	EXPECT_FALSE(FJsonSerializer::Deserialize(TJsonReaderFactory<>::Create(Deep), Scalar));
	FString Nested = TEXT("{\"a\":");
	for (int32 I = 0; I < FJsonSerializer::MaxDepth - 2; ++I)
	{
		Nested += TEXT("[");
	}
	for (int32 I = 0; I < FJsonSerializer::MaxDepth - 2; ++I)
	{
		Nested += TEXT("]");
	}
	Nested += TEXT("}");
	EXPECT_TRUE(ParseObject(Nested).IsValid());
}

TEST(JsonTests, TextEncodingEdgeCases)
{
	// Invalid UTF-8 bytes (decoded to U+FFFD before parsing) neither crash nor fail the document.
	const TSharedPtr<FJsonObject> Bad = ParseUtf8Object("{\"name\": \"a\xFF\xFE" "b\", \"ok\": 1}");
	ASSERT_TRUE(Bad.IsValid());
	FString Name;
	ASSERT_TRUE(Bad->TryGetStringField(TEXT("name"), Name));
	EXPECT_EQ(Name.Len(), 4);
	EXPECT_EQ(Name[1], (TCHAR)0xFFFD);

	// A UTF-8 byte-order mark is skipped; escapes, including surrogate pairs, decode to UTF-16.
	const TSharedPtr<FJsonObject> Escapes = ParseUtf8Object("\xEF\xBB\xBF{\"s\": \"\\u00e9\\n\\\"\\ud83d\\udc0e\", \"\xC3\xA9t\xC3\xA9\": 1}");
	ASSERT_TRUE(Escapes.IsValid());
	FString S;
	ASSERT_TRUE(Escapes->TryGetStringField(TEXT("s"), S));
	EXPECT_EQ(S.Len(), 5);
	EXPECT_EQ(S[0], (TCHAR)0xE9);
	EXPECT_EQ(S[1], TEXT('\n'));
	EXPECT_EQ(S[3], (TCHAR)0xD83D);
	EXPECT_TRUE(Escapes->HasField(TEXT("\u00E9t\u00E9")));

	// Numbers are doubles: beyond the double range is infinity, as in the engine.
	const TSharedPtr<FJsonObject> Big = ParseObject(TEXT(R"({"huge": 1e400, "tiny": -1e400, "exact": 0.1, "long": 12345678901234567890})"));
	ASSERT_TRUE(Big.IsValid());
	EXPECT_TRUE(std::isinf(Big->GetNumberField(TEXT("huge"))));
	EXPECT_LT(Big->GetNumberField(TEXT("tiny")), 0.0);
	EXPECT_EQ(Big->GetNumberField(TEXT("exact")), 0.1);
	EXPECT_EQ(Big->GetNumberField(TEXT("long")), 12345678901234567890.0);

	// Numbers kept as text on request.
	TSharedPtr<FJsonObject> AsText;
	ASSERT_TRUE(FJsonSerializer::Deserialize(TJsonReaderFactory<>::Create(TEXT(R"({"id": 9007199254740993})")), AsText,
		FJsonSerializer::EFlags::StoreNumbersAsStrings));
	int64 Id = 0;
	EXPECT_TRUE(AsText->TryGetNumberField(TEXT("id"), Id));
	EXPECT_EQ(Id, 9007199254740993LL);
}

TEST(JsonTests, WriterLayouts)
{
	const TSharedRef<FJsonObject> Root = MakeShared<FJsonObject>();
	Root->SetStringField(TEXT("name"), TEXT("Ma\"re\n"));
	Root->SetNumberField(TEXT("speed"), 12.5);
	Root->SetBoolField(TEXT("ok"), true);
	Root->SetArrayField(TEXT("nums"), { MakeShared<FJsonValueNumber>(1), MakeShared<FJsonValueNumber>(2) });
	Root->SetArrayField(TEXT("strs"), { MakeShared<FJsonValueString>(TEXT("a")) });
	const TSharedRef<FJsonObject> Child = MakeShared<FJsonObject>();
	Child->SetField(TEXT("n"), MakeShared<FJsonValueNull>());
	Root->SetObjectField(TEXT("child"), Child);

	FString Condensed;
	ASSERT_TRUE(FJsonSerializer::Serialize(Root, TJsonWriterFactory<TCHAR, TCondensedJsonPrintPolicy<TCHAR>>::Create(&Condensed)));
	EXPECT_EQ(Utf8(Condensed), R"({"name":"Ma\"re\n","speed":12.5,"ok":true,"nums":[1,2],"strs":["a"],"child":{"n":null}})");

	FString Pretty;
	ASSERT_TRUE(FJsonSerializer::Serialize(Root, TJsonWriterFactory<>::Create(&Pretty)));
	EXPECT_EQ(Utf8(Pretty), "{\n\t\"name\": \"Ma\\\"re\\n\",\n\t\"speed\": 12.5,\n\t\"ok\": true,\n\t\"nums\": [ 1, 2 ],\n\t\"strs\": [\n\t\t\"a\"\n\t],\n\t\"child\":\n\t{\n\t\t\"n\": null\n\t}\n}");

	// What was written reads back equal.
	const TSharedPtr<FJsonObject> Back = ParseObject(Pretty);
	ASSERT_TRUE(Back.IsValid());
	EXPECT_TRUE(FJsonValue::CompareEqual(FJsonValueObject(Back), FJsonValueObject(Root)));

	// Doubles keep every digit.
	FString Precise;
	const TSharedRef<FJsonObject> Number = MakeShared<FJsonObject>();
	Number->SetNumberField(TEXT("v"), 0.1);
	FJsonSerializer::Serialize(Number, TJsonWriterFactory<TCHAR, TCondensedJsonPrintPolicy<TCHAR>>::Create(&Precise));
	EXPECT_EQ(Utf8(Precise), R"({"v":0.10000000000000001})");
}
