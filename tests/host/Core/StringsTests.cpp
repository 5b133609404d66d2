// FString, FCString and the UTF conversions: the engine's comparison, parsing and formatting rules.

#include "Containers/StringConv.h"
#include "Containers/UnrealString.h"
#include "HostOnly/StringConversion.h"
#include "Misc/CString.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace
{
	/** Exact (case-sensitive) text, so expectations do not go through FString's case-blind ==. */
	std::string Utf8(const FString& S)
	{
		return UE::HostOnly::ToStdString(S);
	}
}

TEST(StringsTests, ComparisonOperatorsIgnoreCaseButEqualsDefaultsToCaseSensitive)
{
	const FString Lower(TEXT("spine_01"));
	const FString Upper(TEXT("SPINE_01"));
	EXPECT_TRUE(Lower == Upper);
	EXPECT_FALSE(Lower != Upper);
	EXPECT_TRUE(Lower == TEXT("Spine_01"));
	EXPECT_FALSE(Lower.Equals(Upper));
	EXPECT_TRUE(Lower.Equals(Upper, ESearchCase::IgnoreCase));
	EXPECT_NE(Lower.Compare(Upper), 0);
	EXPECT_EQ(Lower.Compare(Upper, ESearchCase::IgnoreCase), 0);
	EXPECT_EQ(GetTypeHash(Lower), GetTypeHash(Upper));
	EXPECT_FALSE(FString(TEXT("ab")) == FString(TEXT("abc")));
}

TEST(StringsTests, LessThanOrdersByLowerCasedCharacters)
{
	// l10 < l2 < r1 (a key sort ignoring case), and '_' (0x5F) sorts before letters once they are lower-cased.
	EXPECT_TRUE(FString(TEXT("L10")) < FString(TEXT("l2")));
	EXPECT_TRUE(FString(TEXT("l2")) < FString(TEXT("R1")));
	EXPECT_TRUE(FString(TEXT("A_")) < FString(TEXT("Aa")));
	EXPECT_FALSE(FString(TEXT("abc")) < FString(TEXT("ABC")));
	EXPECT_TRUE(FString(TEXT("ab")) < FString(TEXT("abc")));

	TArray<FString> Keys = { TEXT("r1"), TEXT("l2"), TEXT("L10") };
	Keys.Sort();
	EXPECT_EQ(Utf8(Keys[0]), "L10");
	EXPECT_EQ(Utf8(Keys[1]), "l2");
	EXPECT_EQ(Utf8(Keys[2]), "r1");
}

TEST(StringsTests, IsNumericFollowsTheEngineRule)
{
	struct FCase
	{
		const TCHAR* Text;
		bool bNumeric;
	};
	const FCase Cases[] = {
		{ TEXT(""), false },
		{ TEXT("0"), true },
		{ TEXT("12"), true },
		{ TEXT("-12"), true },
		{ TEXT("+12"), true },
		{ TEXT("1.5"), true },
		{ TEXT("-"), true },
		{ TEXT("+"), true },
		{ TEXT("."), true },
		{ TEXT("1."), true },
		{ TEXT(".5"), true },
		{ TEXT("-.5"), true },
		{ TEXT("1.2.3"), false },
		{ TEXT("--1"), false },
		{ TEXT("+-1"), false },
		{ TEXT("1-"), false },
		{ TEXT(" 1"), false },
		{ TEXT("1 "), false },
		{ TEXT("1e5"), false },
		{ TEXT("0x10"), false },
		{ TEXT("abc"), false },
	};
	for (const FCase& Case : Cases)
	{
		EXPECT_EQ(FString(Case.Text).IsNumeric(), Case.bNumeric) << Utf8(Case.Text);
	}
	// FCString's version has no empty check: "" passes there.
	EXPECT_TRUE(FCString::IsNumeric(TEXT("")));
}

