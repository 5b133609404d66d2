// FText: localisation identity, formatting and number text.

#include "HostOnly/StringConversion.h"
#include "Internationalization/Internationalization.h"
#include "Internationalization/Text.h"

#include <gtest/gtest.h>

#include <string>

#define LOCTEXT_NAMESPACE "QuivaraTextTests"

namespace
{
	std::string Utf8(const FText& T)
	{
		return UE::HostOnly::ToStdString(T.ToString());
	}
}

TEST(TextTests, LocTextRecordsNamespaceAndKey)
{
	const FText Title = LOCTEXT("WindowTitle", "Quivara Characters");
	EXPECT_EQ(Utf8(Title), "Quivara Characters");
	ASSERT_TRUE(FTextInspector::GetNamespace(Title).IsSet());
	EXPECT_EQ(UE::HostOnly::ToStdString(FTextInspector::GetNamespace(Title).GetValue()), "QuivaraTextTests");
	EXPECT_EQ(UE::HostOnly::ToStdString(FTextInspector::GetKey(Title).GetValue()), "WindowTitle");
	EXPECT_FALSE(Title.IsCultureInvariant());

	const FText Other = NSLOCTEXT("OtherSpace", "K", "v");
	EXPECT_EQ(UE::HostOnly::ToStdString(*FTextInspector::GetNamespace(Other)), "OtherSpace");

	const FText Plain = FText::FromString(TEXT("raw"));
	EXPECT_FALSE(FTextInspector::GetNamespace(Plain).IsSet());
	EXPECT_TRUE(Plain.IsCultureInvariant());
	EXPECT_TRUE(FText().IsEmpty());
	EXPECT_TRUE(FText::GetEmpty().IsEmpty());
	EXPECT_TRUE(FText::FromString(TEXT(" \t")).IsEmptyOrWhitespace());
}

TEST(TextTests, FormatReplacesOrderedAndNamedArguments)
{
	EXPECT_EQ(Utf8(FText::Format(LOCTEXT("Ordered", "{0} of {1}: {0}"), FText::FromString(TEXT("a")), 3)), "a of 3: a");
	FFormatNamedArguments Args;
	Args.Add(TEXT("Name"), FText::FromString(TEXT("Mare")));
	Args.Add(TEXT("Speed"), 12.5);
	EXPECT_EQ(Utf8(FText::Format(LOCTEXT("Named", "{Name} runs at {Speed} m/s"), Args)), "Mare runs at 12.5 m/s");
	EXPECT_EQ(Utf8(FText::FormatNamed(LOCTEXT("Named2", "{A}-{B}"), TEXT("A"), 1, TEXT("B"), FText::FromString(TEXT("x")))), "1-x");
	// Unknown arguments stay as written; a backtick escapes a brace.
	EXPECT_EQ(Utf8(FText::Format(LOCTEXT("Unknown", "{Missing} `{0`} {0}"), 7)), "{Missing} {0} 7");
}

TEST(TextTests, AsNumberGroupsAndRoundsToThreeDecimals)
{
	struct FCase
	{
		FText Text;
		const char* Expected;
	};
	const FCase Cases[] = {
		{ FText::AsNumber(1234567), "1,234,567" },
		{ FText::AsNumber(-1234), "-1,234" },
		{ FText::AsNumber(0.5), "0.5" },
		{ FText::AsNumber(2.0), "2" },
		{ FText::AsNumber(3.14159), "3.142" },
		{ FText::AsNumber(1234.5), "1,234.5" },
		{ FText::AsNumber(1234.5, &FNumberFormattingOptions::DefaultNoGrouping()), "1234.5" },
		{ FText::AsPercent(0.25), "25%" },
	};
	for (const FCase& Case : Cases)
	{
		EXPECT_EQ(Utf8(Case.Text), Case.Expected);
	}
	FNumberFormattingOptions TwoDecimals;
	TwoDecimals.SetMinimumFractionalDigits(2).SetMaximumFractionalDigits(2);
	EXPECT_EQ(Utf8(FText::AsNumber(5.0, &TwoDecimals)), "5.00");
}

TEST(TextTests, Comparison)
{
	const FText A = FText::FromString(TEXT("Spine"));
	EXPECT_TRUE(A.EqualTo(FText::FromString(TEXT("Spine"))));
	EXPECT_FALSE(A.EqualTo(FText::FromString(TEXT("spine"))));
	EXPECT_TRUE(A.EqualToCaseIgnored(FText::FromString(TEXT("spine"))));
	EXPECT_TRUE(A.IdenticalTo(A));
	EXPECT_FALSE(A.IdenticalTo(FText::FromString(TEXT("Spine"))));
	EXPECT_EQ(Utf8(FText::FromName(FName(TEXT("TextTests_Bone_2")))), "TextTests_Bone_2");
}

#undef LOCTEXT_NAMESPACE