TEST(StringsTests, AtoiFollowsStrtol)
{
	struct FCase
	{
		const TCHAR* Text;
		int32 Expected;
	};
	const FCase Cases[] = {
		{ TEXT("42"), 42 },
		{ TEXT("  -17abc"), -17 },
		{ TEXT("+8"), 8 },
		{ TEXT("1.5"), 1 },
		{ TEXT("-"), 0 },
		{ TEXT(""), 0 },
		{ TEXT("abc"), 0 },
		{ TEXT("007"), 7 },
		{ TEXT("0x1F"), 0 },
		{ TEXT("99999999999"), std::numeric_limits<int32>::max() },
		{ TEXT("-99999999999"), std::numeric_limits<int32>::min() },
	};
	for (const FCase& Case : Cases)
	{
		EXPECT_EQ(FCString::Atoi(Case.Text), Case.Expected) << Utf8(Case.Text);
	}
	EXPECT_EQ(FCString::Atoi64(TEXT("9000000000")), 9000000000LL);
}

TEST(StringsTests, AtofFollowsStrtod)
{
	struct FCase
	{
		const TCHAR* Text;
		double Expected;
	};
	const FCase Cases[] = {
		{ TEXT("12.5"), 12.5 },
		{ TEXT("  -3.25xyz"), -3.25 },
		{ TEXT("1e3"), 1000.0 },
		{ TEXT("2.5E-1"), 0.25 },
		{ TEXT(".5"), 0.5 },
		{ TEXT("0x1p4"), 16.0 },
		{ TEXT("abc"), 0.0 },
		{ TEXT(""), 0.0 },
		{ TEXT("-"), 0.0 },
		{ TEXT("40"), 40.0 },
	};
	for (const FCase& Case : Cases)
	{
		EXPECT_FLOAT_EQ(FCString::Atof(Case.Text), (float)Case.Expected) << Utf8(Case.Text);
		EXPECT_DOUBLE_EQ(FCString::Atod(Case.Text), Case.Expected) << Utf8(Case.Text);
	}
	EXPECT_TRUE(std::isinf(FCString::Atof(TEXT("inf"))));
	EXPECT_TRUE(std::isnan(FCString::Atof(TEXT("nan"))));
	// Beyond float range: float infinity, while the double is still finite.
	EXPECT_TRUE(std::isinf(FCString::Atof(TEXT("1e300"))));
	EXPECT_DOUBLE_EQ(FCString::Atod(TEXT("1e300")), 1e300);
	EXPECT_TRUE(std::isinf(FCString::Atod(TEXT("1e400"))));
	// A non-ASCII character ends the number, as any other non-numeric character.
	EXPECT_DOUBLE_EQ(FCString::Atod(TEXT("2.5\u00B0")), 2.5);
}

TEST(StringsTests, ParseIntoArrayResetsOutputAndCullsEmptyPieces)
{
	TArray<FString> Parts = { TEXT("stale") };
	EXPECT_EQ(FString(TEXT("hair__00_01")).ParseIntoArray(Parts, TEXT("_")), 3);
	ASSERT_EQ(Parts.Num(), 3);
	EXPECT_EQ(Utf8(Parts[0]), "hair");
	EXPECT_EQ(Utf8(Parts[1]), "00");
	EXPECT_EQ(Utf8(Parts[2]), "01");

	EXPECT_EQ(FString(TEXT("_a__b_")).ParseIntoArray(Parts, TEXT("_"), false), 5);
	EXPECT_EQ(Utf8(Parts[0]), "");
	EXPECT_EQ(Utf8(Parts[1]), "a");
	EXPECT_EQ(Utf8(Parts[2]), "");
	EXPECT_EQ(Utf8(Parts[3]), "b");
	EXPECT_EQ(Utf8(Parts[4]), "");

	// Delimiters match case-sensitively and may be longer than one character.
	EXPECT_EQ(FString(TEXT("aXXbxxc")).ParseIntoArray(Parts, TEXT("XX")), 2);
	EXPECT_EQ(Utf8(Parts[1]), "bxxc");

	// An empty string or an empty delimiter gives nothing, even without culling.
	EXPECT_EQ(FString().ParseIntoArray(Parts, TEXT(","), false), 0);
	EXPECT_EQ(FString(TEXT("a,b")).ParseIntoArray(Parts, TEXT(""), false), 0);

	EXPECT_EQ(FString(TEXT("one\r\ntwo\n\nthree\r")).ParseIntoArrayLines(Parts), 3);
	EXPECT_EQ(Utf8(Parts[2]), "three");
	EXPECT_EQ(FString(TEXT(" a \t b\nc ")).ParseIntoArrayWS(Parts), 3);
	EXPECT_EQ(Utf8(Parts[1]), "b");
}

TEST(StringsTests, SplitCutsAtFirstOrLastMatchAndLeavesOutputsAloneWhenMissing)
{
	FString Left(TEXT("untouched"));
	FString Right(TEXT("untouched"));
	const FString Path(TEXT("Root.Spine.Head"));
	EXPECT_TRUE(Path.Split(TEXT("."), &Left, &Right));
	EXPECT_EQ(Utf8(Left), "Root");
	EXPECT_EQ(Utf8(Right), "Spine.Head");
	EXPECT_TRUE(Path.Split(TEXT("."), &Left, &Right, ESearchCase::IgnoreCase, ESearchDir::FromEnd));
	EXPECT_EQ(Utf8(Left), "Root.Spine");
	EXPECT_EQ(Utf8(Right), "Head");
	// Case is ignored by default.
	EXPECT_TRUE(FString(TEXT("leftXright")).Split(TEXT("x"), &Left, &Right));
	EXPECT_EQ(Utf8(Right), "right");

	Left = TEXT("keep");
	Right = TEXT("keep");
	EXPECT_FALSE(Path.Split(TEXT("/"), &Left, &Right));
	EXPECT_EQ(Utf8(Left), "keep");
	EXPECT_EQ(Utf8(Right), "keep");

	// An output may be the string itself.
	FString Self(TEXT("a=b"));
	EXPECT_TRUE(Self.Split(TEXT("="), &Self, &Right));
	EXPECT_EQ(Utf8(Self), "a");
	EXPECT_EQ(Utf8(Right), "b");
}

TEST(StringsTests, SearchesIgnoreCaseByDefault)
{
	const FString Name(TEXT("Leg_L1_01"));
	EXPECT_TRUE(Name.StartsWith(TEXT("leg_")));
	EXPECT_FALSE(Name.StartsWith(TEXT("leg_"), ESearchCase::CaseSensitive));
	EXPECT_FALSE(Name.StartsWith(TEXT("")));
	EXPECT_TRUE(Name.EndsWith(TEXT("_01")));
	EXPECT_FALSE(Name.EndsWith(TEXT("")));
	EXPECT_TRUE(Name.Contains(TEXT("l1")));
	EXPECT_FALSE(Name.Contains(TEXT("l1"), ESearchCase::CaseSensitive));
	EXPECT_EQ(Name.Find(TEXT("_")), 3);
	EXPECT_EQ(Name.Find(TEXT("_"), ESearchCase::IgnoreCase, ESearchDir::FromEnd), 6);
	EXPECT_EQ(Name.Find(TEXT("_"), ESearchCase::IgnoreCase, ESearchDir::FromStart, 4), 6);
	EXPECT_EQ(Name.Find(TEXT("_"), ESearchCase::IgnoreCase, ESearchDir::FromEnd, 6), 3);
	EXPECT_EQ(Name.Find(TEXT("missing")), INDEX_NONE);

	FString Text(TEXT("aXbxc"));
	EXPECT_EQ(Text.ReplaceInline(TEXT("x"), TEXT("--")), 2);
	EXPECT_EQ(Utf8(Text), "a--b--c");
	EXPECT_EQ(Utf8(FString(TEXT("aaa")).Replace(TEXT("aa"), TEXT("b"))), "ba");
	EXPECT_EQ(Utf8(FString(TEXT("aXbx")).Replace(TEXT("x"), TEXT("y"), ESearchCase::CaseSensitive)), "aXby");
}

TEST(StringsTests, SubstringsClampTheirCounts)
{
	const FString S(TEXT("abcdef"));
	EXPECT_EQ(Utf8(S.Left(2)), "ab");
	EXPECT_EQ(Utf8(S.Left(99)), "abcdef");
	EXPECT_EQ(Utf8(S.Left(-1)), "");
	EXPECT_EQ(Utf8(S.LeftChop(2)), "abcd");
	EXPECT_EQ(Utf8(S.Right(2)), "ef");
	EXPECT_EQ(Utf8(S.RightChop(2)), "cdef");
	EXPECT_EQ(Utf8(S.RightChop(99)), "");
	EXPECT_EQ(Utf8(S.Mid(2, 2)), "cd");
	EXPECT_EQ(Utf8(S.Mid(4)), "ef");
	EXPECT_EQ(Utf8(S.Mid(-2, 4)), "ab");
	EXPECT_EQ(Utf8(S.Mid(10, 2)), "");
	EXPECT_EQ(Utf8(FString(TEXT(" \t pad \n")).TrimStartAndEnd()), "pad");
	EXPECT_EQ(Utf8(FString(TEXT("  pad  ")).TrimStart()), "pad  ");
	EXPECT_EQ(Utf8(FString(TEXT("  pad  ")).TrimEnd()), "  pad");
	EXPECT_EQ(Utf8(FString(TEXT("MiXeD_1")).ToUpper()), "MIXED_1");
	EXPECT_EQ(Utf8(FString(TEXT("MiXeD_1")).ToLower()), "mixed_1");
}

TEST(StringsTests, PrintfUsesTheEngineDialect)
{
	const FString Name(TEXT("spine"));
	struct FCase
	{
		FString Actual;
		const char* Expected;
	};
	const FCase Cases[] = {
		{ FString::Printf(TEXT("%s_%s_%s"), *Name, TEXT("l"), TEXT("01")), "spine_l_01" },
		{ FString::Printf(TEXT("%d|%i|%u"), -7, 8, 9u), "-7|8|9" },
		{ FString::Printf(TEXT("%.0f %.1f %.2f %.3f"), 2.5, 1.25, 3.14159, 2.0), "2 1.2 3.14 2.000" },
		{ FString::Printf(TEXT("%f"), 1.5f), "1.500000" },
		{ FString::Printf(TEXT("%5.1f|%-5d|%05d"), 3.14159, 42, 42), "  3.1|42   |00042" },
		{ FString::Printf(TEXT("%x %X %#x"), 255, 255u, 16), "ff FF 0x10" },
		{ FString::Printf(TEXT("%lld %llu"), (long long)-9000000000LL, (unsigned long long)18000000000ULL), "-9000000000 18000000000" },
		{ FString::Printf(TEXT("%g %e"), 0.0001, 12345.0), "0.0001 1.234500e+04" },
		{ FString::Printf(TEXT("%c%c"), TEXT('o'), TEXT('k')), "ok" },
		{ FString::Printf(TEXT("100%%")), "100%" },
		{ FString::Printf(TEXT("[%6s][%-6s][%.2s]"), TEXT("ab"), TEXT("ab"), TEXT("abcd")), "[    ab][ab    ][ab]" },
		{ FString::Printf(TEXT("%*d"), 4, 7), "   7" },
		{ FString::Printf(TEXT("%s"), (const TCHAR*)nullptr), "(null)" },
		{ FString::Printf(TEXT("\u00E9%s"), TEXT("\u00E8")), "\xC3\xA9\xC3\xA8" },
		{ FString::Printf(TEXT("%d")), "<missing argument>" },
	};
	for (const FCase& Case : Cases)
	{
		EXPECT_EQ(Utf8(Case.Actual), Case.Expected);
	}
}

TEST(StringsTests, NumberToTextHelpers)
{
	struct FCase
	{
		double Value;
		int32 MinFractionalDigits;
		const char* Expected;
	};
	const FCase Cases[] = {
		{ 40.0, 1, "40.0" },
		{ 40.0, 0, "40" },
		{ 0.5, 1, "0.5" },
		{ -0.0, 1, "0.0" },
		{ 1.25, 3, "1.250" },
		{ 123.456, 1, "123.456" },
		{ 1e-7, 1, "0.0" },
		{ -2.5, 0, "-2.5" },
	};
	for (const FCase& Case : Cases)
	{
		EXPECT_EQ(Utf8(FString::SanitizeFloat(Case.Value, Case.MinFractionalDigits)), Case.Expected) << Case.Value;
	}
	EXPECT_EQ(Utf8(FString::FromInt(-12)), "-12");
	EXPECT_EQ(Utf8(FString::FormatAsNumber(1234567)), "1,234,567");
	EXPECT_EQ(Utf8(FString::Join(TArray<FString>{ TEXT("a"), TEXT("b"), TEXT("c") }, TEXT(", "))), "a, b, c");
}

TEST(StringsTests, ToBoolAcceptsWordsAndNumbers)
{
	struct FCase
	{
		const TCHAR* Text;
		bool bExpected;
	};
	const FCase Cases[] = {
		{ TEXT("True"), true },
		{ TEXT("yes"), true },
		{ TEXT("ON"), true },
		{ TEXT("1"), true },
		{ TEXT("-3"), true },
		{ TEXT("false"), false },
		{ TEXT("off"), false },
		{ TEXT("0"), false },
		{ TEXT(""), false },
		{ TEXT("maybe"), false },
	};
	for (const FCase& Case : Cases)
	{
		EXPECT_EQ(FString(Case.Text).ToBool(), Case.bExpected) << Utf8(Case.Text);
	}
}

TEST(StringsTests, AppendInsertAndRemoveKeepTheTerminator)
{
	FString S;
	EXPECT_TRUE(S.IsEmpty());
	EXPECT_EQ(S.Len(), 0);
	EXPECT_EQ((*S)[0], 0) << "operator* of an empty string is \"\"";
	S += TEXT("ab");
	S.AppendChar(TEXT('c'));
	S += FString(TEXT("d"));
	S.InsertAt(0, TEXT('_'));
	EXPECT_EQ(Utf8(S), "_abcd");
	S.RemoveAt(1, 2);
	EXPECT_EQ(Utf8(S), "_cd");
	EXPECT_EQ(S.Len(), 3);
	EXPECT_EQ(S.GetCharArray().Num(), 4);
	EXPECT_EQ(S.GetCharArray().Last(), 0);
	// Appending a piece of itself.
	S.Append(*S + 1, 2);
	EXPECT_EQ(Utf8(S), "_cdcd");
	S.Reset();
	EXPECT_TRUE(S.IsEmpty());
	EXPECT_EQ(Utf8(FString(TEXT("Dir")) / TEXT("File.json")), "Dir/File.json");
	EXPECT_EQ(Utf8(FString(TEXT("Dir/")) / TEXT("File.json")), "Dir/File.json");
}

TEST(StringsTests, Utf8RoundTripsAndBadBytesBecomeReplacementCharacters)
{
	// Latin-1, a BMP symbol and a character outside the BMP (a surrogate pair in UTF-16).
	const char* Utf8Text = "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x90\x8E";
	const FString Decoded = UE::HostOnly::FromStdString(Utf8Text);
	EXPECT_EQ(Decoded.Len(), 9);
	EXPECT_EQ(Decoded[3], (TCHAR)0xE9);
	EXPECT_EQ(Decoded[5], (TCHAR)0x20AC);
	EXPECT_EQ(Decoded[7], (TCHAR)0xD83D);
	EXPECT_EQ(Decoded[8], (TCHAR)0xDC0E);
	EXPECT_EQ(std::string(TCHAR_TO_UTF8(*Decoded)), Utf8Text);
	EXPECT_EQ(FTCHARToUTF8(*Decoded).Length(), (int32)std::string(Utf8Text).size());

	struct FBadCase
	{
		std::string Bytes;
		std::u16string Expected;
	};
	const FBadCase BadCases[] = {
		{ "a\xFF" "b", u"a\uFFFDb" },
		{ "\x80", u"\uFFFD" },
		{ "\xC3", u"\uFFFD" },
		{ "\xC0\xAF", u"\uFFFD\uFFFD" },
		{ "\xE2\x82", u"\uFFFD" },
		{ "\xED\xA0\x80", u"\uFFFD" },
		{ "\xF4\x90\x80\x80", u"\uFFFD" },
		{ "\xE2\x82x", u"\uFFFDx" },
	};
	for (const FBadCase& Case : BadCases)
	{
		const FUTF8ToTCHAR Converted(Case.Bytes.data(), (int32)Case.Bytes.size());
		EXPECT_EQ(std::u16string(Converted.Get(), (size_t)Converted.Length()), Case.Expected);
	}

	// A lone surrogate cannot be encoded: U+FFFD (EF BF BD).
	const TCHAR Lone[] = { 0xD800, TEXT('x'), 0 };
	EXPECT_EQ(std::string(TCHAR_TO_UTF8(Lone)), "\xEF\xBF\xBDx");
	EXPECT_EQ(std::string(TCHAR_TO_ANSI(TEXT("a\u00E9"))), "a?");
	EXPECT_EQ(Utf8(FString(u8"\u00E9")), "\xC3\xA9");
}
